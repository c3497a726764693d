// Arecont plain and dotted keys: batch reads and writes.
#include <json/json.h>

#include "deviceapi/camapi/arecont/arecontv2api.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/dputils.h"

std::string ARECONTAPI_V2::ChannelSuffix() const
{
    return m_DevCap.GetChannelList().size() > 1 ? m_Channel : std::string();
}

int ARECONTAPI_V2::GetParams(std::map<std::string, std::string>& params, bool blJson)
{
    kit::QueryBuilder query;
    for (const auto& kv : params) {
        query.AddName(kv.first);
    }
    const std::string path = blJson ? "cgi-bin/get.cgi?" + query.Str() : "get" + ChannelSuffix() + "?" + query.Str();
    std::string reply;
    int ret = kit::Get(*this, path, reply, kit::RequestOptions().Timeout(10).CredFirst(true));
    Json::Value root;
    if (ret == 0 && blJson && (JsonParse(reply, root) != 0 || !root.isObject())) {
        ret = RET_CAMAPI_RESPONSE_ERROR;
    }
    if (ret != 0) {
        DRVLOG_AS("camapi-arecont-v2", LOG_LEVEL_INFO, "Failed to get params. (%d)\n", ret);
        return ret;
    }
    for (auto& kv : params) {
        std::string value;
        bool blFound = false;
        if (blJson) {
            const Json::Value& entry = root[kv.first];
            // The value is the element at index 1 of the key's array.
            if (entry.isArray() && entry.size() > 1 && !entry[1].isNull()) {
                value = entry[1].isString() ? entry[1].asString() : JsonWrite(entry[1]);
                while (!value.empty() && value.back() == '\n') {
                    value.pop_back();
                }
                blFound = true;
            }
        } else {
            blFound = FindKeyVal(reply, kv.first, value, "=", "\n", true) == 0;
        }
        if (!blFound) {
            DRVLOG_AS("camapi-arecont-v2", LOG_LEVEL_INFO, "Failed to find key [%s].\n", kv.first.c_str());
        }
        kv.second = value;
    }
    return 0;
}

int ARECONTAPI_V2::SetParams(const std::map<std::string, std::string>& params, bool blDotted)
{
    kit::QueryBuilder query;
    for (const auto& kv : params) {
        if (!kv.second.empty()) {
            query.Add(kv.first, kv.second);
        }
    }
    const std::string path = blDotted ? "cgi-bin/set.cgi?" + query.Str() : "set" + ChannelSuffix() + "?" + query.Str();
    return kit::Get(*this, path, kit::RequestOptions().Timeout(10).CredFirst(true));
}
