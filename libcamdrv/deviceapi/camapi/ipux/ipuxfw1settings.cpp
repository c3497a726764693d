// The IPUX firmware-1 driver: motion window 0, input triggers, microphone, time and image.
#include <cmath>
#include <ctime>

#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "host/dputils_host.h"
#include "ipuxfw1api.h"
#include "ipuxgroups.h"
#include "owdebuglog.h"
#include "owclock.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char kFw1MdList[] = "/cgi/motion/md.cgi?action=list&id=0";

// A recorder threshold 0 to 99 as the camera's sensitivity: trunc(v * 256 / 99 + 0.5) - 1.
int Fw1MotionSensitivity(int value)
{
    return static_cast<int>(value * 256.0 / 99 + 0.5) - 1;
}

int Fw1MdValue(DeviceAPI& api, const char* key, std::string& value)
{
    std::string reply;
    const int ret = kit::Get(api, kFw1MdList, reply);
    if (ret != 0) {
        return ret;
    }
    return FindKeyVal(reply, key, value, "=", "\n", false) == 0 ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

}  // namespace

int IPuxFW1API::SetMotion(int)
{
    std::string enable;
    const int ret = Fw1MdValue(*this, "enable", enable);
    if (ret != 0 || enable == "1") {
        return ret;
    }
    return kit::Get(*this, "/cgi/motion/md.cgi?action=add&id=0&enable=1&name=korv&top=0&left=0&bottom=479&right=639");
}

int IPuxFW1API::SetMDParam(const std::map<int, std::string>& params)
{
    const auto threshold = params.find(3);
    if (threshold == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::string current;
    const int ret = Fw1MdValue(*this, "sensitivity", current);
    if (ret != 0) {
        return ret;
    }
    const std::string wanted = std::to_string(Fw1MotionSensitivity(TextToInt(threshold->second)));
    if (wanted == current) {
        return 0;
    }
    return kit::Get(*this, kit::QueryBuilder().Add("sensitivity", wanted).AppendTo("/cgi/motion/md.cgi?action=update&id=0"));
}

int IPuxFW1API::SetAlarm()
{
    const bool blNeedDo = IsApiSpecified("NEED_SET_DO");
    const int inputs = m_DevCap.GetDICnt();
    ipux::ParamMap status;
    for (int j = 0; j < inputs; ++j) {
        status["TriggerInStatus" + std::to_string(j)] = "";
    }
    // A failed read leaves every input to be armed.
    (void)ipux::ListGroupParams(*this, "GPIO", status);
    std::map<std::string, std::string> form;
    for (int j = 0; j < inputs; ++j) {
        if (status["TriggerInStatus" + std::to_string(j)] == "on" && !blNeedDo) {
            continue;
        }
        const std::string suffix = j == 0 ? "" : "_" + std::to_string(j + 1);
        form["enable" + suffix] = "1";
        form["profile" + suffix] = "always";
        if (blNeedDo) {
            form["triggerout" + suffix] = "1";
        }
    }
    if (form.empty()) {
        return 0;
    }
    form["positionnum"] = "1";
    form["Button"] = "Apply";
    return kit::Get(*this, kit::QueryBuilder().AddAll(form).AppendTo("/admin/gpiotrig.cgi"));
}

int IPuxFW1API::SetAudio(int)
{
    bool blWrote = false;
    return ipux::EditGroupParams(*this, "Audio", {{"MicEnabled", "yes"}}, blWrote);
}

int IPuxFW1API::SetCamParam(DevParamProfile& profile)
{
    if (profile.ParamMask & 0x01) {
        const int ret = SetTimeParams(profile);
        if (ret != 0) {
            return ret;
        }
    }
    return (profile.ParamMask & (0x02 | 0x04 | 0x10 | 0x40)) ? SetImageParams(profile) : 0;
}

int IPuxFW1API::SetTimeParams(const DevParamProfile& profile)
{
    std::string source;
    std::string server;
    int ret = ipux::ListGroupParam(*this, "Time", "SyncSource", source);
    if (ret != 0 || (ret = ipux::ListGroupParam(*this, "Time.NTP", "Server", server)) != 0) {
        return ret;
    }
    if (profile.NtpServer == "disable") {
        return source == "manually" ? 0 : ipux::UpdateGroupParams(*this, "Time", {{"SyncSource", "manually"}});
    }
    std::string wanted;
    if ((ret = ipux::IpuxNtpServer(*this, profile, wanted)) != 0) {
        return ret;
    }
    if (source != "ntp" && (ret = ipux::UpdateGroupParams(*this, "Time", {{"SyncSource", "ntp"}})) != 0) {
        return ret;
    }
    if (!wanted.empty() && wanted != server) {
        return ipux::UpdateGroupParams(*this, "Time.NTP", {{"Server", wanted}});
    }
    return 0;
}

int IPuxFW1API::SetImageParams(const DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    const bool blOsd = profile.OsdEnabled;
    ipux::ParamMap wanted;
    if (mask & 0x02) {
        wanted["Mirror"] = profile.Mirror ? "on" : "off";
    }
    if (mask & 0x04) {
        wanted["Flip"] = profile.Flip ? "on" : "off";
    }
    if (mask & 0x10) {
        wanted["Exposure"] = profile.ExposureControl == 1 ? "flickerfree50" : "flickerfree60";
    }
    if (mask & 0x40) {
        wanted["OverlayDate"] = blOsd && (profile.OsdItems & 1) ? "on" : "off";
        wanted["OverlayText"] = blOsd && (profile.OsdItems & 4) ? "on" : "off";
    }
    bool blWrote = false;
    return ipux::EditGroupParams(*this, "ImageSource.IO.Sensor", wanted, blWrote);
}

int IPuxFW1API::ForceSyncTime(std::string& result)
{
    const time_t now = static_cast<time_t>(OWClock::NowSec());
    std::string address;
    if (GetNXAddrForNtpService(address, GetHost()) != 0 || address.empty() || address == "0.0.0.0") {
        // No address of the recorder that the camera reaches: the camera's time is left alone.
        return RET_CAMAPI_FAIL;
    }
    int ret = ipux::UpdateGroupParams(*this, "Time.NTP", {{"Server", address}});
    if (ret != 0) {
        (void)OWPrintf(OW_LOG, nullptr, nullptr, ipux::kFw1Source, __LINE__, "ForceSyncTime",
                       "Failed to set NTP server value\n");
        return ret;
    }
    ret = ipux::UpdateGroupParams(*this, "Time", {{"SyncSource", "ntp"}});
    if (ret == 0) {
        struct tm local;
        char text[32] = "";
        if (localtime_r(&now, &local) != nullptr) {
            strftime(text, sizeof(text), "%Y/%m/%d %T", &local);
        }
        result = text;
    }
    return ret;
}
