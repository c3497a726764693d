// The generation-8 driver object: construction with the HTTP version probe, the registry row,
// the user agent and the settings that are only kept for the stream-profile operations.
#include "deviceapi/camapi/vivotek/vivotek8api.h"

#include <json/json.h>

#include "deviceapi/camapi/vivotek/vivotekpaths.h"
#include "deviceapi/factory/driverregistry.h"
#include "owhttp.h"

OW_DRIVER(vivotek8, Vivotek8API, NewTlsForm);

namespace {

// The connection data of the driver's requests: Digest over an encoded URL, and the HTTP
// version that the hostname probe tells (HTTP/1.1 forced when the camera does not answer it).
DPNet::HttpClientParam Vivo8ClientParam(const std::string& host, int port, const std::string& user,
                                        const std::string& password, bool blSsl)
{
    DPNet::HttpClientParam param = DeviceAPI::GetDeviceAPIHttpParam(host, port, user, password, blSsl);
    param.reqOpts = Json::Value(Json::objectValue);
    param.reqOpts["EncodeDigestURL"] = true;
    DPNet::HttpClientParam probe = param;
    probe.path = vivopath::kHostnameProbe;
    probe.timeOut = 10;
    DPNet::OWHttpClient client(probe);
    param.httpVersion = DeviceAPI::SendHttpGet(client) == 0 ? DPNet::HTTP_VER_DEF : DPNet::HTTP_VER_1_1;
    return param;
}

}  // namespace

Vivotek8API::Vivotek8API(const std::string& host, int port, const std::string& user, const std::string& password,
                         const std::string& channel, const DeviceCap& cap, bool over_ssl)
    : DeviceAPI(host, port, user, password, channel, Vivo8ClientParam(host, port, user, password, over_ssl), true,
                over_ssl)
{
    m_DevCap = cap;
}

Vivotek8API::~Vivotek8API() = default;

int Vivotek8API::GetHttpVersion()
{
    return Vivo8ClientParam(m_Host, m_Port, m_User, m_Password, m_blHttps).httpVersion;
}

std::string Vivotek8API::GetUsrAgent()
{
    return vivopath::kUserAgent;
}

int Vivotek8API::SetCodecOptimizationText(const std::string&)
{
    return 0;
}

int Vivotek8API::SetKeyFrameInterval(int interval)
{
    m_KeyFrameInterval = interval;
    return 0;
}

int Vivotek8API::SetDynamicGop(bool blOn)
{
    m_blDynamicGop = blOn;
    return 0;
}

int Vivotek8API::SetDynamicFps(bool blOn)
{
    m_blDynamicFps = blOn;
    return 0;
}
