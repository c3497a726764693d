// JSON values written as text in tests and fixtures.
#pragma once

#include <json/json.h>

#include <string>

namespace owtest {

// The value of a JSON text; a text that is not JSON throws (a broken test table or fixture).
Json::Value JsonOfText(const std::string& text);

}  // namespace owtest
