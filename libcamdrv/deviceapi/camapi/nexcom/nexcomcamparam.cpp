// Nexcom camera parameters: time server, mirror and flip, exposure, day/night and overlay.
#include <string>

#include "deviceapi/camapi/nexcom/nexcomapi.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"

namespace {

kit::KeyValPage NexcomParamPage(const std::string& group)
{
    kit::KeyValPage page("cgi-bin/get_" + group + ".cgi", "cgi-bin/set_" + group + ".cgi");
    page.AppendKeys().SortKeys().Options(kit::RequestOptions().Timeout(10));
    page.WriteOptions(kit::RequestOptions().Timeout(1));
    return page;
}

const kit::ValueMap kNexcomExposure{{0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}};
const kit::ValueMap kNexcomDayNight{{0, "0"}, {1, "1"}, {2, "2"}};

int NexcomTimeServer(NexcomAPI& api, const DevParamProfile& profile, const std::string& server)
{
    kit::ParamEdit edit(api, NexcomParamPage("datetime"));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    const int ret = edit.ReadKeys({"ntpsvrip", "timemode"});
    if (ret != 0) {
        return ret;
    }
    if (profile.NtpServer == "disable") {
        edit.Want("timemode", "2");
    } else {
        // The recorder as time server without an address of its own: nothing is switched.
        if (server.empty() || server == "0.0.0.0") {
            return RET_CAMAPI_FAIL;
        }
        edit.Want("ntpsvrip", server).Want("timemode", "0");
    }
    return edit.Commit();
}

int NexcomCameraSettings(NexcomAPI& api, const DevParamProfile& profile)
{
    kit::ParamEdit edit(api, NexcomParamPage("camera"));
    edit.OnMissing(kit::MissingKey::Write);
    const int ret = edit.ReadKeys({"daynight", "exposure", "mirrorflip"});
    if (ret != 0) {
        return ret;
    }
    const uint32_t mask = profile.ParamMask;
    if (mask & 0x6) {
        std::string current;
        edit.Current("mirrorflip", current);
        const bool mirror = (mask & 0x2) ? profile.Mirror : (current == "1" || current == "3");
        const bool flip = (mask & 0x4) ? profile.Flip : (current == "2" || current == "3");
        edit.Want("mirrorflip", std::to_string((mirror ? 1 : 0) + (flip ? 2 : 0)));
    }
    if (mask & 0x10) {
        if (!kNexcomExposure.HasCode(profile.ExposureControl)) {
            return RET_CAMAPI_INVALID_PARAM;
        }
        edit.Want("exposure", kNexcomExposure.ToCam(profile.ExposureControl));
    }
    if (mask & 0x20) {
        if (profile.ExposureMode == 3) {
            edit.Want("scheduledn", "1")
                .Want("dnstarttime", std::to_string(profile.ScheduleStartHour) + "00")
                .Want("dnendtime", std::to_string(profile.ScheduleEndHour) + "00")
                .Want("dnuse", "1")
                .Want("dnotheruse", "2");
        } else {
            if (!kNexcomDayNight.HasCode(profile.ExposureMode)) {
                return RET_CAMAPI_INVALID_PARAM;
            }
            edit.Want("scheduledn", "0").Want("daynight", kNexcomDayNight.ToCam(profile.ExposureMode));
        }
    }
    return edit.Commit();
}

int NexcomOverlay(NexcomAPI& api, const DevParamProfile& profile)
{
    kit::ParamEdit edit(api, NexcomParamPage("overlay"));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    const int ret = edit.ReadKeys({"datestamp", "text1", "timestamp"});
    if (ret != 0) {
        return ret;
    }
    const uint32_t items = profile.OsdEnabled ? profile.OsdItems : 0;
    edit.Want("datestamp", (items & 0x1) ? "1" : "0")
        .Want("timestamp", (items & 0x2) ? "1" : "0")
        .Want("text1", (items & 0x4) ? "1" : "0");
    return edit.Commit();
}

}  // namespace

int NexcomAPI::SetCamParam(DevParamProfile& profile)
{
    int ret = 0;
    if (profile.ParamMask & 0x1) {
        ret = NexcomTimeServer(*this, profile, GetCamParamNtpServer(profile));
    }
    if (ret == 0 && (profile.ParamMask & (0x2 | 0x4 | 0x10 | 0x20))) {
        ret = NexcomCameraSettings(*this, profile);
    }
    if (ret == 0 && (profile.ParamMask & 0x40)) {
        ret = NexcomOverlay(*this, profile);
    }
    return ret;
}
