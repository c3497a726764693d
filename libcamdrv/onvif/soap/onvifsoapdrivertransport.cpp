// The SOAP transport over the owner driver: its credentials and capability, and its two XML
// POST helpers (the raw-socket POST for WS-Security messages, the libcurl POST with HTTP
// authentication). It is the transport in force unless a test installs another.
#include "deviceapi/deviceapi.h"
#include "onvif/soap/onvifservicebase.h"
#include "onvif/soap/onvifsoaptransport.h"

namespace OnvifSoap {

namespace {

class DriverTransport : public Transport {
public:
    std::string User(DeviceAPI* owner) override { return owner ? owner->GetUser() : ""; }
    std::string Password(DeviceAPI* owner) override { return owner ? owner->GetPassword() : ""; }
    std::list<std::string> AuthMethods(DeviceAPI* owner) override
    {
        return OnvifServiceBase::OwnerAuthMethods(owner);
    }
    bool IsApiSpecified(DeviceAPI* owner, const std::string& key) override
    {
        return owner && owner->IsApiSpecified(key);
    }
    int PostText(DeviceAPI* owner, const std::string& path, const std::string& text, xmlDocPtr& reply,
                 int timeout, bool replyText) override
    {
        return owner ? owner->SendHttpXmlSocketPost(path, text, reply, timeout, replyText)
                     : RET_CAMAPI_CONNECT_FAIL;
    }
    int PostDoc(DeviceAPI* owner, const std::string& path, xmlDocPtr request, xmlDocPtr& reply,
                int timeout) override
    {
        return owner ? owner->SendHttpXmlSocketPost(path, request, reply, timeout)
                     : RET_CAMAPI_CONNECT_FAIL;
    }
    int PostCurl(DeviceAPI* owner, const std::string& path, xmlDocPtr request, xmlDocPtr& reply,
                 const Json::Value& options) override
    {
        return owner ? owner->SendHttpXmlPost(path, request, reply, options, "")
                     : RET_CAMAPI_CONNECT_FAIL;
    }
};

}  // namespace

Transport& DriverTransportInstance()
{
    static DriverTransport transport;
    return transport;
}

}  // namespace OnvifSoap
