// The DE driver's row of the conformance table: the connection test over Digest on lighttpd,
// the model, and the stream paths of a camera and of a video server played on the RTSP server.
#include <gtest/gtest.h>

#include "actimodel.h"
#include "conformance.h"
#include "deviceapi/camapi/acti/actideapi.h"
#include "drivertest.h"

namespace {

using DeConfRig = owtest::DriverRig<ACTiAPI_DE>;

// The DE camera model with the driver that talks to it.
struct DeConfCamera {
    DeConfRig rig{std::map<std::string, std::string>{{"api", "actide"}, {"audio_format", "G711"}}};
    owtest::ActiModel cam{rig.dev, "acti/decam.json"};
};

owtest::ConformanceRow ActiDeRow()
{
    owtest::ConformanceRow row;
    row.maker = "ActiDe";
    row.connectionFiles = {{"cgi-bin/cmd/encoder", "VIDEO_RESOLUTION='N1920x1080'\n"},
                           {"cgi-bin/cmd/system", "Firmware Version=A1D-500-V6.12.27-AC\nModel Number=E33\n"}};
    row.protectedFolder = "/cgi-bin/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<ACTiAPI_DE>("127.0.0.1", c.port, c.user, c.password, "1",
                                            DeviceCap({{"api", "actide"}, {"api_specific", c.apiSpecific}}));
    };
    row.model = "E33";
    row.mounts = {"/stream1", "/stream2"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<DeConfCamera>();
        camera->cam.SetValue("system", "V2_PORT_RTSP", std::to_string(rtspPort));
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.StmType = STM_TYPE_RTSP;
        p.TvStandard = 1;
        p.RecStm = {1, "N1920x1080", "30", 1, 0, "5", 0, 0};
        p.LiveStm = {2, "N640x360", "15", 2, 0, "3", 1000, 0};
        p.MobileStm = {2, "N640x360", "15", 2, 0, "3", 1000, 0};
        EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/stream1"}, {CAM_PROFILE_LIVE, "/stream2"}, {CAM_PROFILE_MOBILE, "/stream2"}};
    return row;
}

// A video server: its streams below its channel.
struct DeConfServer {
    DeConfRig rig{[](const owtest::RigConn& c) {
        return std::make_unique<DeConfRig::Api>(
            c.host, c.port, c.user, c.password, "2",
            DeviceCap({{"api", "actide"}, {"audio_format", "G711"}, {"device_type", "video_server"}}));
    }};
    owtest::ActiModel cam{rig.dev, "acti/deserver.json"};
};

owtest::ConformanceRow ActiDeServerRow()
{
    owtest::ConformanceRow row;
    row.maker = "ActiDeServer";
    row.mounts = {"/channel2/stream1"};
    row.camera = [](int rtspPort) {
        auto server = std::make_shared<DeConfServer>();
        server->cam.SetValue("system", "V2_PORT_RTSP", std::to_string(rtspPort));
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.StmType = STM_TYPE_RTSP;
        p.RecStm = {1, "N720x480", "30", 1, 0, "5", 0, 0};
        p.LiveStm = p.RecStm;
        p.MobileStm = p.RecStm;
        EXPECT_EQ(0, server->rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(server, &server->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/channel2/stream1"}, {CAM_PROFILE_LIVE, "/channel2/stream1"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(ActiDe, ActiDeRow());
OW_CONFORMANCE_ROW(ActiDeServer, ActiDeServerRow());
