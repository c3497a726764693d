#include "onvif/onvifsoaptransport.h"

#include <atomic>

#include "deviceapi/retcamapi.h"

namespace OnvifSoap {

namespace {

// No driver transport: nothing can be sent.
class NoTransport : public Transport {
public:
    std::string User(DeviceAPI*) override { return ""; }
    std::string Password(DeviceAPI*) override { return ""; }
    std::list<std::string> AuthMethods(DeviceAPI*) override { return {}; }
    bool IsApiSpecified(DeviceAPI*, const std::string&) override { return false; }
    int PostText(DeviceAPI*, const std::string&, const std::string&, xmlDocPtr&, int, bool) override
    {
        return RET_CAMAPI_CONNECT_FAIL;
    }
    int PostDoc(DeviceAPI*, const std::string&, xmlDocPtr, xmlDocPtr&, int) override
    {
        return RET_CAMAPI_CONNECT_FAIL;
    }
    int PostCurl(DeviceAPI*, const std::string&, xmlDocPtr, xmlDocPtr&, const Json::Value&) override
    {
        return RET_CAMAPI_CONNECT_FAIL;
    }
};

NoTransport g_NoTransport;
std::atomic<Transport*> g_Transport{nullptr};

}  // namespace

Transport& GetTransport()
{
    Transport* t = g_Transport.load();
    return t ? *t : g_NoTransport;
}

Transport* InstallTransport(Transport* transport) { return g_Transport.exchange(transport); }

}  // namespace OnvifSoap
