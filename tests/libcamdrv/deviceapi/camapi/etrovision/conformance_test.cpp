// The Etrovision row of the conformance table: the megapixel generation-2 driver (the main
// road's Etrovision class) tests its connection against lighttpd over Digest and plays the
// RTSP paths of its stream profile.
#include <gtest/gtest.h>

#include "conformance.h"
#include "deviceapi/camapi/etrovision/etrovisionmpv2api.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;

owtest::ConformanceRow EtrovisionRow()
{
    owtest::ConformanceRow row;
    row.maker = "Etrovision";
    row.connectionFiles = {{"config/info.cgi", "{\"model\":\"EV8180U\"}\n"}};
    row.protectedFolder = "/config/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<ETROVISIONAPI_MP_V2>(
            "127.0.0.1", c.port, c.user, c.password, "1",
            DeviceCap({{"api", "etrovisionmpv2"}, {"api_specific", c.apiSpecific}}));
    };
    row.mounts = {"/ch1.sdp", "/ch2.sdp"};
    row.camera = [](int rtspPort) {
        auto rig = std::make_shared<owtest::DriverRig<ETROVISIONAPI_MP_V2>>();
        rig->dev.On("GET", "/config/video.cgi").WithQueryString("").Reply(
            FakeReply::Ok(rig->Fixture("etrovision/mpv2_video.json"), "application/json"));
        rig->dev.On("GET", "/config/video.cgi").Reply(FakeReply::Ok("OK"));
        rig->dev.On("GET", "/config/stream.cgi")
            .Reply(FakeReply::Ok("{\"stream_name_ch1\":\"ch\",\"rtsp_port\":" + std::to_string(rtspPort) + "}"));
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.StmType = STM_TYPE_RTSP;
        p.RecStm = {1, "1920x1080", "30", 1, 0, "3", 0, 0};
        p.LiveStm = {2, "1280x720", "15", 2, 0, "", 2048, 0};
        p.MobileStm = p.LiveStm;
        EXPECT_EQ(0, rig->api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(rig, &rig->api);
    };
    row.paths = {{CAM_PROFILE_REC, "/ch1.sdp"}, {CAM_PROFILE_LIVE, "/ch2.sdp"}, {CAM_PROFILE_MOBILE, "/ch2.sdp"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Etrovision, EtrovisionRow());
