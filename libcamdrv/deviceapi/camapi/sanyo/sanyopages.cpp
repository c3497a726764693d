// Sanyo HD setting pages and the registration step.
#include "deviceapi/camapi/sanyo/sanyopages.h"

#include "deviceapi/deviceapi.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/dputils.h"

namespace sanyo {

namespace {

std::string SanyoCutParens(const std::string& value)
{
    std::string out = value;
    const size_t open = out.find('(');
    if (open != std::string::npos) {
        out = out.substr(open + 1);
    }
    const size_t close = out.rfind(')');
    if (close != std::string::npos) {
        out = out.substr(0, close);
    }
    return out;
}

}  // namespace

int ReadPage(DeviceAPI& api, const std::string& page, std::map<std::string, std::string>& keys)
{
    std::string reply;
    const int ret = kit::Get(api, "/cgi-bin/" + page + "?status=1", reply, kit::RequestOptions().Timeout(10));
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : keys) {
        std::string value;
        if (FindKeyVal(reply, kv.first, value, ":", "\n", true) != 0) {
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) {
            value.pop_back();
        }
        kv.second = SanyoCutParens(value);
    }
    return 0;
}

int ReadPageKey(DeviceAPI& api, const std::string& page, const std::string& key, std::string& value)
{
    std::map<std::string, std::string> one{{key, ""}};
    const int ret = ReadPage(api, page, one);
    if (ret == 0) {
        value = one[key];
    }
    return ret;
}

int WritePage(DeviceAPI& api, const std::string& page, const std::map<std::string, std::string>& keys)
{
    // The camera's own codes and fixed texts only: sent as they are.
    std::string query;
    for (const auto& kv : keys) {
        query += (query.empty() ? "" : "&") + kv.first + "=" + kv.second;
    }
    const int ret = kit::Get(api, "/cgi-bin/" + page + "?" + query, kit::RequestOptions().Timeout(10));
    return ret == RET_CAMAPI_RESPONSE_ERROR ? 0 : ret;
}

int Register(DeviceAPI& api)
{
    std::string value;
    int ret = ReadPageKey(api, "user_registration.cgi", "no_session", value);
    if (ret != 0 && ret != RET_CAMAPI_KEY_NOT_FOUND) {
        return ret;
    }
    if (ret == 0 && value == "1") {
        return 0;
    }
    std::string cookie;
    ret = api.SendHttpGetCookie("/", cookie, 10);
    if (ret != 0) {
        return ret;
    }
    // The cookie serves this one request and is never kept or logged.
    ret = api.SendHttpByCookie("/cgi-bin/user_registration.cgi?add_flag=0&no_session=1", cookie, 10);
    return ret == RET_CAMAPI_RESPONSE_ERROR ? 0 : ret;
}

}  // namespace sanyo
