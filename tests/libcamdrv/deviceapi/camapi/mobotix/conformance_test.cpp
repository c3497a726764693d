// MOBOTIX's row of the conformance table.
#include <gtest/gtest.h>

#include "conformance.h"
#include "mobotixrig.h"

namespace {

owtest::ConformanceRow MobotixRow()
{
    owtest::ConformanceRow row;
    row.maker = "Mobotix";
    row.connectionFiles = {{"admin/index.html", "<html><title>MOBOTIX Admin Menu</title></html>\n"}};
    row.protectedFolder = "/admin/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<MOBOTIXAPI>("127.0.0.1", c.port, c.user, c.password, "1",
                                            DeviceCap({{"api", "mobotix"}, {"api_specific", c.apiSpecific}}), false);
    };
    row.mounts = {"/stream/profile0", "/stream/profile1"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<mxtest::MxCam>("m16.sections", mxtest::CapMap{{"model", "M16B"}});
        camera->cam.LoadJson("{\"rtpserver\": {\"rtsp_port\": " + std::to_string(rtspPort) +
                             ", \"video\": {}}, \"extensions\": {\"integration_mode\": \"Rtp\"}}");
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.StmType = STM_TYPE_RTSP;
        p.RecStm = {1, "1280x960", "25", 1, 0, "4", 0, 0};
        p.LiveStm = {2, "640x480", "15", 2, 0, "3", 1000, 0};
        p.MobileStm = {2, "640x480", "15", 2, 0, "3", 1000, 0};
        EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/stream/profile0"},
                 {CAM_PROFILE_LIVE, "/stream/profile1"},
                 {CAM_PROFILE_MOBILE, "/stream/profile1"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Mobotix, MobotixRow());
