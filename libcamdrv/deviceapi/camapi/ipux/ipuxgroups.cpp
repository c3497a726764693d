// The IPUX parameter groups over the kit's key=value page.
#include "ipuxgroups.h"

#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"

namespace ipux {

const char kFw1Source[] = "deviceapi/camapi/camapi-ipux-fw1.cpp";
const char k5mSource[] = "deviceapi/camapi/camapi-ipux-5m.cpp";

namespace {

const char kIpuxParamCgi[] = "/cgi/admin/param.cgi";

std::string IpuxUpdatePath(const std::string& group)
{
    return kit::QueryBuilder().Add("action", "update").Add("group", group).AppendTo(kIpuxParamCgi);
}

kit::KeyValPage IpuxGroupPage(const std::string& group)
{
    return kit::KeyValPage(GroupListPath(group), IpuxUpdatePath(group));
}

}  // namespace

std::string GroupListPath(const std::string& group)
{
    return kit::QueryBuilder().Add("action", "list").Add("group", group).AppendTo(kIpuxParamCgi);
}

int ListGroupParams(DeviceAPI& api, const std::string& group, ParamMap& params, bool blEmptyRead)
{
    if (params.empty() && !blEmptyRead) {
        return 0;
    }
    kit::KeyValPage page = IpuxGroupPage(group);
    const int ret = page.Read(api, {});
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : params) {
        std::string value;
        page.Find(kv.first, value);
        kv.second = value;
    }
    return 0;
}

int ListGroupParam(DeviceAPI& api, const std::string& group, const std::string& key, std::string& value)
{
    ParamMap params{{key, ""}};
    const int ret = ListGroupParams(api, group, params);
    if (ret == 0) {
        value = params[key];
    }
    return ret;
}

int UpdateGroupParams(DeviceAPI& api, const std::string& group, const ParamMap& params)
{
    kit::QueryBuilder query;
    for (const auto& kv : params) {
        if (!kv.second.empty()) {
            query.Add(kv.first, kv.second);
        }
    }
    return kit::Get(api, query.AppendTo(IpuxUpdatePath(group)));
}

int UpdateGroupParam(DeviceAPI& api, const std::string& group, const std::string& key, const std::string& value)
{
    return kit::Get(api, kit::QueryBuilder().Add(key, value).AppendTo(IpuxUpdatePath(group)));
}

int EditGroupParams(DeviceAPI& api, const std::string& group, const ParamMap& wanted, bool& blWrote)
{
    kit::ParamEdit edit(api, IpuxGroupPage(group));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    for (const auto& kv : wanted) {
        edit.Want(kv.first, kv.second);
    }
    const int ret = edit.Commit();
    blWrote = !edit.Written().empty();
    return ret;
}

int IpuxNtpServer(DeviceAPI& api, const DevParamProfile& profile, std::string& server)
{
    server = api.GetCamParamNtpServer(profile);
    if (server.find('&') != std::string::npos) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    // The recorder as the server without an address the camera reaches: nothing to point at.
    return server.empty() && profile.NtpServer == "Ostwatch Suite" ? RET_CAMAPI_FAIL : 0;
}

}  // namespace ipux
