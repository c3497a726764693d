// The settings read-back's guarded write: a recorder key is written only when the caller asked
// for it (its flag in the retrieve-setting flags is '1') and none of the camera members it is
// drawn from carries the camera's marker of an unsupported parameter.
#pragma once

#include <json/json.h>

#include <initializer_list>
#include <string>

namespace korv {

bool IsRetrieveRequested(const std::string& flags, const std::string& key);
// False for a null object and for a member whose text is "Param not found."; true otherwise.
bool IsParamFound(const Json::Value& object, const std::string& name);
// settings[key] = value when requested and every name is found in `object`.
void SetIfParamFound(const std::string& flags, Json::Value& settings, const std::string& key,
                     const Json::Value& value, const Json::Value& object, std::initializer_list<const char*> names);
// The same without the request test (derived keys, whose listed key the caller tested).
void SetIfParamFound(Json::Value& settings, const std::string& key, const Json::Value& value,
                     const Json::Value& object, std::initializer_list<const char*> names);

}  // namespace korv
