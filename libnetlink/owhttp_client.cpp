#include <curl/curl.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "commonutils.h"
#include "owdebuglog.h"
#include "owhttp.h"
#include "owhttp_curlkeep.h"
#include "owhttp_internal.h"
#include "owlogmask.h"
#include "owsocket.h"
#include "sslsocket.h"
#include "utils.h"

namespace DPNet {

const char* const kOwUserAgent = "Korvanto Ostwatch Suite";

namespace {

std::string StripLeadingSlashes(const std::string& path)
{
    const size_t first = path.find_first_not_of('/');
    return first == std::string::npos ? std::string() : path.substr(first);
}

}  // namespace

// ---- HttpClientParam ----

HttpClientParam::HttpClientParam() { Init("", 80, "", "", "", false); }

HttpClientParam::HttpClientParam(const std::string& hostName, int port, const std::string& path,
                                 const std::string& userName, const std::string& password,
                                 bool blSSL)
{
    Init(hostName, port, path, userName, password, blSSL);
}

void HttpClientParam::Init(const std::string& hostName_, int port_, const std::string& path_,
                           const std::string& userName_, const std::string& password_,
                           bool blSSL_)
{
    hostName = hostName_;
    port = port_;
    path = path_;
    userName = userName_;
    password = password_;
    blSSL = blSSL_;
    timeOut = 30;
    bufSize = 8192;
    blBufferedRead = true;
    blEncodeQuery = true;
    blBasicAuth = true;
    blSocketPause = true;
    blCustomAuth = false;
    urlUnencodedChars.clear();
    authHeader.clear();
    httpVersion = HTTP_VER_DEF;
    reqOpts = Json::Value(Json::objectValue);
}

// ---- construction ----

OWHttpClient::OWHttpClient()
    : m_pSocket(nullptr),
      m_SockState(SOCK_STATE_IDLE),
      m_blSSL(false),
      m_blEncodeQuery(false),
      m_Result(OWH_FAIL),
      m_blBasicAuth(false),
      m_HttpCode(0),
      m_Port(0),
      m_TimeOut(300),
      m_strUserAgent(kOwUserAgent),
      m_pRespBuf(nullptr),
      m_RespLen(0),
      m_HttpVersion(HTTP_VER_DEF),
      m_pCurlRespFile(nullptr),
      m_blSocketPause(true),
      m_blCustomAuth(false),
      m_jsonReqOpts(Json::objectValue),
      m_pMetaTrap(nullptr)
{
}

OWHttpClient::OWHttpClient(std::string host, int port, std::string path, std::string user,
                           std::string password, int timeOut, bool blSSL, bool blBufferedRead,
                           bool blEncodeQuery, bool blBasicAuth, HTTP_VERSION httpVersion,
                           std::string urlUnencodedChars, bool blSocketPause, bool blCustomAuth,
                           std::string authHeader, const Json::Value& reqOpts,
                           TLS_VERSION tlsVersion)
    : OWHttpClient()
{
    Init(path, host, port, user, password, timeOut, blBufferedRead, blEncodeQuery, blBasicAuth,
         httpVersion, urlUnencodedChars, blSSL, blSocketPause, blCustomAuth, authHeader, reqOpts,
         tlsVersion);
}

OWHttpClient::OWHttpClient(const HttpClientParam& param) : OWHttpClient() { Init(param); }

OWHttpClient::~OWHttpClient()
{
    if (m_pRespBuf) {
        free(m_pRespBuf);
        m_pRespBuf = nullptr;
    }
    FreeSocket();
    DropKeptCurl(this);
}

void OWHttpClient::Init(std::string path, std::string host, int port, std::string user,
                        std::string password, int timeOut, bool blBufferedRead,
                        bool blEncodeQuery, bool blBasicAuth, HTTP_VERSION httpVersion,
                        std::string urlUnencodedChars, bool blSSL, bool blSocketPause,
                        bool blCustomAuth, std::string authHeader, const Json::Value& reqOpts,
                        TLS_VERSION tlsVersion)
{
    m_strHost = host;
    m_Port = port;
    m_strUser = user;
    m_strPassword = password;

    m_Result = OWH_FAIL;
    m_SockState = SOCK_STATE_IDLE;
    m_HttpCode = 0;
    m_strCookie.clear();
    m_strReferer.clear();
    m_strUserAgent = kOwUserAgent;

    m_blEncodeQuery = blEncodeQuery;
    m_blSSL = blSSL;
    m_blBasicAuth = blBasicAuth;
    m_HttpVersion = httpVersion;
    m_strUrlUnencodedChars = urlUnencodedChars;
    m_blSocketPause = blSocketPause;
    m_blCustomAuth = blCustomAuth;

    SetReqAuth(authHeader);
    m_jsonReqOpts = reqOpts;

    if (m_pRespBuf) {
        free(m_pRespBuf);
    }
    m_pRespBuf = nullptr;
    m_RespLen = 0;
    m_pCurlRespFile = nullptr;

    m_TimeOut = timeOut >= 0 ? timeOut : 300;
    m_strPath = StripLeadingSlashes(path);
    InitSocket(timeOut, blBufferedRead, tlsVersion);
}

void OWHttpClient::Init(const HttpClientParam& param)
{
    Init(param.path, param.hostName, param.port, param.userName, param.password, param.timeOut,
         param.blBufferedRead, param.blEncodeQuery, param.blBasicAuth, param.httpVersion,
         param.urlUnencodedChars, param.blSSL, param.blSocketPause, param.blCustomAuth,
         param.authHeader, param.reqOpts, TLS_VERSION_DEF);
}

void OWHttpClient::InitSocket(int timeOut, bool blBufferedRead, TLS_VERSION tlsVersion)
{
    FreeSocket();
    if (m_blSSL) {
        m_pSocket = new SSLSocket(tlsVersion);
    } else {
        m_pSocket = new OWSocket();
    }
    m_pSocket->SetSocketInfo(m_strHost, m_Port, timeOut, blBufferedRead, true);
}

void OWHttpClient::FreeSocket()
{
    if (m_pSocket) {
        m_pSocket->Disconnect();
        delete m_pSocket;
        m_pSocket = nullptr;
    }
}

// ---- setters and getters ----

void OWHttpClient::SetPath(std::string path) { m_strPath = StripLeadingSlashes(path); }
std::string OWHttpClient::GetPath() { return m_strPath; }
void OWHttpClient::SetLogSecret(const std::string& secret) { m_strLogSecret = secret; }
std::string OWHttpClient::MaskForLog(const std::string& text) const
{
    return MaskSecretParams(MaskSecret(MaskSecret(text, m_strPassword), m_strLogSecret));
}
void OWHttpClient::SetUserAgent(const std::string& userAgent) { m_strUserAgent = userAgent; }
void OWHttpClient::SetReferer(const std::string& referer) { m_strReferer = referer; }

int OWHttpClient::SetCookie(std::string cookie)
{
    m_strCookie = cookie;
    return 0;
}

int OWHttpClient::GetCookie(std::string& cookie)
{
    cookie = m_strCookie;
    return 0;
}

std::string OWHttpClient::GetTransferEncoding() { return m_strTransferEncoding; }
void OWHttpClient::SetCurlRespFile(FILE* file) { m_pCurlRespFile = file; }
void OWHttpClient::SetMetaTrap(MetaTrap* trap) { m_pMetaTrap = trap; }

void OWHttpClient::SetReqAuth(const std::string& line)
{
    if (!line.empty()) {
        m_ReqAuthList.push_back(line);
    }
}

// ---- socket pass-through ----

// The pass-through operations answer a failure once FreeSocket has released the socket.
int OWHttpClient::ReadToLineEnd(char* buf, int size)
{
    return m_pSocket ? m_pSocket->ReadToLineEnd(buf, size) : -1;
}

int OWHttpClient::Read(char* buf, int len)
{
    return m_SockState == SOCK_STATE_HEADERS_READ && m_pSocket ? m_pSocket->Read(buf, len) : -1;
}

int OWHttpClient::ReadData(char* buf, int len)
{
    return m_SockState == SOCK_STATE_HEADERS_READ && m_pSocket ? m_pSocket->ReadData(buf, len) : -1;
}

int OWHttpClient::WriteData(const char* buf, int len)
{
    return m_SockState == SOCK_STATE_HEADERS_READ && m_pSocket ? m_pSocket->WriteData(buf, len) : -1;
}

int OWHttpClient::RestoreData(char* buf, int len)
{
    return m_pSocket ? m_pSocket->RestoreData(buf, len) : 0;
}
bool OWHttpClient::HasDataToRead(int seconds)
{
    return m_pSocket ? m_pSocket->HasDataToRead(seconds) : false;
}
void OWHttpClient::SetSocketRemoteAddr(unsigned int addr)
{
    if (m_pSocket) {
        m_pSocket->SetRemoteAddr(addr);
    }
}

// ---- authorization lines and hashing ----

std::string BasicAuthValue(const std::string& user, const std::string& password)
{
    const std::string pair = user + ":" + password;
    char* encoded = HttpBase64Encode(pair.c_str());
    if (encoded == nullptr) {
        return "";
    }
    std::string value = "Basic ";
    value += encoded;
    free(encoded);
    return value;
}

std::string OWHttpClient::GenBasicAccessAuth()
{
    const std::string value = BasicAuthValue(m_strUser, m_strPassword);
    return value.empty() ? "" : "Authorization: " + value;
}

std::string OWHttpClient::GetReqAuthStr() const
{
    std::string text;
    for (const auto& line : m_ReqAuthList) {
        text += line + "\r\n";
    }
    return text;
}

void OWHttpClient::AppendHeaders(curl_slist*& list)
{
    for (const auto& line : m_ReqAuthList) {
        list = curl_slist_append(list, line.c_str());
    }
}

std::string OWHttpClient::ToHashStr(const std::string& input, bool blText)
{
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (ctx == nullptr || EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) != 1) {
        EVP_MD_CTX_free(ctx);
        return "";
    }
    bool complete = true;
    if (blText) {
        EVP_DigestUpdate(ctx, input.data(), input.size());
    } else {
        FILE* file = fopen(input.c_str(), "rb");
        if (file == nullptr) {
            EVP_MD_CTX_free(ctx);
            return "";
        }
        unsigned char block[512];
        int interrupted = 0;
        for (;;) {
            const size_t n = fread(block, 1, sizeof(block), file);
            if (n > 0) {
                interrupted = 0;
                EVP_DigestUpdate(ctx, block, n);
                continue;
            }
            if (ferror(file) && errno == EINTR && ++interrupted < 3) {
                clearerr(file);
                continue;
            }
            break;
        }
        complete = feof(file) != 0;
        fclose(file);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx, digest, &len);
    EVP_MD_CTX_free(ctx);
    return complete ? DigestToHexString(digest) : "";
}

// ---- results ----

int OWHttpClient::CheckResponse(int& code)
{
    code = m_HttpCode;
    return m_Result;
}

int OWHttpClient::GetHttpContent(HTTP_MAP_KEY key, std::string& value) const
{
    if (static_cast<int>(key) > HTTP_CONTENT_RANGE || static_cast<int>(key) < 0) {
        return OWH_PARAM_INCORRECT;
    }
    if (m_SockState != SOCK_STATE_HEADERS_READ) {
        return OWH_FAIL;
    }
    const auto it = m_RespHeaders.find(key);
    if (it == m_RespHeaders.end()) {
        return OWH_NOT_FOUND;
    }
    value = it->second;
    return OWH_SUCCESS;
}

// ---- shared helpers ----

int HttpCodeToResult(int code)
{
    switch (code) {
    case 401:
    case 403:
        return OWH_UNAUTHORIZED;
    case 302:
        return OWH_PAGE_REDIRECT;
    case 414:
        return OWH_URL_TOO_LONG;
    default:
        return OWH_HTTP_RESPONSE_INCORRECT;
    }
}

std::string EncodeUrlQuery(const std::string& url, const std::string& keepChars)
{
    const size_t question = url.find('?');
    if (question == std::string::npos) {
        return url;
    }
    std::string result = url.substr(0, question + 1);
    size_t pos = question + 1;
    for (;;) {
        const size_t eq = url.find('=', pos + 1);
        if (eq == std::string::npos) {
            result += url.substr(pos);
            break;
        }
        result += url.substr(pos, eq + 1 - pos);
        const size_t amp = url.find('&', eq + 1);
        const std::string value =
            url.substr(eq + 1, amp == std::string::npos ? std::string::npos : amp - eq - 1);
        result += DPCommonUtils::urlEncoding(value, keepChars);
        if (amp == std::string::npos) {
            break;
        }
        pos = amp;
    }
    return result;
}

std::string HostHeaderValue(const std::string& host, int port, bool ssl)
{
    std::string value = host.find(':') != std::string::npos && host[0] != '[' ? "[" + host + "]"
                                                                              : host;
    if (port > 0 && port != (ssl ? 443 : 80)) {
        value += ":" + itos(port);
    }
    return value;
}

bool ContainsNoCase(const std::string& text, const std::string& word)
{
    if (text.empty()) {
        return false;
    }
    const auto it = std::search(text.begin(), text.end(), word.begin(), word.end(),
                                [](unsigned char a, unsigned char b) {
                                    return std::tolower(a) == std::tolower(b);
                                });
    return it != text.end();
}


}  // namespace DPNet
