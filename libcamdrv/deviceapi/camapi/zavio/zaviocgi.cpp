// The Zavio parameter CGI and operator pages.
#include "deviceapi/camapi/zavio/zaviocgi.h"

#include "deviceapi/kit/changelist.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"

namespace zavio {

namespace {

const char* const kZavioParamCgi = "/cgi-bin/admin/param";
const char* const kZavioOperatorParamCgi = "/cgi-bin/operator/param";
const char* const kZavioPtzSet = "/cgi-bin/operator/ptzset";
const char* const kZavioPtzConfig = "/cgi-bin/operator/ptzconfig";
const int kZavioTimeout = 10;

kit::RequestOptions ZavioOptions()
{
    return kit::RequestOptions().Timeout(kZavioTimeout);
}

// The listing is read whole: a listing cut short would lose names.
kit::KeyValPage ZavioParamPage(const std::string& group, bool blKeepPrefix)
{
    kit::QueryBuilder list;
    list.Add("action", "list").Add("group", group);
    kit::KeyValPage page(list.AppendTo(kZavioParamCgi), std::string(kZavioParamCgi) + "?action=update");
    page.SortKeys().Options(ZavioOptions().WholeReply()).WriteOptions(ZavioOptions());
    if (!blKeepPrefix) {
        page.WriteName("root.", "");
    }
    return page;
}

std::string ZavioUnprefixed(const std::string& name)
{
    static const std::string kRoot = "root.";
    return name.compare(0, kRoot.size(), kRoot) == 0 ? name.substr(kRoot.size()) : name;
}

}  // namespace

int GetParams(DeviceAPI& api, const std::string& group, ParamMap& params)
{
    kit::ParamEdit edit(api, ZavioParamPage(group, false));
    const int ret = edit.Read();
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : params) {
        edit.Current(kv.first, kv.second);
    }
    return 0;
}

int GetParam(DeviceAPI& api, const std::string& name, std::string& value)
{
    kit::ParamEdit edit(api, ZavioParamPage(ZavioUnprefixed(name), false));
    const int ret = edit.Read();
    if (ret != 0) {
        return ret;
    }
    return edit.Current(name, value) == 0 ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int SetParams(DeviceAPI& api, const ParamMap& params, bool blKeepPrefix)
{
    if (params.empty()) {
        return 0;
    }
    return ZavioParamPage("", blKeepPrefix).Write(api, kit::ChangeList(params.begin(), params.end()));
}

int AddFromTemplate(DeviceAPI& api, const std::string& group, const std::string& templ, const ParamMap& params)
{
    kit::QueryBuilder add;
    add.Add("action", "add").Add("group", group).Add("template", templ).AddAll(params);
    return kit::Get(api, add.AppendTo(kZavioOperatorParamCgi), ZavioOptions());
}

int PtzSet(DeviceAPI& api, const std::string& query)
{
    return kit::Get(api, std::string(kZavioPtzSet) + "?" + query, ZavioOptions());
}

int PtzConfig(DeviceAPI& api, const std::string& query)
{
    return kit::Get(api, std::string(kZavioPtzConfig) + "?" + query, ZavioOptions());
}

int GotoPreset(DeviceAPI& api, const std::string& name)
{
    return PtzSet(api, kit::QueryBuilder().Add("gotoserverpresetname", name).Str());
}

int StorePreset(DeviceAPI& api, const std::string& name)
{
    return PtzConfig(api, kit::QueryBuilder().Add("setserverpresetname", name).Str());
}

int RemovePreset(DeviceAPI& api, const std::string& name)
{
    return PtzConfig(api, kit::QueryBuilder().Add("removeserverpresetname", name).Str());
}

}  // namespace zavio
