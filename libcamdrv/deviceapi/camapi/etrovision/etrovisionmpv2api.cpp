// The Etrovision megapixel generation-2 driver: connection, restart, stream, event and
// snapshot paths.
#include "etrovisionmpv2api.h"

#include <json/value.h>

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/jsonpage.h"
#include "deviceapi/kit/requestoptions.h"
#include "etrovisionpaths.h"
#include "utils/textint.h"

OW_DRIVER(etrovisionmpv2, ETROVISIONAPI_MP_V2, NewCommonForm);

bool CollectChangedParam(std::map<std::string, std::string>& changes, const std::string& key,
                         const std::string& current, const std::string& wanted)
{
    if (current == wanted) {
        return false;
    }
    changes[key] = wanted;
    return true;
}

ETROVISIONAPI_MP_V2::ETROVISIONAPI_MP_V2(const std::string& host, int port, const std::string& user,
                                         const std::string& password, const std::string& channel,
                                         const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

ETROVISIONAPI_MP_V2::~ETROVISIONAPI_MP_V2() = default;

int ETROVISIONAPI_MP_V2::TestConn()
{
    return kit::Get(*this, "/config/info.cgi", kit::RequestOptions().Timeout(10));
}

int ETROVISIONAPI_MP_V2::RestartCam()
{
    return kit::Get(*this, "/config/system_reboot.cgi", kit::RequestOptions().Timeout(10));
}

int ETROVISIONAPI_MP_V2::SetKeyFrameInterval(int interval)
{
    m_KeyFrameInterval = interval;
    return 0;
}

int ETROVISIONAPI_MP_V2::GetStmPathPort(std::string& path, int& port, const std::string& stmNo)
{
    if (m_VdoType == VDO_TYPE_H264 || m_VdoType == VDO_TYPE_H265) {
        if (m_StmType != STM_TYPE_RTSP) {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        kit::JsonPage page(etrovision::kMpV2Stream, "");
        const int ret = page.Read(*this, {});
        if (ret != 0) {
            return ret;
        }
        std::string name;
        std::string rtspPort;
        page.Find("stream_name_ch1", name);
        page.Find("rtsp_port", rtspPort);
        path = "/" + name + stmNo + ".sdp";
        port = TextToInt(rtspPort);
    } else if (m_VdoType == VDO_TYPE_MJPEG) {
        if (m_StmType == STM_TYPE_HTTP) {
            kit::JsonPage page(etrovision::kMpV2Http, "");
            const int ret = page.Read(*this, {});
            if (ret != 0) {
                return ret;
            }
            std::string url;
            std::string httpPort;
            page.Find("mjpg_url", url);
            page.Find("httpport", httpPort);
            path = "/" + url;
            port = TextToInt(httpPort);
        }
    } else {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    DRVLOG(LOG_LEVEL_DEBUG, "Stream[%s] : Path=[%s] port=[%d]\n", stmNo.c_str(), path.c_str(), port);
    return 0;
}

int ETROVISIONAPI_MP_V2::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, std::to_string(m_RecStm.StmNo));
}

int ETROVISIONAPI_MP_V2::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, std::to_string(m_LiveStm.StmNo));
}

int ETROVISIONAPI_MP_V2::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, std::to_string(m_MobileStm.StmNo));
}

int ETROVISIONAPI_MP_V2::GetDetPathPort(std::string& path, int& port)
{
    path = "/config/notify_stream.cgi";
    port = m_Port;
    return 0;
}

int ETROVISIONAPI_MP_V2::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = "/config/jpeg.cgi";
    port = m_Port;
    shotType = 1;
    return 0;
}
