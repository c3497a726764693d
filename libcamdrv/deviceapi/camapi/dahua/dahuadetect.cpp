// DAHUAAPI: the camera's own detection switched on and tuned for the event detectors: motion,
// tampering, audio, analytics applications and the alarm inputs' normal state. The classic way
// reads the configManager table and writes the differing keys once; models with the by-web
// flags go through the event tables over RPC2 (dahuaevtweb.cpp).
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/camapi/dahua/dahuapaths.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "utils/textint.h"

namespace {

// Detection parameter ids of the recorder.
enum { kMdSense = 1, kMdThreshold = 3, kAdLevel = 5, kTdDuration = 6 };

// The event kinds of the analytics applications (none: -1), and whether motion goes first.
struct AppKind {
    int kind;
    bool motionFirst;
};

AppKind KindOfApp(int app)
{
    switch (app) {
    case 0: return {2, false};
    case 5: return {3, false};
    case 6: return {4, false};
    case 7: return {5, false};
    case 8: return {6, true};
    case 9: return {7, true};
    default: return {-1, false};
    }
}

// Puts the text of parameter `id` under `key` when the map has it.
void PutParam(std::map<std::string, std::string>& out, const std::string& key, const std::map<int, std::string>& in,
              int id)
{
    const auto it = in.find(id);
    if (it != in.end()) {
        out[key] = it->second;
    }
}

const char* SensorType(int state)
{
    return state == 0 ? "NO" : "NC";
}

}  // namespace

int DAHUAAPI::SetMotion(int)
{
    if (m_DevCap.IsApiSpecified("SET_MOTION_BY_WEB")) {
        // Models that name motion parameters are switched on together with the tuning.
        if (!m_DevCap.GetDetParamList(DET_TYPE_MOTION).empty()) {
            return 0;
        }
        return SetMDParamByWeb({});
    }
    const std::string ch = GetChannelIndex(m_Channel);
    const bool winV2 = m_DevCap.IsApiSpecified("MD_WIN_NAME_V2");
    const std::string entry = "MotionDetect[" + ch + "].";
    const std::string window = entry + "MotionDetectWindow[0].";
    const std::string prefix = winV2 ? window : entry;
    const std::string enableKey =
        (winV2 && m_DevCap.IsApiSpecified("MD_ENABLE_PREFIX_KEEP") ? entry : prefix) + "Enable";

    // The Enable is read where it is written, and the region rows with it (one reply holds the
    // whole table), so that a second call finds nothing to write.
    kit::ParamEdit edit(*this, ConfigPage("MotionDetect", 30, true));
    edit.OnMissing(kit::MissingKey::AsEmpty).Want(enableKey, "true");
    std::string id;
    int ret = edit.Current(window + "Id", id);
    if (ret != 0 && ret != RET_CAMAPI_KEY_NOT_FOUND) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get param (%d)\n", ret);
        return ret;
    }
    if (id.empty() || id == "0") {
        for (int i = 0; i < 18; ++i) {
            edit.Want(prefix + "Region[" + std::to_string(i) + "]", "4194303");
        }
        DAHUALOG(LOG_LEVEL_INFO, "Set Motion init.\n");
    }
    ret = edit.Commit();
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Set params failed. [%d]\n", ret);
    }
    return ret;
}

int DAHUAAPI::SetMDParam(const std::map<int, std::string>& params)
{
    if (m_DevCap.IsApiSpecified("SET_DET_BY_WEB") || m_DevCap.IsApiSpecified("SET_MOTION_BY_WEB")) {
        return SetMDParamByWeb(params);
    }
    return SetMDParamByNativeCgi(params);
}

int DAHUAAPI::SetMDParamByWeb(const std::map<int, std::string>& params)
{
    std::map<std::string, std::string> web;
    PutParam(web, "md_param_sense", params, kMdSense);
    PutParam(web, "md_param_threshold", params, kMdThreshold);
    return SetEvtParamByWebCgi(1, web);
}

int DAHUAAPI::SetMDParamByNativeCgi(const std::map<int, std::string>& params)
{
    const auto sense = params.find(kMdSense);
    const auto threshold = params.find(kMdThreshold);
    if (sense == params.end() || threshold == params.end()) {
        DAHUALOG(LOG_LEVEL_INFO, "Motion sensitivity or threshold missing.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string window = "MotionDetect[" + GetChannelIndex(m_Channel) + "].MotionDetectWindow[0].";
    kit::ParamEdit edit(*this, ConfigPage("MotionDetect", 30, true));
    edit.OnMissing(kit::MissingKey::AsEmpty)
        .Want(window + "Sensitive", std::to_string(TextToInt(sense->second)))
        .Want(window + "Threshold", std::to_string(TextToInt(threshold->second)));
    const int ret = edit.Commit();
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Set params failed. [%d]\n", ret);
    }
    return ret;
}

int DAHUAAPI::SetTamperingDet()
{
    if (m_DevCap.IsApiSpecified("SET_DET_BY_WEB")) {
        return SetEvtParamByWebCgi(9, {});
    }
    const std::string idx = m_DevCap.IsApiSpecified("SET_TD_CH1_ONLY") ? "0" : GetChannelIndex(m_Channel);
    const std::string key = "BlindDetect[" + idx + "].Enable";
    kit::ParamEdit edit(*this, ConfigPage("BlindDetect", 30, true));
    const int ret = edit.OnMissing(kit::MissingKey::AsEmpty).Want(key, "true").Commit();
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Set params failed.\n");
    }
    return ret;
}

int DAHUAAPI::SetTDParam(const std::map<int, std::string>& params)
{
    std::map<std::string, std::string> web;
    PutParam(web, "td_param_duration", params, kTdDuration);
    return SetEvtParamByWebCgi(9, web);
}

int DAHUAAPI::SetAudioDet()
{
    if (m_DevCap.IsApiSpecified("SET_DET_BY_WEB")) {
        // These models are switched on together with the level.
        return 0;
    }
    std::vector<std::string> keys;
    if (!m_DevCap.IsApiSpecified("SKIP_AUDIO_DET_ENABLE_KEY")) {
        keys.push_back("AudioDetect[0].Enable");
    }
    if (m_DevCap.IsApiSpecified("AMCREST_AD")) {
        keys.push_back("AudioDetect[0].IntensityDetect");
    } else {
        keys.push_back("AudioDetect[0].AnomalyDetect");
        keys.push_back("AudioDetect[0].MutationDetect");
    }
    kit::ParamEdit edit(*this, ConfigPage("AudioDetect", 30, true));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    for (const std::string& key : keys) {
        edit.Want(key, "true");
    }
    const int ret = edit.Commit();
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to set ad enable params (%d)\n", ret);
    }
    return ret;
}

int DAHUAAPI::SetADParamByWeb(const std::map<int, std::string>& params)
{
    std::map<std::string, std::string> web;
    PutParam(web, "ad_param_level", params, kAdLevel);
    return SetEvtParamByWebCgi(8, web);
}

int DAHUAAPI::SetADParam(const std::map<int, std::string>& params)
{
    if (m_DevCap.IsApiSpecified("SET_DET_BY_WEB")) {
        return SetADParamByWeb(params);
    }
    const auto level = params.find(kAdLevel);
    if (level == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const bool amcrest = m_DevCap.IsApiSpecified("AMCREST_AD");
    std::string wanted = level->second;
    if (amcrest) {
        // The gate takes tens of decibels; a level that holds no number has none.
        int tens = 0;
        if (!FloorToTens(level->second, tens)) {
            DAHUALOG(LOG_LEVEL_INFO, "Invalid audio level [%s].\n", level->second.c_str());
            return RET_CAMAPI_INVALID_PARAM;
        }
        wanted = std::to_string(tens);
    }
    const std::string key = std::string("AudioDetect[0].") + (amcrest ? "IntensityDecibelGate" : "MutationThreold");
    kit::ParamEdit edit(*this, ConfigPage("AudioDetect", 30, true));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    std::string current;
    int ret = edit.Current(key, current);
    if (ret != 0 && ret != RET_CAMAPI_KEY_NOT_FOUND) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get ad param (%d)\n", ret);
        return ret;
    }
    if (!wanted.empty()) {  // an empty level is never written
        edit.Want(key, wanted);
    }
    ret = edit.Commit();
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to set ad params (%d)\n", ret);
    }
    return ret;
}

int DAHUAAPI::SetPirDet()
{
    // The channel goes into the query as a number, whatever text the connection holds.
    const std::string channel = std::to_string(TextToInt(m_Channel));
    const std::string key = "configEx[" + GetChannelIndex(m_Channel) + "].Enable";
    std::string value;
    int ret = GetParam("/cgi-bin/pirAlarm.cgi?action=getPirParam&channel=" + channel, key, value, false, 30, "\n",
                       true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get pir param. [%d]\n", ret);
        return ret;
    }
    if (value == "true") {
        return 0;
    }
    ret = SetParamByPath("/cgi-bin/pirAlarm.cgi?action=setPirParam&channel=" + channel, key, "true", 30,
                         DPNet::OW_HTTP_METHOD_GET);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to set pir param. [%d]\n", ret);
    }
    return ret;
}

int DAHUAAPI::SetAppDet(int app)
{
    const AppKind k = KindOfApp(app);
    if (k.kind < 0) {
        return 0;
    }
    if (k.motionFirst) {
        const int md = SetEvtParamByWebCgi(1, {});
        if (md != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to set MD. [%d]\n", md);
        }
    }
    const int ret = SetEvtParamByWebCgi(k.kind, {});
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to set app[%d] det. [%d]\n", app, ret);
    }
    return ret;
}

int DAHUAAPI::SetDINormalStateByWeb(const std::map<int, int>& states)
{
    std::map<std::string, std::string> web;
    for (const auto& kv : states) {
        web[std::to_string(kv.first)] = SensorType(kv.second);
    }
    return SetEvtParamByWebCgi(10, web);
}

int DAHUAAPI::SetDINormalState(const std::map<int, int>& states)
{
    if (m_DevCap.IsApiSpecified("SET_DET_BY_WEB")) {
        return SetDINormalStateByWeb(states);
    }
    std::map<std::string, std::string> changes;
    for (const auto& kv : states) {
        changes["Alarm[" + std::to_string(kv.first) + "].SensorType"] = SensorType(kv.second);
    }
    const int ret = WriteConfigChanges(changes, 30);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Set params failed.\n");
    }
    return ret;
}
