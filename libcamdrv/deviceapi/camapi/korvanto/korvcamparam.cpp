// The recorder's camera parameter profile: image, date and time, LED indicator and privacy
// mask, each one read and at most one write of only what differs.
#include <json/json.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "deviceapi/camapi/korvanto/korvlog.h"
#include "deviceapi/camapi/korvanto/korvpage.h"
#include "deviceapi/camapi/korvanto/korvvalues.h"
#include "deviceapi/kit/jsonchangeset.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/dputils.h"
#include "utils/textint.h"

using kit::SetJsonIfUnequal;
using korv::PutForm;

using korv::kExposure;
using korv::kDayNight;
using korv::kNightType;
using korv::kOsdPosition;
using korv::kDateFormat;
using korv::kColor;
using korv::kWhiteBalance;
using korv::kHybridEvents;

namespace {

std::string Two(int n)
{
    char text[16];
    snprintf(text, sizeof(text), "%02d", n);
    return text;
}

std::string HybridEventText(int bits)
{
    std::string text;
    for (int bit = 0x1; bit <= 0x10; bit <<= 1) {
        if (bits & bit) {
            text += (text.empty() ? "" : ",") + kHybridEvents.ToCam(bit);
        }
    }
    return text;
}

// The number the threshold's decimal text reads back as.
Json::Value Threshold(double value)
{
    return Json::Value(std::strtod(ftos(value).c_str(), nullptr));
}

int Int4(const std::string& piece, size_t at)
{
    return TextToInt(piece.substr(at, 4));
}

// The regions the camera has and the input names, with their sides.
void WantPrivacyMask(korv::Edit& edit, const Json::Value& setting)
{
    std::string text;
    if (edit.Current(".enabled", text) == 0) {
        edit.Set(".enabled", setting["enabled"].isBool() && setting["enabled"].asBool());
    }
    for (int i = 0; i < 5; ++i) {
        const std::string k = "." + std::to_string(i);
        const Json::Value& in = setting.isObject() ? setting[std::to_string(i)] : Json::Value::nullSingleton();
        if (edit.Current(k + ".enabled", text) != 0 || edit.Current(k + ".region", text) != 0 || !in.isObject() ||
            !in.isMember("enabled")) {
            continue;
        }
        const bool on = in["enabled"].asBool();
        if (on && !in.isMember("region")) {
            continue;
        }
        edit.Set(k + ".enabled", in["enabled"]);
        if (on) {
            for (const char* side : {"bottom", "left", "right", "top"}) {
                edit.Set(k + ".region." + side, in["region"][side].asInt());
            }
        }
    }
}

}  // namespace

int KorvantoAPI::GainStepToValue(int step)
{
    int value = static_cast<int>(100 * std::pow(2.0, step / 6));
    if (step % 6 != 0) {
        value = static_cast<int>(value * 1.4);
    }
    return value;
}

int KorvantoAPI::SetCamParam(DevParamProfile& p)
{
    int result = 0;
    int ret = SetCamParamImage(p);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to set image (%d)\n", ret);
        result = 1;
    }
    if ((ret = SetCamParamDateTime(p)) != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to set NTP (%d)\n", ret);
        result = 1;
    }
    if (p.ParamMask & 0x10000) {
        Json::Value led;
        led["enabled"] = p.LedIndicator;
        if (SetLEDIndicator(led) != 0) {
            result = 1;
        }
    }
    if (p.ParamMask & 0x20000) {
        Json::Value mask;
        mask["enabled"] = p.PrivacyMask && p.PrivacyMaskSource == 1;
        if (mask["enabled"].asBool()) {
            const std::vector<std::string> pieces = String2StrVector(p.PrivacyMaskRegions, ";");
            for (size_t i = 0; i < 5; ++i) {
                Json::Value& region = mask[std::to_string(i)];
                if (i < pieces.size() && pieces[i].size() == 32) {
                    region["enabled"] = true;
                    region["region"]["left"] = Int4(pieces[i], 0);
                    region["region"]["top"] = Int4(pieces[i], 4);
                    region["region"]["right"] = Int4(pieces[i], 16);
                    region["region"]["bottom"] = Int4(pieces[i], 20);
                } else {
                    region["enabled"] = false;
                }
            }
        }
        if ((ret = SetPrivacyMask(mask)) != 0) {
            KORVLOG(LOG_LEVEL_INFO, "Failed to set privacy mask settings. [%d]\n", ret);
            result = 1;
        }
    }
    if (p.ParamMask & 0x40000) {
        Json::Value name;
        name["info"]["name"] = p.CameraName;
        if ((ret = SetSecuritySetting(name)) != 0) {
            KORVLOG(LOG_LEVEL_INFO, "Failed to set camera name (%d)\n", ret);
            return 1;
        }
    }
    return result;
}

int KorvantoAPI::SetCamParamDateTime(const DevParamProfile& p)
{
    const bool ntpOn = p.NtpServer != "disable";
    Json::Value current;
    int ret = ReadCurrent("date_time", current, "Failed to get date_time param.");
    if (ret != 0) {
        return ret;
    }
    Json::Value out;
    bool changed = false;
    if (p.ParamMask & 0x1) {
        if (ntpOn) {
            const std::string server = GetCamParamNtpServer(p);
            if (server.empty()) {
                // This recorder's address is not known: no empty server, NTP left as it is.
                KORVLOG(LOG_LEVEL_NOTICE, "No address of this recorder for the camera's NTP.\n");
                return RET_CAMAPI_FAIL;
            }
            changed |= SetJsonIfUnequal(current, out, ".ntp.server", server);
        }
        changed |= SetJsonIfUnequal(current, out, ".ntp.enabled", ntpOn);
    }
    if (p.ParamMask & 0x4000) {
        changed |= SetJsonIfUnequal(current, out, ".dst", p.DaylightSaving);
    }
    if (p.ParamMask & 0x8000) {
        changed |= SetJsonIfUnequal(current, out, ".time_zone", p.TimeZone);
    }
    if (changed && (ret = SendJsonPut("date_time", out)) != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to put date_time param. [%d]\n", ret);
        return ret;
    }
    return 0;
}

int KorvantoAPI::SetCamParamImage(const DevParamProfile& p)
{
    const uint32_t m = p.ParamMask;
    Json::Value cur;
    int ret = SendJsonGet("image", cur, 10);
    if (ret != 0) {
        return ret;
    }
    Json::Value out;
    bool changed = false;
    auto set = [&](const char* path, const Json::Value& value) { changed |= SetJsonIfUnequal(cur, out, path, value); };

    if (cur.isObject() && cur.isMember("orientation")) {
        const Json::Value& o = cur["orientation"];
        if ((m & 0x2) && o.isMember("mirror")) {
            set(".orientation.mirror", p.Mirror);
        }
        if ((m & 0x4) && o.isMember("flip")) {
            set(".orientation.flip", p.Flip);
        }
        if ((m & 0x8) && o.isMember("rotate")) {
            set(".orientation.rotate", p.Rotation * 90);
        }
    }
    if (m & 0x10) {
        set(".exposure.mode", kExposure.ToCam(p.ExposureControl));
        if (p.ExposureControl == 8) {
            if (p.ShutterMax > 0) {
                set(".exposure.shutter_fixed", p.ShutterMax);
            }
            if (p.GainMaxStep >= 0) {
                set(".exposure.gain_fixed", GainStepToValue(p.GainMaxStep));
            }
        } else {
            if (p.ShutterMax > 0) {
                set(".exposure.shutter_max", p.ShutterMax);
            }
            if (p.ShutterMin > 0) {
                set(".exposure.shutter_min", p.ShutterMin);
            }
            if (p.GainMaxStep >= 0) {
                set(".exposure.gain_max", GainStepToValue(p.GainMaxStep));
            }
            if (p.GainMinStep >= 0) {
                set(".exposure.gain_min", GainStepToValue(p.GainMinStep));
            }
        }
    }
    if (m & 0x20) {
        set(".day_night.mode", kDayNight.ToCam(p.ExposureMode));
        // The night period: from the end of day mode to its begin.
        set(".day_night.day_night_schedule", "*/" + Two(p.ScheduleEndHour) + ":" + Two(p.ScheduleEndMinute) + "-" +
                                                 Two(p.ScheduleStartHour) + ":" + Two(p.ScheduleStartMinute));
        if (m_DevCap.IsFeatureSup(30)) {
            set(".day_night.night_mode_type", kNightType.ToCam(p.NightModeType));
            if (p.NightModeType == 0 && m_DevCap.IsFeatureSup(31) && m_DevCap.IsFeatureSup(32)) {
                set(".day_night.hybrid.event_type", HybridEventText(p.HybridNightEvents));
                set(".day_night.hybrid.duration", p.HybridNightDuration);
            }
            if (p.WhiteLedIntensity >= 0 && m_DevCap.IsFeatureSup(33)) {
                set(".day_night.white_led.intensity", p.WhiteLedIntensity);
            }
        }
        if (p.IrLedIntensity >= 0) {
            int ir = p.IrLedIntensity;
            if (ir > 90 && !IsFirmwareGreaterOrEqual("1.1.0-0334")) {
                ir = 90;  // older firmware takes at most 90
            }
            set(".day_night.ir_led.intensity", ir);
        }
        if (p.ExposureMode == 0 && m_DevCap.IsFeatureSup(26)) {
            set(".day_night.day_to_night", Threshold(p.DayToNightThreshold));
            set(".day_night.night_to_day", Threshold(p.NightToDayThreshold));
        }
    }
    if (m & 0x40) {
        set(".osd.datetime_enabled", (p.OsdItems & 0x3) != 0);
        set(".osd.text_enabled", (p.OsdItems & 0x4) != 0);
        set(".osd.position", kOsdPosition.ToCam(p.OsdPosition));
        if (p.OsdItems & 0x8) {
            set(".osd.text_content", p.OsdText);
        }
        if (p.OsdDateFormat != 0) {
            set(".osd.date_format", kDateFormat.ToCam(p.OsdDateFormat));
        }
        if (p.OsdTimeFormat != 0) {
            set(".osd.time_format", p.OsdTimeFormat == 1 ? 12 : p.OsdTimeFormat == 2 ? 24 : 0);
        }
        if (p.OsdColor != 0) {
            set(".osd.color", kColor.ToCam(p.OsdColor));
        }
    }
    const struct {
        uint32_t bit;
        const char* path;
        int value;
    } enhancements[] = {{0x80, ".enhancement.brightness", p.Brightness},
                        {0x100, ".enhancement.contrast", p.Contrast},
                        {0x200, ".enhancement.saturation", p.Saturation},
                        {0x400, ".enhancement.sharpness", p.Sharpness}};
    for (const auto& e : enhancements) {
        if (m & e.bit) {
            set(e.path, e.value);
        }
    }
    if ((m & 0x800) && p.WhiteBalanceMode != 0) {
        set(".white_balance.mode", kWhiteBalance.ToCam(p.WhiteBalanceMode));
        if (p.WhiteBalanceMode == 2) {
            set(".white_balance.red", p.WhiteBalanceRed);
            set(".white_balance.blue", p.WhiteBalanceBlue);
        }
    }
    if ((m & 0x80000) && m_DevCap.IsFeatureSup(28)) {
        set(".defog", p.DefogLevel);
    }
    if (m & 0x1000) {
        set(".hdr", p.Hdr);
    }
    if (m & 0x2000) {
        set(".denoise_level", p.NoiseReduction);
    }
    if (changed && (ret = SendJsonPut("image", out)) != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to set image params. [%d]\n", ret);
        return ret;
    }
    return 0;
}

int KorvantoAPI::SetLEDIndicator(const Json::Value& setting)
{
    return korv::RunEdit(*this, "led_indicator", PutForm::WholeObject, nullptr, "Failed to set led indicator.",
                         [&](korv::Edit& e) {
                             if (setting.isObject() && setting.isMember("enabled")) {
                                 e.Set(".enabled", setting["enabled"].asBool());
                             }
                         });
}

int KorvantoAPI::SetPrivacyMask(const Json::Value& setting)
{
    return korv::RunEdit(*this, "image/privacy_mask", PutForm::WholeObject, nullptr,
                         "Failed to set privacy_mask params.", [&](korv::Edit& edit) { WantPrivacyMask(edit, setting); });
}
