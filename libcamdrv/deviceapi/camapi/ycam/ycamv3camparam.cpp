// Third-generation Y-cam driver: time server, mirror, flip and frequency, night vision and
// on-screen display.
#include "deviceapi/camapi/ycam/ycamv3api.h"
#include "deviceapi/camapi/ycam/ycamv3form.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

namespace {
const kit::ValueMap kYcam3LightFreq{{1, "50"}, {2, "60"}};
const kit::ValueMap kYcam3DayNight{{0, "2"}, {1, "0"}, {2, "1"}};
const int kYcam3GroupPauseSec = 3;
const char kYcam3OwnNtp[] = "Ostwatch Suite";

// Writes the set when `blChanged`, then pauses; the write's result.
int Ycam3WriteGroup(DeviceAPI& api, bool blChanged, const std::string& path, const ycam3::FormSet& set,
                    bool blSkipEmpty)
{
    if (!blChanged) {
        return 0;
    }
    const int ret = ycam3::WriteForm(api, path, set, blSkipEmpty);
    if (ret == 0) {
        kit::WaitAfterChange pause(kYcam3GroupPauseSec);
        pause();
    }
    return ret;
}

// Puts the wanted value into the set; true when it differed.
bool Ycam3Assign(ycam3::FormSet& set, const std::string& name, const std::string& wanted)
{
    std::string& value = set[name];
    if (value == wanted) {
        return false;
    }
    value = wanted;
    return true;
}

int Ycam3SetNtp(YCAMAPI_V3& api, const DevParamProfile& profile)
{
    std::string server;
    if (profile.NtpServer != "disable") {
        server = api.GetCamParamNtpServer(profile);
        if (profile.NtpServer == kYcam3OwnNtp && server.empty()) {
            // This recorder's address is unknown: nothing is switched to a server that is not there.
            return RET_CAMAPI_FAIL;
        }
        if (server.empty()) {
            return 0;
        }
    }
    ycam3::FormSet ntp;
    int ret = ycam3::ReadForm(api, "/form/getNtp", {"ENABLE", "SERVER"}, ntp);
    if (ret != 0) {
        return ret;
    }
    bool blChanged = false;
    if (profile.NtpServer == "disable") {
        blChanged = Ycam3Assign(ntp, "ENABLE", "0");
    } else {
        blChanged = Ycam3Assign(ntp, "ENABLE", "1");
        blChanged |= Ycam3Assign(ntp, "SERVER", server);
    }
    return Ycam3WriteGroup(api, blChanged, "/form/setNtp", ntp, false);
}

int Ycam3SetVideo(YCAMAPI_V3& api, const DevParamProfile& profile)
{
    ycam3::FormSet video;
    int ret = ycam3::ReadForm(api, "/form/getVideo", {"HFLIP", "VFLIP", "LIGHTFREQ"}, video);
    if (ret != 0) {
        return ret;
    }
    for (const char* name : {"HFLIP", "VFLIP"}) {
        if (video.count(name)) {
            video[name] = video[name] == "on" ? "1" : "0";
        }
    }
    bool blChanged = false;
    if (profile.ParamMask & CAM_PARAM_MIRROR) {
        blChanged |= Ycam3Assign(video, "HFLIP", profile.Mirror ? "1" : "0");
    }
    if (profile.ParamMask & CAM_PARAM_FLIP) {
        blChanged |= Ycam3Assign(video, "VFLIP", profile.Flip ? "1" : "0");
    }
    if (profile.ParamMask & CAM_PARAM_EXPOSURE_CONTROL) {
        blChanged |= Ycam3Assign(video, "LIGHTFREQ", kYcam3LightFreq.ToCam(profile.ExposureControl));
    }
    return Ycam3WriteGroup(api, blChanged, "/form/setVideo", video, true);
}

int Ycam3SetNightVision(YCAMAPI_V3& api, const DevParamProfile& profile)
{
    ycam3::FormSet night;
    int ret = ycam3::ReadForm(api, "/form/getNightVision", {"IRLED", "IRCUT", "BWMODE", "MOONLIGHT"}, night);
    if (ret != 0) {
        return ret;
    }
    const bool blChanged = Ycam3Assign(night, "IRCUT", kYcam3DayNight.ToCam(profile.ExposureMode));
    return Ycam3WriteGroup(api, blChanged, "/form/setNightVision", night, true);
}

int Ycam3SetOsd(YCAMAPI_V3& api, const DevParamProfile& profile)
{
    ycam3::FormSet osd;
    int ret = ycam3::ReadOsdForm(api, "/form/getOsd", {"ENABLE", "ENABLESTRING", "ENABLESYSTEMNAME", "ENABLETIME", "STRING"},
                                 osd);
    if (ret != 0) {
        return ret;
    }
    bool blChanged = Ycam3Assign(osd, "ENABLE", profile.OsdEnabled ? "1" : "0");
    if (profile.OsdEnabled) {
        blChanged |= Ycam3Assign(osd, "ENABLETIME", (profile.OsdItems & 0x1) ? "1" : "0");
        blChanged |= Ycam3Assign(osd, "ENABLESTRING", (profile.OsdItems & 0x4) ? "1" : "0");
    }
    return Ycam3WriteGroup(api, blChanged, "/form/setOsd", osd, false);
}
}  // namespace

int YCAMAPI_V3::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    if ((mask & CAM_PARAM_NTP_SERVER) && profile.NtpServer.find('&') != std::string::npos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    // Codes outside the camera's tables are refused before any request.
    if (((mask & CAM_PARAM_EXPOSURE_CONTROL) && !kYcam3LightFreq.HasCode(profile.ExposureControl)) ||
        ((mask & CAM_PARAM_EXPOSURE_MODE) && !kYcam3DayNight.HasCode(profile.ExposureMode))) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    int ret = 0;
    if ((mask & CAM_PARAM_NTP_SERVER) && (ret = Ycam3SetNtp(*this, profile)) != 0) {
        return ret;
    }
    if ((mask & (CAM_PARAM_MIRROR | CAM_PARAM_FLIP | CAM_PARAM_EXPOSURE_CONTROL)) &&
        (ret = Ycam3SetVideo(*this, profile)) != 0) {
        return ret;
    }
    if ((mask & CAM_PARAM_EXPOSURE_MODE) && (ret = Ycam3SetNightVision(*this, profile)) != 0) {
        return ret;
    }
    if ((mask & CAM_PARAM_OSD) && (ret = Ycam3SetOsd(*this, profile)) != 0) {
        return ret;
    }
    return 0;
}
