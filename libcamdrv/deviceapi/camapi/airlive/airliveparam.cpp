// The AirLive parameter CGI and the settings the generations share.
#include "deviceapi/camapi/airlive/airliveparam.h"

#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

namespace airlive {

const char kParamCgi[] = "/cgi-bin/admin/param.cgi";

namespace {

const kit::ValueMap kAirliveCompression = kit::ValueMap::Texts(
    {{"1", "20"}, {"2", "40"}, {"3", "60"}, {"4", "80"}, {"5", "100"}});

}  // namespace

kit::KeyValPage GroupPage(const std::string& group, int replyBytes)
{
    return kit::KeyValPage(kit::QueryBuilder().Add("action", "list").Add("group", group).AppendTo(kParamCgi),
                           std::string(kParamCgi) + "?action=update")
        .SortKeys()
        .Options(replyBytes > 0 ? kit::RequestOptions().ReplyBytes(replyBytes) : kit::RequestOptions().WholeReply());
}

int GetParam(DeviceAPI& api, const std::string& key, std::string& value)
{
    kit::ParamEdit edit(api, GroupPage(key));
    return edit.Current(key, value);
}

std::string QualityToCompression(const std::string& quality)
{
    return kAirliveCompression.TextToCam(quality);
}

int ReadRtspPort(DeviceAPI& api, int& port)
{
    std::string value;
    const int ret = GetParam(api, "Network.RTSP.Port", value);
    if (ret == 0) {
        port = TextToInt(value);
    }
    return ret;
}

}  // namespace airlive
