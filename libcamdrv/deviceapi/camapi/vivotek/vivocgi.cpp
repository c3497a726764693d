// The parameter CGIs of the older Vivotek drivers.
#include "deviceapi/camapi/vivotek/vivocgi.h"

#include "deviceapi/camapi/vivotek/vivotekpaths.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace vivocgi {

namespace {

kit::RequestOptions VivoCgiOptions()
{
    return kit::RequestOptions().Timeout(10).CredFirst(true);
}

bool VivoCgiFind(const std::string& reply, const std::string& name, std::string& value)
{
    return FindKeyVal(reply, name, value, vivopath::kParamSep, vivopath::kParamLineEnd) == 0;
}

}  // namespace

kit::KeyValPage ParamPage()
{
    return kit::KeyValPage(vivopath::kGetParam, vivopath::kSetParam)
        .AppendKeys()
        .ExactKeys()
        .SortKeys()
        .Options(VivoCgiOptions());
}

void WantAll(kit::ParamEdit& edit, const std::map<std::string, std::string>& wants, bool blSkipEmpty)
{
    for (const auto& kv : wants) {
        if (!blSkipEmpty || !kv.second.empty()) {
            edit.Want(kv.first, kv.second);
        }
    }
}

int ReadKeys(kit::ParamEdit& edit, const std::vector<std::string>& keys)
{
    for (const std::string& key : keys) {
        edit.Want(key, "");
    }
    if (keys.empty()) {
        return 0;
    }
    const int ret = edit.Read();
    if (ret != 0) {
        return ret;
    }
    for (const std::string& key : keys) {
        edit.Want(key, CurrentOf(edit, key));
    }
    return 0;
}

std::string CurrentOf(kit::ParamEdit& edit, const std::string& key)
{
    std::string value;
    return edit.Current(key, value) == 0 ? value : std::string();
}

int NtpServerFor(DeviceAPI& api, const std::string& text, std::string& server)
{
    if (text == "disable") {
        server.clear();
        return 0;
    }
    server = api.GetCamParamNtpServer(text);
    // The NAS as server without an address of its own: the camera keeps its time settings.
    return server.empty() && !text.empty() ? RET_CAMAPI_FAIL : 0;
}

void WantTime(kit::ParamEdit& edit, const std::string& text, const std::string& server, const std::string& ntpKey,
              const std::string& intervalKey)
{
    if (text == "disable") {
        edit.Want(intervalKey, "0");
        return;
    }
    if (CurrentOf(edit, intervalKey) == "0") {
        edit.Want(intervalKey, "3600");
    }
    if (!server.empty()) {
        edit.Want(ntpKey, server);
    }
}

int ReadParams(DeviceAPI& api, std::map<std::string, std::string>& params)
{
    if (params.empty()) {
        return 0;
    }
    kit::QueryBuilder query;
    for (const auto& kv : params) {
        query.AddName(kv.first);
    }
    std::string reply;
    const int ret = kit::Get(api, query.AppendTo(vivopath::kGetParam), reply, VivoCgiOptions());
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : params) {
        std::string value;
        kv.second = VivoCgiFind(reply, kv.first, value) ? value : std::string();
    }
    return 0;
}

int ReadParam(DeviceAPI& api, const std::string& name, std::string& value)
{
    std::string reply;
    const int ret = kit::Get(api, kit::QueryBuilder().AddName(name).AppendTo(vivopath::kGetParam), reply,
                             VivoCgiOptions());
    if (ret != 0) {
        return ret;
    }
    return VivoCgiFind(reply, name, value) ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int WriteParam(DeviceAPI& api, const std::string& name, const std::string& value, bool blEcho)
{
    std::string reply;
    const int ret = kit::Get(api, kit::QueryBuilder().Add(name, value).AppendTo(vivopath::kSetParam), reply,
                             VivoCgiOptions());
    if (ret != 0 || !blEcho) {
        return ret;
    }
    std::string echoed;
    return VivoCgiFind(reply, name, echoed) ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int PortNumber(const std::string& text)
{
    return TextToInt(text);
}

int GetPage(DeviceAPI& api, const std::string& target)
{
    return kit::Get(api, target, VivoCgiOptions());
}

}  // namespace vivocgi
