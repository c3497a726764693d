// The ordered list of keys and values a change writes, and the change-if-different step that
// fills it.
#pragma once

#include <list>
#include <string>
#include <utility>

namespace kit {

using ChangeList = std::list<std::pair<std::string, std::string>>;

// 1 when the wanted text differs from the current one byte by byte: the key's entry set to
// it, or added at the end for a new key. 0, the list untouched, when they are equal.
int SetIfUnequal(ChangeList& changes, const std::string& key, const std::string& current, const std::string& wanted);

}  // namespace kit
