// Reading JSON values that come from outside (device replies, caller descriptions): a value of
// an unexpected type reads as the empty text, 0 or false instead of throwing.
#pragma once

#include <json/json.h>

#include <string>

namespace CamSearchJson {

// The member of an object, or null (also when the value is no object).
const Json::Value* Member(const Json::Value& object, const char* szKey);
const Json::Value* Member(const Json::Value& object, const std::string& strKey);
// Text of a scalar (strings as they stand, numbers and booleans as the JSON library writes
// them, null as the empty text); arrays and objects give the empty text.
std::string Text(const Json::Value& value);
// An int: integers in range, numeric texts, reals in range (cut); anything else 0.
int Int(const Json::Value& value);
// true for a true boolean or a non-zero number.
bool Bool(const Json::Value& value);

}  // namespace CamSearchJson
