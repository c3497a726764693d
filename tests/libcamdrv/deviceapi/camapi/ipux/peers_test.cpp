// The IPUX stream paths against real peers on loopback: the MJPEG server push that ffprobe
// plays from the fake device, the 5-megapixel camera's "/mpeg4" on the RTSP server, and the
// conformance row (the connection test over Digest, the firmware-1 H.264 path).
#include <gtest/gtest.h>

#include "conformance.h"
#include "deviceapi/camapi/ipux/ipux5mapi.h"
#include "deviceapi/camapi/ipux/ipuxfw1api.h"
#include "eventstreams.h"
#include "ipuxrig.h"
#include "rtsppeer.h"

namespace {

TEST(IpuxPeers, FfprobePlaysTheServerPush)
{
    IpuxRig<IPuxFW1API> t("fw1.params", {});
    const std::vector<std::string> parts(25, owtest::MjpegPushPart(owtest::TestJpeg(), "ipuxboundary"));
    t.rig.dev.On("GET", "/cgi/mjpg/mjpeg.cgi")
        .WithQuery("md", "1")
        .Reply(owtest::FakeReply::Raw(""))
        .TakeOver(owtest::StreamSession(owtest::MjpegPushHead("ipuxboundary"), parts, true));
    STM_PROFILE p = owtest::DriverRig<IPuxFW1API>::Profile(VDO_TYPE_MJPEG, "640x480", "15", "3");
    p.StmType = STM_TYPE_HTTP;
    ASSERT_EQ(0, t.rig.api.SetStmProfile(p));
    const auto pp = PathPort(t.rig.api);
    EXPECT_EQ("cgi/mjpg/mjpeg.cgi?md=1", pp.first);
    EXPECT_EQ("mjpeg", owtest::FfprobeOpens("http://127.0.0.1:" + std::to_string(pp.second) + "/" + pp.first));
}

TEST(IpuxPeers, TheFiveMegapixelStreamPlaysAtMpeg4)
{
    owtest::RtspPeer peer({"/mpeg4"});
    if (!peer.Start()) {
        GTEST_SKIP() << peer.Error();
    }
    IpuxRig<IPux5MAPI> t("5m.params", {});
    t.cam.Set("System.RTSPPort", std::to_string(peer.Port()));
    STM_PROFILE p = owtest::DriverRig<IPux5MAPI>::Profile(VDO_TYPE_H264, "1920x1080", "25", "3");
    p.StmType = STM_TYPE_RTSP;
    p.RecStm.BitrateCtrl = 2;
    p.RecStm.Cbr = 4096;
    ASSERT_EQ(0, t.rig.api.SetStmProfile(p));
    const auto pp = PathPort(t.rig.api);
    EXPECT_EQ(std::make_pair(std::string("/mpeg4"), peer.Port()), pp);
    EXPECT_EQ("mjpeg", owtest::FfprobeOpens(peer.Url(pp.first)));
}

struct IpuxConformanceCamera {
    IpuxRig<IPuxFW1API> t{"fw1.params", {}};
};

owtest::ConformanceRow IpuxRow()
{
    owtest::ConformanceRow row;
    row.maker = "Ipux";
    row.connectionFiles = {{"cgi/admin/param.cgi", "General.Brand=IPUX\r\nGeneral.Model=ICS1013\r\n"}};
    row.protectedFolder = "/cgi/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<IPuxFW1API>("127.0.0.1", c.port, c.user, c.password, "1",
                                            DeviceCap({{"api", "ipuxfw1"}, {"api_specific", c.apiSpecific}}), false);
    };
    row.mounts = {"/h264"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<IpuxConformanceCamera>();
        camera->t.cam.Set("System.RTSPPort", std::to_string(rtspPort));
        STM_PROFILE p = owtest::DriverRig<IPuxFW1API>::Profile(VDO_TYPE_H264, "1280x720", "15", "3");
        p.StmType = STM_TYPE_RTSP;
        EXPECT_EQ(0, camera->t.rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(camera, &camera->t.rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/h264"}, {CAM_PROFILE_LIVE, "/h264"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Ipux, IpuxRow());
