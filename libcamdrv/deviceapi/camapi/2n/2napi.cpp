// ZNAPI: object, stream and snapshot paths, the output and relay (also as doors), their states
// and the restart.
#include "deviceapi/camapi/2n/2napi.h"

#include <json/value.h>

#include "commonutils.h"
#include "deviceapi/camapi/2n/2nconfig.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "utils/textint.h"

OW_DRIVER_NAMED(zn, "2n", ZNAPI, NewCommonForm);

namespace {

const char* const kZnRtspPortKey = "DeviceDatabase/RtspServer/Port";

// The intercom's port name of an output index: 0 the switched output, any other the relay.
const char* ZnPortName(int index)
{
    return index == 0 ? "output1" : "relay1";
}

}  // namespace

ZNAPI::ZNAPI(const std::string& host, int port, const std::string& user, const std::string& password,
             const std::string& channel, DeviceCap cap)
    : ONVIFAPI(host, port, user, password, channel, cap, true, false)
{
}

ZNAPI::~ZNAPI() = default;

int ZNAPI::GetParams(const std::string& path, std::map<std::string, std::string>& params)
{
    zn::ConfigDoc doc(*this, path);
    const int ret = doc.Read();
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : params) {
        kv.second = doc.Get(kv.first);
    }
    return 0;
}

int ZNAPI::GetStmPathPort(std::string& path, int& port)
{
    std::map<std::string, std::string> params = {{kZnRtspPortKey, ""}};
    const int ret = GetParams(zn::kConfigPath, params);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "SendHttpXmlGet faild! [%s]\n", zn::kConfigPath);
        return ret;
    }
    port = TextToInt(params[kZnRtspPortKey]);
    if (m_StmType != 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    switch (m_VdoType) {
    case 1:
        path = "/mjpeg_stream";
        return 0;
    case 2:
        path = "/mpeg4_stream";
        return 0;
    case 3:
        path = "/h264_stream";
        return 0;
    default:
        return RET_CAMAPI_NO_CAPABILITY;
    }
}

int ZNAPI::GetPathPort(std::string& path, int& port) { return GetStmPathPort(path, port); }

int ZNAPI::GetLivePathPort(std::string& path, int& port) { return GetStmPathPort(path, port); }

int ZNAPI::GetMobilePathPort(std::string& path, int& port) { return GetStmPathPort(path, port); }

int ZNAPI::GetShotPathPort(std::string& path, int& port, int& kind, int)
{
    std::string width = "640";
    std::string height = "480";
    if (!m_ShotReso.empty()) {
        width = DPCommonUtils::GetResoWidthStr(m_ShotReso);
        height = DPCommonUtils::GetResoHeightStr(m_ShotReso);
    }
    path = "/api/camera/snapshot?width=" + width + "&height=" + height;
    port = m_Port;
    kind = 1;
    return 0;
}

int ZNAPI::TriggerDO(int index, bool blOn)
{
    return SendHttpGetPassiveAuth(std::string("/api/io/ctrl?port=") + ZnPortName(index) +
                                      "&action=" + (blOn ? "on" : "off"),
                                  zn::kZnTimeoutSec);
}

int ZNAPI::ControlDoor(int door, int action, int)
{
    switch (action) {
    case 0:
        return TriggerDO(door - 1, false);
    case 1:
        return TriggerDO(door - 1, true);
    case 2:
        return RET_CAMAPI_NOT_SUPPORT;
    default:
        return 0;
    }
}

int ZNAPI::GetDOCurrentState(std::map<int, int>& states)
{
    Json::Value reply;
    const int ret = SendHttpJsonGet("/api/io/status", reply, zn::kZnTimeoutSec, "", false);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get the output states. [%d]\n", ret);
        return ret;
    }
    std::map<std::string, std::string> byName;
    const Json::Value* ports = nullptr;
    if (reply.isObject() && reply["result"].isObject() && reply["result"]["ports"].isArray()) {
        ports = &reply["result"]["ports"];
    }
    for (Json::ArrayIndex i = 0; ports && i < ports->size(); ++i) {
        const Json::Value& p = (*ports)[i];
        if (!p.isObject() || !p["port"].isConvertibleTo(Json::stringValue) ||
            !p["state"].isConvertibleTo(Json::stringValue)) {
            continue;
        }
        byName[p["port"].asString()] = p["state"].asString();
    }
    for (auto& kv : states) {
        const auto it = byName.find(ZnPortName(kv.first));
        const std::string state = it == byName.end() ? "" : it->second;
        kv.second = state == "0" ? 0 : state == "1" ? 1 : -1;
    }
    return 0;
}

int ZNAPI::RestartCam() { return SendHttpGetPassiveAuth("/api/system/restart", zn::kZnTimeoutSec); }
