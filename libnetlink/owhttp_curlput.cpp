// PUT and POST over libcurl: the PUT without a body, the body PUT (uploaded from a nameless
// temporary file), the form POST, the multipart file PUT, and GetResponse.
#include <cstdlib>
#include <cstring>

#include "owhttp_curl.h"
#include "owhttp_internal.h"
#include "utils.h"

namespace DPNet {

namespace {

static_assert(kAuthBasicDigest == (CURLAUTH_BASIC | CURLAUTH_DIGEST), "libcurl's Basic or Digest");

// The text and one line feed; bytes written, negative on failure.
int WriteToFile(FILE* file, const std::string& text)
{
    const int n = fprintf(file, "%s\n", text.c_str());
    if (n < 0 || fflush(file) != 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_NOTICE, "Write file failed: %d\n", ferror(file));
        return -1;
    }
    return n;
}

// URL of the PUT without a body and of the form PUT: the whole path behind the base, or the
// scheme alone without a host.
std::string WholePathUrl(const OWHttpClient& client)
{
    return client.m_strHost.empty() ? std::string(Scheme(client.m_blSSL))
                                     : UrlBase(client) + client.m_strPath;
}

}  // namespace

int OWHttpClient::SendRequestByPut(bool sslVerify)
{
    CurlExchange ex(*this, OW_HTTP_METHOD_PUT, false);
    if (!ex.Open(-1, sslVerify)) {
        return ex.Refused();
    }
    ex.AddHeader("Transfer-Encoding:");
    ex.AddHeader("Expect:");
    if (!ex.Set(CURLOPT_CUSTOMREQUEST, "PUT",
                "Failed to set request method to put, return value=%d\n") ||
        !ex.ApplyHeaders("Failed to set custom request, return value=%d\n") ||
        !ex.SetUrl(WholePathUrl(*this)) ||
        !ex.SetAuth(kAuthBasicDigest, "Failed to set auth, return value=%d\n") ||
        !ex.Set(CURLOPT_WRITEFUNCTION, CurlDiscardData,
                "Failed to set WRITEFUNCTION, return value=%d\n")) {
        return ex.Fail();
    }
    return ex.Perform();
}

int OWHttpClient::SendRequestByPut(std::string separators, const std::string& contentType,
                                   long authType, const std::string& extraParams,
                                   bool sslVerify)
{
    CurlExchange ex(*this, OW_HTTP_METHOD_PUT, true);
    if (!ex.Open(-1, sslVerify)) {
        return ex.Refused();
    }
    std::string urlPath;
    std::string body;
    CutPath(m_strPath, separators, extraParams, urlPath, body);

    // The reply goes to the response buffer (emptied first), with an observer also to
    // m_strResponse.
    if (m_pRespBuf) {
        free(m_pRespBuf);
        m_pRespBuf = nullptr;
    }
    m_RespLen = 0;
    ResponseTrap sink{&m_strResponse, this, CurlWriteBuffer};

    if (!ex.SetHttpVersion() || !ex.SetUrl(UrlBase(*this) + urlPath)) {
        return ex.Fail();
    }
    if (m_blCustomAuth) {
        AppendHeaders(ex.Headers());
    } else if (!ex.SetAuth(authType, "Failed to set auth, return value=%d\n")) {
        return ex.Fail();
    }
    ex.AddHeader("Accept: */*");
    ex.AddHeader("Content-Type: " + contentType);
    ex.AddHeader("Expect:");
    if (m_jsonReqOpts.isObject() && m_jsonReqOpts["REQ_HEADERS"].isObject()) {
        const Json::Value& extra = m_jsonReqOpts["REQ_HEADERS"];
        for (const auto& name : extra.getMemberNames()) {
            ex.AddHeader(name + ": " + extra[name].asString());
        }
    }
    if (!ex.ApplyHeaders("Failed to set custom request, return value=%d\n") ||
        !ex.Set(CURLOPT_READFUNCTION, CurlReadFile,
                "Failed to set READFUNCTION, return value=%d\n") ||
        !ex.Set(CURLOPT_SEEKFUNCTION, CurlSeekFile,
                "Failed to set SEEKFUNCTION, return value=%d\n") ||
        !ex.Set(CURLOPT_WRITEFUNCTION, m_pMetaTrap ? ResponseTrap::Tee : ResponseTrap::CallHandle,
                "Failed to set WRITEFUNCTION, return value=%d\n") ||
        !ex.Set(CURLOPT_WRITEDATA, static_cast<void*>(&sink),
                "Failed to set file, return value=%d\n")) {
        return ex.Fail();
    }
    if (!m_strCookie.empty() &&
        !ex.Set(CURLOPT_COOKIE, m_strCookie.c_str(), "Failed to set COOKIE, return value=%d\n")) {
        return ex.Fail();
    }
    if (!ex.Set(CURLOPT_UPLOAD, 1L, "Failed to set upload=1, return value=%d\n")) {
        return ex.Fail();
    }
    FILE* file = ex.TempFile();
    if (file == nullptr) {
        return ex.Fail();
    }
    const int written = WriteToFile(file, body);
    if (written < 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Failed to write xml document to temp file\n");
        return ex.Fail();
    }
    if (!ex.UploadFrom(file, written)) {
        return ex.Fail();
    }
    ex.Observe("body", body);
    return ex.Perform();
}

int OWHttpClient::SendRequestByPost(std::string separators, long authType,
                                    const std::string& contentType,
                                    const std::string& extraParams, bool sslVerify)
{
    CurlExchange ex(*this, OW_HTTP_METHOD_POST, true);
    if (!ex.Open(-1, sslVerify)) {
        return ex.Refused();
    }
    std::string urlPath;
    std::string body;
    CutPath(m_strPath, separators, extraParams, urlPath, body);

    if (!ex.SetHttpVersion() || !ex.SetUrl(UrlBase(*this) + urlPath) ||
        !ex.Set(CURLOPT_POSTFIELDS, body.c_str(), "Failed to set POST field, return value=%d\n")) {
        return ex.Fail();
    }
    if (m_pMetaTrap) {
        ex.Observe("body", body);
        if (SetCurlCallbackOpt(ex.Handle(), &m_strResponse) != CURLE_OK) {
            return ex.Fail();
        }
    } else if (!ex.Set(CURLOPT_WRITEFUNCTION, CurlDiscardData,
                       "Failed to set WRITEFUNCTION, return value=%d\n")) {
        return ex.Fail();
    }
    if (m_blCustomAuth) {
        AppendHeaders(ex.Headers());
    } else if (!ex.SetAuth(authType, "Failed to set auth, return value=%d\n")) {
        return ex.Fail();
    }
    if (!contentType.empty()) {
        ex.AddHeader("Content-Type: " + contentType);
        ex.AddHeader("Content-Length: " + itos(static_cast<long long>(body.size())));
    }
    if (ex.Headers() != nullptr && !ex.ApplyHeaders()) {
        return ex.Fail();
    }
    return ex.Perform();
}

int OWHttpClient::SendFormDataFileByPut(const std::string& filePath, bool sslVerify,
                                        const std::string& fieldName)
{
    CurlExchange ex(*this, OW_HTTP_METHOD_PUT, false);
    if (!ex.Open(-1, sslVerify)) {
        return ex.Refused();
    }
    if (!ex.SetAuth(kAuthBasicDigest) || !ex.SetHttpVersion() ||
        !ex.SetUrl(WholePathUrl(*this))) {
        return ex.Fail();
    }
    curl_mime* mime = ex.Mime();
    curl_mimepart* part = mime ? curl_mime_addpart(mime) : nullptr;
    CURLcode code = part ? curl_mime_name(part, fieldName.c_str()) : CURLE_OUT_OF_MEMORY;
    if (code == CURLE_OK) {
        code = curl_mime_filedata(part, filePath.c_str());
    }
    if (code != CURLE_OK) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Failed to add form to curl. [%d]\n", code);
        return ex.Fail(OWH_FAIL);
    }
    if (SetCurlCallbackOpt(ex.Handle(), &m_strResponse) != CURLE_OK ||
        !ex.Set(CURLOPT_MIMEPOST, mime) || !ex.Set(CURLOPT_CUSTOMREQUEST, "PUT")) {
        return ex.Fail();
    }
    return ex.Perform();
}

bool OWHttpClient::GetResponse(std::string& text)
{
    if (m_pRespBuf == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Empty xml response\n");
        return false;
    }
    text.assign(m_pRespBuf);
    free(m_pRespBuf);
    m_pRespBuf = nullptr;
    m_RespLen = 0;
    return true;
}

}  // namespace DPNet
