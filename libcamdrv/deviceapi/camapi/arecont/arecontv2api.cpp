// Arecont cameras of the later interface: the class, connection test, paths, lens focus,
// restart and outputs.
#include "deviceapi/camapi/arecont/arecontv2api.h"

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

OW_DRIVER(arecontv2, ARECONTAPI_V2, NewCommonForm);

namespace {

const char kArecontV2Log[] = "camapi-arecont-v2";
const char kArecontV2RelayTrigger[] = "event.active.relay.manual_trigger";
const char kArecontV2RelayType[] = "event.active.relay.type";
const kit::ValueMap kArecontV2IdleState{{0 /* normally open */, "no"}, {1 /* normally closed */, "nc"}};

}  // namespace

ARECONTAPI_V2::ARECONTAPI_V2(const std::string& host, int port, const std::string& user,
                             const std::string& password, const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

ARECONTAPI_V2::~ARECONTAPI_V2() = default;

int ARECONTAPI_V2::TestConn()
{
    return kit::Get(*this, "get?model=releasename", kit::RequestOptions().Timeout(10).CredFirst(true));
}

int ARECONTAPI_V2::RestartCam()
{
    return kit::Get(*this, "set?params=reboot", kit::RequestOptions().Timeout(10).CredFirst(true));
}

int ARECONTAPI_V2::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    path = "/cgi-bin/imgcap.jpg";
    port = m_Port;
    shotType = 1;
    return 0;
}

int ARECONTAPI_V2::SetKeyFrameInterval(int interval)
{
    m_KeyFrameInterval = interval;
    return 0;
}

int ARECONTAPI_V2::LensPTZ(int cmd, int /*option*/)
{
    if (cmd != 38 && cmd != 39) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return SetParams({{"focus", cmd == 38 ? "5" : "-5"}}, false);
}

int ARECONTAPI_V2::GetStmPathPort(int stmNo, std::string& path, int& port)
{
    if ((m_VdoType != VDO_TYPE_H264 && m_VdoType != VDO_TYPE_H265) || m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const std::string urlKey = "network.rtsp.stream" + std::to_string(stmNo) + ".url";
    std::map<std::string, std::string> keys{{"network.rtsp.port", ""}, {urlKey, ""}};
    const int ret = GetParams(keys, true);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2Log, LOG_LEVEL_DEBUG, "Get rtsp video path failed. [%d]\n", ret);
        return ret;
    }
    path = keys[urlKey];
    port = TextToInt(keys["network.rtsp.port"]);
    const std::string suffix = ChannelSuffix();
    if (!suffix.empty()) {
        path += "_" + suffix;
    }
    return 0;
}

int ARECONTAPI_V2::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(m_RecStm.StmNo, path, port);
}

int ARECONTAPI_V2::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(m_LiveStm.StmNo, path, port);
}

int ARECONTAPI_V2::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(m_MobileStm.StmNo, path, port);
}

int ARECONTAPI_V2::SetDONormalState(const std::map<int, int>& states)
{
    std::map<std::string, std::string> batch{{"auxouttype", ""}};
    int ret = GetParams(batch, false);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2Log, LOG_LEVEL_INFO, "Get parameter error. (%d)\n", ret);
        return ret;
    }
    // The camera has one output: the last entry decides.
    std::string wanted = batch["auxouttype"];
    for (const auto& entry : states) {
        wanted = kArecontV2IdleState.ToCam(entry.second);
    }
    if (wanted == batch["auxouttype"]) {
        return 0;
    }
    batch["auxouttype"] = wanted;
    ret = SetParams(batch, false);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2Log, LOG_LEVEL_INFO, "Set parameter error. (%d)\n", ret);
    }
    return ret;
}

int ARECONTAPI_V2::GetDOCurrentState(std::map<int, int>& states)
{
    std::map<std::string, std::string> batch{{kArecontV2RelayTrigger, ""}, {kArecontV2RelayType, ""}};
    const int ret = GetParams(batch, true);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2Log, LOG_LEVEL_INFO, "Get parameter error. (%d)\n", ret);
        return ret;
    }
    const bool blOn = batch[kArecontV2RelayTrigger] == "on";
    const bool blNo = batch[kArecontV2RelayType] == "no";
    for (auto& entry : states) {
        entry.second = blOn == blNo ? 1 : 0;
    }
    return 0;
}

int ARECONTAPI_V2::TriggerDO(int /*output*/, bool blOn)
{
    const int ret = SetParams({{kArecontV2RelayTrigger, blOn ? "on" : "off"}}, true);
    if (ret != 0) {
        DRVLOG_AS(kArecontV2Log, LOG_LEVEL_INFO, "Failed to trigger DO. [%d]\n", ret);
    }
    return ret;
}
