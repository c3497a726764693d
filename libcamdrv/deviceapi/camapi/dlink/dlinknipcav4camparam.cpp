// NIPCA generation 4: camera parameters (time server, image, day/night, time stamp) and time
// synchronisation.
#include "deviceapi/camapi/dlink/dlinknipcav4api.h"

#include "deviceapi/camapi/dlink/dlinkpage.h"
#include "deviceapi/camapi/dlink/dlinkpaths.h"
#include "deviceapi/camapi/dlink/dlinktime.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/retcamapi.h"
#include "utils/dputils.h"

namespace {

const kit::ValueMap kNipca4Flicker{{0, "auto"}, {1, "50"}, {2, "60"}};
const kit::ValueMap kNipca4DayNightV1{{0, "auto"}, {1, "day"}, {2, "night"}, {3, "schedule"}};
const kit::ValueMap kNipca4DayNight{{0, "auto"}, {1, "on"}, {2, "off"}};

std::string Nipca4HourText(int hour)
{
    return (hour <= 9 ? "0" : "") + itos(hour) + ":00";
}

}  // namespace

int DLinkNIPCAAPI_V4::SetCamParam(DevParamProfile& profile)
{
    int ret = SetCamParamNtp(profile);
    if (ret == 0) {
        ret = SetCamParamImage(profile);
    }
    if (ret == 0) {
        ret = SetCamParamDayNight(profile);
    }
    if (ret == 0) {
        ret = SetCamParamOsd(profile);
    }
    return ret;
}

int DLinkNIPCAAPI_V4::SetCamParamNtp(const DevParamProfile& profile)
{
    if ((profile.ParamMask & CAM_PARAM_NTP_SERVER) == 0) {
        return 0;
    }
    dlink::Pairs cur{{"method", ""}, {"timeserver", ""}, {"timezone", ""}};
    const int ret = dlink::ReadKeys(*this, dlink::kDateTimePage, cur, false);
    if (ret != 0) {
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
        blChanged |= dlink::SetIfDiffers(cur, "method", "1");
        blChanged |= dlink::SetIfDiffers(cur, "timeserver", server);
    } else {
        blChanged |= dlink::SetIfDiffers(cur, "method", "0");
    }
    return blChanged ? SetParams(dlink::kDateTimePage, cur) : 0;
}

int DLinkNIPCAAPI_V4::SetCamParamImage(const DevParamProfile& profile)
{
    if ((profile.ParamMask & (CAM_PARAM_MIRROR | CAM_PARAM_FLIP | CAM_PARAM_EXPOSURE_CONTROL)) == 0) {
        return 0;
    }
    dlink::Pairs cur{{"mirror", ""}, {"flip", ""}, {"flicker", ""}};
    const int ret = dlink::ReadKeys(*this, dlink::kSensorPage, cur, false);
    if (ret != 0) {
        return ret;
    }
    bool blChanged = false;
    if ((profile.ParamMask & CAM_PARAM_MIRROR) != 0) {
        blChanged |= dlink::SetIfDiffers(cur, "mirror", dlink::OnOff(profile.Mirror));
    }
    if ((profile.ParamMask & CAM_PARAM_FLIP) != 0) {
        blChanged |= dlink::SetIfDiffers(cur, "flip", dlink::OnOff(profile.Flip));
    }
    if ((profile.ParamMask & CAM_PARAM_EXPOSURE_CONTROL) != 0 && !cur["flicker"].empty()) {
        blChanged |= dlink::SetIfDiffers(cur, "flicker", kNipca4Flicker.ToCam(profile.ExposureControl));
    }
    return blChanged ? SetParams(dlink::kSensorPage, cur) : 0;
}

int DLinkNIPCAAPI_V4::SetCamParamDayNight(const DevParamProfile& profile)
{
    if ((profile.ParamMask & CAM_PARAM_EXPOSURE_MODE) == 0) {
        return 0;
    }
    const bool blV1 = m_DevCap.IsApiSpecified("DAYNIGHT_VALUE_MAP_V1");
    const bool blSchedule = blV1 && profile.ExposureMode == 3;
    dlink::Pairs cur{{"mode", ""}};
    if (blSchedule) {
        cur["starttime"] = "";
        cur["endtime"] = "";
    }
    const int ret = dlink::ReadKeys(*this, dlink::kIcrPage, cur, false);
    if (ret != 0) {
        return ret;
    }
    const std::string wanted = (blV1 ? kNipca4DayNightV1 : kNipca4DayNight).ToCam(profile.ExposureMode);
    bool blChanged = dlink::SetIfDiffers(cur, "mode", wanted);
    if (blSchedule) {
        // The schedule's hours go as pairs of their own beside the mode.
        blChanged |= dlink::SetIfDiffers(cur, "starttime", Nipca4HourText(profile.ScheduleStartHour));
        blChanged |= dlink::SetIfDiffers(cur, "endtime", Nipca4HourText(profile.ScheduleEndHour));
        return blChanged ? SetParams(dlink::kIcrPage, cur) : 0;
    }
    return blChanged ? SetParam(dlink::kIcrPage, "mode", wanted) : 0;
}

int DLinkNIPCAAPI_V4::SetCamParamOsd(const DevParamProfile& profile)
{
    if ((profile.ParamMask & CAM_PARAM_OSD) == 0) {
        return 0;
    }
    const std::string want = dlink::OnOff(profile.OsdEnabled);
    if (m_DevCap.IsApiSpecified("CGI_OSD_V2")) {
        dlink::Pairs cur{{"osd", ""}, {"text", ""}, {"timestamp", ""}};
        const int ret = dlink::ReadKeys(*this, dlink::kOsdPage, cur, false);
        if (ret != 0) {
            return ret;
        }
        bool blChanged = dlink::SetIfDiffers(cur, "osd", want);
        blChanged |= dlink::SetIfDiffers(cur, "timestamp", want);
        return blChanged ? SetParams(dlink::kOsdPage, cur) : 0;
    }
    if (m_DevCap.IsApiSpecified("OSD_WITHOUT_SHOWTIME")) {
        dlink::Pairs cur{{"enable", ""}};
        int ret = dlink::ReadKeys(*this, dlink::kTimestampPage, cur, false);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Get OSD param failed. [%d]\n", ret);
            return ret;
        }
        if (cur["enable"] == want) {
            return 0;
        }
        ret = SetParam(dlink::kTimestampPage, "enable", want);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Set OSD param failed. [%d]\n", ret);
        }
        return ret;
    }
    dlink::Pairs cur{{"enable", ""}, {"showtime", ""}};
    const int ret = dlink::ReadKeys(*this, dlink::kTimestampPage, cur, false);
    if (ret != 0) {
        return ret;
    }
    bool blChanged = dlink::SetIfDiffers(cur, "enable", want);
    blChanged |= dlink::SetIfDiffers(cur, "showtime", want);
    return blChanged ? SetParams(dlink::kTimestampPage, cur) : 0;
}

int DLinkNIPCAAPI_V4::ForceSyncTime(std::string& result)
{
    dlink::TimeRow row = dlink::kNipcaTimeRow;
    row.blCarryZone = true;  // this generation names the zone in every clock write
    const auto write = [this](const dlink::Pairs& pairs) { return SetParams(dlink::kDateTimePage, pairs); };
    return dlink::SyncTime(*this, row, write, write, result);
}
