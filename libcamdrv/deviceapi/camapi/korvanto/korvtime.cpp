// The own camera's time texts.
#include "deviceapi/camapi/korvanto/korvtime.h"

#include <json/json.h>

#include <locale.h>
#include <time.h>

#include <cinttypes>
#include <cstdio>

#include "deviceapi/kit/utccalendar.h"
#include "utils/textint.h"

namespace korv {

namespace {

const int64_t kDaySec = 86400;

int64_t FloorDiv(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

}  // namespace

int64_t UtcSecondsOf(const struct tm& parts)
{
    const int64_t months = static_cast<int64_t>(parts.tm_year) * 12 + parts.tm_mon;
    const int64_t year = 1900 + FloorDiv(months, 12);
    const int64_t month = months - FloorDiv(months, 12) * 12 + 1;
    return (kit::DaysFromCivil(year, static_cast<int>(month), 1) + parts.tm_mday - 1) * kDaySec + parts.tm_hour * 3600LL +
           parts.tm_min * 60LL + parts.tm_sec;
}

std::string FormatUtcDate(int64_t utcSec)
{
    const kit::UtcFields f = kit::UtcFromSeconds(utcSec);
    char text[32] = {};
    snprintf(text, sizeof(text), "%04" PRId64 "%02d%02d", f.year, f.month, f.day);
    return text;
}

bool ParseUtc(const std::string& text, const char* format, int64_t& utcSec)
{
    struct tm parts {};
    const locale_t c = CLocale();
    if (c == static_cast<locale_t>(nullptr) || strptime_l(text.c_str(), format, &parts, c) == nullptr) {
        return false;
    }
    utcSec = UtcSecondsOf(parts);
    return true;
}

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
    if (!ParseUtc(cur.isString() ? cur.asString() : "", "%Y/%m/%d %H:%M:%S", camSec)) {
        camSec = 0;
    }
    const std::string offset = off.isString() ? off.asString() : "";
    return camSec - TextToInt64(offset);
}

}  // namespace korv
