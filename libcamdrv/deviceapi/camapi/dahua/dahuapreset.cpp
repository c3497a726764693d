// DAHUAAPI: presets (stored, listed, recalled, deleted; 1-based on the camera) over the PTZ CGI
// or RPC2, and the camera's auto pan.
#include <json/json.h>

#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/camapi/dahua/dahuapaths.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/jsonrpcsession.h"
#include "utils/dputils.h"

namespace {

const char kPtzInstance[] = "ptz.factory.instance";

}  // namespace

int DAHUAAPI::CheckDahuaPresetNo(int number)
{
    int count = m_DevCap.GetPresetCnt();
    int otherChannel = 0;
    const bool eachChannel = m_DevCap.IsApiSpecified("SET_PTZ_EACH_CHANNEL");
    // "PRESET_BY_DIFF_CHN:n": the presets are those of channel n.
    const bool diffChannel = m_DevCap.GetApiSpecifiedVal("PRESET_BY_DIFF_CHN", otherChannel);
    if (eachChannel || diffChannel) {
        const std::string channel = eachChannel ? m_Channel : std::to_string(otherChannel);
        const StreamCap* stm = m_DevCap.GetStmCap(m_TvStandard, m_Fov, m_LiveStm.StmNo, channel, 0, "");
        if (stm == nullptr) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to get preset capability.\n");
            return RET_CAMAPI_FAIL;
        }
        count = stm->GetPresetCnt();
    }
    return CheckPresetNo(number, count);
}

int DAHUAAPI::PresetCall(const char* method, const Json::Value& params)
{
    Json::Value request;
    FillRpcObject(kPtzInstance, request);
    request["method"] = method;
    request["params"] = params;
    Json::Value reply;
    const int ret = SendDahuaHttpJsonPost("RPC2", request, reply, true);
    return ret != 0 ? ret : kit::RpcResultTrue(reply) ? 0 : RET_CAMAPI_FAIL;
}

int DAHUAAPI::PresetCgi(const char* code, int number)
{
    const std::map<std::string, std::string> params{{"channel", GetChannelIndex(m_Channel)},
                                                    {"code", code},
                                                    {"arg1", "0"},
                                                    {"arg2", std::to_string(number + 1)},
                                                    {"arg3", "0"}};
    return SendPtzCgi(dahuapath::kPtzStart, params);
}

int DAHUAAPI::SetPresetByWeb(int number, const std::string& name)
{
    Json::Value params;
    params["name"] = name;
    params["index"] = number + 1;
    const int ret = PresetCall("ptz.setPreset", params);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to set ptz preset [%s] (%d)\n", name.c_str(), ret);
        return RET_CAMAPI_FAIL;
    }
    return 0;
}

int DAHUAAPI::LensPresetByWeb(int number, const std::string& name)
{
    Json::Value params;
    params["code"] = "GotoPreset";
    params["arg1"] = number + 1;
    params["arg2"] = 0;
    params["arg3"] = 0;
    const int ret = PresetCall("ptz.start", params);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to go to preset [%s] (%d)\n", name.c_str(), ret);
        return RET_CAMAPI_FAIL;
    }
    return 0;
}

int DAHUAAPI::StoreOrRecallPreset(int pos, const std::string& name, bool blRecall)
{
    int ret = CheckDahuaPresetNo(pos);
    if (ret != 0) {
        return ret;
    }
    if (m_DevCap.IsApiSpecified("PTZ_BY_WEB")) {
        return blRecall ? LensPresetByWeb(pos, name) : SetPresetByWeb(pos, name);
    }
    ret = PresetCgi(blRecall ? "GotoPreset" : "SetPreset", pos);
    if (ret != 0 && blRecall) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to lens preset [%d]. (%d)\n", pos + 1, ret);
    } else if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to set preset [%d]. (%d)\n", pos + 1, ret);
    }
    return ret;
}

int DAHUAAPI::SetPreset(int pos, std::string name)
{
    return StoreOrRecallPreset(pos, name, false);
}

int DAHUAAPI::LensPreset(int pos, std::string name)
{
    return StoreOrRecallPreset(pos, name, true);
}

int DAHUAAPI::DelPreset(int pos, std::string name)
{
    if (!m_DevCap.IsApiSpecified("PTZ_BY_WEB")) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const int ret = CheckDahuaPresetNo(pos);
    if (ret != 0) {
        return ret;
    }
    Json::Value params;
    params["index"] = pos + 1;
    const int sent = PresetCall("ptz.removePreset", params);
    if (sent != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to del ptz preset [%s] (%d)\n", name.c_str(), sent);
        return RET_CAMAPI_INVALID_PARAM;
    }
    return 0;
}

int DAHUAAPI::GetPresets(std::map<int, std::string>& presets)
{
    if (!m_DevCap.IsApiSpecified("PTZ_BY_WEB")) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    Json::Value request;
    FillRpcObject(kPtzInstance, request);
    request["method"] = "ptz.getPresets";
    request["params"] = Json::Value::null;
    Json::Value reply;
    const int ret = SendDahuaHttpJsonPost("RPC2", request, reply, true);
    if (ret != 0 || !kit::RpcResultTrue(reply)) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get ptz preset (%d)\n", ret);
        return RET_CAMAPI_FAIL;
    }
    const Json::Value& params = reply["params"];
    const Json::Value list = params.isObject() ? params["presets"] : Json::Value();
    if (!list.isArray()) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    // Read whole before anything is stored, so that a bad entry leaves the caller's map as it was.
    std::map<int, std::string> found;
    for (const Json::Value& entry : list) {
        if (!entry.isObject() || !entry["Index"].isInt() || entry["Index"].asInt() < 1 || !entry["Name"].isString()) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to get ptz preset (%d)\n", RET_CAMAPI_RESPONSE_ERROR);
            return RET_CAMAPI_RESPONSE_ERROR;
        }
        found[entry["Index"].asInt() - 1] = entry["Name"].asString();
    }
    for (const auto& kv : found) {
        presets[kv.first] = kv.second;
    }
    return 0;
}

int DAHUAAPI::AutoPanStart(int /*speed*/, bool blDirection)
{
    if (m_DevCap.IsApiSpecified("AUTO_PAN_BY_PTZ")) {
        return LensPTZStart(blDirection ? 1 : 17, 0);
    }
    return SendHttpGet("/cgi-bin/ptz.cgi?action=start&channel=0&code=AutoPanOn&arg1=0&arg2=0&arg3=0", 10, true,
                       DPNet::HTTP_VER_DEF, "", DPNet::TLS_VERSION_DEF);
}

int DAHUAAPI::AutoPanStop()
{
    if (m_DevCap.IsApiSpecified("AUTO_PAN_BY_PTZ")) {
        // The camera stops any pan on the stop of a right pan.
        return LensPTZStop(1, 0);
    }
    return SendHttpGet("/cgi-bin/ptz.cgi?action=start&channel=0&code=AutoPanOff&arg1=0&arg2=0&arg3=0", 10, true,
                       DPNet::HTTP_VER_DEF, "", DPNet::TLS_VERSION_DEF);
}
