// DeviceAPI HTTPS helpers: a GET with a JSON reply and a form POST through the one-call HTTPS
// client of the network library.
#include "commonutils.h"
#include "deviceapi/deviceapi.h"
#include "deviceapi/kit/drvlog.h"
#include "utils/dputils.h"
#include "owdebuglog.h"

// ---- HTTPS through the one-call client ----

namespace {

Json::Value HttpsRequest(const std::string& host, int port, const std::string& path, const std::string& user,
                         const std::string& password, int timeout, bool blCertCheck)
{
    Json::Value req(Json::objectValue);
    req["hostName"] = host;
    req["port"] = port;
    req["path"] = path;
    req["userName"] = user;
    req["password"] = password;
    req["timeOut"] = timeout;
    req["sslVerify"] = blCertCheck;
    return req;
}

std::string WithoutPassword(Json::Value req, const std::string& password)
{
    req.removeMember("password");
    return DeviceAPI::MaskSecrets(JsonWrite(req), password);
}

}  // namespace

int DeviceAPI::SendHttpsJsonGet(const std::string& path, Json::Value& reply, bool blCertCheck, int timeout)
{
    Json::Value req = HttpsRequest(m_Host, m_Port, path, m_User, m_Password, timeout, blCertCheck);
    std::string text;
    const int ret = DPNet::SendHttpsByMethod(DPNet::OW_HTTP_METHOD_GET, req, text);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to send https command. cmd: %s\n", WithoutPassword(req, m_Password).c_str());
        return ConvHttpsRetCode(ret);
    }
    return JsonParse(text, reply, false, false) == 0 ? 0 : RET_CAMAPI_RESPONSE_ERROR;
}

// The parameter values are percent-encoded, so that no value can add a parameter of its own.
int DeviceAPI::SendHttpsPost(std::string& path, std::map<std::string, std::string>& params, int timeout,
                             bool blCertCheck)
{
    if (path.empty() || path[0] != '/') {
        path.insert(0, "/");
    }
    std::string query;
    for (const auto& kv : params) {
        if (kv.second.empty()) {
            continue;
        }
        if (!query.empty()) {
            query += "&";
        }
        query += kv.first + "=" + DPCommonUtils::urlEncoding(kv.second, "");
    }
    Json::Value req = HttpsRequest(m_Host + path, m_Port, query, m_User, m_Password, timeout, blCertCheck);
    DRVLOG(LOG_LEVEL_INFO, "strPath: %s, strParamsPath: %s\n", MaskForLog(path).c_str(), MaskForLog(query).c_str());
    std::string text;
    const int ret = DPNet::SendHttpsByMethod(DPNet::OW_HTTP_METHOD_POST, req, text);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to send https post command. cmd: %s\n",
                WithoutPassword(req, m_Password).c_str());
    }
    DRVLOG(LOG_LEVEL_DEBUG, "strResult: %s\n", MaskForLog(text).c_str());
    return ConvHttpsRetCode(ret);
}
