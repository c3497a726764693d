// NIPCA generation 2: camera parameters (time server, image, day/night, time stamp) and time
// synchronisation.
#include "deviceapi/camapi/dlink/dlinknipcav2api.h"

#include "deviceapi/camapi/dlink/dlinkpage.h"
#include "deviceapi/camapi/dlink/dlinkpaths.h"
#include "deviceapi/camapi/dlink/dlinktime.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/retcamapi.h"

namespace {

const kit::ValueMap kNipca2Flicker{{0, "auto"}, {1, "50"}, {2, "60"}};
const kit::ValueMap kNipca2DayNight{{0, "auto"}, {1, "day"}, {2, "night"}};

}  // namespace

int DLinkNIPCAAPI_V2::SetCamParam(DevParamProfile& profile)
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

int DLinkNIPCAAPI_V2::SetCamParamNtp(const DevParamProfile& profile)
{
    if ((profile.ParamMask & CAM_PARAM_NTP_SERVER) == 0) {
        return 0;
    }
    dlink::Pairs cur{{"method", ""}, {"timeserver", ""}, {"timezone", ""}};
    if (!m_DevCap.IsApiSpecified("PARTIAL_NTP_PARAMS")) {
        for (const char* key : {"date", "time", "dstenable", "dstauto", "offset"}) {
            cur[key] = "";
        }
    }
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

int DLinkNIPCAAPI_V2::SetCamParamImage(const DevParamProfile& profile)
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
    if ((profile.ParamMask & CAM_PARAM_EXPOSURE_CONTROL) != 0) {
        blChanged |= dlink::SetIfDiffers(cur, "flicker", kNipca2Flicker.ToCam(profile.ExposureControl));
    }
    return blChanged ? SetParams(dlink::kSensorPage, cur) : 0;
}

int DLinkNIPCAAPI_V2::SetCamParamDayNight(const DevParamProfile& profile)
{
    if ((profile.ParamMask & CAM_PARAM_EXPOSURE_MODE) == 0) {
        return 0;
    }
    dlink::Pairs cur{{"mode", ""}};
    const int ret = dlink::ReadKeys(*this, dlink::kIcrPage, cur, false);
    if (ret != 0) {
        return ret;
    }
    const std::string wanted = kNipca2DayNight.ToCam(profile.ExposureMode);
    return cur["mode"] != wanted ? SetParam(dlink::kIcrPage, "mode", wanted) : 0;
}

int DLinkNIPCAAPI_V2::SetCamParamOsd(const DevParamProfile& profile)
{
    if ((profile.ParamMask & CAM_PARAM_OSD) == 0) {
        return 0;
    }
    dlink::Pairs cur{{"enable", ""}, {"showtime", ""}};
    const int ret = dlink::ReadKeys(*this, dlink::kTimestampPage, cur, false);
    if (ret != 0) {
        return ret;
    }
    const std::string want = dlink::OnOff(profile.OsdEnabled);
    if (cur["enable"] == want && cur["showtime"] == want) {
        return 0;
    }
    return SetParams(dlink::kTimestampPage, {{"enable", want}, {"showtime", want}});
}

int DLinkNIPCAAPI_V2::ForceSyncTime(std::string& result)
{
    const auto write = [this](const dlink::Pairs& pairs) { return SetParams(dlink::kDateTimePage, pairs); };
    return dlink::SyncTime(*this, dlink::kNipcaTimeRow, write, write, result);
}
