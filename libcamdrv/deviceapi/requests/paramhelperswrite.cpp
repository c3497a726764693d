// DeviceAPI parameter writers and change-if-different setters.
#include "deviceapi/deviceapi.h"
#include "deviceapi/kit/changelist.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/querybuilder.h"
#include "utils/dputils.h"
#include "owdebuglog.h"

namespace {

bool IsServed(DPNet::OW_HTTP_METHOD method)
{
    return method == DPNet::OW_HTTP_METHOD_GET || method == DPNet::OW_HTTP_METHOD_POST;
}

template <typename Pairs>
std::string BuildUrl(const std::string& path, const Pairs& params)
{
    std::string url = path;
    for (const auto& kv : params) {
        if (!kv.second.empty()) {
            kit::AppendQueryPart(url, kv.first + "=" + kv.second);
        }
    }
    return url;
}

}  // namespace

int DeviceAPI::SetParamByPath(const std::string& path, const std::string& key, const std::string& value, int timeout,
                              DPNet::OW_HTTP_METHOD method)
{
    std::string url = path;
    kit::AppendQueryPart(url, key + "=" + value);
    if (method == DPNet::OW_HTTP_METHOD_GET) {
        return SendHttpGet(url, timeout, true, DPNet::HTTP_VER_DEF, "", DPNet::TLS_VERSION_DEF);
    }
    if (method == DPNet::OW_HTTP_METHOD_POST) {
        return SendHttpPost(url, timeout, "?", true, DPNet::HTTP_VER_DEF);
    }
    return RET_CAMAPI_NO_CAPABILITY;
}

int DeviceAPI::SetParamsByPath(const std::string& path, std::map<std::string, std::string>& params, int timeout,
                               DPNet::OW_HTTP_METHOD method)
{
    if (!IsServed(method)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const std::string url = BuildUrl(path, params);
    return method == DPNet::OW_HTTP_METHOD_GET
               ? SendHttpGet(url, timeout, true, DPNet::HTTP_VER_DEF, "", DPNet::TLS_VERSION_DEF)
               : SendHttpPost(url, timeout, "?", true, DPNet::HTTP_VER_DEF);
}

int DeviceAPI::SetParamsByPath(const std::string& path, std::list<std::pair<std::string, std::string>>& params,
                               int timeout, DPNet::OW_HTTP_METHOD method)
{
    if (!IsServed(method)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const std::string url = BuildUrl(path, params);
    return method == DPNet::OW_HTTP_METHOD_GET
               ? SendHttpGet(url, timeout, true, DPNet::HTTP_VER_DEF, "", DPNet::TLS_VERSION_DEF)
               : SendHttpPost(url, timeout, "?", true, DPNet::HTTP_VER_DEF);
}

int DeviceAPI::SetParamsByPath(const std::string& path, Json::Value& document, int timeout,
                               DPNet::OW_HTTP_METHOD method)
{
    if (method != DPNet::OW_HTTP_METHOD_GET) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string text = JsonWrite(document);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();  // a line break would end the request line
    }
    return SendHttpGet(path + text, timeout, true, DPNet::HTTP_VER_DEF, "", DPNet::TLS_VERSION_DEF);
}

int DeviceAPI::SetParamByPathV2(const std::string& path, const std::string& key, const std::string& value,
                                DPNet::OW_HTTP_METHOD method)
{
    std::string url = path;
    kit::AppendQueryPart(url, key + "=" + value);
    if (method == DPNet::OW_HTTP_METHOD_GET) {
        return SendHttpGetV2(url);
    }
    if (method == DPNet::OW_HTTP_METHOD_POST) {
        return SendHttpPostV2(url, "?");
    }
    return RET_CAMAPI_NO_CAPABILITY;
}

int DeviceAPI::SetParamsByPathV2(const std::string& path, std::map<std::string, std::string>& params,
                                 DPNet::OW_HTTP_METHOD method)
{
    if (!IsServed(method)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const std::string url = BuildUrl(path, params);
    return method == DPNet::OW_HTTP_METHOD_GET ? SendHttpGetV2(url) : SendHttpPostV2(url, "?");
}

int DeviceAPI::SetParamIfUnequal(Json::Value& root, const Json::Path& path, const Json::Value& value)
{
    // Looked up without creating anything: a path the document lacks (or that holds null) is
    // left out, and the document stays as it was.
    if (path.resolve(root).isNull()) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to get jsonValue in jsonRoot[%s] by path\n",
               Trim(JsonWrite(root), "\n").c_str());
        return 0;
    }
    Json::Value& target = path.make(root);
    if (target == value) {
        return 0;
    }
    target = value;
    return 1;
}

int DeviceAPI::SetParamIfUnequal(Json::Value& root, const std::string& path, const Json::Value& value)
{
    bool blMissing = false;
    Json::Value& target = GetJsonValueByPath(root, path, blMissing, true);
    if (blMissing) {
        DRVLOG(LOG_LEVEL_INFO, "Set param with invalid json path [%s].\n", path.c_str());
        if (!target.isNull()) {
            return 0;  // the walk ended at a value that holds nothing further down: never overwritten
        }
    }
    if (target == value) {
        return 0;
    }
    target = value;
    return 1;
}

int DeviceAPI::SetParamIfUnequal(std::list<std::pair<std::string, std::string>>& params, const std::string& key,
                                 const std::string& current, const std::string& wanted)
{
    return kit::SetIfUnequal(params, key, current, wanted);
}
