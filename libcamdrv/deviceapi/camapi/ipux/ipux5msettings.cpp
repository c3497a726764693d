// The IPUX 5-megapixel driver: motion window 0, microphone, zoom, time, image and IR cut.
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "ipux5mapi.h"
#include "ipuxgroups.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char kIpux5mMdList[] = "/cgi/motion/md.cgi?action=list&id=0";
const kit::ValueMap kIpux5mIrCut{{0, "auto"}, {1, "on"}, {2, "off"}};

// Window 0's sensitivity and percentage: 0, the request's result, or 8 when one is missing.
int Ipux5mMdValues(DeviceAPI& api, std::string& sensitivity, std::string& percentage)
{
    std::string reply;
    const int ret = kit::Get(api, kIpux5mMdList, reply);
    if (ret != 0) {
        return ret;
    }
    return FindKeyVal(reply, "sensitivity", sensitivity, "=", "\n", false) == 0 &&
                   FindKeyVal(reply, "percentage", percentage, "=", "\n", false) == 0
               ? 0
               : RET_CAMAPI_KEY_NOT_FOUND;
}

}  // namespace

int IPux5MAPI::SetMotion(int)
{
    // Window 0 is added only when the camera lists none: an add on every call stacks windows.
    std::string sensitivity;
    std::string percentage;
    const int ret = Ipux5mMdValues(*this, sensitivity, percentage);
    if (ret != RET_CAMAPI_KEY_NOT_FOUND) {
        return ret;
    }
    return kit::Get(*this, "/cgi/motion/md.cgi?action=add&id=0&enable=yes&top=0&bottom=479&left=0&right=639&"
                           "sensitivity=90&percentage=50");
}

int IPux5MAPI::SetMDParam(const std::map<int, std::string>& params)
{
    const auto s = params.find(1);
    const auto p = params.find(2);
    if (s == params.end() || p == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::string sensitivity;
    std::string percentage;
    const int ret = Ipux5mMdValues(*this, sensitivity, percentage);
    if (ret != 0) {
        return ret;
    }
    const std::string wantedS = std::to_string(TextToInt(s->second));
    const std::string wantedP = std::to_string(TextToInt(p->second));
    if (wantedS == sensitivity && wantedP == percentage) {
        return 0;
    }
    return kit::Get(*this, kit::QueryBuilder()
                               .Add("sensitivity", wantedS)
                               .Add("percentage", wantedP)
                               .AppendTo("/cgi/motion/md.cgi?action=update&id=0"));
}

int IPux5MAPI::SetAudio(int)
{
    bool blWrote = false;
    return ipux::EditGroupParams(*this, "Audio", {{"MicEnabled", "yes"}}, blWrote);
}

int IPux5MAPI::LensPTZ(int cmd, int)
{
    const int ret = IsPTZValid(cmd, -1);
    if (ret != 0) {
        return ret;
    }
    if (cmd == 34) {
        return kit::Get(*this, "/cgi/admin/remotefocus.cgi?zoomtele=1");
    }
    return cmd == 35 ? kit::Get(*this, "/cgi/admin/remotefocus.cgi?zoomwide=1") : RET_CAMAPI_INVALID_PARAM;
}

int IPux5MAPI::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    int ret = 0;
    if ((mask & 0x01) && (ret = SetTimeParams(profile)) != 0) {
        return ret;
    }
    if ((mask & (0x02 | 0x04 | 0x40)) && (ret = SetImageParams(profile)) != 0) {
        return ret;
    }
    return (mask & 0x20) ? SetIrCutParams(profile) : 0;
}

int IPux5MAPI::SetTimeParams(const DevParamProfile& profile)
{
    // The mode is set every time: the camera's date CGI is not read first.
    if (profile.NtpServer == "disable") {
        return kit::Get(*this, "/cgi/admin/date.cgi?action=set&mode=manual");
    }
    std::string server;
    const int ret = ipux::IpuxNtpServer(*this, profile, server);
    if (ret != 0 || server.empty()) {
        return ret;
    }
    return kit::Get(*this, kit::QueryBuilder().Add("ntpserver", server).AppendTo("/cgi/admin/date.cgi?action=set&mode=ntp"));
}

int IPux5MAPI::SetImageParams(const DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    ipux::ParamMap cam{{"Mirror", ""}, {"Flip", ""}, {"OverlayText", ""}, {"OverlayDate", ""}};
    int ret = ipux::ListGroupParams(*this, "ImageSource.IO.Sensor", cam);
    if (ret != 0) {
        return ret;
    }
    const ipux::ParamMap read = cam;
    if ((mask & 0x02) && !cam["Mirror"].empty()) {
        cam["Mirror"] = profile.Mirror ? "on" : "off";
    }
    if ((mask & 0x04) && !cam["Flip"].empty()) {
        cam["Flip"] = profile.Flip ? "on" : "off";
    }
    if (mask & 0x40) {
        const bool blOsd = profile.OsdEnabled;
        cam["OverlayText"] = blOsd && (profile.OsdItems & 4) ? "on" : "off";
        cam["OverlayDate"] = blOsd && (profile.OsdItems & 2) ? "on" : "off";
    }
    if (cam == read) {
        return 0;
    }
    if ((ret = ipux::UpdateGroupParams(*this, "ImageSource.IO.Sensor", cam)) != 0) {
        return ret;
    }
    if (IsApiSpecified("FM_REBOOT")) {
        // These models apply image changes only after a restart.
        (void)kit::Get(*this, "/cgi/admin/restart.cgi");
        kit::WaitAfterChange(50)();
    }
    return 0;
}

int IPux5MAPI::SetIrCutParams(const DevParamProfile& profile)
{
    ipux::ParamMap cam{{"Usage", ""}, {"StartHr", ""}, {"EndHr", ""}, {"EndMin", ""}};
    const int ret = ipux::ListGroupParams(*this, "IRCUT", cam);
    if (ret != 0 || cam["Usage"].empty()) {
        return ret;  // a camera without the setting has nothing to change
    }
    const ipux::ParamMap read = cam;
    cam["Usage"] = kIpux5mIrCut.ToCam(profile.ExposureMode, "schedule");
    if (cam["Usage"] == "schedule") {
        cam["StartHr"] = std::to_string(profile.ScheduleStartHour);
        cam["EndHr"] = std::to_string(profile.ScheduleEndHour);
        if (IsApiSpecified("FORCE_MINUTE_ZERO")) {
            cam["EndMin"] = "00";
        }
    }
    return cam == read ? 0 : ipux::UpdateGroupParams(*this, "IRCUT", cam);
}
