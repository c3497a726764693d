// DAHUAAPI: where the streams and snapshots are.
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/streampath.h"

namespace {

// The camera's one RTSP scheme: channel 1-based, subtype = stream number - 1; the port is the
// RTSP table's.
const kit::StreamPathRow kDahuaStreamPaths[] = {
    {0, 0, "/cam/realmonitor?channel=%c&subtype=%d", kit::kPortOnPage, -1},
};

}  // namespace

kit::PortOnPage DAHUAAPI::RtspPortOnPage()
{
    return kit::PortOnPage(ConfigPage("RTSP", 30, true), "RTSP.Port");
}

int DAHUAAPI::GetStmPathPort(std::string& path, int& port, int stmNo)
{
    path = kit::StreamPathOf(*this, kDahuaStreamPaths[0], stmNo);
    kit::PortOnPage rtsp = RtspPortOnPage();
    const int ret = rtsp.Read(*this, port);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get param (%d)\n", ret);
    }
    return ret;
}

int DAHUAAPI::GetPathPort(std::string& path, int& port)
{
    kit::PortOnPage rtsp = RtspPortOnPage();
    return kit::PathPortFromTable(*this, kDahuaStreamPaths, CAM_PROFILE_REC, rtsp, path, port);
}

int DAHUAAPI::GetLivePathPort(std::string& path, int& port)
{
    kit::PortOnPage rtsp = RtspPortOnPage();
    return kit::PathPortFromTable(*this, kDahuaStreamPaths, CAM_PROFILE_LIVE, rtsp, path, port);
}

int DAHUAAPI::GetMobilePathPort(std::string& path, int& port)
{
    kit::PortOnPage rtsp = RtspPortOnPage();
    return kit::PathPortFromTable(*this, kDahuaStreamPaths, CAM_PROFILE_MOBILE, rtsp, path, port);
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
