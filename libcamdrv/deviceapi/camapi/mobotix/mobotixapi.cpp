// MOBOTIX: the class, connection test, stream and snapshot paths, virtual PTZ, restart and time.
#include "deviceapi/camapi/mobotix/mobotixapi.h"

#include <time.h>

#include "deviceapi/camapi/mobotix/mobotixlog.h"
#include "deviceapi/camapi/mobotix/mobotixsection.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "owclock.h"
#include "utils/textint.h"
#include "commonutils.h"

OW_DRIVER(mobotix, MOBOTIXAPI, NewTlsForm);

namespace {

const int kMxDefaultRtspPort = 554;
const char* const kMxFormType = "application/x-www-form-urlencoded";

}  // namespace

MOBOTIXAPI::MOBOTIXAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                       const std::string& channel, const DeviceCap& cap, bool over_ssl)
    : DeviceAPI(host, port, user, password, channel, true, over_ssl)
{
    m_DevCap = cap;
}

MOBOTIXAPI::~MOBOTIXAPI() = default;

int MOBOTIXAPI::TestConn()
{
    return SendHttpGet("/admin/index.html");
}

int MOBOTIXAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    path = "/record/current.jpg";
    port = m_Port;
    shotType = 1;
    return 0;
}

int MOBOTIXAPI::SetKeyFrameInterval(int interval)
{
    m_KeyFrameInterval = interval;
    return 0;
}

int MOBOTIXAPI::GetPathPort(std::string& path, int& port)
{
    return GetStreamPathPort(path, port, m_RecStm.StmNo, m_RecStm.Fps);
}

int MOBOTIXAPI::GetLivePathPort(std::string& path, int& port)
{
    return GetStreamPathPort(path, port, m_LiveStm.StmNo, m_LiveStm.Fps);
}

int MOBOTIXAPI::GetMobilePathPort(std::string& path, int& port)
{
    return GetStreamPathPort(path, port, m_MobileStm.StmNo, m_MobileStm.Fps);
}

int MOBOTIXAPI::GetStreamPathPort(std::string& path, int& port, int stmNo, const std::string& fps)
{
    std::string fast;
    switch (m_VdoType) {
        case VDO_TYPE_H264:
        case VDO_TYPE_H265:
            return GetIntegrationProtocolPathPort(path, port, stmNo);
        case VDO_TYPE_MJPEG:
            fast = "/control/faststream.jpg?stream=full&needlength";
            break;
        case VDO_TYPE_MXPEG:
            fast = "/control/faststream.jpg?stream=MxPEG&iframerefresh=1&jpheaderrefresh=1&needlength";
            break;
        default:
            return RET_CAMAPI_NO_CAPABILITY;
    }
    if (m_StmType != STM_TYPE_HTTP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = fps.empty() ? fast : kit::QueryBuilder().Add("fps", fps).AppendTo(fast);
    port = m_Port;
    return 0;
}

int MOBOTIXAPI::GetIntegrationProtocolPathPort(std::string& path, int& port, int stmNo)
{
    std::string reply;
    const int ret = kit::Get(*this, "/api/json/config/camera/rtpserver/rtsp_port", reply);
    if (ret == 0) {
        port = TextToInt(reply);
    } else {
        MXLOG(LOG_LEVEL_INFO, "Failed to get rtsp port. [%d]\n", ret);
        port = kMxDefaultRtspPort;
    }
    path = "/stream/profile" + std::to_string(stmNo - 1);
    return 0;
}

int MOBOTIXAPI::LensPTZ(int cmd, int stmNo)
{
    if (IsPTZValid(cmd, stmNo) != 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const int w = DPCommonUtils::GetResoWidth(m_RecStm.Reso);
    const int h = DPCommonUtils::GetResoHeight(m_RecStm.Reso);
    const bool blClick = cmd == 1 || cmd == 9 || cmd == 17 || cmd == 25;
    if (blClick && (w <= 0 || h <= 0)) {
        // Without a saved resolution there is no point to click at.
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::QueryBuilder query;
    switch (cmd) {
        case 1:
            query.Add("x", (3 * w) / 4).Add("y", h / 2);
            break;
        case 9:
            query.Add("x", w / 2).Add("y", h / 4);
            break;
        case 17:
            query.Add("x", w / 4).Add("y", h / 2);
            break;
        case 25:
            query.Add("x", w / 2).Add("y", (3 * h) / 4);
            break;
        case 33:
            query.AddName("center");
            break;
        case 34:
            query.Add("zoomrel", 200);
            break;
        case 35:
            query.Add("zoomrel", -200);
            break;
        default:
            return RET_CAMAPI_INVALID_PARAM;
    }
    return SendHttpGet(query.AppendTo("/control/click.cgi"));
}

int MOBOTIXAPI::LensABSPosition(int x, int y)
{
    const int w = DPCommonUtils::GetResoWidth(m_RecStm.Reso);
    const int h = DPCommonUtils::GetResoHeight(m_RecStm.Reso);
    if (w <= 0 || h <= 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const int64_t cx = static_cast<int64_t>(x) * w / 640;
    const int64_t cy = static_cast<int64_t>(y) * h / 480;
    return SendHttpGet("/control/click.cgi?x=" + std::to_string(cx) + "&y=" + std::to_string(cy));
}

int MOBOTIXAPI::RestartCam()
{
    std::string reply;
    int ret = kit::Post(*this, "/admin/reboot?reboot=Reboot+Now", "?", kMxFormType, reply);
    if (ret == 0) {
        return 0;
    }
    MXLOG(LOG_LEVEL_INFO, "Reboot failed! [%d]\n", ret);
    ret = SendHttpGet("/admin/rcontrol?action=reboot");
    if (ret != 0) {
        MXLOG(LOG_LEVEL_INFO, "Reboot failed! [%d]\n", ret);
    }
    return ret;
}

int MOBOTIXAPI::SetNTP(std::string& server)
{
    if (server == "disable") {
        return SendHttpGet("/admin/time?mode=off&save_config=Set");
    }
    server = GetCamParamNtpServer(server);
    if (server.empty() || server == "0.0.0.0") {
        // Without an address of this NAS the camera keeps its time source, and the caller learns it.
        MXLOG(LOG_LEVEL_INFO, " Time server is null. Not set NTP\n");
        return RET_CAMAPI_FAIL;
    }
    kit::QueryBuilder query;
    query.Add("mode", "ntp").Add("TIMESERVER", server).Add("server0", server).Add("save_config", "Set");
    return kit::Get(*this, query.AppendTo("/admin/time"));
}

int MOBOTIXAPI::ForceSyncTime(std::string& result)
{
    const time_t now = static_cast<time_t>(OWClock::NowSec());
    std::string server = "Ostwatch Suite";
    const int ret = SetNTP(server);
    if (ret != 0) {
        MXLOG(LOG_LEVEL_INFO, "Set NTP time server fail. (%d)\n", ret);
        return ret;
    }
    struct tm local {};
    localtime_r(&now, &local);
    char text[32] = {0};
    strftime(text, sizeof(text), "%Y/%m/%d %T", &local);
    result = text;
    return 0;
}

bool MOBOTIXAPI::IsMultiLens()
{
    return m_DevCap.GetMultilensCnt() >= 2;
}

std::string MOBOTIXAPI::PerLens(const std::string& value)
{
    return IsMultiLens() ? value + " " + value : value;
}
