// The ACTi rows of the conformance table: the TCM driver (connection, model, stream paths on
// the RTSP server) and the first-generation driver (connection and model).
#include <gtest/gtest.h>

#include "actimodel.h"
#include "conformance.h"
#include "deviceapi/camapi/acti/actiapi.h"
#include "deviceapi/camapi/acti/actitcmapi.h"
#include "drivertest.h"

namespace {

using TcmConfRig = owtest::DriverRig<ACTiAPI_TCM>;

// The TCM camera model with the driver that talks to it.
struct TcmConfCamera {
    TcmConfRig rig{std::map<std::string, std::string>{{"api", "actitcm"}, {"audio_format", "PCM"}}};
    owtest::ActiModel cam{rig.dev, "acti/tcmfisheye.json"};
};

owtest::ConformanceRow ActiTcmRow()
{
    owtest::ConformanceRow row;
    row.maker = "ActiTcm";
    row.connectionFiles = {{"cgi-bin/cmd/encoder", "VIDEO_RESOLUTION='N1536x1536'\n"},
                           {"cgi-bin/cmd/system", "Firmware Version=A1D-310-V4.13.02-AC\nModel Number=KCM-3911\n"}};
    row.protectedFolder = "/cgi-bin/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<ACTiAPI_TCM>("127.0.0.1", c.port, c.user, c.password, "1",
                                             DeviceCap({{"api", "actitcm"}, {"api_specific", c.apiSpecific}}));
    };
    row.model = "KCM-3911";
    row.mounts = {"/stream1", "/stream2", "/stream3"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<TcmConfCamera>();
        camera->cam.SetValue("system", "V2_PORT_RTSP", std::to_string(rtspPort));
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.StmType = STM_TYPE_RTSP;
        p.RecStm = {1, "N1536x1536", "15", 1, 0, "4", 0, 0};
        p.LiveStm = {2, "N640x480", "15", 2, 0, "3", 1500, 0};
        p.MobileStm = {3, "N320x240", "5", 1, 0, "3", 0, 0};
        EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/stream1"}, {CAM_PROFILE_LIVE, "/stream2"}, {CAM_PROFILE_MOBILE, "/stream3"}};
    return row;
}

owtest::ConformanceRow ActiFirstRow()
{
    owtest::ConformanceRow row;
    row.maker = "ActiFirst";
    row.connectionFiles = {{"cgi-bin/cmd/encoder", "VIDEO_RESOLUTION='N640x480'\n"},
                           {"cgi-bin/cmd/system", "Firmware Version=A1D-220-V3.12.15-AC\nModel Number=ACM-3211\n"}};
    row.protectedFolder = "/cgi-bin/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<ACTiAPI>("127.0.0.1", c.port, c.user, c.password, "1",
                                         DeviceCap({{"api", "acti"}, {"api_specific", c.apiSpecific}}));
    };
    row.model = "ACM-3211";
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(ActiTcm, ActiTcmRow());
OW_CONFORMANCE_ROW(ActiFirst, ActiFirstRow());
