// UTC calendar arithmetic in 64 bits, independent of the width of time_t (32 bits on the
// target): seconds since the epoch to and from calendar fields and ISO 8601 UTC texts.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace kit {

struct UtcFields {
    int64_t year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Days since 1970-01-01 of a proleptic Gregorian date.
inline int64_t DaysFromCivil(int64_t y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

inline UtcFields UtcFromSeconds(int64_t sec)
{
    int64_t days = sec / 86400;
    int64_t rest = sec % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    UtcFields f;
    f.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    f.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    f.year = yoe + era * 400 + (f.month <= 2 ? 1 : 0);
    f.hour = static_cast<int>(rest / 3600);
    f.minute = static_cast<int>(rest / 60 % 60);
    f.second = static_cast<int>(rest % 60);
    return f;
}

// "2040-05-01T10:00:00Z", or with `blBasic` the compact "20400501T100000Z".
inline std::string Iso8601Utc(int64_t sec, bool blBasic = false)
{
    const UtcFields f = UtcFromSeconds(sec);
    char buf[48];
    snprintf(buf, sizeof(buf), blBasic ? "%04lld%02d%02dT%02d%02d%02dZ" : "%04lld-%02d-%02dT%02d:%02d:%02dZ",
             static_cast<long long>(f.year), f.month, f.day, f.hour, f.minute, f.second);
    return buf;
}

// Seconds of the date and time at the start of a text ("2040-05-01T10:00:00..."), with the
// number of characters they took; false when the text does not start so or a field is out of range.
inline bool ParseUtcDateTime(const std::string& text, int64_t& sec, size_t& used)
{
    long long year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int n = 0;
    if (sscanf(text.c_str(), "%lld-%d-%dT%d:%d:%d%n", &year, &month, &day, &hour, &minute, &second, &n) != 6 ||
        month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 60) {
        return false;
    }
    sec = ((DaysFromCivil(year, month, day) * 24 + hour) * 60 + minute) * 60 + second;
    used = static_cast<size_t>(n);
    return true;
}

// Seconds of a "%FT%TZ" text ("2040-05-01T10:00:00Z"); false for any other form.
inline bool ParseIso8601Utc(const std::string& text, int64_t& sec)
{
    size_t used = 0;
    return ParseUtcDateTime(text, sec, used) && used + 1 == text.size() && text[used] == 'Z';
}

}  // namespace kit
