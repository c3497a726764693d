#include "soaptesttransport.h"

#include <curl/curl.h>
#include <libxml/parser.h>

#include "deviceapi/retcamapi.h"
#include "fakeauth.h"
#include "fakerequest.h"

namespace {

size_t Collect(char* data, size_t size, size_t n, void* out)
{
    static_cast<std::string*>(out)->append(data, size * n);
    return size * n;
}

void EraseAll(std::string& text, const std::string& what)
{
    for (size_t pos; (pos = text.find(what)) != std::string::npos;) {
        text.erase(pos, what.size());
    }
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

std::string SoapTestTransport::User(DeviceAPI*) { return m_User; }
std::string SoapTestTransport::Password(DeviceAPI*) { return m_Password; }
std::list<std::string> SoapTestTransport::AuthMethods(DeviceAPI*) { return authMethods; }
bool SoapTestTransport::IsApiSpecified(DeviceAPI*, const std::string& key) { return quirks.count(key) > 0; }

int SoapTestTransport::PostText(DeviceAPI*, const std::string& path, const std::string& text,
                                xmlDocPtr& reply, int timeout, bool replyText)
{
    Post post{"socket", path, timeout, replyText, ""};
    return Exchange(post, text, "application/soap+xml; charset=utf-8", false, reply);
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
    Post post{"curl", path, options.get("timeOut", 10).asInt(), false,
              options.get("extraHeader", "").asString()};
    xmlChar* mem = nullptr;
    int len = 0;
    xmlDocDumpMemory(request, &mem, &len);
    std::string text(reinterpret_cast<const char*>(mem), static_cast<size_t>(len));
    xmlFree(mem);
    return Exchange(post, text, "application/xml; charset=UTF-8", true, reply);
}

namespace {

struct HttpResult {
    CURLcode rc = CURLE_OK;
    long status = 0;
    std::string body;
    std::string challenge;  // WWW-Authenticate
};

size_t CollectHeader(char* data, size_t size, size_t n, void* out)
{
    std::string line(data, size * n);
    const std::string name = "www-authenticate:";
    if (line.size() > name.size() && owtest::EqualsNoCase(line.substr(0, name.size()), name)) {
        *static_cast<std::string*>(out) = owtest::TrimBlanks(line.substr(name.size()));
        while (!static_cast<std::string*>(out)->empty() &&
               (static_cast<std::string*>(out)->back() == '\r' ||
                static_cast<std::string*>(out)->back() == '\n')) {
            static_cast<std::string*>(out)->pop_back();
        }
    }
    return size * n;
}

HttpResult PostOnce(const std::string& url, const std::string& body, const std::string& contentType,
                    const std::string& extraHeader, const std::string& authorization)
{
    HttpResult result;
    CURL* curl = curl_easy_init();
    struct curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
    headers = curl_slist_append(headers, "Expect:");
    if (!extraHeader.empty()) {
        headers = curl_slist_append(headers, extraHeader.c_str());
    }
    if (!authorization.empty()) {
        headers = curl_slist_append(headers, ("Authorization: " + authorization).c_str());
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &result.challenge);
    result.rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace

int SoapTestTransport::Exchange(const Post& post, const std::string& body,
                                const std::string& contentType, bool blanks, xmlDocPtr& reply)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Posts.push_back(post);
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(m_Port) + post.path;
    HttpResult result = PostOnce(url, body, contentType, post.extraHeader, "");
    if (result.rc == CURLE_OK && result.status == 401 && result.challenge.rfind("Digest", 0) == 0) {
        // Answer the challenge once, as the driver's clients do.
        std::string scheme;
        auto params = owtest::ParseAuthParams(result.challenge, scheme);
        const std::string cnonce = "0a4f113b", nc = "00000001";
        const std::string response = owtest::DigestResponse(m_User, params["realm"], m_Password, "POST",
                                                            post.path, params["nonce"], nc, cnonce,
                                                            "auth");
        const std::string auth = "Digest username=\"" + m_User + "\", realm=\"" + params["realm"] +
                                 "\", nonce=\"" + params["nonce"] + "\", uri=\"" + post.path +
                                 "\", qop=auth, nc=" + nc + ", cnonce=\"" + cnonce +
                                 "\", response=\"" + response + "\"";
        result = PostOnce(url, body, contentType, post.extraHeader, auth);
    }
    if (result.rc != CURLE_OK) {
        return RET_CAMAPI_CONNECT_FAIL;
    }
    std::string received = result.body;
    const long status = result.status;
    if (!blanks) {
        // The raw-socket client's reply handling: line breaks and their references go.
        for (char& ch : received) {
            if (ch == '\r' || ch == '\n') {
                ch = post.replyText ? ' ' : ch;
            }
        }
        if (!post.replyText) {
            EraseAll(received, "\r");
            EraseAll(received, "\n");
        }
        for (const char* ref : {"&#xA;", "&#xa;", "&#XA;", "&#Xa;", "&#xD;", "&#xd;", "&#XD;", "&#Xd;"}) {
            EraseAll(received, ref);
        }
    }
    if (reply) {
        xmlFreeDoc(reply);
    }
    reply = received.empty()
                ? nullptr
                : xmlReadMemory(received.data(), static_cast<int>(received.size()), nullptr, "UTF-8",
                                XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR |
                                    XML_PARSE_NOWARNING | (blanks ? 0 : XML_PARSE_NOBLANKS));
    if (status >= 200 && status < 300) {
        return RET_CAMAPI_SUCCESS;
    }
    if (status == 401 || status == 403) {
        return RET_CAMAPI_UNAUTHORIZED;
    }
    return RET_CAMAPI_RESPONSE_ERROR;
}
