// DAHUAAPI: the CGI request helpers (key=value pages, configManager reads and writes).
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/camapi/dahua/dahuapaths.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "owhttp.h"
#include "utils/dputils.h"
#include "utils/textint.h"

std::string DAHUAAPI::GetChannelIndex(const std::string& channel)
{
    const long n = TextToInt(channel);
    return n > 0 ? std::to_string(n - 1) : channel;
}

int DAHUAAPI::SendDahuaHttpGet(const std::string& path, std::string& reply, int timeout, int bufSize,
                               bool blCredFirst, DPNet::HTTP_VERSION httpVer, const std::string& cookie,
                               const std::string& userAgent, bool blBufferedReads)
{
    if (m_DevCap.IsApiSpecified("GET_BY_CURL")) {
        return SendHttpGetByCurl(path, reply, timeout, bufSize, blCredFirst, httpVer, cookie, userAgent,
                                 blBufferedReads, DPNet::TLS_VERSION_DEF);
    }
    return SendHttpGet(path, reply, timeout, bufSize, blCredFirst, httpVer, cookie, userAgent, blBufferedReads,
                       DPNet::TLS_VERSION_DEF);
}

int DAHUAAPI::GetParam(const std::string& path, const std::string& key, std::string& value, bool blAppendKey,
                       int timeout, const char* lineSep, bool blBufferedReads)
{
    if (m_DevCap.IsApiSpecified("GET_BY_CURL")) {
        return GetParamByPathByCurl(path, key, value, blAppendKey, timeout, lineSep, blBufferedReads);
    }
    return GetParamByPath(path, key, value, blAppendKey, timeout, lineSep, blBufferedReads);
}

int DAHUAAPI::ReadCgi(const std::string& target, std::string& reply, int timeout, bool blCredFirst)
{
    const bool withoutBuf = m_DevCap.IsApiSpecified("HTTP_WITHOUT_BUF");
    if (m_DevCap.IsApiSpecified("NEW_GET_FUNC") && !m_DevCap.IsApiSpecified("GET_BY_CURL")) {
        // The long tables: the reply to its end.
        return kit::Get(*this, target, reply,
                        kit::RequestOptions().Timeout(timeout).CredFirst(blCredFirst).BufferedReads(!withoutBuf)
                            .EncodePath(m_blEncodePath).WholeReply());
    }
    return SendDahuaHttpGet(target, reply, timeout, withoutBuf ? 40960 : 8192, blCredFirst, DPNet::HTTP_VER_DEF, "",
                            "", !withoutBuf);
}

int DAHUAAPI::WriteCgi(const std::string& target, std::string& reply, int timeout)
{
    DAHUALOG(LOG_LEVEL_INFO, "strFullPath:%s\n", MaskForLog(target).c_str());
    const bool buffered = !m_DevCap.IsApiSpecified("HTTP_WITHOUT_BUF");
    if (m_DevCap.IsApiSpecified("GET_BY_CURL")) {
        return SendDahuaHttpGet(target, reply, timeout, 8192, true, DPNet::HTTP_VER_DEF, "", "", buffered);
    }
    // The query is encoded already: the socket transport must not encode it a second time.
    return kit::Get(*this, target, reply, kit::RequestOptions().Timeout(timeout).BufferedReads(buffered));
}

kit::KeyValPage DAHUAAPI::CgiPage(const std::string& getPath, int timeout, bool blCredFirst)
{
    kit::KeyValPage page(getPath, dahuapath::kSetConfig);
    page.SortKeys().ReplyMustHave("OK");
    page.ReadBy([this, timeout, blCredFirst](DeviceAPI&, const std::string& target, std::string& reply) {
        return ReadCgi(target, reply, timeout, blCredFirst);
    });
    page.WriteBy([this, timeout](DeviceAPI&, const std::string& target, std::string& reply) {
        return WriteCgi(target, reply, timeout);
    });
    return page;
}

kit::KeyValPage DAHUAAPI::ConfigPage(const std::string& name, int timeout, bool blCredFirst)
{
    kit::KeyValPage page = CgiPage(dahuapath::kGetConfig + name, timeout, blCredFirst);
    page.ReadPrefix("table.");
    return page;
}

int DAHUAAPI::GetParams(const std::string& path, std::map<std::string, std::string>& params, bool blAppendKeys,
                        int timeout, bool blCredFirst)
{
    if (params.empty()) {
        return 0;
    }
    kit::KeyValPage page = CgiPage(path, timeout, blCredFirst);
    std::vector<std::string> keys;
    for (const auto& kv : params) {
        keys.push_back(kv.first);
    }
    const int ret = page.AppendKeys(blAppendKeys).Read(*this, keys);
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : params) {
        if (!page.Find(kv.first, kv.second)) {
            DAHUALOG(LOG_LEVEL_INFO, "[%s] not found.\n", kv.first.c_str());
            kv.second.clear();
        }
    }
    return 0;
}

int DAHUAAPI::SetParams(const std::string& path, const std::map<std::string, std::string>& params, int timeout,
                        std::string& reply)
{
    // Values are percent-encoded once here, so a recorder text stays one value; keys are
    // the driver's own names and go as written.
    kit::QueryBuilder query;
    for (const auto& kv : params) {
        if (!kv.second.empty()) {
            query.Add(kv.first, kv.second);
        }
    }
    return WriteCgi(query.AppendTo(path), reply, timeout);
}

int DAHUAAPI::GetParamsWithBufSize(const std::string& path, std::map<std::string, std::string>& params, int timeout,
                                   int bufSize)
{
    DAHUALOG(LOG_LEVEL_INFO, "strPath:%s\n", MaskForLog(path).c_str());
    std::string reply;
    const int ret = SendDahuaHttpGet(path, reply, timeout, bufSize, true, DPNet::HTTP_VER_DEF, "", "", true);
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : params) {
        if (FindKeyVal(reply, kv.first, kv.second, "=", "\n") != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "[%s] not found.\n", kv.first.c_str());
        }
    }
    return 0;
}

int DAHUAAPI::GetConfigValues(const std::string& name, const std::vector<std::string>& keys,
                              std::map<std::string, std::string>& current, int timeout, bool blCredFirst)
{
    kit::KeyValPage page = ConfigPage(name, timeout, blCredFirst);
    const int ret = keys.empty() ? 0 : page.Read(*this, keys);
    for (const std::string& key : keys) {
        std::string& value = current[key];
        if (ret != 0 || !page.Find(key, value)) {
            value.clear();
        }
    }
    return ret;
}

int DAHUAAPI::SetMapParamIfUnequal(std::map<std::string, std::string>& changes, const std::string& key,
                                   const std::string& current, const std::string& wanted)
{
    if (current == wanted) {
        return 0;
    }
    changes[key] = wanted;
    return 1;
}
