// DeviceAPI JSON request helpers: thin forms of the request pipeline (httphelpers.cpp).
#include "deviceapi/deviceapi.h"
#include "utils/dputils.h"
#include "owdebuglog.h"

namespace {

#define LOG_API(level, ...) OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, level, __VA_ARGS__)

const char* const kJsonType = "application/json";
const char* const kJsonUtf8Type = "application/json; charset=UTF-8";


// Parses a reply text into a value: 0, or 6 with the text logged. The logged copies have the
// driver's password and the values of secret keys masked.
int ParseJsonReply(std::string& text, Json::Value& reply, const std::string& password)
{
    if (JsonParse(text, reply, false, false) != 0) {
        LOG_API(LOG_LEVEL_INFO, "Failed to parse string. [%s]\n", DeviceAPI::MaskSecrets(text, password).c_str());
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    LOG_API(LOG_LEVEL_DEBUG, "jsonObjRet: %s\n", DeviceAPI::MaskSecrets(JsonWrite(reply), password).c_str());
    return 0;
}

// The JSON text for an address: JsonWrite's compact text without its closing line feed (a line
// break would end the request line).
std::string JsonForPath(const Json::Value& value)
{
    std::string text = JsonWrite(value);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

}  // namespace

int DeviceAPI::SendHttpJsonGet(const std::string& path, Json::Value& reply, int timeout, const std::string& cookie,
                               bool blCredFirst)
{
    std::string text;
    const int ret = SendHttpGet(path, text, timeout, 8192, blCredFirst, DPNet::HTTP_VER_DEF, cookie, "", true,
                                DPNet::TLS_VERSION_DEF);
    if (ret != 0) {
        return ret;
    }
    return ParseJsonReply(text, reply, m_Password);
}

int DeviceAPI::SendHttpJson(DPNet::OW_HTTP_METHOD method, const std::string& path, const Json::Value& request,
                            std::string& reply, int timeout)
{
    ClientProfile p;
    p.path = path;
    p.timeout = timeout;
    auto client = MakeClient(p);
    const std::string body = JsonWrite(request);
    int sendRet = DPNet::OWH_FAIL;
    switch (method) {
    case DPNet::OW_HTTP_METHOD_PUT: sendRet = client->SendReqByPut(body, kJsonType, "", false); break;
    case DPNet::OW_HTTP_METHOD_POST: sendRet = client->SendReqByPost(body, kJsonType, "", false); break;
    case DPNet::OW_HTTP_METHOD_DELETE: sendRet = client->SendReqByDelete(body, kJsonType, "", false); break;
    default:
        LOG_API(LOG_LEVEL_INFO, "Http method not support.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    int held = 0;
    if (!client->GetResponse(reply)) {
        LOG_API(LOG_LEVEL_INFO, "Failed to get response.\n");
        held = RET_CAMAPI_RESPONSE_ERROR;
    }
    const int ret = SendAndCheck(*client, sendRet, false);
    return ret != 0 ? ret : held;
}

int DeviceAPI::SendHttpJson(DPNet::OW_HTTP_METHOD method, const std::string& path, const Json::Value& request,
                            Json::Value& reply, int timeout)
{
    std::string text;
    const int ret = SendHttpJson(method, path, request, text, timeout);
    if (ret != 0) {
        LOG_API(LOG_LEVEL_INFO, "Failed to send http json post. [%d]\n", ret);
        return ret;
    }
    return ParseJsonReply(text, reply, m_Password);
}

int DeviceAPI::SendHttpJsonPost(const std::string& path, const Json::Value& request, Json::Value& reply, int timeout)
{
    return SendHttpJson(DPNet::OW_HTTP_METHOD_POST, path, request, reply, timeout);
}

int DeviceAPI::SendHttpJsonPost(const std::string& path, const Json::Value& request, std::string& reply, int timeout)
{
    return SendHttpJson(DPNet::OW_HTTP_METHOD_POST, path, request, reply, timeout);
}

int DeviceAPI::SendHttpJsonPut(const std::string& path, const Json::Value& request, std::string& reply, int timeout)
{
    return SendHttpJson(DPNet::OW_HTTP_METHOD_PUT, path, request, reply, timeout);
}

int DeviceAPI::SendHttpJsonDelete(const std::string& path, const Json::Value& request, std::string& reply,
                                  int timeout)
{
    return SendHttpJson(DPNet::OW_HTTP_METHOD_DELETE, path, request, reply, timeout);
}

int DeviceAPI::SendHttpJsonPut(const std::string& path, const Json::Value& request, int timeout,
                               const std::string& prefix, const std::string& cookie, const std::string& contentType)
{
    const std::string address = path + prefix + JsonForPath(request);
    LOG_API(LOG_LEVEL_INFO, "SendHttpJsonPut: %s\n", MaskForLog(address).c_str());
    return SendHttpPut(address, timeout, prefix, contentType, cookie);
}

int DeviceAPI::SendHttpJsonPutV2(const std::string& path, const Json::Value& request, Json::Value& reply,
                                 const std::string& extraHeader)
{
    const std::string suffix = request.isNull() ? std::string() : "?" + JsonForPath(request);
    DPNet::HttpClientParam param = m_HttpParam;
    LOG_API(LOG_LEVEL_INFO, "SendHttpJsonPutV2: %s\n", MaskForLog(path + suffix).c_str());
    if (!path.empty()) {
        param.path = path + suffix;
    }
    if (!extraHeader.empty()) {
        param.authHeader = extraHeader;
    }
    auto client = MakeClient(param);
    const int sendRet = client->SendRequest(DPNet::OW_HTTP_METHOD_PUT, "?", kJsonUtf8Type);
    if (sendRet != DPNet::OWH_SUCCESS) {
        return ConvHttpRetCode(sendRet);
    }
    int status = 0;
    const int checkRet = client->CheckResponse(status);
    std::string text;
    if (!client->GetResponse(text) || JsonParse(text, reply, false, false) != 0) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    LOG_API(LOG_LEVEL_DEBUG, "strJsonObjRet: %s\n", MaskForLog(text).c_str());
    return ConvHttpRetCode(checkRet);
}
