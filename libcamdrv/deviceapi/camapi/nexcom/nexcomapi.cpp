// The Nexcom driver: connection test, snapshot page and the RTSP paths the camera publishes.
#include "deviceapi/camapi/nexcom/nexcomapi.h"

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/textint.h"

OW_DRIVER(nexcom, NexcomAPI, NewCommonForm);

NexcomAPI::NexcomAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                     const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

NexcomAPI::~NexcomAPI() = default;

int NexcomAPI::TestConn()
{
    return SendHttpGet("cgi-bin/get_firmware.cgi?model&id&version");
}

int NexcomAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "cgi-bin/get_snapshot.cgi";
    port = m_Port;
    shotType = 1;
    return 0;
}

int NexcomAPI::StreamPathPort(int stmNo, std::string& path, int& port)
{
    if ((m_VdoType != VDO_TYPE_MJPEG && m_VdoType != VDO_TYPE_H264) || m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const std::string no = std::to_string(stmNo);
    kit::KeyValPage page("cgi-bin/get_rtspsvr.cgi", "cgi-bin/set_rtspsvr.cgi");
    page.AppendKeys().Options(kit::RequestOptions().Timeout(10));
    // The camera's answer to any failed read is taken as no connection.
    if (page.Read(*this, {"rtsppath" + no, "rtspport" + no}) != 0) {
        return RET_CAMAPI_CONNECT_FAIL;
    }
    std::string readPath;
    std::string readPort;
    page.Find("rtsppath" + no, readPath);
    page.Find("rtspport" + no, readPort);
    size_t digits = 0;
    while (digits < readPort.size() && readPort[digits] >= '0' && readPort[digits] <= '9') {
        ++digits;
    }
    path = readPath;
    port = digits == 0 ? 0 : TextToInt(readPort.substr(0, digits));
    return 0;
}

int NexcomAPI::GetPathPort(std::string& path, int& port)
{
    return StreamPathPort(m_RecStm.StmNo, path, port);
}

int NexcomAPI::GetLivePathPort(std::string& path, int& port)
{
    return StreamPathPort(m_LiveStm.StmNo, path, port);
}

int NexcomAPI::GetMobilePathPort(std::string& path, int& port)
{
    return StreamPathPort(m_MobileStm.StmNo, path, port);
}
