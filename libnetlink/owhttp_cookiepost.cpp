// Cookie POST over libcurl: a form POST that sends the client's cookie and, on request,
// catches the cookie the device sets in a cookie jar of its own.
#include <unistd.h>

#include "owhttp_curl.h"
#include "utils.h"

namespace DPNet {

int OWHttpClient::SendRequestByPostCookie(Json::Value& options, bool sslVerify)
{
    const bool isObject = options.isObject();
    const int cookieType =
        isObject && options["cookieType"].isIntegral() ? options["cookieType"].asInt() : 0;
    const std::string seps =
        isObject && options["sep"].isString() ? options["sep"].asString() : "?";
    const std::string cookieName =
        isObject && options["cookieName"].isString() ? options["cookieName"].asString() : "";
    const int cookieLength =
        isObject && options["cookieLength"].isIntegral() ? options["cookieLength"].asInt() : 0;
    const int timeOut =
        isObject && options["timeOut"].isIntegral() ? options["timeOut"].asInt() : 300;

    CurlExchange ex(*this, OW_HTTP_METHOD_POST, false);
    if (!ex.Open(timeOut, sslVerify)) {
        return ex.Refused();
    }
    // The jar is made for this request and removed on every path below.
    const std::string jar = cookieType == 1 ? MakeTmpFileName(TmpPrefix()) : std::string();
    std::string urlPath;
    std::string body;
    CutPath(m_strPath, seps, "", urlPath, body);

    int result;
    if (!ex.SetHttpVersion() || !ex.SetUrl(UrlBase(*this) + urlPath) ||
        !ex.Set(CURLOPT_POSTFIELDS, body.c_str(), "Failed to set POST field, return value=%d\n") ||
        !ex.SetAuth(static_cast<long>(CURLAUTH_BASIC | CURLAUTH_DIGEST),
                "Failed to set auth, return value=%d\n") ||
        !ex.Set(CURLOPT_WRITEFUNCTION, CurlDiscardData,
                "Failed to set WRITEFUNCTION, return value=%d\n")) {
        result = ex.Fail();
    } else if (cookieType == 1 &&
               ((!m_strCookie.empty() && !ex.Set(CURLOPT_COOKIE, m_strCookie.c_str(),
                                                 "Failed to set COOKIE, return value=%d\n")) ||
                jar.empty() ||
                !ex.Set(CURLOPT_COOKIEJAR, jar.c_str(),
                        "Failed to set COOKIEJAR, return value=%d\n"))) {
        result = ex.Fail();
    } else if (cookieType != 1 && !ex.Set(CURLOPT_COOKIE, m_strCookie.c_str(),
                                          "Failed to set COOKIE, return value=%d\n")) {
        result = ex.Fail();
    } else {
        result = ex.Perform();
    }
    if (cookieType == 1 && !jar.empty()) {
        ex.ReleaseHandle();  // libcurl writes the jar now
        GetCurlCookieByFileName(jar.c_str(), cookieName, cookieLength);
        if (unlink(jar.c_str()) != 0) {
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Failed to remove file %s\n",
                  jar.c_str());
        }
    }
    return result;
}

}  // namespace DPNet
