// The value of a "KEY<sep>value" line of a Panasonic settings page exactly as the camera wrote
// it (no blanks or quotes dropped): the key is the whole text before the first separator.
#pragma once

#include <string>

// True with `value` set when the page has a line of the key.
bool PanaRawKeyValue(const std::string& page, const std::string& key, char sep, std::string& value);
