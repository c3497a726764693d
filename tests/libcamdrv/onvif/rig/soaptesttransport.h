// A SOAP transport for the ONVIF tests: the pack's HTTP client against a fake camera on
// loopback, called the way the driver's two XML POST helpers call it (the raw-socket XML POST
// for WS-Security messages, the libcurl XML POST with HTTP authentication), with the driver's
// result codes. It stands in for the owner driver until the driver transport is installed.
#pragma once

#include <list>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "onvif/soap/onvifsoaptransport.h"

class DeviceAPI;

class SoapTestTransport : public OnvifSoap::Transport {
public:
    SoapTestTransport(uint16_t port, const std::string& user, const std::string& password);
    ~SoapTestTransport() override;  // uninstalls itself

    std::list<std::string> authMethods;  // the capability's "auth_method_list"
    std::set<std::string> quirks;        // api_specific flags

    struct Post {
        std::string kind;  // "socket" or "curl"
        std::string path;
        int timeout = 0;
        bool replyText = false;
        std::string extraHeader;
    };
    std::vector<Post> Posts() const;

    // A non-null owner pointer for binding clients (never dereferenced by the transport).
    static DeviceAPI* Owner();

    std::string User(DeviceAPI* owner) override;
    std::string Password(DeviceAPI* owner) override;
    std::list<std::string> AuthMethods(DeviceAPI* owner) override;
    bool IsApiSpecified(DeviceAPI* owner, const std::string& key) override;
    int PostText(DeviceAPI* owner, const std::string& path, const std::string& text,
                 xmlDocPtr& reply, int timeout, bool replyText) override;
    int PostDoc(DeviceAPI* owner, const std::string& path, xmlDocPtr request, xmlDocPtr& reply,
                int timeout) override;
    int PostCurl(DeviceAPI* owner, const std::string& path, xmlDocPtr request, xmlDocPtr& reply,
                 const Json::Value& options) override;

private:
    void Record(const Post& post);

    uint16_t m_Port;
    std::string m_User;
    std::string m_Password;
    mutable std::mutex m_Mutex;
    std::vector<Post> m_Posts;
    OnvifSoap::Transport* m_Prev;
};
