// The own camera's time texts: it states its clock in local time with its offset from UTC in
// seconds (local = UTC + offset).
#pragma once

#include <cstdint>
#include <string>

namespace Json {
class Value;
}

namespace korv {

// "%Y/%m/%d %T" of a UTC second, in UTC or in this host's local time.
std::string FormatTime(int64_t utcSec, bool utc);
// The camera's UTC second from "current_time" ("%Y/%m/%d %H:%M:%S", 0 when it does not parse)
// minus "time_zone_offset" of a "date_time" object.
int64_t CamTimeToUtc(const Json::Value& dateTime);

}  // namespace korv
