// Acumen command requests over the kit.
#include "deviceapi/camapi/acumen/acumenrequests.h"

#include <vector>

#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"

namespace acumen {

namespace {

kit::RequestOptions AcumenOptions() { return kit::RequestOptions().Timeout(10).CredFirst(true); }

}  // namespace

int Send(DeviceAPI& api, const std::string& command) { return kit::Get(api, "/" + command, AcumenOptions()); }

int Read(DeviceAPI& api, const std::string& command, std::map<std::string, std::string>& keys)
{
    kit::KeyValPage page("/" + command, "/" + command);
    page.Options(AcumenOptions());
    std::vector<std::string> names;
    for (const auto& kv : keys) {
        names.push_back(kv.first);
    }
    const int ret = page.Read(api, names);
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : keys) {
        if (!page.Find(kv.first, kv.second)) {
            kv.second.clear();
        }
    }
    return 0;
}

int Write(DeviceAPI& api, const std::string& command, const std::map<std::string, std::string>& args)
{
    kit::QueryBuilder query;
    for (const auto& kv : args) {
        if (!kv.second.empty()) {
            query.Add(kv.first, kv.second);
        }
    }
    return kit::Get(api, query.AppendTo("/" + command), AcumenOptions());
}

}  // namespace acumen
