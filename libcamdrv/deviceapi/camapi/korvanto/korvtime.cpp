// The own camera's time texts.
#include "deviceapi/camapi/korvanto/korvtime.h"

#include <json/json.h>

#include <cstdlib>
#include <ctime>

namespace korv {

std::string FormatTime(int64_t utcSec, bool utc)
{
    const time_t t = static_cast<time_t>(utcSec);
    struct tm parts {};
    if (utc) {
        gmtime_r(&t, &parts);
    } else {
        localtime_r(&t, &parts);
    }
    char text[32] = {};
    strftime(text, sizeof(text), "%Y/%m/%d %T", &parts);
    return text;
}

int64_t CamTimeToUtc(const Json::Value& dateTime)
{
    const Json::Value& cur = dateTime.isObject() ? dateTime["current_time"] : Json::Value::nullSingleton();
    const Json::Value& off = dateTime.isObject() ? dateTime["time_zone_offset"] : Json::Value::nullSingleton();
    int64_t camSec = 0;
    struct tm parts {};
    const std::string text = cur.isString() ? cur.asString() : "";
    const char* end = strptime(text.c_str(), "%Y/%m/%d %H:%M:%S", &parts);
    if (end != nullptr) {
        camSec = static_cast<int64_t>(timegm(&parts));
    }
    const std::string offset = off.isString() ? off.asString() : "";
    return camSec - std::strtoll(offset.c_str(), nullptr, 10);
}

}  // namespace korv
