// The first-generation ACTi driver: construction, connection, identity and locations.
#include "deviceapi/camapi/acti/actiapi.h"

#include "deviceapi/camapi/acti/actiexchange.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "utils/textint.h"

OW_DRIVER(acti, ACTiAPI, NewCommonForm);

ACTiAPI::ACTiAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

ACTiAPI::~ACTiAPI() = default;

int ACTiAPI::SetParam(const std::string& group, const std::string& key, const std::string& value)
{
    return acti::SetKey(*this, {"/cgi-bin/cmd/" + group}, key, value);
}

int ACTiAPI::TestConn()
{
    std::string reply;
    const int ret = acti::ReadText(*this, std::string(acti::kCmdEncoder) + "?VIDEO_RESOLUTION", reply);
    if (ret != 0) {
        return ret;
    }
    // These cameras may refuse an account in a 200 reply.
    if (reply.find("bad account/password") != std::string::npos) {
        DRVLOG_AS(acti::kActiLog, LOG_LEVEL_INFO, "The camera refused the account.\n");
        return RET_CAMAPI_UNAUTHORIZED;
    }
    return 0;
}

int ACTiAPI::GetModel(std::string& model)
{
    std::string reply;
    const int ret = acti::ReadText(*this, std::string(acti::kCmdSystem) + "?SYSTEM_INFO", reply);
    if (ret != 0) {
        return ret;
    }
    return acti::FindValue(reply, "Model Number", model) ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int ACTiAPI::RestartCam() { return acti::Command(*this, std::string(acti::kCmdSystem) + "?SAVE_REBOOT"); }

int ACTiAPI::GetPathPort(std::string& path, int& port)
{
    if (m_VdoType != 1 && m_VdoType != 2) {
        // Only MJPEG and MPEG4 streams have a location here.
        DRVLOG_AS(acti::kActiLog, LOG_LEVEL_INFO, "No stream location for video type %d.\n", m_VdoType);
        return RET_CAMAPI_NO_CAPABILITY;
    }
    if (m_StmType != 1) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string value;
    const int ret = acti::ReadKey(*this, {acti::kCmdSystem}, "V2_PORT_RTSP", value);
    if (ret != 0) {
        return ret;
    }
    port = TextToInt(value);
    path.clear();
    return 0;
}

int ACTiAPI::GetLivePathPort(std::string& path, int& port) { return GetPathPort(path, port); }

int ACTiAPI::GetDetPathPort(std::string& path, int& port)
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

int ACTiAPI::GetAlarmPathPort(std::string& path, int& port)
{
    path = std::string(acti::kCmdMpeg4) + "?DIO_STATUS";
    port = m_Port;
    return 0;
}

int ACTiAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = std::string(acti::kCmdEncoder) + "?SNAPSHOT";
    port = m_Port;
    shotType = 1;
    return 0;
}
