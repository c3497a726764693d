// Second-generation Edimax driver: construction, the factory row, the parameter CGI, the
// connection test and the paths.
#include "deviceapi/camapi/edimax/edimaxv2api.h"

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/dputils.h"
#include "utils/textint.h"

OW_DRIVER(edimaxv2, EDIMAXAPI_V2, NewCommonForm);

namespace {
const char kEdimax2ParamCgi[] = "/camera-cgi/admin/param.cgi";
const int kEdimax2UpdateTimeoutSec = 30;
}  // namespace

EDIMAXAPI_V2::EDIMAXAPI_V2(const std::string& host, int port, const std::string& user, const std::string& password,
                           const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

EDIMAXAPI_V2::~EDIMAXAPI_V2() = default;

int EDIMAXAPI_V2::GetParam(const std::string& group, const std::string& key, std::string& value)
{
    std::string reply;
    const int ret =
        kit::Get(*this, kit::QueryBuilder().Add("action", "list").Add("group", group).AppendTo(kEdimax2ParamCgi), reply);
    if (ret != 0) {
        return ret;
    }
    return FindKeyVal(reply, key, value, "=", "\n", false) == 0 ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int EDIMAXAPI_V2::GetParams(const std::string& group, ParamMap& params)
{
    std::string reply;
    const int ret =
        kit::Get(*this, kit::QueryBuilder().Add("action", "list").Add("group", group).AppendTo(kEdimax2ParamCgi), reply);
    if (ret != 0) {
        return ret;
    }
    for (auto& entry : params) {
        FindKeyVal(reply, entry.first, entry.second, "=", "\n", false);
    }
    return 0;
}

int EDIMAXAPI_V2::SetParam(const std::string& key, const std::string& value)
{
    return kit::Get(*this, kit::QueryBuilder().Add("action", "update").Add(key, value).AppendTo(kEdimax2ParamCgi));
}

int EDIMAXAPI_V2::SetParams(const ParamMap& params)
{
    return kit::Get(*this, kit::QueryBuilder().Add("action", "update").AddAll(params).AppendTo(kEdimax2ParamCgi),
                    kit::RequestOptions().Timeout(kEdimax2UpdateTimeoutSec));
}

int EDIMAXAPI_V2::TestConn()
{
    return kit::Get(*this, std::string(kEdimax2ParamCgi) + "?action=list");
}

int EDIMAXAPI_V2::GetPathPort(std::string& path, int& port)
{
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_HTTP) {
        path = "/mjpg/video.mjpg";
        port = m_Port;
        return 0;
    }
    if ((m_VdoType != VDO_TYPE_MPEG4 && m_VdoType != VDO_TYPE_H264) || m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const std::string model = m_DevCap.GetModel();
    int ret = 0;
    if (m_VdoType == VDO_TYPE_MPEG4 && (model == "IC-3010" || model == "IC-3010Wg")) {
        // The path name this driver gives these models' RTSP service.
        path = "/KorvStream.sdp";
    } else {
        std::string name;
        ret = GetParam("Network.RTSP", m_VdoType == VDO_TYPE_MPEG4 ? "Network.RTSP.Path" : "Network.RTSP.H264Path", name);
        if (ret != 0) {
            return ret;
        }
        path = "/" + name;
    }
    std::string text;
    ret = GetParam("Network.RTSP", "Network.RTSP.Port", text);
    if (ret == 0) {
        port = TextToInt(text);
    }
    return ret;
}

int EDIMAXAPI_V2::GetLivePathPort(std::string& path, int& port)
{
    return GetPathPort(path, port);
}

int EDIMAXAPI_V2::GetDetPathPort(std::string& path, int& port)
{
    path = "/mjpg/video.mjpg";
    port = m_Port;
    return 0;
}

int EDIMAXAPI_V2::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/jpg/image.jpg";
    port = m_Port;
    shotType = 1;
    return 0;
}
