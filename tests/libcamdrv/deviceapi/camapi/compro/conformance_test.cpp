// The Compro row of the conformance table: the connection test against lighttpd over Digest,
// and the RTSP path of the stream profile played on the RTSP server.
#include <gtest/gtest.h>

#include "comprorig.h"
#include "conformance.h"

namespace {

owtest::ConformanceRow ComproRow()
{
    owtest::ConformanceRow row;
    row.maker = "Compro";
    // The connection test reads the camera's start page.
    row.connectionFiles = {{"index.html", "<html><body>IP camera</body></html>\n"}};
    row.protectedFolder = "/";
    row.serverConfig = "index-file.names = ( \"index.html\" )";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<COMPROAPI>("127.0.0.1", c.port, c.user, c.password, "1",
                                           DeviceCap({{"api", "compro"}, {"api_specific", c.apiSpecific}}));
    };
    row.mounts = {"/medias1", "/medias2"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<ComproRig>();
        {
            std::lock_guard<std::mutex> lock(camera->mu);
            camera->groups["RTSPPort"]["RTSPPort"] = std::to_string(rtspPort);
        }
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_MPEG4;
        p.StmType = STM_TYPE_RTSP;
        p.RecStm = {1, "1280x720", "30", 1, 0, "4", 0, 0};
        p.LiveStm = {2, "640x480", "15", 1, 0, "3", 0, 0};
        p.MobileStm = p.LiveStm;
        EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/medias1"}, {CAM_PROFILE_LIVE, "/medias2"}, {CAM_PROFILE_MOBILE, "/medias2"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Compro, ComproRow());
