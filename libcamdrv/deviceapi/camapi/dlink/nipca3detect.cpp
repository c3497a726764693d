// NIPCA generation 3 motion, audio and PIR detection, and the digital inputs and outputs.
#include <vector>

#include "deviceapi/camapi/dlink/nipca3api.h"
#include "deviceapi/camapi/dlink/nipca3log.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char kNipca3Motion[] = "/config/motion.cgi";
const char kNipca3AudioDet[] = "/config/audio_detection.cgi";

// The PIR sensitivity the camera takes: "0", "50" or "100".
std::string Nipca3PirSensitivity(const std::string& value)
{
    const int n = TextToInt(value);
    return n <= 34 ? "0" : n <= 69 ? "50" : "100";
}

}  // namespace

void DLinkNIPCAAPI_V3::SetMotionToWindowType()
{
    if (SetParam("/config/configd.cgi?action=update", "Motion.Type", "block") != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to change md to window type\n");
    }
}

int DLinkNIPCAAPI_V3::SetMotion(int)
{
    if (HasFlag("STREAM_READ_ONLY")) {
        return 0;
    }
    const bool blV2 = HasFlag("MD_WINDOW_TYPE_V2");
    const bool blWindow = blV2 || HasFlag("MD_WINDOW_TYPE");
    const std::string enableKey = blWindow ? "enable1" : "enable";
    if (blV2) {
        SetMotionToWindowType();
    }
    Params params{{enableKey, ""}};
    if (blV2) {
        params["maxarea"] = "";
    }
    const int ret = GetParams(kNipca3Motion, params);
    if (ret != 0) {
        return ret;
    }
    if (params[enableKey] != "no") {
        return 0;
    }
    params[enableKey] = "yes";
    if (blWindow) {
        params["mdw1"] = "0,0,320,240";
        if (blV2 && !params["maxarea"].empty()) {
            std::string area = params["maxarea"];
            for (char& c : area) {
                if (c == 'x') {
                    c = ',';
                }
            }
            params["mdw1"] = "0,0," + area;
        }
        params.erase("maxarea");
    } else {
        params["mbmask"] = std::string(HasFlag("MD_MASK_V2") ? 300 : 128, 'F');
    }
    return SetParams(kNipca3Motion, params);
}

int DLinkNIPCAAPI_V3::SetMDParam(const std::map<int, std::string>& detParams)
{
    if (HasFlag("STREAM_READ_ONLY")) {
        return 0;
    }
    if (detParams.count(1) == 0 || detParams.count(2) == 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int s = TextToInt(detParams.at(1));
    const int p = TextToInt(detParams.at(2));
    if (HasFlag("MD_WINDOW_TYPE_V2")) {
        SetMotionToWindowType();
    }
    const bool blV2 = HasFlag("MD_PARAMS_V2");
    Params params = blV2 ? Params{{"percentage1", ""}, {"sensitivity1", ""}}
                         : Params{{"percentage", ""}, {"sensitivity", ""}, {"motioncvalue", ""}};
    int ret = GetParams(kNipca3Motion, params);
    if (ret != 0) {
        return ret;
    }
    bool blChanged = false;
    const std::string ps = itos(p);
    const std::string ss = itos(s);
    if (p > 0 && !params["percentage"].empty() && params["percentage"] != ps) {
        params["percentage"] = ps;
        blChanged = true;
    } else if (p > 0 && blV2) {
        if (!params["percentage1"].empty() && params["percentage1"] != ps) {
            params["percentage1"] = ps;
            blChanged = true;
        } else {
            params.erase("percentage1");
        }
    } else {
        params.erase(blV2 ? "percentage1" : "percentage");
    }
    if (s > 0) {
        if (!params["motioncvalue"].empty() && params["motioncvalue"] != ss) {
            params["sensitivity"] = ss;
            blChanged = true;
        } else if (!params["sensitivity"].empty() && params["sensitivity"] != ss) {
            params["sensitivity"] = ss;
            blChanged = true;
        } else if (blV2 && !params["sensitivity1"].empty() && params["sensitivity1"] != ss) {
            params["sensitivity1"] = ss;
            blChanged = true;
        }
    }
    params.erase("motioncvalue");
    if (!blChanged) {
        return 0;
    }
    ret = SetParams(kNipca3Motion, params);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Set md params failed.\n");
    }
    return ret;
}

int DLinkNIPCAAPI_V3::SetAudioDet()
{
    if (HasFlag("STREAM_READ_ONLY")) {
        return 0;
    }
    Params params{{"enable", ""}, {"sensitivity", ""}};
    int ret = GetParams(kNipca3AudioDet, params);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Get AD failed. [%d]\n", ret);
        return ret;
    }
    if (params["enable"] == "yes") {
        return 0;
    }
    params["enable"] = "yes";
    if ((ret = SetParams(kNipca3AudioDet, params)) != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Set AD failed. [%d]\n", ret);
    }
    return ret;
}

std::string DLinkNIPCAAPI_V3::GetADSensitivityStr(const std::string& level)
{
    const int n = TextToInt(level);
    if (HasFlag("AD_SEN_LIST_V2")) {
        return itos((n + 9) / 10 * 10);
    }
    if (HasFlag("AD_SEN_LIST")) {
        return n / 5 == 19 ? "90" : itos(n / 5 * 5);
    }
    return level;
}

int DLinkNIPCAAPI_V3::SetADParam(const std::map<int, std::string>& detParams)
{
    if (HasFlag("STREAM_READ_ONLY")) {
        return 0;
    }
    if (detParams.count(5) == 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    Params params{{"enable", ""}, {"sensitivity", ""}};
    int ret = GetParams(kNipca3AudioDet, params);
    if (ret != 0) {
        return ret;
    }
    const std::string wanted = GetADSensitivityStr(detParams.at(5));
    if (wanted == params["sensitivity"]) {
        return 0;
    }
    params["sensitivity"] = wanted;
    if ((ret = SetParams(kNipca3AudioDet, params)) != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Set ad params failed.\n");
    }
    return ret;
}

int DLinkNIPCAAPI_V3::SetPirDet()
{
    std::string pir;
    int ret = GetParam(kNipca3Motion, "pir", pir);
    if (ret != 0) {
        return ret;
    }
    if (pir != "no") {
        return 0;
    }
    if ((ret = SetParams(kNipca3Motion, {{"pir", "yes"}})) != 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Set pir failed.\n");
    }
    return ret;
}

int DLinkNIPCAAPI_V3::SetPDParam(const std::map<int, std::string>& detParams)
{
    if (detParams.count(1) == 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    Params params{{"pir_sensitivity", ""}};
    int ret = GetParams(kNipca3Motion, params);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Get PD params failed.\n");
        return ret;
    }
    const std::string wanted = Nipca3PirSensitivity(detParams.at(1));
    if (wanted == params["pir_sensitivity"]) {
        return 0;
    }
    if ((ret = SetParams(kNipca3Motion, {{"pir_sensitivity", wanted}})) != 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Set PD params failed.\n");
    }
    return ret;
}

int DLinkNIPCAAPI_V3::GetPortState(std::string& state, bool blOutput)
{
    std::string reply;
    const int ret = SendCgiGet("/config/configd.cgi?action=list&group=GPIO", reply);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to send http get[%d]\n", ret);
        return ret;
    }
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = reply.find('\n', start);
        lines.push_back(reply.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) {
            break;
        }
        start = nl + 1;
    }
    const std::string marker = blOutput ? "=DO" : "=DI";
    std::string found;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].find(marker) != std::string::npos) {
            const std::string& next = lines[i + 1];
            const size_t eq = next.rfind('=');
            if (eq != std::string::npos) {
                std::string level = next.substr(eq + 1);
                if (!level.empty() && level.back() == '\r') {
                    level.pop_back();
                }
                found = level == "low" ? "NO" : "NC";
            }
            break;
        }
    }
    state = found;
    return 0;
}

int DLinkNIPCAAPI_V3::SetPortNormalState(bool blOutput, int normal)
{
    std::string state;
    int ret = GetPortState(state, blOutput);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to get camera port state[%d]\n", ret);
        return ret;
    }
    const std::string wanted = blOutput ? (normal != 0 ? "NC" : "NO") : (normal != 0 ? "NO" : "NC");
    if (state == wanted) {
        return 0;
    }
    if ((ret = SetParam("/config/ioreconfig.cgi", blOutput ? "OutActive" : "InActive", wanted)) != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to set param[%d]\n", ret);
    }
    return ret;
}

int DLinkNIPCAAPI_V3::SetDINormalState(const std::map<int, int>& states)
{
    if (!HasFlag("IO_PORT_STATE_V2")) {
        return RET_CAMAPI_NOT_SUPPORT;
    }
    return SetPortNormalState(false, states.empty() ? 0 : states.rbegin()->second);
}

int DLinkNIPCAAPI_V3::SetDONormalState(const std::map<int, int>& states)
{
    if (!HasFlag("IO_PORT_STATE_V2")) {
        return RET_CAMAPI_NOT_SUPPORT;
    }
    return SetPortNormalState(true, states.empty() ? 0 : states.rbegin()->second);
}

int DLinkNIPCAAPI_V3::GetDOCurrentState(std::map<int, int>& states)
{
    kit::WaitAfterChange(1)();
    if (HasFlag("IO_PORT_STATE_V2")) {
        std::string state;
        const int ret = GetPortState(state, true);
        if (ret != 0) {
            NIPCA3LOG(LOG_LEVEL_INFO, "Failed to get camera DO state[%d]\n", ret);
            return ret;
        }
        for (auto& kv : states) {
            kv.second = state != "NO" ? 1 : 0;
        }
        return 0;
    }
    Params outs;
    for (int i = 1; i <= m_DevCap.GetDOCnt(); ++i) {
        outs["out" + itos(i)] = "";
    }
    const int ret = GetParams("/config/io.cgi", outs);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Failed to get param (%d)\n", ret);
        return ret;
    }
    for (auto& kv : states) {
        const auto it = outs.find("out" + itos(kv.first + 1));
        kv.second = it != outs.end() && it->second == "on" ? 1 : 0;
    }
    return 0;
}

int DLinkNIPCAAPI_V3::TriggerDO(int output, bool blOn)
{
    if (HasFlag("IO_PORT_STATE_V2") && blOn) {
        std::string state;
        const int ret = GetPortState(state, true);
        if (ret != 0) {
            NIPCA3LOG(LOG_LEVEL_INFO, "Failed to get camera DO state[%d]\n", ret);
            return ret;
        }
        // On toggles the port's normal state; the toggle's failure is the trigger's.
        return SetPortNormalState(true, state == "NO" ? 1 : 0);
    }
    return SetParam("/config/io.cgi", "out" + itos(output + 1), blOn ? "on" : "off");
}
