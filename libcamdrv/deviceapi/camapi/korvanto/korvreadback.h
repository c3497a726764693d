// The settings read-back's guarded write: a recorder key is written only when the caller asked
// for it (its flag in the retrieve-setting flags is '1') and none of the camera members it is
// drawn from carries the camera's marker of an unsupported parameter.
#pragma once

#include <json/json.h>

#include <initializer_list>
#include <string>

class DeviceCap;

namespace korv {

// The reading rules of the camera's members: a missing or mistyped member gives the default.
const Json::Value& Member(const Json::Value& object, const char* name);
inline bool HasMember(const Json::Value& object, const char* name)
{
    return object.isObject() && object.isMember(name);
}
inline bool BoolOf(const Json::Value& v) { return v.isBool() && v.asBool(); }
inline int IntOf(const Json::Value& v, int def = 0) { return v.isInt() ? v.asInt() : def; }
inline double RealOf(const Json::Value& v) { return v.isNumeric() ? v.asDouble() : 0.0; }
inline std::string TextOf(const Json::Value& v) { return v.isString() ? v.asString() : ""; }

bool IsRetrieveRequested(const std::string& flags, const std::string& key);
// False for a null object and for a member whose text is "Param not found."; true otherwise.
bool IsParamFound(const Json::Value& object, const std::string& name);
// settings[key] = value when requested and every name is found in `object`.
void SetIfParamFound(const std::string& flags, Json::Value& settings, const std::string& key,
                     const Json::Value& value, const Json::Value& object, std::initializer_list<const char*> names);
// The same without the request test (derived keys, whose listed key the caller tested).
void SetIfParamFound(Json::Value& settings, const std::string& key, const Json::Value& value,
                     const Json::Value& object, std::initializer_list<const char*> names);

// The image, streaming and fisheye replies in the recorder's keys. The image reply gets its
// day/night thresholds made valid in place.
void RetrieveImageSettings(Json::Value& image, const std::string& flags, Json::Value& settings);
void RetrieveStreamingSettings(Json::Value& streaming, const std::string& flags, const DeviceCap& cap,
                               Json::Value& settings);
void RetrieveFisheyeSettings(Json::Value& fisheye, const std::string& flags, const DeviceCap& cap,
                             Json::Value& settings);

// The camera's gain value (100 .. 25600, clamped) as the recorder's gain step 0 .. 48; not the
// inverse of KorvantoAPI::GainStepToValue, whose values fall inside these ranges.
int GainValueToStep(int value);
// "H:M" with digits only (either may be empty, reading 0); true when hour < 24 and minute < 60.
// Both are stored whenever the text has that form.
bool ParseHourMinute(const std::string& text, int& hour, int& minute);
// `text` led by '0's to `width` characters; a longer text as it is.
std::string PadZeroLeft(const std::string& text, int width);
// x and y, each four digits: one corner of a privacy-mask region.
std::string FormatMaskPoint(int x, int y);

}  // namespace korv
