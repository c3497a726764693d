// The own camera's time texts: it states its clock in local time with its offset from UTC in
// seconds (local = UTC + offset).
#pragma once

#include <cstdint>
#include <ctime>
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

// Times in 64 bits whatever the width of time_t on the host (clips beyond 2038 on 32-bit ones).
// The second of broken-down fields taken as UTC (timegm's sum; months outside 0..11 carry).
int64_t UtcSecondsOf(const struct tm& parts);
// The UTC date of a second as "%Y%m%d".
std::string FormatUtcDate(int64_t utcSec);
// A time text read with a strptime format in the C locale, whatever the process locale (the
// camera writes "%c" of the C locale), its fields taken as UTC; false when it does not parse.
bool ParseUtc(const std::string& text, const char* format, int64_t& utcSec);

}  // namespace korv
