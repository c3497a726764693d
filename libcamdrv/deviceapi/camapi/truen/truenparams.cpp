// The Truen parameter dialect over the driver core's GET; queries are encoded once, by
// kit::QueryBuilder.
#include "deviceapi/camapi/truen/truenparams.h"

#include "deviceapi/deviceapi.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/dputils.h"

namespace truen {

const char kReadParam[] = "/httpapi/ReadParam?action=readparam";
const char kWriteParam[] = "/httpapi/WriteParam?action=writeparam";
const char kReadSystemPage[] = "/httpapi/ReadParam?action=readpage&page=system";

int ReadKeys(DeviceAPI& api, std::map<std::string, std::string>& params)
{
    if (params.empty()) {
        return 0;
    }
    kit::QueryBuilder query;
    for (const auto& kv : params) {
        query.Add(kv.first, "0");
    }
    std::string reply;
    const int ret = kit::Get(api, query.AppendTo(kReadParam), reply, kit::RequestOptions().Timeout(10));
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : params) {
        std::string value;
        FindKeyVal(reply, kv.first, value, "=", "\n", true);
        kv.second = value;
    }
    return 0;
}

int ReadKey(DeviceAPI& api, const std::string& key, std::string& value)
{
    std::map<std::string, std::string> one{{key, ""}};
    const int ret = ReadKeys(api, one);
    if (ret == 0) {
        value = one[key];
    }
    return ret;
}

int WriteKeys(DeviceAPI& api, const std::map<std::string, std::string>& params, int timeout)
{
    kit::QueryBuilder query;
    for (const auto& kv : params) {
        if (!kv.second.empty()) {
            query.Add(kv.first, kv.second);
        }
    }
    return kit::Get(api, query.AppendTo(kWriteParam), kit::RequestOptions().Timeout(timeout));
}

int WriteKey(DeviceAPI& api, const std::string& key, const std::string& value, int timeout)
{
    kit::QueryBuilder query;
    query.Add(key, value);
    return kit::Get(api, query.AppendTo(kWriteParam), kit::RequestOptions().Timeout(timeout));
}

bool PutIfUnequal(std::map<std::string, std::string>& changes, const std::string& key, const std::string& current,
                  const std::string& wanted)
{
    if (current == wanted) {
        return false;
    }
    changes[key] = wanted;
    return true;
}

}  // namespace truen
