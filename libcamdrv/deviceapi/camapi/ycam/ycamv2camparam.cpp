// Second-generation Y-cam driver: time server and image settings.
#include "deviceapi/camapi/ycam/ycamv2api.h"
#include "deviceapi/camapi/ycam/ycamv2page.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/valuemap.h"

namespace {
const kit::ValueMap kYcam2FlickerFree{{1, "1"}, {2, "0"}};
const kit::ValueMap kYcam2LedMode{{0, "0"}, {1, "2"}, {2, "1"}, {3, "3"}};
const kit::ValueMap kYcam2OsdPosition{{0, "1"}, {1, "4"}, {2, "0"}, {3, "2"}, {4, "3"}, {5, "5"}};
const char kYcam2OwnNtp[] = "Ostwatch Suite";
}  // namespace

int YCAMAPI_V2::SetCamParam(DevParamProfile& profile)
{
    int ret = SetNtp(profile);
    if (ret != 0) {
        return ret;
    }
    return SetImaging(profile);
}

int YCAMAPI_V2::SetNtp(const DevParamProfile& profile)
{
    if (!(profile.ParamMask & CAM_PARAM_NTP_SERVER)) {
        return 0;
    }
    if (profile.NtpServer.find('&') != std::string::npos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    kit::ParamEdit edit(*this, ycam2::GroupPage("ntp"));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    if (profile.NtpServer == "disable") {
        edit.Want("ntp.enabled", "0");
        return edit.Commit();
    }
    const std::string server = GetCamParamNtpServer(profile);
    if (profile.NtpServer == kYcam2OwnNtp && (server.empty() || server == "0.0.0.0")) {
        // This recorder's address is unknown: nothing is switched to a server that is not there.
        return RET_CAMAPI_FAIL;
    }
    if (server.empty()) {
        return 0;
    }
    edit.Want("ntp.enabled", "1").Want("ntp.server", server);
    return edit.Commit();
}

int YCAMAPI_V2::SetImaging(const DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    // A recorder code outside the camera's tables is refused before any request.
    if (((mask & CAM_PARAM_EXPOSURE_CONTROL) && !kYcam2FlickerFree.HasCode(profile.ExposureControl)) ||
        ((mask & CAM_PARAM_EXPOSURE_MODE) && !kYcam2LedMode.HasCode(profile.ExposureMode)) ||
        ((mask & CAM_PARAM_OSD) && profile.OsdEnabled && !kYcam2OsdPosition.HasCode(profile.OsdPosition))) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    kit::ParamEdit edit(*this, ycam2::GroupPage("imaging_0"));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    bool blAny = false;
    if (mask & CAM_PARAM_MIRROR) {
        edit.Want("imaging_0.sensor.mirror", profile.Mirror ? "1" : "0");
        blAny = true;
    }
    if (mask & CAM_PARAM_FLIP) {
        edit.Want("imaging_0.sensor.flip", profile.Flip ? "1" : "0");
        blAny = true;
    }
    if (mask & CAM_PARAM_EXPOSURE_CONTROL) {
        edit.Want("imaging_0.exposure.flickerfree", kYcam2FlickerFree.ToCam(profile.ExposureControl));
        blAny = true;
    }
    if (mask & CAM_PARAM_EXPOSURE_MODE) {
        edit.Want("imaging_0.led.mode", kYcam2LedMode.ToCam(profile.ExposureMode));
        if (profile.ExposureMode == 3) {
            edit.Want("imaging_0.led.dayhour", std::to_string(profile.ScheduleStartHour))
                .Want("imaging_0.led.dayminute", "0")
                .Want("imaging_0.led.nighthour", std::to_string(profile.ScheduleEndHour))
                .Want("imaging_0.led.nightminute", "0");
        }
        blAny = true;
    }
    if (mask & CAM_PARAM_OSD) {
        edit.Want("imaging_0.osd.enabled", profile.OsdEnabled ? "1" : "0");
        if (profile.OsdEnabled) {
            edit.Want("imaging_0.osd.datetime.enabled", (profile.OsdItems & 0x1) ? "1" : "0")
                .Want("imaging_0.osd.text.enabled", (profile.OsdItems & 0x4) ? "1" : "0")
                .Want("imaging_0.osd.position", kYcam2OsdPosition.ToCam(profile.OsdPosition));
        } else {
            edit.Want("imaging_0.osd.datetime.enabled", "0").Want("imaging_0.osd.text.enabled", "0");
        }
        blAny = true;
    }
    if (!blAny) {
        return 0;
    }
    return edit.Commit();
}
