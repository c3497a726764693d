// First-generation Y-cam driver: time server, mirror and flip, power-line frequency, day/night
// and on-screen display.
#include "deviceapi/camapi/ycam/ycamapi.h"
#include "deviceapi/camapi/ycam/ycamform.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

namespace {
const kit::ValueMap kYcam1LightFreq{{1, "50"}, {2, "60"}};
const kit::ValueMap kYcam1DayNight{{0, "2"}, {1, "0"}, {2, "1"}};
const int kYcam1NtpPauseSec = 10;
const int kYcam1ImagePauseSec = 1;
const char kYcam1OwnNtp[] = "Ostwatch Suite";

int Ycam1SetNtp(YCAMAPI& api, const DevParamProfile& profile)
{
    kit::ParamEdit edit(api, ycam1::FormPage("getNtp", "setNtp"));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    if (profile.NtpServer == "disable") {
        std::string enabled;
        if (int ret = edit.Read()) {
            return ret;
        }
        edit.Current("ENABLE", enabled);
        if (enabled != "0") {
            edit.Want("ENABLE", "0").Want("SERVER", "");
        }
        return edit.Commit(kit::WaitAfterChange(kYcam1NtpPauseSec));
    }
    const std::string server = api.GetCamParamNtpServer(profile);
    if (profile.NtpServer == kYcam1OwnNtp && server.empty()) {
        // This recorder's address is unknown: nothing is switched to a server that is not there.
        return RET_CAMAPI_FAIL;
    }
    edit.Want("ENABLE", "1");
    if (!server.empty()) {
        edit.Want("SERVER", server);
    }
    return edit.Commit(kit::WaitAfterChange(kYcam1NtpPauseSec));
}

int Ycam1SetFlip(YCAMAPI& api, const DevParamProfile& profile)
{
    kit::KeyValPage page = ycam1::FormPage("getVideoFlip", "setVideoFlip");
    int ret = page.Read(api, {});
    if (ret != 0) {
        return ret;
    }
    std::map<std::string, std::string> flip{{"FLIPH", ""}, {"FLIPV", ""}};
    for (auto& entry : flip) {
        page.Find(entry.first, entry.second);
        entry.second = entry.second == "on" ? "1" : "0";
    }
    bool blChanged = false;
    if (profile.ParamMask & CAM_PARAM_MIRROR) {
        blChanged |= flip["FLIPH"] != (profile.Mirror ? "1" : "0");
        flip["FLIPH"] = profile.Mirror ? "1" : "0";
    }
    if (profile.ParamMask & CAM_PARAM_FLIP) {
        blChanged |= flip["FLIPV"] != (profile.Flip ? "1" : "0");
        flip["FLIPV"] = profile.Flip ? "1" : "0";
    }
    if (!blChanged) {
        return 0;
    }
    // Both directions go together, in the camera's "1"/"0" form.
    kit::ChangeList both(flip.begin(), flip.end());
    if ((ret = page.Write(api, both)) != 0) {
        return ret;
    }
    kit::WaitAfterChange pause(kYcam1ImagePauseSec);
    pause();
    return 0;
}

int Ycam1SetDayNight(YCAMAPI& api, const std::string& wanted)
{
    kit::ParamEdit night(api, ycam1::FormPage("getNightVision", "setNightVision"));
    night.OnMissing(kit::MissingKey::AsEmpty).Want("LEDCTRL", wanted).Want("BWCTRL", wanted);
    int ret = night.Read();
    if (ret != 0) {
        return ret;
    }
    kit::ParamEdit ircut(api, ycam1::FormPage("getIrcut", "setIrcut"));
    std::string current;
    // A camera without the IR-cut page skips the step.
    if (ircut.Read() == 0 && ircut.Current("IRCUT", current) == 0) {
        ircut.Want("IRCUT", wanted);
        if ((ret = ircut.Commit(kit::WaitAfterChange(kYcam1ImagePauseSec))) != 0) {
            return ret;
        }
    }
    return night.Commit(kit::WaitAfterChange(kYcam1ImagePauseSec));
}

int Ycam1SetOsd(YCAMAPI& api, const DevParamProfile& profile)
{
    kit::ParamEdit edit(api, ycam1::FormPage("getOsd", "setOsd"));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    int ret = edit.Read();
    if (ret != 0) {
        return ret;
    }
    if (!profile.OsdEnabled) {
        edit.Want("ENABLE", "0");
        return edit.Commit(kit::WaitAfterChange(kYcam1ImagePauseSec));
    }
    const bool blDate = profile.OsdItems & 0x1;
    const bool blText = profile.OsdItems & 0x4;
    std::string enable;
    std::string type;
    edit.Current("ENABLE", enable);
    edit.Current("TYPE", type);
    edit.Want("ENABLE", "1");
    const std::string wantedType = (blDate && blText) ? "3" : (blDate ? "0" : (blText ? "2" : type));
    edit.Want("TYPE", wantedType);
    std::string text;
    edit.Current("STRING", text);
    if ((enable != "1" || wantedType != type) && blDate && text.size() > 6) {
        // With the date shown the camera has room for five characters of text.
        edit.Want("STRING", text.substr(0, 5));
    }
    return edit.Commit(kit::WaitAfterChange(kYcam1ImagePauseSec));
}
}  // namespace

int YCAMAPI::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    if ((mask & CAM_PARAM_NTP_SERVER) && profile.NtpServer.find('&') != std::string::npos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    // Codes outside the camera's tables are refused before any request.
    if (((mask & CAM_PARAM_EXPOSURE_CONTROL) && !kYcam1LightFreq.HasCode(profile.ExposureControl)) ||
        ((mask & CAM_PARAM_EXPOSURE_MODE) && !kYcam1DayNight.HasCode(profile.ExposureMode))) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    int ret = 0;
    if ((mask & CAM_PARAM_NTP_SERVER) && (ret = Ycam1SetNtp(*this, profile)) != 0) {
        return ret;
    }
    if ((mask & (CAM_PARAM_MIRROR | CAM_PARAM_FLIP)) && (ret = Ycam1SetFlip(*this, profile)) != 0) {
        return ret;
    }
    if (mask & CAM_PARAM_EXPOSURE_CONTROL) {
        kit::ParamEdit video(*this, ycam1::FormPage("getVideo", "setVideo"));
        video.OnMissing(kit::MissingKey::AsEmpty).Want("LIGHTFREQ", kYcam1LightFreq.ToCam(profile.ExposureControl));
        if ((ret = video.Commit(kit::WaitAfterChange(kYcam1ImagePauseSec))) != 0) {
            return ret;
        }
    }
    if ((mask & CAM_PARAM_EXPOSURE_MODE) &&
        (ret = Ycam1SetDayNight(*this, kYcam1DayNight.ToCam(profile.ExposureMode))) != 0) {
        return ret;
    }
    if ((mask & CAM_PARAM_OSD) && (ret = Ycam1SetOsd(*this, profile)) != 0) {
        return ret;
    }
    return 0;
}
