// DeviceAPI parameter readers: key=value pages read through the request helpers.
#include <vector>

#include "deviceapi/deviceapi.h"
#include "deviceapi/requests/contenttypes.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/querybuilder.h"
#include "utils/dputils.h"
#include "owdebuglog.h"
#include "owsocket.h"

namespace {

const int kPartBytes = 8192;

// The one value of a single-key read: 0 (the value unchanged when the key is missing).
int TakeSingle(const std::string& reply, const std::string& key, std::string& value, const char* lineSep)
{
    if (FindKeyVal(reply, key, value, "=", lineSep) != 0) {
        DRVLOG(LOG_LEVEL_INFO, "RET_CAMAPI_KEY_NOT_FOUND\n");
    }
    return 0;
}

// Appends every key of the map, in key order.
void AppendKeys(std::string& url, const std::map<std::string, std::string>& params)
{
    for (const auto& kv : params) {
        kit::AppendQueryPart(url, kv.first);
    }
}

bool AllFilled(const std::map<std::string, std::string>& params)
{
    for (const auto& kv : params) {
        if (kv.second.empty()) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<DPNet::OWHttpClient> DeviceAPI::PrepareParamRead(std::string& path,
                                                                 const std::map<std::string, std::string>& params,
                                                                 bool blAppendKeys, int timeout, bool blCredFirst,
                                                                 const std::string& cookie, bool blBufferedReads) const
{
    if (params.empty()) {
        return nullptr;
    }
    if (blAppendKeys) {
        AppendKeys(path, params);
    }
    return MakeClient(GetProfile(path, timeout, blCredFirst, DPNet::HTTP_VER_DEF, DPNet::TLS_VERSION_DEF, cookie, "",
                                 blBufferedReads));
}

int DeviceAPI::GetParamByPath(std::string path, const std::string& key, std::string& value, bool blAppendKey,
                              int timeout, const char* lineSep, bool blBufferedReads)
{
    if (blAppendKey) {
        kit::AppendQueryPart(path, key);
    }
    std::string reply;
    const int ret = SendHttpGet(path, reply, timeout, 8192, true, DPNet::HTTP_VER_DEF, "", "", blBufferedReads,
                                DPNet::TLS_VERSION_DEF);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get single parameter [%s] failed. [%d]\n", MaskForLog(path).c_str(), ret);
        return ret;
    }
    return TakeSingle(reply, key, value, lineSep);
}

int DeviceAPI::GetParamsByPath(std::string path, std::map<std::string, std::string>& params, bool blAppendKeys,
                               int timeout, bool blCredFirst, const char* lineSep, bool blBufferedReads, int bufSize)
{
    if (params.empty()) {
        return 0;
    }
    if (blAppendKeys) {
        AppendKeys(path, params);
    }
    std::string reply;
    const int ret = SendHttpGet(path, reply, timeout, bufSize, blCredFirst, DPNet::HTTP_VER_DEF, "", "",
                                blBufferedReads, DPNet::TLS_VERSION_DEF);
    if (ret != 0) {
        return ret;
    }
    FillKeyVal(reply, params, lineSep);
    return 0;
}

int DeviceAPI::GetParamsByPath(std::string path, std::map<std::string, std::string>& params,
                               const std::string& cutChars, bool blAppendKeys, int timeout, bool blCredFirst,
                               const std::string& cookie, bool blBufferedReads)
{
    auto client = PrepareParamRead(path, params, blAppendKeys, timeout, blCredFirst, cookie, blBufferedReads);
    if (!client) {
        return 0;
    }
    for (auto& kv : params) {
        kv.second.clear();
    }
    DRVLOG(LOG_LEVEL_INFO, "strPath: %s\n", MaskForLog(path).c_str());
    const int ret = SendHttpGet(*client);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to send GET request. [%d]\n", ret);
        return ret;
    }
    std::vector<char> buf(kPartBytes);
    std::string carried;
    while (!(client->m_pSocket && client->m_pSocket->IsEOF())) {
        const int cnt = client->ReadData(buf.data(), kPartBytes);
        if (cnt < 0) {
            break;  // a failed read ends the reading; the keys found so far stay
        }
        const std::string part(buf.data(), static_cast<size_t>(cnt));
        const bool blEnded = cnt == 0 || (client->m_pSocket && client->m_pSocket->IsEOF());
        std::string text = carried;
        if (blEnded) {
            text += part;
            carried.clear();
        } else {
            const std::string::size_type cut = part.find_last_of(cutChars);
            if (cut == std::string::npos) {
                carried += part;
                continue;
            }
            text += part.substr(0, cut + 1);
            carried = part.substr(cut + 1);
        }
        for (auto& kv : params) {
            if (!kv.second.empty()) {
                continue;
            }
            std::string value;
            if (FindKeyVal(text, kv.first, value, "=", "\n") != 0) {
                DRVLOG(LOG_LEVEL_DEBUG, "[%s] not found in current part.\n", kv.first.c_str());
                value.clear();
            }
            kv.second = value;
        }
        if (AllFilled(params) || blEnded) {
            break;
        }
    }
    return 0;
}

int DeviceAPI::GetParamByPathV2(const std::string& key, std::string& value, const std::string& path,
                                bool blAppendKey)
{
    DPNet::HttpClientParam param = m_HttpParam;
    if (!path.empty()) {
        param.path = path;
    }
    if (blAppendKey) {
        kit::AppendQueryPart(param.path, key);
    }
    std::string reply;
    const int ret = SendHttpGetV2(param, reply);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get single parameter [%s] failed. [%d]\n", MaskForLog(param.path).c_str(), ret);
        return ret;
    }
    return TakeSingle(reply, key, value, "\n");
}

int DeviceAPI::GetParamsByPathV2(std::map<std::string, std::string>& params, const std::string& path,
                                 bool blAppendKeys)
{
    if (params.empty()) {
        return 0;
    }
    DPNet::HttpClientParam param = m_HttpParam;
    if (!path.empty()) {
        param.path = path;
    }
    if (blAppendKeys) {
        AppendKeys(param.path, params);
    }
    std::string reply;
    const int ret = SendHttpGetV2(param, reply);
    if (ret != 0) {
        return ret;
    }
    FillKeyVal(reply, params, "\n");
    return 0;
}

int DeviceAPI::GetParamsByCurl(DPNet::OWHttpClient& client, std::map<std::string, std::string>& params, int timeout,
                               const char* lineSep)
{
    const int ret = client.SendRequestByCurl(DPNet::OW_HTTP_METHOD_GET, m_blHttps, timeout, 3, reqtype::kForm);
    if (ret != DPNet::OWH_SUCCESS) {
        DRVLOG(LOG_LEVEL_ERROR, "Failed to send request by curl. Ret[%d]\n", ret);
        return ConvHttpRetCode(ret);
    }
    const std::string text = client.m_strResponse;
    DRVLOG(LOG_LEVEL_INFO, "strResult: [%s]\n", text.c_str());
    FillKeyVal(text, params, lineSep);
    return 0;
}

int DeviceAPI::GetParamByPathByCurl(std::string path, const std::string& key, std::string& value, bool blAppendKey,
                                    int timeout, const char* lineSep, bool)
{
    DPNet::HttpClientParam param = m_HttpParam;
    if (!path.empty()) {
        if (blAppendKey) {
            kit::AppendQueryPart(path, key);
        }
        param.path = path;
    }
    DRVLOG(LOG_LEVEL_INFO, "strPath: [%s]\n", MaskForLog(param.path).c_str());
    auto client = MakeClient(param);
    std::map<std::string, std::string> one = {{key, ""}};
    const int ret = GetParamsByCurl(*client, one, timeout, lineSep);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to send curl Get request. (%d)\n", ret);
        return ret;
    }
    value = one[key];
    return 0;
}

int DeviceAPI::GetParamsByPathByCurl(std::string path, std::map<std::string, std::string>& params, bool blAppendKeys,
                                     int timeout, bool blCredFirst, const char* lineSep, bool blBufferedReads, int)
{
    auto client = PrepareParamRead(path, params, blAppendKeys, timeout, blCredFirst, "", blBufferedReads);
    if (!client) {
        return 0;
    }
    DRVLOG(LOG_LEVEL_INFO, "strPath: [%s]\n", MaskForLog(path).c_str());
    return GetParamsByCurl(*client, params, timeout, lineSep);
}

int DeviceAPI::GetParamsByPathByCurl(std::string path, std::map<std::string, std::string>& params,
                                     const std::string&, bool blAppendKeys, int timeout, bool blCredFirst,
                                     const std::string& cookie, bool blBufferedReads)
{
    auto client = PrepareParamRead(path, params, blAppendKeys, timeout, blCredFirst, cookie, blBufferedReads);
    if (!client) {
        return 0;
    }
    for (auto& kv : params) {
        kv.second.clear();
    }
    DRVLOG(LOG_LEVEL_INFO, "strPath: %s\n", MaskForLog(path).c_str());
    return GetParamsByCurl(*client, params, timeout, "\n");
}
