// The ACTi TCM driver: construction, connection, identity, restart and stream locations.
#include "deviceapi/camapi/acti/actitcmapi.h"

#include "deviceapi/camapi/acti/actiexchange.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "utils/textint.h"

OW_DRIVER(actitcm, ACTiAPI_TCM, NewCommonForm);

ACTiAPI_TCM::ACTiAPI_TCM(const std::string& host, int port, const std::string& user, const std::string& password,
                         const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

ACTiAPI_TCM::~ACTiAPI_TCM() = default;

int ACTiAPI_TCM::SetParam(const std::string& group, const std::string& key, const std::string& value)
{
    DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_DEBUG, "set param: /cgi-bin/cmd/%s?%s\n", group.c_str(), key.c_str());
    return acti::SetKey(*this, {"/cgi-bin/cmd/" + group, 30}, key, value);
}

int ACTiAPI_TCM::TestConn() { return acti::Command(*this, std::string(acti::kCmdEncoder) + "?VIDEO_RESOLUTION"); }

int ACTiAPI_TCM::GetModel(std::string& model)
{
    std::string reply;
    const int ret = acti::ReadText(*this, std::string(acti::kCmdSystem) + "?SYSTEM_INFO", reply);
    if (ret != 0) {
        return ret;
    }
    return acti::FindValue(reply, "Model Number", model) ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int ACTiAPI_TCM::RestartCam()
{
    const int ret = acti::Command(*this, std::string(acti::kCmdSystem) + "?SAVE_REBOOT", 30);
    if (ret != 0) {
        DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_NOTICE, "RestartCam Failed. %d\n", ret);
    }
    return ret;
}

int ACTiAPI_TCM::GetStmPathPort(std::string& path, int& port, int stmNo)
{
    const std::string stm = std::to_string(stmNo > 0 ? stmNo : 1);
    if ((m_VdoType != VDO_TYPE_MJPEG && m_VdoType != VDO_TYPE_MPEG4 && m_VdoType != VDO_TYPE_H264) ||
        m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string value;
    const int ret = acti::ReadKey(*this, {acti::kCmdSystem}, "V2_PORT_RTSP", value);
    if (ret != 0) {
        return ret;
    }
    port = TextToInt(value);
    if (stmNo == 0) {
        path.clear();
    } else {
        path = (m_DevCap.GetAudioFormatCap() != 0 ? "/stream" : "/track") + stm;
    }
    DRVLOG_AS(acti::kActiTcmLog, LOG_LEVEL_INFO, "Rec path: [%s][%d]\n", path.c_str(), port);
    return 0;
}

int ACTiAPI_TCM::GetPathPort(std::string& path, int& port) { return GetStmPathPort(path, port, m_RecStm.StmNo); }
int ACTiAPI_TCM::GetLivePathPort(std::string& path, int& port) { return GetStmPathPort(path, port, m_LiveStm.StmNo); }
int ACTiAPI_TCM::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_MobileStm.StmNo);
}

int ACTiAPI_TCM::GetDetPathPort(std::string& path, int& port)
{
    std::string value;
    const int ret = acti::ReadKey(*this, {acti::kCmdSystem}, "PORT_CONTROL", value);
    if (ret != 0) {
        return ret;
    }
    port = TextToInt(value);
    path.clear();
    return 0;
}

int ACTiAPI_TCM::GetAlarmPathPort(std::string& path, int& port)
{
    path = std::string(acti::kCmdMpeg4) + "?DIO_STATUS";
    port = m_Port;
    return 0;
}

int ACTiAPI_TCM::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = std::string(acti::kCmdEncoder) + "?SNAPSHOT";
    port = m_Port;
    shotType = 1;
    return 0;
}
