// libcurl transport of the HTTP client: callbacks, handle set-up, the request frame
// CurlExchange, and the two general request operations (by method, by request record).
#include "owhttp_curl.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "owcurlinit.h"
#include "owhttp_authmemo.h"
#include "owhttp_curlkeep.h"
#include "owhttp_internal.h"
#include "owpaths.h"
#include "utils.h"

namespace DPNet {

// ---- callbacks ----

size_t CurlDiscardData(char* /*data*/, size_t size, size_t count, void* /*user*/)
{
    return size * count;
}

size_t CurlWriteString(char* data, size_t size, size_t count, void* text)
{
    std::string* target = static_cast<std::string*>(text);
    if (data == nullptr || target == nullptr) {
        return 0;
    }
    const size_t n = size * count;
    // A reply is bounded by what the client holds; past that libcurl ends the transfer.
    if (target->size() + n > static_cast<size_t>(OWHttpClient::MAX_BODY_BYTES)) {
        return 0;
    }
    target->append(data, n);
    return n;
}

size_t CurlReadFile(char* buffer, size_t size, size_t count, void* file)
{
    return fread(buffer, size, count, static_cast<FILE*>(file));
}

size_t CurlWriteBuffer(char* data, size_t size, size_t count, void* user)
{
    OWHttpClient* client = static_cast<OWHttpClient*>(user);
    const size_t n = size * count;
    if (client == nullptr || data == nullptr) {
        return 0;
    }
    if (static_cast<size_t>(client->m_RespLen) + n >
        static_cast<size_t>(OWHttpClient::MAX_BODY_BYTES)) {
        return 0;
    }
    // On a failed allocation the stored bytes stay and libcurl ends the transfer.
    char* grown = static_cast<char*>(realloc(client->m_pRespBuf, client->m_RespLen + n + 1));
    if (grown == nullptr) {
        return 0;
    }
    memcpy(grown + client->m_RespLen, data, n);
    client->m_RespLen += static_cast<uint32_t>(n);
    grown[client->m_RespLen] = '\0';
    client->m_pRespBuf = grown;
    return n;
}

bool IsSameCharNoCase(unsigned char a, unsigned char b) { return tolower(a) == tolower(b); }

int CurlSeekFile(void* file, curl_off_t offset, int /*origin*/)
{
    return fseeko(static_cast<FILE*>(file), static_cast<off_t>(offset), SEEK_SET);
}

size_t CurlWriteFile(char* data, size_t size, size_t count, void* file)
{
    return fwrite(data, size, count, static_cast<FILE*>(file));
}

size_t CurlWriteHeader(char* data, size_t size, size_t count, void* file)
{
    const size_t n = size * count;
    const std::string line(data, n);
    if ((line.find(':') != std::string::npos &&
         line.find("Transfer-Encoding:") == std::string::npos) ||
        line == "\r\n") {
        const size_t written = fwrite(data, size, count, static_cast<FILE*>(file));
        fflush(static_cast<FILE*>(file));
        return written;
    }
    return n;
}

size_t ResponseTrap::CallHandle(char* data, size_t size, size_t count, void* trap)
{
    ResponseTrap* self = static_cast<ResponseTrap*>(trap);
    return self->pfnHandle(data, size, count, self->pArg);
}

size_t ResponseTrap::Tee(char* data, size_t size, size_t count, void* trap)
{
    ResponseTrap* self = static_cast<ResponseTrap*>(trap);
    if (self->pTee != nullptr && data != nullptr) {
        self->pTee->append(data, size * count);
    }
    return self->pfnHandle(data, size, count, self->pArg);
}

// ---- temporary files and handle options ----

std::string TmpPrefix() { return OWPaths::TmpDir() + "/"; }

std::string MakeTmpFileName(const std::string& prefix)
{
    std::string name = prefix + "owtmpfile.XXXXXX";
    const int fd = mkstemp(&name[0]);
    if (fd < 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Failed to make temporary file %s\n",
              name.c_str());
        return "";
    }
    close(fd);
    return name;
}

int SetCurlSSLOpt(CURL* curl)
{
    if (curl == nullptr) {
        return CURLE_BAD_FUNCTION_ARGUMENT;
    }
    CURLcode code = curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
    if (code != CURLE_OK) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Failed to set CURLOPT_SSL_VERIFYPEER\n");
        return code;
    }
    code = curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
    if (code != CURLE_OK) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Failed to set CURLOPT_SSL_VERIFYHOST\n");
    }
    return code;
}

int SetCurlCallbackOpt(CURL* curl, std::string* text)
{
    if (curl == nullptr) {
        return CURLE_BAD_FUNCTION_ARGUMENT;
    }
    CURLcode code = curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CurlWriteString);
    if (code != CURLE_OK) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_ERROR, "Failed set CURLOPT_WRITEFUNCTION\n");
        return code;
    }
    code = curl_easy_setopt(curl, CURLOPT_WRITEDATA, text);
    if (code != CURLE_OK) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_ERROR, "Failed to CURLOPT_WRITEDATA\n");
    }
    return code;
}

// The login and time-out of `client` on `curl`; false (logged) when an option is refused.
static bool ApplyLogin(const OWHttpClient& client, CURL* curl, int timeOut)
{
    CURLcode code = curl_easy_setopt(curl, CURLOPT_USERNAME, client.m_strUser.c_str());
    if (code != CURLE_OK) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Failed to set Usr=%s, return value=%d\n",
              client.m_strUser.c_str(), code);
        return false;
    }
    code = curl_easy_setopt(curl, CURLOPT_PASSWORD, client.m_strPassword.c_str());
    if (code != CURLE_OK) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Failed to set password, return value=%d\n",
              code);
        return false;
    }
    if (timeOut == -1) {
        timeOut = client.m_TimeOut;
    }
    if (timeOut < 1) {
        return true;
    }
    code = curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeOut));
    if (code != CURLE_OK) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Failed to set timeout, return value=%d\n",
              code);
        return false;
    }
    return true;
}

void* OWHttpClient::InitCurl(int timeOut)
{
    CURL* curl = OWCurlInit();
    if (curl == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Failed to initial libcurl.\n");
        return nullptr;
    }
    if (!ApplyLogin(*this, curl, timeOut)) {
        curl_easy_cleanup(curl);
        return nullptr;
    }
    return curl;
}

std::string UrlBase(const OWHttpClient& client)
{
    std::string base = Scheme(client.m_blSSL);
    if (!client.m_strHost.empty()) {
        base += client.m_strHost + ":" + itos(client.m_Port) + "/";
    }
    return base;
}

void CutPath(const std::string& path, const std::string& separators, const std::string& extra,
             std::string& urlPath, std::string& body)
{
    const size_t cut = separators.empty() ? std::string::npos : path.find_first_of(separators);
    if (cut == std::string::npos) {
        urlPath = path;
        body.clear();
    } else {
        urlPath = path.substr(0, cut);
        body = path.substr(cut + 1);
    }
    AppendFormData(body, extra);
}

// ---- the request frame ----

CurlExchange::CurlExchange(OWHttpClient& client, OW_HTTP_METHOD method, bool observe)
    : m_Client(client), m_pTrap(observe ? client.m_pMetaTrap : nullptr)
{
    if (m_pTrap) {
        m_pTrap->OnStart();
        m_pTrap->OnMethod(method);
    }
}

CurlExchange::~CurlExchange()
{
    if (m_pTemp) {
        fclose(m_pTemp);
    }
    if (m_pCurl && m_Keep) {
        // Cleared of this request's options (headers, form, sinks) before they are freed below.
        KeepCurl(&m_Client, m_Peer, m_pCurl);
    } else if (m_pCurl) {
        curl_easy_cleanup(m_pCurl);
    }
    if (m_pHeaders) {
        curl_slist_free_all(m_pHeaders);
    }
    if (m_pMime) {
        curl_mime_free(m_pMime);
    }
}

bool CurlExchange::Open(int timeOut, bool sslVerify)
{
    // The handle of the client's previous request to this camera, when there is one: its
    // connection and Digest state serve this request too.
    m_Peer = CurlPeerKey(m_Client);
    m_pCurl = TakeKeptCurl(&m_Client, m_Peer);
    if (m_pCurl != nullptr && !ApplyLogin(m_Client, m_pCurl, timeOut)) {
        curl_easy_cleanup(m_pCurl);
        m_pCurl = nullptr;
    } else if (m_pCurl == nullptr) {
        m_pCurl = static_cast<CURL*>(m_Client.InitCurl(timeOut));
    }
    if (m_pCurl == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Failed to initial libcurl.\n");
        return false;
    }
    if (!sslVerify) {
        const int code = SetCurlSSLOpt(m_pCurl);
        if (code != CURLE_OK) {
            LogRefused(static_cast<CURLcode>(code), nullptr);
            return false;
        }
    }
    // libcurl's own default, Basic, in its safe form; an operation may choose other methods.
    return SetAuth(CURLAUTH_BASIC);
}

void CurlExchange::LogRefused(CURLcode code, const char* failFmt)
{
    if (failFmt == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_ERROR, "CURL Error(%d): %s\n", code,
              curl_easy_strerror(code));
    } else {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, failFmt, code);
    }
}

bool CurlExchange::SetUrl(const std::string& url)
{
    const CURLcode code = curl_easy_setopt(m_pCurl, CURLOPT_URL, url.c_str());
    if (code != CURLE_OK) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Failed to set url=%s, return value=%d\n",
              m_Client.MaskForLog(url).c_str(), code);
        return false;
    }
    if (m_pTrap) {
        m_pTrap->OnUrl(url.c_str());
    }
    return true;
}

bool CurlExchange::SetAuth(long mask, const char* failFmt)
{
    const AuthScheme known = KnownAuthScheme(m_Client.m_strHost, m_Client.m_Port);
    // Only a client that may send credentials before any challenge (m_blBasicAuth) is served
    // by the memory; a passive one waits for the camera's challenge every time.
    const bool credentialsFirst = m_Client.m_blBasicAuth;
    m_AuthMask = mask;
    m_BasicFirst = credentialsFirst && (mask & CURLAUTH_BASIC) != 0 && known == AuthScheme::BASIC;
    long use = mask;
    if (m_BasicFirst) {
        use = CURLAUTH_BASIC;
    } else if (mask == static_cast<long>(CURLAUTH_BASIC) &&
               !(credentialsFirst && m_Client.m_blSSL && known == AuthScheme::UNKNOWN)) {
        // Basic alone would go before any challenge: libcurl waits for the challenge instead.
        use = CURLAUTH_BASIC | CURLAUTH_ONLY;
    }
    return Set(CURLOPT_HTTPAUTH, use, failFmt);
}

bool CurlExchange::SetHttpVersion()
{
    if (m_Client.m_HttpVersion != HTTP_VER_1_0 && m_Client.m_HttpVersion != HTTP_VER_1_1) {
        return true;
    }
    const long version = m_Client.m_HttpVersion == HTTP_VER_1_0 ? CURL_HTTP_VERSION_1_0
                                                                  : CURL_HTTP_VERSION_1_1;
    return Set(CURLOPT_HTTP_VERSION, version, "Failed to set http version, return value=%d\n");
}

void CurlExchange::AddHeader(const std::string& line)
{
    m_pHeaders = curl_slist_append(m_pHeaders, line.c_str());
}

bool CurlExchange::ApplyHeaders(const char* failFmt)
{
    return Set(CURLOPT_HTTPHEADER, m_pHeaders, failFmt);
}

bool CurlExchange::CollectIntoBuffer(const char* funcFailFmt, const char* dataFailFmt)
{
    m_Rewind = [this] {
        free(m_Client.m_pRespBuf);
        m_Client.m_pRespBuf = nullptr;
        m_Client.m_RespLen = 0;
    };
    m_Rewind();
    return Set(CURLOPT_WRITEFUNCTION, CurlWriteBuffer, funcFailFmt) &&
           Set(CURLOPT_WRITEDATA, static_cast<void*>(&m_Client), dataFailFmt);
}

FILE* CurlExchange::TempFile()
{
    std::string name = TmpPrefix() + "OWTmp.XXXXXX";
    const int fd = mkstemp(&name[0]);
    if (fd < 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Failed to open temp file\n");
        return nullptr;
    }
    unlink(name.c_str());
    m_pTemp = fdopen(fd, "r+");
    if (m_pTemp == nullptr) {
        close(fd);
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Failed to open temp file\n");
    }
    return m_pTemp;
}

bool CurlExchange::UploadFrom(FILE* file, long long size)
{
    rewind(file);
    return Set(CURLOPT_READDATA, static_cast<void*>(file), "Failed to set file, return value=%d\n") &&
           Set(CURLOPT_SEEKDATA, static_cast<void*>(file),
               "Failed to set seek file, return value=%d\n") &&
           Set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size),
               "Failed to set file size, return value=%d\n");
}

void CurlExchange::Observe(const std::string& what, const std::string& text)
{
    if (m_pTrap && what == "body") {
        m_pTrap->OnBody(text);
    }
}

CURLcode CurlExchange::Transfer()
{
    const CURLcode code = curl_easy_perform(m_pCurl);
    m_Status = 0;
    if (code == CURLE_OK &&
        curl_easy_getinfo(m_pCurl, CURLINFO_RESPONSE_CODE, &m_Status) != CURLE_OK) {
        m_Status = 0;
    }
    long offered = 0;
    if (curl_easy_getinfo(m_pCurl, CURLINFO_HTTPAUTH_AVAIL, &offered) == CURLE_OK && offered != 0) {
        RememberAuthScheme(m_Client.m_strHost, m_Client.m_Port,
                           (offered & CURLAUTH_DIGEST) != 0  ? AuthScheme::DIGEST
                           : (offered & CURLAUTH_BASIC) != 0 ? AuthScheme::BASIC
                                                             : AuthScheme::OTHER);
    }
    return code;
}

int CurlExchange::Perform(bool certResult)
{
    CURLcode code = Transfer();
    if (code == CURLE_OK && (m_Status == 401 || m_Status == 403) && m_BasicFirst &&
        (m_AuthMask & CURLAUTH_DIGEST) != 0 && m_Rewind &&
        KnownAuthScheme(m_Client.m_strHost, m_Client.m_Port) == AuthScheme::DIGEST) {
        // The camera has gone over to Digest: answer the challenge it has just sent (libcurl
        // keeps it on the handle), once.
        m_BasicFirst = false;
        m_Rewind();
        if (Set(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_DIGEST))) {
            code = Transfer();
        }
    }
    m_CurlCode = code;
    if (code != CURLE_OK) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG,
              "Failed to make http connection, return value=%d\n", code);
        return Finish(certResult && code == CURLE_PEER_FAILED_VERIFICATION ? OWH_SSL_CERT_FAILED
                                                                           : OWH_CONNECT_FAILED);
    }
    const long status = m_Status;
    if (status >= 200 && status <= 299) {
        m_Client.m_SockState = OWHttpClient::SOCK_STATE_REQ_SENT;
        return Finish(OWH_SUCCESS);
    }
    OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Failed to make http connection, response=%lu\n",
          static_cast<unsigned long>(status));
    return Finish(HttpCodeToResult(static_cast<int>(status)));
}

int CurlExchange::Fail(int result) { return Finish(result); }

void CurlExchange::ReleaseHandle()
{
    if (m_pCurl) {
        curl_easy_cleanup(m_pCurl);
        m_pCurl = nullptr;
    }
}

int CurlExchange::Finish(int result)
{
    if (m_Finished) {
        return result;
    }
    m_Finished = true;
    m_Client.m_Result = result;
    if (m_pTrap) {
        m_pTrap->OnCurlCode(m_CurlCode);
        m_pTrap->OnStatus(m_Status);
        m_pTrap->OnResponse(&m_Client.m_strResponse);
        m_pTrap->OnEnd();
    }
    return result;
}

// ---- the general request operations ----

HttpCurlParam::HttpCurlParam()
    : timeOut(30),
      method(OW_HTTP_METHOD_GET),
      blFollowLocation(false),
      blGetRedirectUrl(false),
      sslVerify(true),
      authType(CURLAUTH_BASIC | CURLAUTH_DIGEST),
      pathType(0),
      cookieType(0),
      contentType("application/x-www-form-urlencoded; charset=utf-8"),
      cookieSeparator("; "),
      userAgent(kOwUserAgent),
      cookieLength(0)
{
}

int OWHttpClient::SendRequestByCurl(OW_HTTP_METHOD method, bool sslVerify, int timeOut,
                                    long authType, const std::string& contentType)
{
    CurlExchange ex(*this, method, true);
    m_strResponse.clear();
    if (!ex.Open(timeOut, sslVerify)) {
        return ex.Refused();
    }

    // Body sink: the response file (headers filtered, body; with an observer also a copy in
    // m_strResponse), or m_strResponse.
    ResponseTrap trap{&m_strResponse, m_pCurlRespFile, CurlWriteFile};
    if (m_pCurlRespFile) {
        if (!ex.Set(CURLOPT_HEADERFUNCTION, CurlWriteHeader) ||
            !ex.Set(CURLOPT_HEADERDATA, static_cast<void*>(m_pCurlRespFile)) ||
            !ex.Set(CURLOPT_WRITEFUNCTION,
                    m_pMetaTrap ? ResponseTrap::Tee : ResponseTrap::CallHandle) ||
            !ex.Set(CURLOPT_WRITEDATA, static_cast<void*>(&trap))) {
            return ex.Fail();
        }
    } else if (SetCurlCallbackOpt(ex.Handle(), &m_strResponse) != CURLE_OK) {
        return ex.Fail();
    } else {
        ex.RewindWith([this] { m_strResponse.clear(); });
    }
    if (!ex.Set(CURLOPT_NOSIGNAL, 1L)) {
        return ex.Fail();
    }

    std::string url = Scheme(m_blSSL);
    if (method == OW_HTTP_METHOD_GET) {
        if (!m_strHost.empty()) {
            url += m_strHost + "/";
        }
        url += m_strPath;
        if (!ex.Set(CURLOPT_HTTPGET, 1L)) {
            return ex.Fail();
        }
    } else {
        // Every other method goes out as a POST whose body is the path text.
        url += m_strHost;
        if (!ex.Set(CURLOPT_POSTFIELDS, m_strPath.c_str())) {
            return ex.Fail();
        }
        ex.Observe("body", m_strPath);
    }
    if (!ex.Set(CURLOPT_PORT, static_cast<long>(m_Port)) || !ex.SetUrl(url) ||
        !ex.Set(CURLOPT_USERAGENT, kOwUserAgent) || !ex.SetAuth(authType)) {
        return ex.Fail();
    }
    if (!contentType.empty()) {
        ex.AddHeader("Content-Type: " + contentType);
    }
    ex.AddHeader("Connection: close");
    if (method == OW_HTTP_METHOD_POST) {
        ex.AddHeader("Content-Length: " + itos(static_cast<long long>(m_strPath.size())));
    }
    if (!m_strCookie.empty()) {
        ex.AddHeader("Cookie: " + m_strCookie);
    }
    if (m_blCustomAuth) {
        AppendHeaders(ex.Headers());
    }
    if (!ex.ApplyHeaders()) {
        return ex.Fail();
    }
    return ex.Perform(true);
}

int OWHttpClient::FillCurlRequest(void* handle, curl_slist*& headers, const HttpCurlParam& request)
{
    CURL* curl = static_cast<CURL*>(handle);
    const std::string scheme = Scheme(m_blSSL);
    m_strResponse.clear();
    if (curl == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Failed to initial libcurl.\n");
        return OWH_PARAM_INCORRECT;
    }
    auto refused = [](CURLcode code) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_ERROR, "CURL Error(%d): %s\n", code,
              curl_easy_strerror(code));
        return OWH_PARAM_INCORRECT;
    };
    CURLcode code;
#define OW_SETOPT(opt, val)                                   \
    if ((code = curl_easy_setopt(curl, opt, val)) != CURLE_OK) { \
        return refused(code);                                 \
    }
    if (!request.sslVerify && SetCurlSSLOpt(curl) != CURLE_OK) {
        return OWH_PARAM_INCORRECT;
    }
    if (m_pCurlRespFile) {
        OW_SETOPT(CURLOPT_WRITEFUNCTION, CurlWriteFile);
        OW_SETOPT(CURLOPT_WRITEDATA, static_cast<void*>(m_pCurlRespFile));
        OW_SETOPT(CURLOPT_NOPROGRESS, 1L);
    } else if (SetCurlCallbackOpt(curl, &m_strResponse) != CURLE_OK) {
        return OWH_PARAM_INCORRECT;
    }
    OW_SETOPT(CURLOPT_PORT, static_cast<long>(m_Port));
    OW_SETOPT(CURLOPT_NOSIGNAL, 1L);
    std::string url = scheme + m_strHost;
    if (request.method == OW_HTTP_METHOD_GET) {
        if (request.pathType == 1 && !m_strHost.empty()) {
            url += "/";
        }
        url += m_strPath;
        OW_SETOPT(CURLOPT_HTTPGET, 1L);
    } else {
        OW_SETOPT(CURLOPT_POSTFIELDS, m_strPath.c_str());
    }
    OW_SETOPT(CURLOPT_URL, url.c_str());
    if (!request.userAgent.empty()) {
        OW_SETOPT(CURLOPT_USERAGENT, request.userAgent.c_str());
    }
    OW_SETOPT(CURLOPT_HTTPAUTH, request.authType);
    if (!m_strCookie.empty()) {
        OW_SETOPT(CURLOPT_COOKIE, m_strCookie.c_str());
        OW_SETOPT(CURLOPT_COOKIEFILE, "");
    }
    if (request.cookieType == 1 || request.cookieType == 2) {
        OW_SETOPT(CURLOPT_COOKIEJAR, request.cookieJarFile.c_str());
    }
    if (request.blFollowLocation) {
        OW_SETOPT(CURLOPT_FOLLOWLOCATION, 1L);
        OW_SETOPT(CURLOPT_MAXREDIRS, 10L);
    }
    if (!request.contentType.empty()) {
        headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
    }
    headers = curl_slist_append(headers, "Connection: keep-alive");
    if (!request.bearerToken.empty()) {
        headers =
            curl_slist_append(headers, ("Authorization: Bearer " + request.bearerToken).c_str());
    }
    OW_SETOPT(CURLOPT_HTTPHEADER, headers);
#undef OW_SETOPT
    return OWH_SUCCESS;
}

int OWHttpClient::SendRequestByCurl(HttpCurlParam& request)
{
    CurlExchange ex(*this, request.method, false);
    if (!ex.Open(request.timeOut, true)) {
        return OWH_CONNECT_FAILED;
    }
    // The jar is a file of its own made for this request, removed on every path below.
    const bool wantJar = request.cookieType == 1 || request.cookieType == 2;
    request.cookieJarFile = wantJar ? MakeTmpFileName(TmpPrefix()) : std::string();
    if (wantJar || !m_strCookie.empty()) {
        ex.DontKeep();
    }
    int result;
    const int filled = wantJar && request.cookieJarFile.empty()
                           ? static_cast<int>(OWH_PARAM_INCORRECT)
                           : FillCurlRequest(ex.Handle(), ex.Headers(), request);
    if (m_pCurlRespFile == nullptr) {
        ex.RewindWith([this] { m_strResponse.clear(); });
    }
    if (filled != 0 || !ex.SetAuth(request.authType)) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG,
              "Failed to fill curl request, return value=%d\n", filled);
        result = ex.Fail();
    } else if (request.blGetRedirectUrl) {
        const CURLcode code = curl_easy_perform(ex.Handle());
        char* target = nullptr;
        if (code != CURLE_OK) {
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG,
                  "Failed to make http connection, return value=%d\n", code);
            result = ex.Fail(code == CURLE_PEER_FAILED_VERIFICATION ? OWH_SSL_CERT_FAILED
                                                                    : OWH_CONNECT_FAILED);
        } else if (curl_easy_getinfo(ex.Handle(), CURLINFO_REDIRECT_URL, &target) != CURLE_OK) {
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG,
                  "Failed to make http connection, response=%lu\n", 0UL);
            result = ex.Fail();
        } else {
            if (target == nullptr) {
                OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "No redirect address to: %s\n\n",
                      "");
            } else {
                OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Redirect to: %s\n\n", target);
                request.redirectUrl = target;
            }
            m_SockState = SOCK_STATE_REQ_SENT;
            result = ex.Fail(OWH_SUCCESS);
        }
    } else {
        result = ex.Perform(true);
    }
    if (wantJar && !request.cookieJarFile.empty()) {
        // Releasing the handle makes libcurl write the jar.
        ex.ReleaseHandle();
        GetCurlCookieByFileName(request.cookieJarFile.c_str(), request.cookieNames,
                                request.cookieLength, request.cookieSeparator);
        if (unlink(request.cookieJarFile.c_str()) != 0) {
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Failed to remove file %s\n",
                  request.cookieJarFile.c_str());
        }
    }
    return result;
}

}  // namespace DPNet
