// The Sony row of the conformance table: the generation-7 driver (the main road's Sony class)
// tests its connection against lighttpd over Digest and plays its RTSP path.
#include <gtest/gtest.h>

#include "conformance.h"
#include "deviceapi/camapi/sony/sonygen7api.h"
#include "drivertest.h"
#include "rig/sonymodel.h"

namespace {

// The camera model with the driver that talks to it.
struct SonyConfCamera {
    owtest::DriverRig<SONYAPI_GEN7> rig;
    owtest::SonyModel cam{rig.dev};
};

owtest::ConformanceRow SonyRow()
{
    owtest::ConformanceRow row;
    row.maker = "Sony";
    // lighttpd answers every inquiry with the system group: enough for the test and the model.
    row.connectionFiles = {{"command/inquiry.cgi", "ModelName=SNC-VB770&Serial=1234567\r\n"}};
    row.protectedFolder = "/command/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<SONYAPI_GEN7>("127.0.0.1", c.port, c.user, c.password, "1",
                                              DeviceCap({{"api", "sonygen7"}, {"api_specific", c.apiSpecific}}));
    };
    row.model = "SNC-VB770";
    row.mounts = {"/media/video1", "/media/video2"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<SonyConfCamera>();
        camera->cam.Load(camera->rig.Fixture("sony/gen7.params"));
        camera->cam.Set("camera.RTSPPort", std::to_string(rtspPort));
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.StmType = STM_TYPE_RTSP;
        p.RecStm = {1, "1920x1080", "30", 1, 0, "4", 0, 0};
        p.LiveStm = {2, "1280x720", "15", 1, 0, "3", 0, 0};
        p.MobileStm = p.LiveStm;
        EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/media/video1"}, {CAM_PROFILE_LIVE, "/media/video2"},
                 {CAM_PROFILE_MOBILE, "/media/video2"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Sony, SonyRow());
