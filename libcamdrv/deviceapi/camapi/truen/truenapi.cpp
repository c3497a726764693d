// Truen cameras: the class, connection test, stream and snapshot paths.
#include "deviceapi/camapi/truen/truenapi.h"

#include "deviceapi/camapi/truen/truenparams.h"
#include "deviceapi/factory/driverregistry.h"
#include "utils/textint.h"

OW_DRIVER(truen, TruenAPI, NewCommonForm);

TruenAPI::TruenAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                   const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

TruenAPI::~TruenAPI() = default;

int TruenAPI::TestConn()
{
    return SendHttpGet(truen::kReadSystemPage, 10);
}

int TruenAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    path = "/capture/ch" + m_Channel + ".jpg";
    port = m_Port;
    shotType = 3;
    return 0;
}

int TruenAPI::TruenStreamPathPort(int stmNo, std::string& path, int& port)
{
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_HTTP) {
        // Streams 1 and 2 share one MJPEG path.
        path = stmNo <= 2 ? "/capture/ch" + m_Channel + ".mjpg"
                          : "/capture/ch" + m_Channel + "_" + std::to_string(stmNo - 1) + ".mjpg";
        port = m_Port;
        return 0;
    }
    if (m_VdoType == VDO_TYPE_H264 && m_StmType == STM_TYPE_RTSP) {
        path = "/video" + m_Channel + (stmNo <= 1 ? std::string() : "s" + std::to_string(stmNo - 1)) + "+audio1";
        std::string rtspPort;
        const int ret = truen::ReadKey(*this, "NET_RTSPPORT", rtspPort);
        if (ret != 0) {
            return ret;
        }
        port = TextToInt(rtspPort);
        return 0;
    }
    return RET_CAMAPI_NO_CAPABILITY;
}

int TruenAPI::GetPathPort(std::string& path, int& port)
{
    return TruenStreamPathPort(m_RecStm.StmNo, path, port);
}

int TruenAPI::GetLivePathPort(std::string& path, int& port)
{
    return TruenStreamPathPort(m_LiveStm.StmNo, path, port);
}

int TruenAPI::GetMobilePathPort(std::string& path, int& port)
{
    return TruenStreamPathPort(m_MobileStm.StmNo, path, port);
}
