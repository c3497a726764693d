// Edimax VP driver: construction, the factory row, the group parameter requests, the
// connection test and the stream, detection and snapshot paths.
#include "deviceapi/camapi/edimax/edimaxvpapi.h"

#include "deviceapi/camapi/edimax/edimaxvplog.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "utils/dputils.h"
#include "utils/textint.h"

OW_DRIVER(edimaxvp, EDIMAXAPI_VP, NewCommonForm);

namespace {
const char kVpParamCgi[] = "/cgi/admin/param.cgi";
const int kVpUpdateTimeoutSec = 30;

std::string VpListPath(const std::string& group)
{
    return kit::QueryBuilder().Add("action", "list").Add("group", group).AppendTo(kVpParamCgi);
}
}  // namespace

EDIMAXAPI_VP::EDIMAXAPI_VP(const std::string& host, int port, const std::string& user, const std::string& password,
                           const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

EDIMAXAPI_VP::~EDIMAXAPI_VP() = default;

int EDIMAXAPI_VP::GetParam(const std::string& group, const std::string& name, std::string& value)
{
    std::string reply;
    int ret = kit::Get(*this, VpListPath(group), reply);
    if (ret != 0) {
        return ret;
    }
    if (FindKeyVal(reply, name, value, "=", "\n", false) != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Find key [%s] failed\n", name.c_str());
        return RET_CAMAPI_KEY_NOT_FOUND;
    }
    EDIMAXVP_LOG(LOG_LEVEL_DEBUG, "%s : %s\n", name.c_str(), value.c_str());
    return 0;
}

int EDIMAXAPI_VP::GetParams(const std::string& group, ParamMap& params)
{
    std::string reply;
    int ret = kit::Get(*this, VpListPath(group), reply);
    if (ret != 0) {
        return ret;
    }
    for (auto& entry : params) {
        std::string value;
        if (FindKeyVal(reply, entry.first, value, "=", "\n", false) != 0) {
            EDIMAXVP_LOG(LOG_LEVEL_INFO, "Find key [%s] failed\n", entry.first.c_str());
            return RET_CAMAPI_KEY_NOT_FOUND;
        }
        entry.second = value;
        EDIMAXVP_LOG(LOG_LEVEL_DEBUG, "%s : %s\n", entry.first.c_str(), value.c_str());
    }
    return 0;
}

int EDIMAXAPI_VP::SetParams(const std::string& group, const ParamMap& params)
{
    kit::QueryBuilder query;
    query.Add("action", "update").Add("group", group).AddAll(params);
    const std::string path = query.AppendTo(kVpParamCgi);
    EDIMAXVP_LOG(LOG_LEVEL_INFO, "SetPath : %s\n", path.c_str());
    return kit::Get(*this, path, kit::RequestOptions().Timeout(kVpUpdateTimeoutSec));
}

int EDIMAXAPI_VP::TestConn()
{
    return kit::Get(*this, VpListPath("System.Info"));
}

int EDIMAXAPI_VP::GetStmPathPort(std::string& path, int& port, int stmNo)
{
    if (m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    switch (m_VdoType) {
    case VDO_TYPE_MJPEG:
        path = "/stream2";
        break;
    case VDO_TYPE_MPEG4:
        path = "/stream1";
        break;
    case VDO_TYPE_H264:
        path = (stmNo == 2) ? "/mobile" : "/stream1";
        break;
    default:
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string rtspPort;
    int ret = GetParam("System", "RTSPPort", rtspPort);
    if (ret != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Get RTSP Port failed, [%d].\n", ret);
        return ret;
    }
    port = TextToInt(rtspPort);
    return 0;
}

int EDIMAXAPI_VP::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_RecStm.StmNo);
}

int EDIMAXAPI_VP::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_LiveStm.StmNo);
}

int EDIMAXAPI_VP::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_MobileStm.StmNo);
}

int EDIMAXAPI_VP::GetDetPathPort(std::string& path, int& port)
{
    switch (m_VdoType) {
    case VDO_TYPE_MJPEG:
        path = "/cgi/mjpg/mjpeg.cgi";
        break;
    case VDO_TYPE_MPEG4:
    case VDO_TYPE_H264:
        path = "/cgi/mpeg/stream1.cgi";
        break;
    default:
        return RET_CAMAPI_NO_CAPABILITY;
    }
    port = m_Port;
    return 0;
}

int EDIMAXAPI_VP::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/cgi/jpg/image.cgi";
    port = m_Port;
    shotType = 1;
    return 0;
}
