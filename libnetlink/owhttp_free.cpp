// Free request functions: one complete request each, with a client of their own.
#include <cerrno>

#include "owdebuglog.h"
#include "owhttp.h"
#include "utils.h"

namespace DPNet {

namespace {

const char* const kFormType = "application/x-www-form-urlencoded; charset=utf-8";

// A JSON reply that must carry a true "success" member; an empty text counts as parsed.
int ParseReply(const std::string& text, Json::Value& value)
{
    if (text.empty()) {
        return 0;
    }
    Json::Value parsed;
    const int ret = JsonParse(text, parsed, true);
    if (ret == -1) {
        OWLOG_ALWAYS(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG,
                     "Failed to parse json: [%s] with error [%s]\n", text.c_str(), "syntax");
    }
    if (ret != -1) {
        value = parsed;
    }
    return ret;
}

int CurlResultToFree(int result)
{
    if (result == OWH_SUCCESS) {
        return 0;
    }
    return result == OWH_SSL_CERT_FAILED ? -2 : -1;
}

}  // namespace

int SendHttpGet(const std::string& host, int port, std::string path, Json::Value& result,
                int timeOut, bool encodeQuery)
{
    if (!encodeQuery) {
        StringEraseCharacter(path, '\n');
    }
    OWHttpClient client(host, port, path, "", "", timeOut, false, true, encodeQuery);
    const int sent = client.SendRequest(OW_HTTP_METHOD_GET);
    if (sent != 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Failed to send request: %d\n", sent);
        return -1;
    }
    int code = 0;
    const int checked = client.CheckResponse(code);
    if (checked != 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Failed to check response[%d]: %d\n", code,
              checked);
        return -1;
    }
    std::string text;
    char buf[8192];
    for (;;) {
        const int n = client.ReadData(buf, sizeof(buf));
        if (n < 0) {
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Failed to read data: %d\n", errno);
            return -1;
        }
        if (n == 0) {
            break;
        }
        if (text.size() + static_cast<size_t>(n) > static_cast<size_t>(OWHttpClient::MAX_BODY_BYTES)) {
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Failed to read data: %d\n", EFBIG);
            return -1;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    if (text.empty()) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_ERROR, "Read Buffer Error\n");
        return -1;
    }
    if (ParseReply(text, result) != 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_ERROR, "Failed to parse json [%s].\n",
              text.c_str());
        return -2;
    }
    return 0;
}

int SendHttpPost(const std::string& host, int port, const std::string& path,
                 const std::string& form, const std::string& cookie, int timeOut)
{
    OWHttpClient client(host, port, path, "", "", timeOut);
    if (cookie.empty()) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_WARN, "[Warning] Cannot set balnk cookie\n");
    } else {
        client.SetCookie(cookie);
    }
    if (client.SendRequestBySocketPost(form) != 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_ERROR, "Send HTTP Request Error\n");
        return -1;
    }
    return 0;
}

int SendHttpsGet(const std::string& host, int port, const std::string& path, Json::Value& result,
                 int timeOut, bool sslVerify)
{
    OWHttpClient client(host, port, path, "", "", timeOut, true);
    const int ret = client.SendRequestByCurl(OW_HTTP_METHOD_GET, sslVerify, timeOut, 3, kFormType);
    if (ret != 0) {
        return CurlResultToFree(ret);
    }
    if (ParseReply(client.m_strResponse, result) != 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_ERROR, "Failed to parse json. Result is [%s]\n",
              client.m_strResponse.c_str());
        return -3;
    }
    return 0;
}

int SendHttpsByMethod(OW_HTTP_METHOD method, Json::Value& request, std::string& reply)
{
    reply.clear();
    const bool isObject = request.isObject();
    auto text = [&](const char* key) {
        return isObject && request[key].isString() ? request[key].asString() : std::string();
    };
    auto number = [&](const char* key, int def) {
        return isObject && request[key].isIntegral() ? request[key].asInt() : def;
    };
    const bool sslVerify =
        isObject && request["sslVerify"].isBool() ? request["sslVerify"].asBool() : true;
    const int timeOut = number("timeOut", 10);
    OWHttpClient client(text("hostName"), number("port", 443), text("path"), text("userName"),
                        text("password"), timeOut, true);
    const int ret = client.SendRequestByCurl(
        method == OW_HTTP_METHOD_POST ? OW_HTTP_METHOD_POST : OW_HTTP_METHOD_GET, sslVerify,
        timeOut, 3, kFormType);
    reply = client.m_strResponse;
    return CurlResultToFree(ret);
}

int SendHttpsByMethod(const HttpClientParam& param, HttpCurlParam& curlParam, std::string& reply)
{
    reply.clear();
    OWHttpClient client(param);
    if (curlParam.cookieType == 0 || curlParam.cookieType == 2) {
        client.SetCookie(curlParam.cookie);
    }
    const int ret = client.SendRequestByCurl(curlParam);
    reply = client.m_strResponse;
    if (ret == OWH_SUCCESS && (curlParam.cookieType == 1 || curlParam.cookieType == 2)) {
        client.GetCookie(curlParam.cookie);
    }
    return CurlResultToFree(ret);
}

}  // namespace DPNet
