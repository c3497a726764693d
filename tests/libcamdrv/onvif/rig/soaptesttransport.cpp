#include "soaptesttransport.h"

#include <libxml/parser.h>

#include "deviceapi/retcamapi.h"
#include "owhttp.h"

// The client calls below are the ones the driver's XML POST helpers make: build one client
// for the request, send, then check, and map the client result to a driver result.

namespace {

int ToCamApi(int owh)
{
    static const int kMap[] = {RET_CAMAPI_SUCCESS,        RET_CAMAPI_FAIL,
                               RET_CAMAPI_INVALID_PARAM,  RET_CAMAPI_CONNECT_FAIL,
                               RET_CAMAPI_UNAUTHORIZED,   RET_CAMAPI_RESPONSE_ERROR,
                               RET_CAMAPI_FAIL,           RET_CAMAPI_RESPONSE_ERROR};
    const unsigned idx = static_cast<unsigned>(owh);
    return idx < sizeof(kMap) / sizeof(kMap[0]) ? kMap[idx] : RET_CAMAPI_FAIL;
}

int g_Owner;

}  // namespace

SoapTestTransport::SoapTestTransport(uint16_t port, const std::string& user, const std::string& password)
    : m_Port(port), m_User(user), m_Password(password), m_Prev(OnvifSoap::InstallTransport(this))
{
}

SoapTestTransport::~SoapTestTransport() { OnvifSoap::InstallTransport(m_Prev); }

DeviceAPI* SoapTestTransport::Owner() { return reinterpret_cast<DeviceAPI*>(&g_Owner); }

std::vector<SoapTestTransport::Post> SoapTestTransport::Posts() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Posts;
}

void SoapTestTransport::Record(const Post& post)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Posts.push_back(post);
}

std::string SoapTestTransport::User(DeviceAPI*) { return m_User; }
std::string SoapTestTransport::Password(DeviceAPI*) { return m_Password; }
std::list<std::string> SoapTestTransport::AuthMethods(DeviceAPI*) { return authMethods; }
bool SoapTestTransport::IsApiSpecified(DeviceAPI*, const std::string& key) { return quirks.count(key) > 0; }

int SoapTestTransport::PostText(DeviceAPI*, const std::string& path, const std::string& text,
                                xmlDocPtr& reply, int timeout, bool replyText)
{
    Record({"socket", path, timeout, replyText, ""});
    DPNet::OWHttpClient client("127.0.0.1", m_Port, path, m_User, m_Password, timeout);
    int ret = client.SendReqByXMLSocketPost(text, reply, replyText);
    if (ret == DPNet::OWH_SUCCESS) {
        int code = 0;
        ret = client.CheckResponse(code);
    }
    return ToCamApi(ret);
}

int SoapTestTransport::PostDoc(DeviceAPI* owner, const std::string& path, xmlDocPtr request,
                               xmlDocPtr& reply, int timeout)
{
    if (!request) {
        return RET_CAMAPI_CONNECT_FAIL;
    }
    xmlChar* mem = nullptr;
    int len = 0;
    xmlDocDumpMemory(request, &mem, &len);
    std::string text(reinterpret_cast<const char*>(mem), static_cast<size_t>(len));
    xmlFree(mem);
    return PostText(owner, path, text.substr(0, 8191), reply, timeout, true);
}

int SoapTestTransport::PostCurl(DeviceAPI*, const std::string& path, xmlDocPtr request,
                                xmlDocPtr& reply, const Json::Value& options)
{
    const int timeout = options.get("timeOut", 10).asInt();
    Record({"curl", path, timeout, false, options.get("extraHeader", "").asString()});
    DPNet::OWHttpClient client("127.0.0.1", m_Port, path, m_User, m_Password, timeout, false, true,
                               true, options.get("blForceBasicAuth", true).asBool());
    Json::Value opts = options;
    int ret = client.SendReqByXMLPost(request, opts, false);
    if (ret == DPNet::OWH_SUCCESS) {
        int code = 0;
        ret = client.CheckResponse(code);
    }
    ret = ToCamApi(ret);
    if (ret == RET_CAMAPI_SUCCESS && !client.GetResponseXML(reply)) {
        ret = RET_CAMAPI_RESPONSE_ERROR;
    }
    if (ret != RET_CAMAPI_SUCCESS && options.get("forceNeedResponse", false).asBool()) {
        client.GetResponseXML(reply);
    }
    return ret;
}
