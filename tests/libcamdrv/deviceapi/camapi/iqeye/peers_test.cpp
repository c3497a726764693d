// The IQEYE stream paths against real peers on loopback: the MJPEG server push that ffprobe
// plays from the fake device, the H.264 paths on the RTSP server, and the conformance row
// (the connection test over Digest, the fifth generation's three streams).
#include <gtest/gtest.h>

#include "conformance.h"
#include "deviceapi/camapi/iqeye/iqeyepushapi.h"
#include "deviceapi/camapi/iqeye/iqeyev4api.h"
#include "deviceapi/camapi/iqeye/iqeyev5api.h"
#include "eventstreams.h"
#include "iqeyerig.h"
#include "rtsppeer.h"

namespace {

// The camera's server push at one exact query of "/now.jpg".
std::function<void(owtest::FakeDevice&)> IqeyePushAt(const std::string& query)
{
    return [query](owtest::FakeDevice& dev) {
        // The push runs until the client closes it, as a camera's does.
        const std::vector<std::string> parts(25, owtest::MjpegPushPart(owtest::TestJpeg(), "myboundary"));
        dev.On("GET", "/now.jpg")
            .WithQueryString(query)
            .Reply(owtest::FakeReply::Raw(""))
            .TakeOver(owtest::StreamSession(owtest::MjpegPushHead("myboundary"), parts, true));
    };
}

TEST(IqeyePeers, FfprobePlaysTheServerPushPaths)
{
    {
        IqeyeRig<IQEYEAPI_V2> t("IQ732N", "gen2.oid", IqeyePushAt("snap=spush0.067&ds=2"));
        ASSERT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP));
        ASSERT_EQ(0, t.rig.api.SetStream("512x384", "15", ""));
        const auto pp = PathPort(t.rig.api);
        EXPECT_EQ("/now.jpg?snap=spush0.067&ds=2", pp.first);
        EXPECT_EQ("mjpeg", owtest::FfprobeOpens("http://127.0.0.1:" + std::to_string(pp.second) + pp.first));
    }
    {
        IqeyeRig<IQEYEAPI_V5> t("IQA63NE", "gen5.oid", IqeyePushAt("snap=spush&stream=2"));
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_MJPEG;
        p.StmType = STM_TYPE_HTTP;
        p.RecStm = {2, "1080p", "15", 0, 0, "3", 0, 0};
        p.LiveStm = p.RecStm;
        p.MobileStm = p.RecStm;
        ASSERT_EQ(0, t.rig.api.SetStmProfile(p));
        const auto pp = PathPort(t.rig.api);
        EXPECT_EQ("/now.jpg?snap=spush&stream=2", pp.first);
        EXPECT_EQ("mjpeg", owtest::FfprobeOpens("http://127.0.0.1:" + std::to_string(pp.second) + pp.first));
    }
}

TEST(IqeyePeers, TheH264PathOfTheEarlierGenerationsPlays)
{
    owtest::RtspPeer peer({"/now.mp4"});
    if (!peer.Start()) {
        GTEST_SKIP() << peer.Error();
    }
    IqeyeRig<IQEYEAPI_V4> t("IQA35NI", "gen4.oid");
    t.cam.Set("1.17.3.1", std::to_string(peer.Port()));
    STM_PROFILE p = owtest::DriverRig<IQEYEAPI_V4>::Profile(VDO_TYPE_H264, "1920x1080", "15", "3");
    p.StmType = STM_TYPE_RTSP;
    ASSERT_EQ(0, t.rig.api.SetStmProfile(p));
    const auto pp = PathPort(t.rig.api);
    EXPECT_EQ(std::make_pair(std::string("/now.mp4"), peer.Port()), pp);
    EXPECT_EQ("mjpeg", owtest::FfprobeOpens(peer.Url(pp.first)));
}

// The fifth generation with its three streams applied, naming the RTSP server's port.
struct IqeyeConformanceCamera {
    IqeyeRig<IQEYEAPI_V5> t{"IQA63NE", "gen5.oid"};
};

owtest::ConformanceRow IqeyeRow()
{
    owtest::ConformanceRow row;
    row.maker = "Iqeye";
    row.connectionFiles = {{"accessset.html", "<html><body>Access</body></html>\n"}};
    row.protectedFolder = "/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<IQEYEAPI_V5>("127.0.0.1", c.port, c.user, c.password, "1",
                                             DeviceCap({{"api", "iqeyev5"}, {"api_specific", c.apiSpecific}}));
    };
    row.mounts = {"/stream1", "/stream2", "/stream3"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<IqeyeConformanceCamera>();
        camera->t.cam.Set("1.17.3.1", std::to_string(rtspPort));
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.StmType = STM_TYPE_RTSP;
        p.RecStm = {1, "1080p", "30", 2, 0, "3", 4096, 0};
        p.LiveStm = {2, "720p", "15", 1, 0, "3", 0, 0};
        p.MobileStm = {3, "vga", "10", 1, 0, "3", 0, 0};
        EXPECT_EQ(0, camera->t.rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(camera, &camera->t.rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/stream1"}, {CAM_PROFILE_LIVE, "/stream2"}, {CAM_PROFILE_MOBILE, "/stream3"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Iqeye, IqeyeRow());
