// DAHUAAPI: construction, destruction, connection test, model and restart.
#include "deviceapi/camapi/dahua/dahuaapi.h"

#include "camsearch/namenormalize.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/camapi/dahua/dahuarpcvendor.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/longupload.h"
#include "owclock.h"
#include "owhttp.h"
#include "utils/dputils.h"

OW_DRIVER(dahua, DAHUAAPI, NewTlsForm);

namespace {
const char kNetworkPath[] = "/cgi-bin/configManager.cgi?action=getConfig&name=Network";
}  // namespace

DAHUAAPI::DAHUAAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                   const std::string& channel, const DeviceCap& cap, bool blOverSsl)
    : DeviceAPI(host, port, user, password, channel, true, blOverSsl),
      m_RpcVendor(std::make_unique<DahuaRpcVendor>(user, password)),
      m_Rpc(std::make_unique<kit::JsonRpcSession>(*this, *m_RpcVendor, DAHUA_LOG_SOURCE))
{
    m_DevCap = cap;
    if (m_Channel.empty()) {
        m_Channel = "1";
    }
}

DAHUAAPI::~DAHUAAPI()
{
    LogoutSession();
    m_AudioOutClient.reset();
}

int DAHUAAPI::TestConn()
{
    std::string reply;
    const int ret = SendDahuaHttpGet(kNetworkPath, reply, 10, 8192, true, DPNet::HTTP_VER_DEF, "", "", true);
    if (ret != 0) {
        return ret;
    }
    if (reply.empty() || reply.find("ErrorID") != std::string::npos) {
        return RET_CAMAPI_UNAUTHORIZED;
    }
    return 0;
}

int DAHUAAPI::TestConnTimed()
{
    const int64_t startSec = OWClock::NowSec();
    const int ret = TestConn();
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to TestConn. RetDevApi: [%d]\n", ret);
        return ret;
    }
    if (OWClock::NowSec() - startSec >= 20) {
        // Slow cameras answer the curl transport in time where the socket one gives up.
        m_DevCap.AddApiSpecified("GET_BY_CURL");
    }
    return 0;
}

int DAHUAAPI::GetModel(std::string& model)
{
    std::string reply;
    bool found = false;
    if (SendDahuaHttpGet("/cgi-bin/magicBox.cgi?action=getDeviceType", reply, 10, 8192, true, DPNet::HTTP_VER_DEF,
                         "", "", true) == 0 &&
        reply.compare(0, 5, "type=") == 0) {
        found = FindKeyVal(reply, "type", model, "=", "\n") == 0 && model != "IP Camera";
    }
    if (!found) {
        const int ret =
            GetParam("/cgi-bin/magicBox.cgi?action=getSystemInfo", "updateSerial", model, false, 10, "\n", true);
        if (ret != 0 || model.empty()) {
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
    }
    const std::string vendor = m_DevCap.GetVendor();
    const bool amcrest = IsAmcrestDevice(model);
    if ((vendor == "DAHUA" && amcrest) || (vendor == "AMCREST" && !amcrest)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return 0;
}

int DAHUAAPI::RestartCam()
{
    const int tested = TestConn();
    const int ret = SendHttpGet("/cgi-bin/magicBox.cgi?action=reboot", 10, true, DPNet::HTTP_VER_DEF, "",
                                DPNet::TLS_VERSION_DEF);
    // The camera drops the connection as it goes down.
    return ret == RET_CAMAPI_CONNECT_FAIL ? tested : ret;
}
