// The Messoa parameter driver: construction, stream paths and the connection test.
#include "deviceapi/camapi/messoa/messoaapi.h"

#include <cstdlib>

#include "deviceapi/camapi/messoa/messoaini.h"
#include "deviceapi/factory/driverregistry.h"

OW_DRIVER(messoa, MESSOAAPI, NewCommonForm);

MESSOAAPI::MESSOAAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                     const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

MESSOAAPI::~MESSOAAPI() = default;

int MESSOAAPI::GetPathPort(std::string& path, int& port)
{
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == 2) {
        path = "/cgi-bin/mjpg/getstream.cgi";
        port = m_Port;
        return RET_CAMAPI_SUCCESS;
    }
    if (m_VdoType == VDO_TYPE_MPEG4 && m_StmType == 1) {
        path = "/livestream";
        std::string value;
        const int ret = messoa::ReadIniKey(*this, "Compression", "", "URP", value);
        if (ret != RET_CAMAPI_SUCCESS) {
            return ret;
        }
        port = static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
        return RET_CAMAPI_SUCCESS;
    }
    return RET_CAMAPI_NO_CAPABILITY;
}

int MESSOAAPI::GetLivePathPort(std::string& path, int& port)
{
    return GetPathPort(path, port);
}

int MESSOAAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/cgi-bin/ipcam/livejpeg";
    port = m_Port;
    shotType = 1;
    return RET_CAMAPI_SUCCESS;
}

int MESSOAAPI::TestConn()
{
    return SendHttpGet("/cgi-bin/admin/param.cgi?type=Get&group=ImageBasic");
}
