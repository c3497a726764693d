// Settings read-back of the image resource: enhancement, white balance, exposure, day and
// night, OSD, orientation, privacy mask and the night light modes.
#include <json/json.h>

#include <algorithm>
#include <list>
#include <vector>

#include "deviceapi/camapi/korvanto/korvreadback.h"
#include "deviceapi/camapi/korvanto/korvvalues.h"
#include "owncam/korvcamutils.h"
#include "commonutils.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace korv {

namespace {

// The gain step of the camera's gain values up to each bound (the last bound is the clamp).
struct GainRow {
    int upTo;
    int step;
};
const GainRow kGainSteps[] = {
    {139, 0},    {199, 3},    {279, 6},    {399, 9},     {559, 12},    {799, 15},    {1119, 18},
    {1599, 21},  {2239, 24},  {3199, 27},  {4479, 30},   {6399, 33},   {8959, 36},   {12799, 39},
    {17919, 42}, {25599, 45}, {25600, 48},
};

const int kMaskRegions = 5;
const int kMaskMax = 9999;

// An integer member as the key of a value map whose camera texts are numbers.
int IntEnum(const kit::ValueMap& map, const Json::Value& v, int def)
{
    return map.ToRec(std::to_string(IntOf(v)), def);
}

// The bits of the comma-separated items of `text` that the map knows.
unsigned int EventBits(const kit::ValueMap& map, const std::string& text)
{
    unsigned int bits = 0;
    for (const std::string& item : String2StrList(text, ",")) {
        bits |= static_cast<unsigned int>(map.ToRec(item, 0));
    }
    return bits;
}

void Exposure(const std::string& f, Json::Value& s, const Json::Value& exposure)
{
    const int e = kExposure.ToRec(TextOf(Member(exposure, "mode")), 6);
    SetIfParamFound(f, s, "exposure_control", e, exposure, {"mode"});
    auto gain = [&](const char* key, const char* name) {
        SetIfParamFound(f, s, key, GainValueToStep(IntOf(Member(exposure, name))), exposure, {name});
    };
    auto shutter = [&](const char* key, const char* name, bool outdoorMin) {
        int value = IntOf(Member(exposure, name));
        if (outdoorMin && e == 4 && value == 15360) {
            value = 16000;
        }
        SetIfParamFound(f, s, key, value, exposure, {name});
    };
    if (e == 8) {
        shutter("shutter_fixed", "shutter_fixed", false);
        gain("exposure_gain_fixed", "gain_fixed");
    } else {
        shutter("shutter_min", "shutter_min", true);
        shutter("shutter_max", "shutter_max", false);
        gain("exposure_gain_min", "gain_min");
        gain("exposure_gain_max", "gain_max");
    }
}

// The thresholds made valid in the reply: created when missing, so that a reply without a
// day/night object still reads back its defaults.
void ValidateThresholds(Json::Value& image)
{
    if (!image.isObject() && !image.isNull()) {
        return;
    }
    Json::Value& dayNight = image["day_night"];
    if (!dayNight.isObject() && !dayNight.isNull()) {
        return;
    }
    dayNight["day_to_night"] = GetValidDayToNightThreshold(RealOf(dayNight["day_to_night"]));
    dayNight["night_to_day"] = GetValidNightToDayThreshold(RealOf(dayNight["night_to_day"]));
}

// "*/HH:MM-HH:MM" names the night period: from the end of day mode to its begin.
void Schedule(const std::string& f, Json::Value& s, const Json::Value& dayNight)
{
    const std::string text = TextOf(Member(dayNight, "day_night_schedule"));
    if (text.size() < 3 || text.compare(0, 2, "*/") != 0) {
        return;
    }
    const std::vector<std::string> period = String2StrVector(text.substr(2), "-");
    int endHour = 0, endMinute = 0, beginHour = 0, beginMinute = 0;
    if (period.size() != 2 || !ParseHourMinute(period[0], endHour, endMinute) ||
        !ParseHourMinute(period[1], beginHour, beginMinute)) {
        return;
    }
    const std::pair<const char*, int> keys[] = {{"day_mode_begin_hour", beginHour},
                                                {"day_mode_begin_minute", beginMinute},
                                                {"day_mode_end_hour", endHour},
                                                {"day_mode_end_minute", endMinute}};
    for (const auto& kv : keys) {
        SetIfParamFound(f, s, kv.first, kv.second, dayNight, {"day_night_schedule"});
    }
}

void Osd(const std::string& f, Json::Value& s, const Json::Value& osd)
{
    const bool blDateTime = BoolOf(Member(osd, "datetime_enabled"));
    auto code = [](int v) { return Json::Value(static_cast<Json::UInt>(v)); };
    SetIfParamFound(f, s, "osd_text_enabled", BoolOf(Member(osd, "text_enabled")), osd, {"text_enabled"});
    SetIfParamFound(f, s, "osd_text", TextOf(Member(osd, "text_content")), osd, {"text_content"});
    SetIfParamFound(f, s, "osd_date_enabled", blDateTime, osd, {"datetime_enabled"});
    SetIfParamFound(f, s, "osd_time_enabled", blDateTime, osd, {"datetime_enabled"});
    SetIfParamFound(f, s, "osd_date_format", code(kDateFormat.ToRec(TextOf(Member(osd, "date_format")), 0)), osd,
                    {"date_format"});
    SetIfParamFound(f, s, "osd_time_format", code(IntEnum(kTimeFormat, Member(osd, "time_format"), 0)), osd,
                    {"time_format"});
    SetIfParamFound(f, s, "osd_color", code(kColor.ToRec(TextOf(Member(osd, "color")), 0)), osd, {"color"});
    SetIfParamFound(f, s, "osd_position", kOsdPosition.ToRec(TextOf(Member(osd, "position")), 6), osd, {"position"});
}

// The enabled regions, each its four corners clockwise from the top left, joined by ";".
std::string MaskRegions(const Json::Value& mask)
{
    std::string text;
    for (int i = 0; i < kMaskRegions; ++i) {
        const Json::Value& region = Member(mask, std::to_string(i).c_str());
        if (!BoolOf(Member(region, "enabled"))) {
            continue;
        }
        const Json::Value& r = Member(region, "region");
        auto side = [&r](const char* name) { return std::min(std::max(IntOf(Member(r, name)), 0), kMaskMax); };
        const int top = side("top"), bottom = side("bottom"), left = side("left"), right = side("right");
        text += (text.empty() ? "" : ";") + FormatMaskPoint(left, top) + FormatMaskPoint(right, top) +
                FormatMaskPoint(right, bottom) + FormatMaskPoint(left, bottom);
    }
    return text;
}

void PrivacyMask(const std::string& f, Json::Value& s, const Json::Value& mask)
{
    const bool on = BoolOf(Member(mask, "enabled"));
    SetIfParamFound(f, s, "privacy_mask_src", on ? 1 : 0, mask, {"enabled"});
    SetIfParamFound(f, s, "privacy_mask_enabled", on, mask, {"enabled"});
    if (on) {
        SetIfParamFound(f, s, "privacy_mask_region", MaskRegions(mask), mask, {});
    }
}

// The night light modes, written under the request of "day_night_mode".
void NightMode(Json::Value& s, const Json::Value& dayNight)
{
    SetIfParamFound(s, "night_mode_type", kNightType.ToRec(TextOf(Member(dayNight, "night_mode_type")), -1), dayNight,
                    {"night_mode_type"});
    if (HasMember(dayNight, "hybrid")) {
        const Json::Value& hybrid = dayNight["hybrid"];
        SetIfParamFound(s, "night_mode_hybrid_event_type",
                        Json::Value(EventBits(kHybridEvents, TextOf(Member(hybrid, "event_type")))), hybrid,
                        {"event_type"});
        SetIfParamFound(s, "night_mode_hybrid_event_duration", IntOf(Member(hybrid, "duration")), hybrid,
                        {"duration"});
    }
    if (HasMember(dayNight, "white_led")) {
        const Json::Value& led = dayNight["white_led"];
        SetIfParamFound(s, "white_led_intensity", IntOf(Member(led, "intensity")), led, {"intensity"});
    }
}

}  // namespace

int GainValueToStep(int value)
{
    const int v = std::min(std::max(value, 100), 25600);
    for (const GainRow& row : kGainSteps) {
        if (v <= row.upTo) {
            return row.step;
        }
    }
    return kGainSteps[sizeof(kGainSteps) / sizeof(kGainSteps[0]) - 1].step;
}

bool ParseHourMinute(const std::string& text, int& hour, int& minute)
{
    const std::vector<std::string> fields = String2StrVector(text, ":");
    if (fields.size() != 2 || !DPCommonUtils::IsAllDigit(fields[0]) || !DPCommonUtils::IsAllDigit(fields[1])) {
        return false;
    }
    hour = TextToInt(fields[0]);
    minute = TextToInt(fields[1]);
    return hour < 24 && minute < 60;
}

std::string PadZeroLeft(const std::string& text, int width)
{
    const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    return text.size() < w ? std::string(w - text.size(), '0') + text : text;
}

std::string FormatMaskPoint(int x, int y)
{
    return PadZeroLeft(std::to_string(x), 4) + PadZeroLeft(std::to_string(y), 4);
}

void RetrieveImageSettings(Json::Value& image, const std::string& f, Json::Value& s)
{
    ValidateThresholds(image);
    const Json::Value& r = image;
    const Json::Value& enhancement = Member(r, "enhancement");
    const Json::Value& wb = Member(r, "white_balance");
    const Json::Value& dayNight = Member(r, "day_night");
    const Json::Value& osd = Member(r, "osd");

    SetIfParamFound(f, s, "hdr_enabled", BoolOf(Member(r, "hdr")), r, {"hdr"});
    SetIfParamFound(f, s, "img_denoise_level", IntOf(Member(r, "denoise_level")), r, {"denoise_level"});
    for (const char* name : {"brightness", "contrast", "saturation", "sharpness"}) {
        SetIfParamFound(f, s, std::string("img_") + name, IntOf(Member(enhancement, name)), enhancement, {name});
    }
    SetIfParamFound(f, s, "img_white_balance_mode", kWhiteBalance.ToRec(TextOf(Member(wb, "mode")), 0), wb, {"mode"});
    SetIfParamFound(f, s, "img_white_balance_red", IntOf(Member(wb, "red")), wb, {"red"});
    SetIfParamFound(f, s, "img_white_balance_blue", IntOf(Member(wb, "blue")), wb, {"blue"});
    SetIfParamFound(f, s, "img_defog", IntOf(Member(r, "defog")), r, {"defog"});
    Exposure(f, s, Member(r, "exposure"));

    SetIfParamFound(f, s, "day_night_mode", kDayNight.ToRec(TextOf(Member(dayNight, "mode")), 4), dayNight, {"mode"});
    SetIfParamFound(f, s, "day_to_night_threshold", RealOf(Member(dayNight, "day_to_night")), dayNight,
                    {"day_to_night"});
    SetIfParamFound(f, s, "night_to_day_threshold", RealOf(Member(dayNight, "night_to_day")), dayNight,
                    {"night_to_day"});
    Schedule(f, s, dayNight);

    Osd(f, s, osd);
    if (HasMember(r, "orientation")) {
        const Json::Value& o = r["orientation"];
        SetIfParamFound(f, s, "img_mirror", BoolOf(Member(o, "mirror")), o, {"mirror"});
        SetIfParamFound(f, s, "img_flip", BoolOf(Member(o, "flip")), o, {"flip"});
        SetIfParamFound(f, s, "img_rotate", IntEnum(kRotation, Member(o, "rotate"), 0), o, {"rotate"});
    }
    PrivacyMask(f, s, Member(r, "privacy_mask"));

    if (HasMember(dayNight, "ir_led")) {
        const Json::Value& ir = dayNight["ir_led"];
        SetIfParamFound(f, s, "ir_led_intensity", IntOf(Member(ir, "intensity")), ir, {"intensity"});
    }
    if (IsRetrieveRequested(f, "day_night_mode")) {
        NightMode(s, dayNight);
    }
}

}  // namespace korv
