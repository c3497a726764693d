// DCS interface 2: camera parameters (time server, image, day/night with the infrared
// schedule, OSD) and time synchronisation.
#include "deviceapi/camapi/dlink/dlinkdcsv9v2api.h"

#include "deviceapi/camapi/dlink/dlinkpage.h"
#include "deviceapi/camapi/dlink/dlinkpaths.h"
#include "deviceapi/camapi/dlink/dlinktime.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/retcamapi.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const kit::ValueMap kDcs2LightFreq{{1, "0"}, {2, "1"}, {0, "2"}};
// Day is "2": the camera's "1" is its own mode the recorder does not use.
const kit::ValueMap kDcs2DayNight{{0, "0"}, {1, "2"}, {2, "3"}, {3, "4"}};
const char* const kDcs2Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

std::string Dcs2IrLedTime(int hour)
{
    return (hour <= 9 ? "0" : "") + itos(hour) + ":00";
}

// The seven schedule keys of one side ("Start" or "End") set to the text; true when one differed.
bool Dcs2SetIRLedSchedule(dlink::Pairs& pairs, const std::string& side, const std::string& text)
{
    bool blChanged = false;
    for (const char* day : kDcs2Days) {
        blChanged |= dlink::SetIfDiffers(pairs, std::string("IRLedSchedule") + day + side, text);
    }
    return blChanged;
}

}  // namespace

int DLinkDCSV9V2API::SetCamParam(DevParamProfile& profile)
{
    int ret = SetCamParamNTP(profile);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_DEBUG, "Failed to set NTP (%d)\n", ret);
        return ret;
    }
    ret = SetCamParamImage(profile);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_DEBUG, "Failed to set image params (%d)\n", ret);
        return ret;
    }
    ret = SetCamParamDayNight(profile);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_DEBUG, "Failed to set day/night params (%d)\n", ret);
        return ret;
    }
    ret = SetCamParamOSD(profile);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_DEBUG, "Failed to set osd params (%d)\n", ret);
    }
    return ret;
}

int DLinkDCSV9V2API::SetCamParamNTP(const DevParamProfile& profile)
{
    if ((profile.ParamMask & CAM_PARAM_NTP_SERVER) == 0) {
        return 0;
    }
    dlink::Pairs cur{{"DateTimeMode", ""}, {"TimeServerIPAddress", ""}};
    int ret = GetParams(dlink::kDcsDateTimePage, cur);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "GetParams failed. err %d.\n", ret);
        return ret;
    }
    bool blChanged = false;
    if (profile.NtpServer != "disable") {
        const std::string server = dlink::WantedNtpServer(*this, profile.NtpServer);
        if (server.empty()) {
            // This NAS without an address: the camera keeps its time source.
            DRVLOG(LOG_LEVEL_INFO, "Fail to get ow ip.\n");
            return 0;
        }
        blChanged |= dlink::SetIfDiffers(cur, "DateTimeMode", "0");
        blChanged |= dlink::SetIfDiffers(cur, "TimeServerIPAddress", server);
    } else {
        blChanged |= dlink::SetIfDiffers(cur, "DateTimeMode", "1");
    }
    if (!blChanged) {
        return 0;
    }
    cur["ConfigReboot"] = "no";
    ret = SetParams(dlink::kDcsDateTimePage, cur);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "SetParams failed. err %d.\n", ret);
    }
    return ret;
}

int DLinkDCSV9V2API::SetCamParamImage(const DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    if ((mask & (CAM_PARAM_MIRROR | CAM_PARAM_FLIP | CAM_PARAM_EXPOSURE_CONTROL)) == 0) {
        return 0;
    }
    dlink::Pairs cur{{"LightFrequency", ""}, {"Mirror", ""}, {"AntiFlickerEnable", ""}};
    int ret = GetParams(dlink::kDcsImagePage, cur);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "GetParams failed. err %d.\n", ret);
        return ret;
    }
    bool blChanged = false;
    if ((mask & (CAM_PARAM_MIRROR | CAM_PARAM_FLIP)) != 0) {
        // Bit 0 of "Mirror" mirrors, bit 1 flips.
        int value = TextToInt(cur["Mirror"]);
        if ((mask & CAM_PARAM_MIRROR) != 0) {
            value = profile.Mirror ? (value | 1) : (value & ~1);
        }
        if ((mask & CAM_PARAM_FLIP) != 0) {
            value = profile.Flip ? (value | 2) : (value & ~2);
        }
        blChanged |= dlink::SetIfDiffers(cur, "Mirror", itos(value));
    }
    bool blFreqChanged = false;
    if ((mask & CAM_PARAM_EXPOSURE_CONTROL) != 0) {
        if (profile.ExposureControl == 5) {
            blChanged |= dlink::SetIfDiffers(cur, "AntiFlickerEnable", "0");
        } else {
            blChanged |= dlink::SetIfDiffers(cur, "AntiFlickerEnable", "1");
            blFreqChanged = dlink::SetIfDiffers(cur, "LightFrequency", kDcs2LightFreq.ToCam(profile.ExposureControl));
            blChanged |= blFreqChanged;
        }
    }
    if (!blChanged) {
        return 0;
    }
    cur["ConfigReboot"] = "no";
    ret = SetParams(dlink::kDcsImagePage, cur);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "SetParams failed. err %d.\n", ret);
    }
    if (blFreqChanged && m_DevCap.IsApiSpecified("NEED_SLEEP")) {
        kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    }
    return ret;
}

int DLinkDCSV9V2API::SetCamParamDayNight(const DevParamProfile& profile)
{
    if ((profile.ParamMask & CAM_PARAM_EXPOSURE_MODE) == 0) {
        return 0;
    }
    const bool blSchedule = profile.ExposureMode == 3;
    dlink::Pairs cur{{"DayNightMode", ""}};
    if (blSchedule) {
        Dcs2SetIRLedSchedule(cur, "Start", "");
        Dcs2SetIRLedSchedule(cur, "End", "");
    }
    int ret = GetParams(dlink::kDcsDayNightPage, cur);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "GetParams failed. err %d.\n", ret);
        return ret;
    }
    bool blChanged = dlink::SetIfDiffers(cur, "DayNightMode", kDcs2DayNight.ToCam(profile.ExposureMode));
    if (blSchedule) {
        blChanged |= Dcs2SetIRLedSchedule(cur, "Start", Dcs2IrLedTime(profile.ScheduleStartHour));
        blChanged |= Dcs2SetIRLedSchedule(cur, "End", Dcs2IrLedTime(profile.ScheduleEndHour));
    }
    if (!blChanged) {
        return 0;
    }
    cur["ConfigReboot"] = "no";
    ret = SetParams(dlink::kDcsDayNightPage, cur);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "SetParams failed. err %d.\n", ret);
    }
    return ret;
}

int DLinkDCSV9V2API::SetCamParamOSD(const DevParamProfile& profile)
{
    if ((profile.ParamMask & CAM_PARAM_OSD) == 0) {
        return 0;
    }
    dlink::Pairs cur{{"OSDEnable", ""}};
    int ret = GetParams(dlink::kDcsSystemPage, cur);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get OSD Params failed. err %d.\n", ret);
        return ret;
    }
    if (!dlink::SetIfDiffers(cur, "OSDEnable", profile.OsdEnabled ? "1" : "0")) {
        return 0;
    }
    cur["ConfigReboot"] = "no";
    ret = SetParams(dlink::kDcsSystemPage, cur);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set OSD Params failed. err %d.\n", ret);
    }
    return ret;
}

int DLinkDCSV9V2API::ForceSyncTime(std::string& result)
{
    const auto write = [this](const dlink::Pairs& pairs) { return SetParams(dlink::kDcsDateTimePage, pairs); };
    // Daylight saving goes off as a form post.
    const auto dstOff = [this](const dlink::Pairs& pairs) {
        return SetParamByPost(dlink::kDcsDateTimePage, pairs.begin()->first, pairs.begin()->second);
    };
    return dlink::SyncTime(*this, dlink::kDcsTimeRow, write, dstOff, result);
}
