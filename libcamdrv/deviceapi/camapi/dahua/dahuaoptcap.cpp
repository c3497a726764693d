// DAHUAAPI: the capability report's collectors of pan, tilt and presets, of zoom, focus and iris,
// of time and on-screen-display options and of image options.
#include <algorithm>
#include <iterator>

#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/vendordefaults.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char kPtzCaps[] = "/cgi-bin/ptz.cgi?action=getCurrentProtocolCaps&channel=0";

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

std::map<std::string, std::string>& DAHUAAPI::BasicCapSection()
{
    return m_CapSections["BasicSettings"];
}

bool DAHUAAPI::HasRunTimeFlag(const std::string& flag) const
{
    return std::find(m_ApiSpecific.begin(), m_ApiSpecific.end(), flag) != m_ApiSpecific.end();
}

void DAHUAAPI::GetPTCap(const std::string& vendor, const std::string& model)
{
    std::map<std::string, std::string>& basic = BasicCapSection();
    std::map<std::string, std::string> caps;
    for (const char* key : {"caps.Pan", "caps.Tile", "caps.AutoPan", "caps.Name", "caps.PanSpeedMax",
                            "caps.TileSpeedMax", "caps.PresetMax", "caps.PresetMin"}) {
        caps[key];
    }
    const int ret = GetParams(kPtzCaps, caps, false, 10, true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get pt param (%d)\n", ret);
        for (auto& kv : caps) {
            kv.second.clear();
        }
    }
    if (caps["caps.Pan"] == "true") {
        basic["pan"] = "continuous";
    }
    if (caps["caps.AutoPan"] == "true") {
        basic["auto_pan"] = "cam";
    }
    if (caps["caps.Tile"] == "true") {
        basic["tilt"] = "continuous";
    }
    // Speed domes report their speeds but not always the axes.
    const bool speedDome = Contains(caps["caps.Name"], "DH-SD");
    if (!caps["caps.PanSpeedMax"].empty() && speedDome) {
        basic["pan"] = "continuous";
        basic["auto_pan"] = "cam";
    }
    if (!caps["caps.TileSpeedMax"].empty() && speedDome) {
        basic["tilt"] = "continuous";
    }
    if (!caps["caps.PresetMax"].empty() && TextToInt(caps["caps.PresetMin"]) > 0) {
        basic["preset"] = caps["caps.PresetMax"];
    }
    if (basic.count("pan") == 0 && basic.count("tilt") == 0) {
        return;
    }
    basic["ptz_direction"] = "8";
    basic["ptz_speed_config"] = "speed_url";
    basic["ptz_speed_max"] = "5";
    if (vendor == "Dahua" && !Contains(model, "-PT") && !Contains(model, "A15") && !Contains(model, "A35")) {
        m_ApiSpecific.push_back("SD_CAM");
    }
    if (vendor == "Amcrest") {
        m_ApiSpecific.push_back("AUTO_PAN_BY_PTZ");
    }
}

void DAHUAAPI::GetZoomFocusCap()
{
    struct StatusKey {
        const char* status;
        const char* key;
        const char* value;
    };
    // PTZ cameras tell their lens status with the PTZ status, fixed cameras with the video input's.
    static const StatusKey kPtzStatus[] = {{"status.Focus.Status", "focus", "continuous"},
                                           {"status.ZoomStatus", "zoom", "continuous"},
                                           {"status.Iris.Status", "iris", "step"}};
    static const StatusKey kFixedStatus[] = {{"status.Focus", "focus", "continuous"},
                                             {"status.Zoom", "zoom", "continuous"}};
    std::map<std::string, std::string>& basic = BasicCapSection();
    const bool ptz = basic.count("pan") != 0 || basic.count("tilt") != 0;
    const StatusKey* first = ptz ? std::begin(kPtzStatus) : std::begin(kFixedStatus);
    const StatusKey* last = ptz ? std::end(kPtzStatus) : std::end(kFixedStatus);
    std::map<std::string, std::string> status;
    for (const StatusKey* k = first; k != last; ++k) {
        status[k->status];
    }
    const int got = GetParams(ptz ? "/cgi-bin/ptz.cgi?action=getStatus" : "/cgi-bin/devVideoInput.cgi?action=getFocusStatus",
                              status, false, 10, true);
    if (got != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get zoom focus param (%d)\n", got);
    }
    for (const StatusKey* k = first; k != last && got == 0; ++k) {
        if (!status[k->status].empty()) {
            basic[k->key] = k->value;
        }
    }
    std::string reply;
    const int ret = SendDahuaHttpGet("/cgi-bin/devVideoInput.cgi?action=autoFocus", reply, 10, 8192, true,
                                     DPNet::HTTP_VER_DEF, "", "", true);
    // The camera ends its answer with a line end.
    while (!reply.empty() && (reply.back() == '\n' || reply.back() == '\r')) {
        reply.pop_back();
    }
    if (ret == 0 && reply == "OK") {
        m_ApiSpecific.push_back("FOCUS_V2");
        basic["auto_focus"] = "yes";
        return;
    }
    if (basic.count("focus") == 0) {
        return;
    }
    // Older firmware has no autoFocus call: automatic focus is the focus mode "2" of every
    // profile (the report's guard sets the modes back when it ends).
    const std::map<std::string, std::string> modes{
        {"VideoInFocus[0][0].Mode", "2"}, {"VideoInFocus[0][1].Mode", "2"}, {"VideoInFocus[0][2].Mode", "2"}};
    if (WriteConfigChanges(modes, 30) == 0) {
        basic["auto_focus"] = "yes";
    }
}

void DAHUAAPI::GetOptCap(const std::string& model)
{
    std::map<std::string, std::string>& basic = BasicCapSection();
    std::string ntp;
    int ret = GetParam("/cgi-bin/configManager.cgi?action=getConfig&name=NTP", "table.NTP.Enable", ntp, false, 30,
                       "\n", true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get ntp param (%d)\n", ret);
        ntp.clear();
    }
    if (!ntp.empty()) {
        basic["ntp_server"] = "Ostwatch Suite," + GetPublicNtpHost(0) + "," + GetPublicNtpHost(1) + ",disable";
        basic["force_sync_time"] = "yes";
        basic["url_unencoded_chars"] = ":";
    }
    std::string widget;
    ret = SendDahuaHttpGet("/cgi-bin/configManager.cgi?action=getConfig&name=VideoWidget", widget, 30, 20480, true,
                           DPNet::HTTP_VER_DEF, "", "", true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get osd param (%d)\n", ret);
        widget.clear();
    }
    std::list<std::string> formats;
    std::string value;
    if (FindKeyVal(widget, "table.VideoWidget[0].TimeTitle.EncodeBlend", value, "=", "\n") == 0) {
        formats.push_back("datetime");
    }
    if (FindKeyVal(widget, "table.VideoWidget[0].ChannelTitle.EncodeBlend", value, "=", "\n") == 0) {
        formats.push_back("text");
    }
    if (!formats.empty()) {
        basic["osd_timestamp"] = "yes";
        basic["osd_format"] = StrList2String(formats, ",");
    }
    GetImageCap(model);
    for (const char* key :
         {"osd_timestamp", "ntp_server", "video_mirror", "video_rotation", "exposure_control", "exposure_mode"}) {
        if (basic.count(key) != 0) {
            basic["camera_parameters"] = "yes";
            break;
        }
    }
}

void DAHUAAPI::GetImageCap(const std::string& model)
{
    std::map<std::string, std::string>& basic = BasicCapSection();
    std::map<std::string, std::string> caps{{"caps.Mirror", ""}, {"caps.Flip", ""}, {"caps.DayNightColor", ""}};
    int ret = GetParams("/cgi-bin/devVideoInput.cgi?action=getCaps&channel=0", caps, false, 10, true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get image param (%d)\n", ret);
        for (auto& kv : caps) {
            kv.second.clear();
        }
    }
    auto offered = [&caps](const char* key) { return !caps[key].empty() && caps[key] != "false"; };
    const bool mirror = offered("caps.Mirror");
    const bool flip = offered("caps.Flip");
    if (HasRunTimeFlag("SD_CAM") && mirror && flip) {
        basic["video_rotation"] = "0,180";
    } else {
        if (mirror) {
            basic["video_mirror"] = "yes";
        }
        if (flip) {
            basic["video_flip"] = "yes";
        }
    }
    if (!caps["caps.DayNightColor"].empty()) {
        basic["exposure_mode"] = "auto,day,night";
    }
    std::string antiFlicker;
    ret = GetParam("/cgi-bin/configManager.cgi?action=getConfig&name=VideoInOptions",
                   "table.VideoInOptions[0].AntiFlicker", antiFlicker, false, 30, "\n", true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get antiFlicker param (%d)\n", ret);
        antiFlicker.clear();
    }
    if (antiFlicker.empty()) {
        return;
    }
    // These models offer no 50 Hz setting.
    const bool sixtyOnly = Contains(model, "IP2M-841") || Contains(model, "IP3M-941") || Contains(model, "IPM-HX1");
    basic["exposure_control"] = sixtyOnly ? "60,outdoor" : "50,60,outdoor";
}
