// LevelOne group 5: camera parameters (NTP, mirror and flip, power-line frequency, infrared,
// time stamp).
#include "deviceapi/camapi/levelone/levelonegr5api.h"
#include "deviceapi/camapi/levelone/levelonegr5page.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/dputils.h"

namespace {

const char* const kGr5GetAudVid = "/cgi-bin/getaudvid.cgi";
const char* const kGr5SetAudVid = "/cgi-bin/setaudvid.cgi";
const char* const kGr5SetCmos = "/cgi-bin/setaudvid.cgi?class0=.cmos";
const char* const kGr5GetStream = "/cgi-bin/getstream.cgi";
const char* const kGr5SetStream = "/cgi-bin/setstream.cgi";

// Power-line frequency of the recorder's exposure-control code.
const kit::ValueMap kGr5Frequency{{1, "50hz"}, {2, "60hz"}};

// The script form in which getaudvid.cgi reports a value: "auto" is "\"auto\";".
std::string Gr5Script(const std::string& value)
{
    return "\"" + value + "\";";
}

// The pairs of a script-CGI write, each value encoded once.
int Gr5ScriptWrite(DeviceAPI& api, const char* path, const std::map<std::string, std::string>& pairs)
{
    return kit::Get(api, kit::QueryBuilder().AddAll(pairs).AppendTo(path));
}

}  // namespace

int LevelOneGr5API::Gr5SetNtp(const DevParamProfile& profile)
{
    kit::ParamEdit edit(*this, levelonegr5::ConfigPage("time"));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    int ret = edit.Read();
    if (ret != 0) {
        return ret;
    }
    if (profile.NtpServer == "disable") {
        edit.Want("NTPEN", "0");
        return edit.Commit();
    }
    const std::string server = GetCamParamNtpServer(profile.NtpServer);
    if (server.empty() || server == "0.0.0.0") {
        // Without an address of this NAS the camera keeps its own time source.
        DRVLOG_AS("deviceapi/camapi/levelone/levelonegr5api.cpp", LOG_LEVEL_INFO,
                  "No address of this NAS for the camera's time server.\n");
        return RET_CAMAPI_FAIL;
    }
    edit.Want("NTPEN", "1");
    if (server != levelonegr5::CurrentOrEmpty(edit, "NTPName")) {
        edit.Want("NTPName", server);
    }
    return edit.Commit();
}

int LevelOneGr5API::Gr5SetMirrorFlip(const DevParamProfile& profile)
{
    kit::ParamEdit edit(*this, levelonegr5::ConfigPage("video"));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    int ret = edit.Read();
    if (ret != 0) {
        return ret;
    }
    if ((profile.ParamMask & CAM_PARAM_MIRROR) && !levelonegr5::CurrentOrEmpty(edit, "VMir").empty()) {
        edit.Want("VMir", Bool2String(profile.Mirror, false));
    }
    if ((profile.ParamMask & CAM_PARAM_FLIP) && !levelonegr5::CurrentOrEmpty(edit, "VFlp").empty()) {
        edit.Want("VFlp", Bool2String(profile.Flip, false));
    }
    return edit.Commit();
}

int LevelOneGr5API::Gr5SetFrequency(const DevParamProfile& profile)
{
    const std::string mode = kGr5Frequency.ToCam(profile.ExposureControl);
    std::map<std::string, std::string> keys{{"frequence", ""}};
    int ret = GetParamsByPath(kGr5GetAudVid, keys);
    if (ret != 0) {
        return ret;
    }
    if (keys["frequence"].empty() || keys["frequence"] == Gr5Script(mode)) {
        return 0;
    }
    return Gr5ScriptWrite(*this, kGr5SetCmos, {{"frequence-mode", mode}});
}

int LevelOneGr5API::Gr5SetInfrared(const DevParamProfile& profile)
{
    std::map<std::string, std::string> keys{{"enableIr", ""}, {"irmode", ""}};
    int ret = GetParamsByPath(kGr5GetAudVid, keys);
    if (ret != 0) {
        return ret;
    }
    std::map<std::string, std::string> pairs;
    if (profile.ExposureMode == 0) {
        if (keys["irmode"] == Gr5Script("auto")) {
            return 0;
        }
        pairs["ir-mode"] = "auto";
    } else if (profile.ExposureMode == 1) {
        pairs["ir-mode"] = "manual";
        if (keys["enableIr"] != Gr5Script("off")) {
            pairs["led-mode"] = "off";
        }
    } else {
        pairs["ir-mode"] = "manual";
        if (keys["enableIr"] != Gr5Script("on")) {
            pairs["led-mode"] = "on";
        }
    }
    return Gr5ScriptWrite(*this, kGr5SetAudVid, pairs);
}

int LevelOneGr5API::Gr5SetTimeStamp(const DevParamProfile& profile)
{
    std::map<std::string, std::string> keys{{"snapshopEN", ""}};
    int ret = GetParamsByPath(kGr5GetStream, keys);
    if (ret != 0) {
        return ret;
    }
    if (keys["snapshopEN"] == (profile.OsdEnabled ? "1;" : "0;")) {
        return 0;
    }
    return Gr5ScriptWrite(*this, kGr5SetStream, {{"snapshot-time", profile.OsdEnabled ? "true" : "false"}});
}

int LevelOneGr5API::SetCamParam(DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    int ret = 0;
    if (mask & CAM_PARAM_NTP_SERVER) {
        ret = Gr5SetNtp(profile);
    }
    if (ret == 0 && (mask & (CAM_PARAM_MIRROR | CAM_PARAM_FLIP))) {
        ret = Gr5SetMirrorFlip(profile);
    }
    if (ret == 0 && (mask & CAM_PARAM_EXPOSURE_CONTROL)) {
        ret = Gr5SetFrequency(profile);
    }
    if (ret == 0 && (mask & CAM_PARAM_EXPOSURE_MODE)) {
        ret = Gr5SetInfrared(profile);
    }
    if (ret == 0 && (mask & CAM_PARAM_OSD)) {
        ret = Gr5SetTimeStamp(profile);
    }
    return ret;
}
