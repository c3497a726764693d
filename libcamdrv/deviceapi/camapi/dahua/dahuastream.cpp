// DAHUAAPI: where the streams and snapshots are.
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include <cstdlib>

namespace {

// The camera's one RTSP scheme: channel 1-based, subtype = stream number - 1.
std::string RealMonitorPath(const std::string& channel, int stmNo)
{
    return "/cam/realmonitor?channel=" + channel + "&subtype=" + std::to_string(stmNo - 1);
}

}  // namespace

int DAHUAAPI::GetStmPathPort(std::string& path, int& port, int stmNo)
{
    path = RealMonitorPath(m_Channel, stmNo);
    std::map<std::string, std::string> params{{"table.RTSP.Port", ""}};
    const int ret = GetParams("/cgi-bin/configManager.cgi?action=getConfig&name=RTSP", params, false, 30, true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get param (%d)\n", ret);
        return ret;
    }
    port = std::atoi(params["table.RTSP.Port"].c_str());
    return 0;
}

int DAHUAAPI::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_RecStm.StmNo);
}

int DAHUAAPI::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_LiveStm.StmNo);
}

int DAHUAAPI::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_MobileStm.StmNo);
}

int DAHUAAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    if (m_DevCap.IsApiSpecified("SNAPSHOT_ITC")) {
        // Traffic cameras: a manual snap, then its picture from the event attachments.
        if (SendHttpGet("/cgi-bin/trafficSnap.cgi?action=manSnap&channel=1", 10, true, DPNet::HTTP_VER_DEF, "",
                        DPNet::TLS_VERSION_DEF) != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to send snapshot event!\n");
        }
        path = "/cgi-bin/snapManager.cgi?action=attachFileProc&Flags[0]=Event&Events=[All]&heartbeat=5";
        shotType = 2;
    } else if (m_DevCap.IsApiSpecified("SNAPSHOT_WITH_ONVIF")) {
        path = "/onvifsnapshot/media_service/snapshot?channel=1&subtype=0";
        shotType = 1;
    } else {
        path = "/cgi-bin/snapshot.cgi";
        if (m_Channel != "1") {
            path += "?channel=" + m_Channel;
        }
        shotType = 1;
    }
    port = m_Port;
    return 0;
}
