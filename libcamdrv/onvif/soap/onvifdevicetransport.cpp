#include "onvif/soap/onvifdevicetransport.h"

#include "deviceapi/deviceapi.h"

std::string OnvifDeviceTransport::User(DeviceAPI* owner) { return owner ? owner->GetUser() : ""; }

std::string OnvifDeviceTransport::Password(DeviceAPI* owner) { return owner ? owner->GetPassword() : ""; }

std::list<std::string> OnvifDeviceTransport::AuthMethods(DeviceAPI* owner)
{
    return owner ? owner->m_DevCap.GetAuthMethodList() : std::list<std::string>();
}

bool OnvifDeviceTransport::IsApiSpecified(DeviceAPI* owner, const std::string& key)
{
    return owner && owner->IsApiSpecified(key);
}

int OnvifDeviceTransport::PostText(DeviceAPI* owner, const std::string& path, const std::string& text,
                                   xmlDocPtr& reply, int timeout, bool replyText)
{
    return owner ? owner->SendHttpXmlSocketPost(path, text, reply, timeout, replyText) : RET_CAMAPI_CONNECT_FAIL;
}

int OnvifDeviceTransport::PostDoc(DeviceAPI* owner, const std::string& path, xmlDocPtr request, xmlDocPtr& reply,
                                  int timeout)
{
    return owner ? owner->SendHttpXmlSocketPost(path, request, reply, timeout) : RET_CAMAPI_CONNECT_FAIL;
}

int OnvifDeviceTransport::PostCurl(DeviceAPI* owner, const std::string& path, xmlDocPtr request, xmlDocPtr& reply,
                                   const Json::Value& options)
{
    return owner ? owner->SendHttpXmlPost(path, request, reply, options, "") : RET_CAMAPI_CONNECT_FAIL;
}

namespace {

// The driver transport is the one in force once the library is loaded.
struct InstallAtLoad {
    InstallAtLoad()
    {
        static OnvifDeviceTransport s_Transport;
        OnvifSoap::InstallTransport(&s_Transport);
    }
};
const InstallAtLoad g_InstallAtLoad;

}  // namespace
