// DAHUAAPI: pan, tilt, zoom, focus and iris, one step or continuous, over the PTZ CGI, the RPC2
// "ptz.*" methods or the video-input focus interfaces; the RPC2 instance lookup.
#include <json/json.h>

#include <algorithm>

#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/camapi/dahua/dahuapaths.h"
#include "deviceapi/kit/jsonrpcsession.h"
#include "owclock.h"
#include "utils/textint.h"

namespace {

const char kPtzStop[] = "/cgi-bin/ptz.cgi?action=stop";
const char kFocusContinuously[] = "/cgi-bin/devVideoInput.cgi?action=adjustFocusContinuously";
const char kVideoInInstance[] = "devVideoInput.factory.instance";

struct PtzCode {
    int cmd;
    const char* continuous;
    const char* step;
};

const PtzCode kPtzCodes[] = {
    {1, "Right", "Position"},        {5, "RightUp", "Position"},     {9, "Up", "Position"},
    {13, "LeftUp", "Position"},      {17, "Left", "Position"},       {21, "LeftDown", "Position"},
    {25, "Down", "Position"},        {29, "RightDown", "Position"},  {34, "ZoomTele", "Position"},
    {35, "ZoomWide", "Position"},    {36, "IrisLarge", "IrisLarge"}, {37, "IrisSmall", "IrisSmall"},
    {38, "FocusFar", "FocusFar"},    {39, "FocusNear", "FocusNear"},
};

bool IsDiagonal(int cmd)
{
    return cmd == 5 || cmd == 13 || cmd == 21 || cmd == 29;
}

// The lens into one focus mode (2 automatic, 4 manual) on all three of its schedules.
std::map<std::string, std::string> FocusModes(const char* mode)
{
    return {{"VideoInFocus[0][0].Mode", mode}, {"VideoInFocus[0][1].Mode", mode}, {"VideoInFocus[0][2].Mode", mode}};
}

// The lens's focus interface moves zoom and focus only; a PTZ camera with it (a report gives
// both "AUTO_PAN_BY_PTZ" and "FOCUS_V2") pans and tilts by the PTZ CGI.
bool IsContinuousFocusZoom(int cmd)
{
    return cmd == 34 || cmd == 35 || cmd == 38 || cmd == 39;
}

}  // namespace

std::string DAHUAAPI::GetPtzCodeName(int cmd, bool blStep)
{
    for (const PtzCode& c : kPtzCodes) {
        if (c.cmd == cmd) {
            return blStep ? c.step : c.continuous;
        }
    }
    return std::string();
}

int DAHUAAPI::GetPtzSpeed(int speed)
{
    int max = m_DevCap.GetPTZSpeedMax();
    if (max <= 0) {
        max = 5;
    }
    if (m_DevCap.IsApiSpecified("SET_PTZ_EACH_CHANNEL")) {
        const StreamCap* stm = m_DevCap.GetStmCap(m_TvStandard, m_Fov, m_LiveStm.StmNo, m_Channel, 0, "");
        if (stm != nullptr) {
            max = stm->GetPTZSpeedMax();
        }
    }
    return speed * max / 5;
}

void DAHUAAPI::FillRpcObject(const std::string& factory, Json::Value& request)
{
    Json::Value lookup;
    lookup["method"] = factory;
    lookup["params"]["channel"] = TextToInt(GetChannelIndex(m_Channel));
    Json::Value reply;
    if (SendDahuaHttpJsonPost("RPC2", lookup, reply, true) == 0 && reply.isObject() && reply.isMember("result") &&
        !reply.isMember("error")) {
        request["object"] = reply["result"];
    }
}

int DAHUAAPI::GetLensPtzArg(int cmd, int speed, std::map<std::string, std::string>& params)
{
    // Per direction: the keys that carry the speed, and the step offsets when it is 0.
    struct Move {
        int cmd;
        bool speedInArg1;
        const char* arg1;
        const char* arg2;
        const char* arg3;
    };
    static const Move kMoves[] = {
        {1, false, "1000", nullptr, nullptr},   {5, true, "1000", "-1000", nullptr},
        {9, false, nullptr, "-1000", nullptr},  {13, true, "-1000", "-1000", nullptr},
        {17, false, "-1000", nullptr, nullptr}, {21, true, "-1000", "1000", nullptr},
        {25, false, nullptr, "1000", nullptr},  {29, true, "1000", "1000", nullptr},
        {34, false, nullptr, nullptr, "10"},    {35, false, nullptr, nullptr, "-10"},
    };
    const int v = GetPtzSpeed(speed);
    for (const Move& m : kMoves) {
        if (m.cmd != cmd) {
            continue;
        }
        if (v != 0) {
            params["arg2"] = std::to_string(v);
            if (m.speedInArg1) {
                params["arg1"] = std::to_string(v);
            }
            return 0;
        }
        const std::pair<const char*, const char*> offsets[] = {{"arg1", m.arg1}, {"arg2", m.arg2}, {"arg3", m.arg3}};
        for (const auto& o : offsets) {
            if (o.second != nullptr) {
                params[o.first] = o.second;
            }
        }
        return 0;
    }
    switch (cmd) {
    case 36:
    case 37:
    case 38:
    case 39:
        params[m_DevCap.IsApiSpecified("FOCUS_IRIS_V2") ? "arg1" : "arg2"] = "10";
        if (cmd >= 38 && m_DevCap.IsAutoFocusSup()) {
            const int ret = WriteConfigChanges(FocusModes("4"), 30);
            if (ret != 0) {
                DAHUALOG(LOG_LEVEL_INFO, "Failed to set manual focus! (%d)\n", ret);
                return ret;
            }
        }
        break;
    default:
        DAHUALOG(LOG_LEVEL_NOTICE, "Unsupported PTZ! (%d)\n", cmd);
        return RET_CAMAPI_NO_CAPABILITY;
    }
    return 0;
}

int DAHUAAPI::FillPtzParams(int cmd, int speed, bool blStep, std::map<std::string, std::string>& params)
{
    params["channel"] = GetChannelIndex(m_Channel);
    params["code"] = GetPtzCodeName(cmd, blStep);
    params["arg1"] = params["arg2"] = params["arg3"] = "0";
    const int ret = GetLensPtzArg(cmd, speed, params);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get PTZ args. (%d)\n", ret);
    }
    return ret;
}

int DAHUAAPI::SendPtzCgi(const std::string& path, const std::map<std::string, std::string>& params)
{
    std::string reply;
    return SetParams(path, params, 10, reply);
}

int DAHUAAPI::StartPtzCgi(int cmd, int speed, bool blStep, std::map<std::string, std::string>& params)
{
    int ret = FillPtzParams(cmd, speed, blStep, params);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get PTZ arg! (%d)\n", ret);
        return ret;
    }
    ret = SendPtzCgi(dahuapath::kPtzStart, params);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to start LensPTZ! (%d)\n", ret);
    }
    return ret;
}

int DAHUAAPI::LensPtzSpeedByWeb(int cmd, bool blStart, int speed)
{
    const int v = GetPtzSpeed(speed);
    Json::Value request;
    FillRpcObject("ptz.factory.instance", request);
    request["method"] = blStart ? "ptz.start" : "ptz.stop";
    Json::Value& params = request["params"];
    params["code"] = GetPtzCodeName(cmd, false);
    params["arg1"] = v;
    params["arg2"] = IsDiagonal(cmd) ? v : 0;
    params["arg3"] = 0;
    params["arg4"] = 0;
    Json::Value reply;
    const int ret = SendDahuaHttpJsonPost("RPC2", request, reply, true);
    if (ret != 0 || !kit::RpcResultTrue(reply)) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to start ptz (%d)\n", ret);
        return RET_CAMAPI_FAIL;
    }
    return 0;
}

int DAHUAAPI::SetFocusZoomV3(int cmd)
{
    Json::Value request;
    request["method"] = "devVideoInput.getFocusStatus";
    request["params"] = Json::Value::null;
    FillRpcObject(kVideoInInstance, request);
    Json::Value reply;
    int ret = SendDahuaHttpJsonPost("RPC2", request, reply, true);
    if (ret != 0 || !kit::RpcResultTrue(reply)) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to start focus/zoom! (%d)\n", ret);
        return RET_CAMAPI_FAIL;
    }
    const Json::Value status = reply["params"].isObject() ? reply["params"]["status"] : Json::Value();
    auto read = [&status](const char* name) {
        return status.isObject() && status[name].isNumeric() ? status[name].asFloat() : 0.0f;
    };
    float focus = read("Focus");
    float zoom = read("Zoom");
    const float step = 10 / 100.0f;
    bool known = true;
    switch (cmd) {
    case 34:
        zoom = std::min(zoom + step, 1.0f);
        break;
    case 35:
        zoom = std::max(zoom - step, 0.0f);
        break;
    case 38:
        focus = std::min(focus + step, 1.0f);
        break;
    case 39:
        focus = std::max(focus - step, 0.0f);
        break;
    default:
        known = false;
    }
    request = Json::Value();
    request["method"] = "devVideoInput.adjustFocus";
    request["params"] = Json::Value::null;
    if (known) {
        request["params"]["focus"] = focus;
        request["params"]["zoom"] = zoom;
    }
    FillRpcObject(kVideoInInstance, request);
    reply = Json::Value();
    ret = SendDahuaHttpJsonPost("RPC2", request, reply, true);
    if (ret != 0 || !kit::RpcResultTrue(reply)) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to stop focus/zoom! (%d)\n", ret);
        return RET_CAMAPI_FAIL;
    }
    return 0;
}

int DAHUAAPI::StartFocusZoomV2(int cmd)
{
    const char* query = cmd == 34 ? "&focus=-1&zoom=0.9"
                        : cmd == 35 ? "&focus=-1&zoom=-0.9"
                        : cmd == 38 ? "&focus=0.9&zoom=-1"
                        : cmd == 39 ? "&focus=-0.9&zoom=-1"
                                    : nullptr;
    if (query == nullptr) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return SendHttpGet(std::string(kFocusContinuously) + query, 10, true, DPNet::HTTP_VER_DEF, "",
                       DPNet::TLS_VERSION_DEF);
}

int DAHUAAPI::StopFocusZoomV2(int cmd)
{
    const char* query = cmd == 34 || cmd == 35 ? "&focus=-1&zoom=0" : cmd == 38 || cmd == 39 ? "&focus=0&zoom=-1" : nullptr;
    if (query == nullptr) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return SendHttpGet(std::string(kFocusContinuously) + query, 10, true, DPNet::HTTP_VER_DEF, "",
                       DPNet::TLS_VERSION_DEF);
}

int DAHUAAPI::StartAutoFocus()
{
    int ret = 0;
    if (m_DevCap.IsApiSpecified("FOCUS_V3")) {
        Json::Value request;
        FillRpcObject(kVideoInInstance, request);
        request["method"] = "devVideoInput.autoFocus";
        request["params"] = Json::Value::null;
        Json::Value reply;
        ret = SendDahuaHttpJsonPost("RPC2", request, reply, true);
        if (ret != 0 || !kit::RpcResultTrue(reply)) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to start auto focus! (%d)\n", ret);
            return RET_CAMAPI_FAIL;
        }
        return 0;
    }
    if (m_DevCap.IsApiSpecified("FOCUS_V2")) {
        ret = SendHttpGet("/cgi-bin/devVideoInput.cgi?action=autoFocus", 10, true, DPNet::HTTP_VER_DEF, "",
                          DPNet::TLS_VERSION_DEF);
    } else {
        ret = WriteConfigChanges(FocusModes("2"), 30);
    }
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to start auto focus! (%d)\n", ret);
    }
    return ret;
}

int DAHUAAPI::LensPTZ(int cmd, int /*option*/)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (m_DevCap.IsApiSpecified("RPC2_STEP_PTZ")) {
        int ret = LensPtzSpeedByWeb(cmd, true, 5);
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to start ptz! (%d)\n", ret);
            return ret;
        }
        ret = LensPtzSpeedByWeb(cmd, false, 0);
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to stop ptz! (%d)\n", ret);
        }
        return ret;
    }
    if (cmd == 40) {
        return StartAutoFocus();
    }
    if (m_DevCap.IsApiSpecified("FOCUS_V3")) {
        const int ret = SetFocusZoomV3(cmd);
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to set Focus/Zoom! (%d)\n", ret);
        }
        return ret;
    }
    std::map<std::string, std::string> params;
    int ret = StartPtzCgi(cmd, 0, true, params);
    if (ret != 0) {
        return ret;
    }
    if (params["code"] == "Position") {
        return 0;
    }
    // Focus and iris move while the code runs: a short run is one step.
    OWClock::SleepMs(15);
    ret = SendPtzCgi(kPtzStop, params);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to stop LensPTZ! (%d)\n", ret);
    }
    return ret;
}

int DAHUAAPI::LensPTZStart(int cmd, int /*option*/)
{
    return LensPTZSpeedStart(cmd, 3, -1);
}

int DAHUAAPI::LensPTZSpeedStart(int cmd, int speed, int /*option*/)
{
    if (IsPTZValid(cmd, -1) != 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (m_DevCap.IsApiSpecified("PTZ_BY_WEB")) {
        return LensPtzSpeedByWeb(cmd, true, speed);
    }
    int ret = 0;
    if (m_DevCap.IsApiSpecified("FOCUS_V2") && IsContinuousFocusZoom(cmd)) {
        ret = StartFocusZoomV2(cmd);
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to start LensPTZ! (%d)\n", ret);
        }
        return ret;
    }
    std::map<std::string, std::string> params;
    return StartPtzCgi(cmd, speed, false, params);
}

int DAHUAAPI::LensPTZStop(int cmd, int /*option*/)
{
    int ret = 0;
    if (m_DevCap.IsApiSpecified("FOCUS_V2") && IsContinuousFocusZoom(cmd)) {
        ret = StopFocusZoomV2(cmd);
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to stop LensPTZ! (%d)\n", ret);
        }
        return ret;
    }
    if (m_DevCap.IsApiSpecified("PTZ_BY_WEB")) {
        return LensPtzSpeedByWeb(cmd, false, 0);
    }
    const std::map<std::string, std::string> params{{"channel", GetChannelIndex(m_Channel)},
                                                    {"code", GetPtzCodeName(cmd, false)},
                                                    {"arg1", "0"},
                                                    {"arg2", "0"},
                                                    {"arg3", "0"}};
    ret = SendPtzCgi(kPtzStop, params);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to stop LensPTZ! (%d)\n", ret);
    }
    return ret;
}
