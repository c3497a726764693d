// The SOAP transport over the owner driver: its credentials, its capability's authentication
// methods and quirks, and its XML POST request helpers. Installed as the transport in force when
// the library is loaded (tests may install their own over it).
#pragma once

#include "onvif/soap/onvifsoaptransport.h"

class OW_EXPORT OnvifDeviceTransport : public OnvifSoap::Transport {
public:
    std::string User(DeviceAPI* owner) override;
    std::string Password(DeviceAPI* owner) override;
    std::list<std::string> AuthMethods(DeviceAPI* owner) override;
    bool IsApiSpecified(DeviceAPI* owner, const std::string& key) override;
    int PostText(DeviceAPI* owner, const std::string& path, const std::string& text, xmlDocPtr& reply, int timeout,
                 bool replyText) override;
    int PostDoc(DeviceAPI* owner, const std::string& path, xmlDocPtr request, xmlDocPtr& reply,
                int timeout) override;
    int PostCurl(DeviceAPI* owner, const std::string& path, xmlDocPtr request, xmlDocPtr& reply,
                 const Json::Value& options) override;
};
