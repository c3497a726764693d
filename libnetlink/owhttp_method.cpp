// libcurl method requests: a body in memory sent with the method name POST, PUT or DELETE,
// the reply collected in the client's response buffer.
#include "owhttp_curl.h"
#include "utils.h"

namespace DPNet {

int OWHttpClient::SendReqByMethod(OW_HTTP_METHOD method, const std::string& body,
                                  const std::string& contentType, const std::string& extraHeader,
                                  bool sslVerify)
{
    static const char* const kNames[] = {nullptr, "POST", "PUT", "DELETE"};
    CurlExchange ex(*this, method, false);
    if (!ex.Open(30, sslVerify)) {
        return ex.Refused();
    }
    if (m_blCustomAuth) {
        AppendHeaders(ex.Headers());
    } else if (!ex.SetAuth(static_cast<long>(CURLAUTH_BASIC | CURLAUTH_DIGEST),
                       "Failed to set auth, return value=%d\n")) {
        return ex.Fail();
    }
    const std::string url = m_strHost.empty() ? std::string(Scheme(m_blSSL))
                                              : UrlBase(*this) + m_strPath;
    if (!ex.SetHttpVersion() || !ex.SetUrl(url)) {
        return ex.Fail();
    }
    ex.AddHeader("Accept: */*");
    if (!contentType.empty()) {
        ex.AddHeader("Content-Type: " + contentType);
    }
    if (!extraHeader.empty()) {
        ex.AddHeader(extraHeader);
    }
    if (!ex.ApplyHeaders("Failed to set custom request, return value=%d\n") ||
        !ex.Set(CURLOPT_POSTFIELDS, body.c_str(), "Failed to set POST field, return value=%d\n")) {
        return ex.Fail();
    }
    if (!m_strCookie.empty() &&
        !ex.Set(CURLOPT_COOKIE, m_strCookie.c_str(), "Failed to set COOKIE, return value=%d\n")) {
        return ex.Fail();
    }
    if (!m_strReferer.empty() && !ex.Set(CURLOPT_REFERER, m_strReferer.c_str(),
                                         "Failed to set referer, return value=%d\n")) {
        return ex.Fail();
    }
    if (!ex.CollectIntoBuffer("Failed to set WRITEFUNCTION, return value=%d\n",
                              "Failed to set file, return value=%d\n")) {
        return ex.Fail();
    }
    if (method < OW_HTTP_METHOD_POST || method > OW_HTTP_METHOD_DELETE) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Invalid http method. [%d]\n",
              static_cast<int>(method));
        return ex.Fail(OWH_PARAM_INCORRECT);
    }
    if (!ex.Set(CURLOPT_CUSTOMREQUEST, kNames[method])) {
        return ex.Fail();
    }
    return ex.Perform();
}

int OWHttpClient::SendReqByPut(const std::string& body, const std::string& contentType,
                               const std::string& extraHeader, bool sslVerify)
{
    return SendReqByMethod(OW_HTTP_METHOD_PUT, body, contentType, extraHeader, sslVerify);
}

int OWHttpClient::SendReqByPost(const std::string& body, const std::string& contentType,
                                const std::string& extraHeader, bool sslVerify)
{
    return SendReqByMethod(OW_HTTP_METHOD_POST, body, contentType, extraHeader, sslVerify);
}

int OWHttpClient::SendReqByDelete(const std::string& body, const std::string& contentType,
                                  const std::string& extraHeader, bool sslVerify)
{
    return SendReqByMethod(OW_HTTP_METHOD_DELETE, body, contentType, extraHeader, sslVerify);
}

}  // namespace DPNet
