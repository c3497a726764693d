// A SOAP transport for the ONVIF tests that speaks HTTP over libcurl to a fake camera on
// loopback, standing in for the driver's two XML POSTs: the "socket" POST sends the envelope
// without HTTP credentials and answers a Digest challenge, as the raw-socket client does; the
// "curl" POST authenticates with HTTP Digest. Results are RET_CAMAPI codes: 0 for 2xx, 5 for
// 401/403, 6 for another status (the body is still parsed, so a fault can be read), 4 when no
// connection can be made.
#pragma once

#include <list>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "onvif/onvifsoaptransport.h"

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
    int Exchange(const Post& post, const std::string& body, const std::string& contentType,
                 bool blanks, xmlDocPtr& reply);

    uint16_t m_Port;
    std::string m_User;
    std::string m_Password;
    mutable std::mutex m_Mutex;
    std::vector<Post> m_Posts;
    OnvifSoap::Transport* m_Prev;
};
