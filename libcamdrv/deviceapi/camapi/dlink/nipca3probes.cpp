// NIPCA generation 3 feature probes of the capability report: one camera page per feature.
#include <algorithm>
#include <vector>

#include "deviceapi/camapi/dlink/nipca3api.h"
#include "deviceapi/camapi/dlink/nipca3log.h"
#include "deviceapi/vendordefaults.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

// True when every name occurs somewhere in the text.
bool Nipca3ContainsAllKeys(const std::string& text, const std::vector<std::string>& names)
{
    return std::all_of(names.begin(), names.end(),
                       [&text](const std::string& n) { return text.find(n) != std::string::npos; });
}

// Appends `name` once when one of the keys holds a value.
void Nipca3AddCapIfKeyValued(std::map<std::string, std::string>& values, const std::vector<std::string>& keys,
                             std::vector<std::string>& names, const std::string& name)
{
    bool blAdded = false;
    for (const std::string& k : keys) {
        if (!values[k].empty() && !blAdded) {
            names.push_back(name);
            blAdded = true;
        }
    }
}

std::string Nipca3JoinNames(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names) {
        out += (out.empty() ? "" : ",") + n;
    }
    return out;
}

std::map<std::string, std::string> Nipca3ReadKeys(const std::string& reply, const std::vector<std::string>& keys)
{
    std::map<std::string, std::string> values;
    for (const std::string& k : keys) {
        values[k] = "";
    }
    FillKeyVal(reply, values, "\n");
    return values;
}

bool Nipca3HasFlag(const std::vector<std::string>& flags, const std::string& flag)
{
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

}  // namespace

void DLinkNIPCAAPI_V3::GetHttpsCap()
{
    Params https{{"HTTPS.Enabled", ""}, {"HTTPS.Port", ""}};
    if (GetParams("/config/configd.cgi?action=list&group=HTTPS.Enabled,HTTPS.Port", https) == 0 &&
        !https["HTTPS.Enabled"].empty() && !https["HTTPS.Port"].empty() && TextToInt(https["HTTPS.Port"]) > 0) {
        BasicSection()["https_connection"] = "yes";
        return;
    }
    Params web{{"https_enable", ""}, {"httpsport", ""}};
    if (GetParams("/vb.htm?https_enable&httpsport", web) == 0 && !web["https_enable"].empty() &&
        !web["httpsport"].empty() && TextToInt(web["httpsport"]) > 0) {
        BasicSection()["https_connection"] = "yes";
    }
}

void DLinkNIPCAAPI_V3::GetSpeakerCap()
{
    std::string codec;
    if (GetParam("/users/capability.cgi", "speaker_codec", codec) == 0 &&
        (codec.find("G.711") != std::string::npos || codec.find("MU-LAW") != std::string::npos)) {
        BasicSection()["audio_output_format"] = "PCMU/8000/8/1";
    }
}

void DLinkNIPCAAPI_V3::GetCamParamCap()
{
    BasicSection()["camera_parameters"] = "yes";
    std::string reply;
    if (SendCgiGet("/config/datetime.cgi", reply) == 0) {
        if (Nipca3ContainsAllKeys(reply, {"method", "timeserver"})) {
            BasicSection()["ntp_server"] =
                "Ostwatch Suite," + GetPublicNtpHost(0) + "," + GetPublicNtpHost(1) + ",disable";
        }
        if (Nipca3ContainsAllKeys(reply, {"method", "timezone", "date", "time"})) {
            BasicSection()["force_sync_time"] = "yes";
        }
    }
    GetOsdTimestampCap();
    reply.clear();
    if (SendCgiGet("/config/sensor_info.cgi", reply) == 0) {
        auto values = Nipca3ReadKeys(reply, {"mirror", "flip"});
        GetMirrorFlipCap(values["mirror"], values["flip"]);
    }
    GetDayNightModeCap();
    BasicSection()["force_restart_time"] = "120";
}

void DLinkNIPCAAPI_V3::GetMirrorFlipCap(const std::string& mirror, const std::string& flip)
{
    if (mirror.find("on") != std::string::npos) {
        BasicSection()["video_mirror"] = "yes";
    }
    if (flip.find("on") != std::string::npos) {
        BasicSection()["video_flip"] = "yes";
    }
}

void DLinkNIPCAAPI_V3::GetOsdTimestampCap()
{
    std::string stamp;
    if (SendCgiGet("/config/timestamp.cgi", stamp) != 0) {
        std::string osd;
        if (GetParam("/config/osd.cgi", "osd", osd) == 0 && !osd.empty()) {
            BasicSection()["osd_timestamp"] = "yes";
            AddApiSpecified("OSD_TIMESTAMP_V2");
        }
        return;
    }
    auto state = Nipca3ReadKeys(stamp, {"showtime", "enable"});
    if (state["showtime"].empty()) {
        AddApiSpecified("OSD_WITHOUT_SHOWTIME");
    }
    std::string path = "/config/configd.cgi?action=list&group=Image.I0";
    std::string reply;
    int ret = 0;
    if (IsDlinkAuthLogin()) {
        if (GetDlinkAuthedPath(path, true) != 0) {
            return;
        }
        ret = CookieGet(path, reply, 10, m_strCookie);
    } else {
        ret = PlainGet(path, reply);
    }
    std::vector<std::string> names;
    if (ret != 0) {
        Nipca3AddCapIfKeyValued(state, {"showtime"}, names, "datetime");
        Nipca3AddCapIfKeyValued(state, {"enable"}, names, "text");
    } else {
        auto web = Nipca3ReadKeys(
            reply, {"Image.I0.Text.DateEnabled", "Image.I0.Text.ClockEnabled", "Image.I0.Overlay.TextEnabled"});
        Nipca3AddCapIfKeyValued(web, {"Image.I0.Text.DateEnabled"}, names, "date");
        Nipca3AddCapIfKeyValued(web, {"Image.I0.Text.ClockEnabled"}, names, "time");
        Nipca3AddCapIfKeyValued(web, {"Image.I0.Overlay.TextEnabled"}, names, "text");
        if (!names.empty()) {
            AddApiSpecified("SET_OSD_BY_WEB");
        }
    }
    if (!names.empty()) {
        BasicSection()["osd_timestamp"] = "yes";
        BasicSection()["osd_format"] = Nipca3JoinNames(names);
    }
}

void DLinkNIPCAAPI_V3::GetDayNightModeCap()
{
    if (Nipca3HasFlag(m_vecApiSpecified, "SET_EXPOSURE_DAYNIGHT_CGI")) {
        BasicSection()["exposure_mode"] = "auto,day,night";
        return;
    }
    std::string reply;
    if (SendCgiGet("/config/icr.cgi", reply) != 0 || reply.find("mode") == std::string::npos) {
        return;
    }
    std::string modes = "auto,day,night";
    std::string old;
    FindKeyVal(reply, "mode", old, "=", "\n", false);
    if (old == "schedule") {
        modes += ",schedule";
    } else {
        std::string answer;
        if (SendCgiGet("/config/icr.cgi?mode=schedule", answer) != 0) {
            NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to set exp mode as schedule.\n");
        }
        std::string now;
        FindKeyVal(answer, "mode", now, "=", "\n", false);
        if (now == "schedule") {
            modes += ",schedule";
            SetParam("/config/icr.cgi", "mode", old);
        }
    }
    BasicSection()["exposure_mode"] = modes;
}

void DLinkNIPCAAPI_V3::GetDetectionCap()
{
    GetMotionCap();
    GetAudioDetCap();
    GetIOCap();
}

void DLinkNIPCAAPI_V3::GetMotionCap()
{
    if (Nipca3HasFlag(m_vecApiSpecified, "STREAM_READ_ONLY")) {
        BasicSection()["motion"] = CodecList();
        return;
    }
    std::string reply;
    if (SendCgiGet("/config/motion.cgi", reply) == 0) {
        BasicSection()["motion"] = CodecList();
        GetMotionParamCap(reply);
        GetPirCap(reply);
    }
}

void DLinkNIPCAAPI_V3::GetMotionParamCap(const std::string& reply)
{
    auto v = Nipca3ReadKeys(reply, {"enable1", "maxarea", "mbmask", "percentage1", "sensitivity1", "percentage",
                                    "sensitivity", "motioncvalue"});
    if (!v["enable1"].empty()) {
        AddApiSpecified(v["maxarea"].empty() ? "MD_WINDOW_TYPE" : "MD_WINDOW_TYPE_V2");
    } else if (v["mbmask"].size() == 300) {
        AddApiSpecified("MD_MASK_V2");
    }
    if (!v["percentage1"].empty() || !v["sensitivity1"].empty()) {
        AddApiSpecified("MD_PARAMS_V2");
    }
    std::vector<std::string> names;
    Nipca3AddCapIfKeyValued(v, {"percentage1", "percentage"}, names, "percentage");
    Nipca3AddCapIfKeyValued(v, {"sensitivity1", "sensitivity", "motioncvalue"}, names, "sensitivity");
    if (!names.empty()) {
        BasicSection()["motion_param"] = Nipca3JoinNames(names);
    }
}

void DLinkNIPCAAPI_V3::GetPirCap(const std::string& reply)
{
    auto v = Nipca3ReadKeys(reply, {"pir", "pir_sensitivity"});
    if (v["pir"].empty() && v["pir_sensitivity"].empty()) {
        return;
    }
    BasicSection()["pir"] = CodecList();
    BasicSection()["pir_depend"] = "independent";
    if (!v["pir_sensitivity"].empty()) {
        BasicSection()["pir_detect_param"] = "sensitivity";
        BasicSection()["pir_detect_sensitivity_range"] = "1-99";
    }
}

void DLinkNIPCAAPI_V3::GetAudioDetCap()
{
    if (Nipca3HasFlag(m_vecApiSpecified, "STREAM_READ_ONLY")) {
        BasicSection()["audio_detect"] = CodecList();
    } else {
        std::string reply;
        if (SendCgiGet("/config/audio_detection.cgi", reply) == 0 && !IsDlinkAuthLogin()) {
            BasicSection()["audio_detect"] = CodecList();
            std::string sensitivity;
            FindKeyVal(reply, "sensitivity", sensitivity, "=", "\n", false);
            if (!sensitivity.empty()) {
                BasicSection()["audio_detect_param"] = "level";
                BasicSection()["audio_detect_level_range"] = "0-100";
            }
        }
    }
    if (BasicSection().count("audio_detect") == 0) {
        return;
    }
    std::string notify;
    if (SendCgiGet("config/notify.cgi", notify) == 0) {
        auto v = Nipca3ReadKeys(notify, {"audio_detect_val", "audio_detected"});
        if (!v["audio_detect_val"].empty()) {
            AddApiSpecified("AD_KEY_V2");
        } else if (!v["audio_detected"].empty()) {
            AddApiSpecified("AD_KEY_V3");
        }
    }
}

void DLinkNIPCAAPI_V3::GetIOCap()
{
    std::string reply;
    if (SendCgiGet("/common/info.cgi", reply) != 0) {
        return;
    }
    auto v = Nipca3ReadKeys(reply, {"inputs", "outputs"});
    const int inputs = TextToInt(v["inputs"]);
    const int outputs = TextToInt(v["outputs"]);
    std::vector<std::string> names;
    if (outputs == 1 && inputs == 1) {
        std::string io;
        if (SendCgiGet("/config/ioreconfig.cgi", io) == 0) {
            AddApiSpecified("IO_PORT_STATE_V2");
            names.push_back("di_set_normal");
            names.push_back("do_set_normal");
        }
    }
    if (inputs >= 1) {
        BasicSection()["alarm_input"] = itos(inputs);
    }
    if (outputs > 0) {
        BasicSection()["digital_output"] = itos(outputs);
    }
    if (inputs > 1) {
        names.push_back("per_di_detect");
    }
    if (!names.empty()) {
        BasicSection()["io_configurable"] = Nipca3JoinNames(names);
    }
}

bool DLinkNIPCAAPI_V3::CheckCamAPIs(const std::vector<std::string>& paths)
{
    for (const std::string& p : paths) {
        std::string reply;
        if (SendCgiGet(p, reply) != 0) {
            NIPCA3LOG(LOG_LEVEL_DEBUG2, "Wrong API Ret. API: [%s], strResult: [%s]\n", p.c_str(),
                      MaskForLog(reply).c_str());
            return false;
        }
    }
    return true;
}

void DLinkNIPCAAPI_V3::GetFocusPTZCap()
{
    if (CheckCamAPIs({"/config/focus_act.cgi"})) {
        BasicSection()["auto_focus"] = "yes";
    }
    if (!CheckCamAPIs({"/config/ptz_preset_list.cgi", "/config/ptz_preset.cgi"})) {
        return;
    }
    BasicSection()["preset"] = "20";
    if (CheckCamAPIs({"/config/ptz_move_rel.cgi"})) {
        BasicSection()["pan"] = "step";
        BasicSection()["tilt"] = "step";
        BasicSection()["ptz_direction"] = "32";
    }
    if (CheckCamAPIs({"/config/auto_pan.cgi"})) {
        BasicSection()["auto_pan"] = "cam_once";
    }
    if (CheckCamAPIs({"/config/ptz_home.cgi"})) {
        BasicSection()["home"] = "yes";
    }
}
