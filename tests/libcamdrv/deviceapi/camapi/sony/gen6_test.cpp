// The generation-6 driver against the Sony camera model: paths, sub streams, the two passes of
// the stream profile and the high-frame-rate reboot.
#include <gtest/gtest.h>

#include "deviceapi/camapi/sony/sonygen6api.h"
#include "drivertest.h"
#include "rig/sonymodel.h"

namespace {

using Gen6Rig = owtest::DriverRig<SONYAPI_GEN6>;
using Gen6Cap = std::map<std::string, std::string>;

const char kGen6Camera[] = "GET /command/inquiry.cgi?inq=camera";

struct Gen6Cam {
    explicit Gen6Cam(const std::map<std::string, std::string>& cap = {{"multi_streams", "2"}}) : rig(cap)
    {
        cam.Load(rig.Fixture("sony/gen6.params"));
        cam.Range("H264Quality1", "1,10");
        cam.Range("H264Quality2", "1,10");
        cam.Range("Quality1", "1,10");
    }
    Gen6Rig rig;
    owtest::SonyModel cam{rig.dev};
};

STM_PROFILE Gen6H264()
{
    STM_PROFILE p = Gen6Rig::Profile(VDO_TYPE_H264, "1920x1080", "30", "4");
    p.StmType = STM_TYPE_RTSP;
    p.RecStm.BitrateCtrl = 1;
    p.LiveStm = p.RecStm;
    p.MobileStm = p.RecStm;
    return p;
}

TEST(SonyGen6Conn, ConnModelAndPathsOfStreamOneBeforeAnyProfile)
{
    Gen6Cam c;
    c.rig.dev.SetAuth(owtest::FakeAuth::Digest("admin", "pass"));
    EXPECT_EQ(0, c.rig.api.TestConn());
    std::string model;
    EXPECT_EQ(0, c.rig.api.GetModel(model));
    EXPECT_EQ("SNC-VB640", model);
    std::string path = "keep";
    int port = -1;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, c.rig.api.GetPathPort(path, port));
    c.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
    EXPECT_EQ((std::pair<std::string, int>{"/media/video1", 554}), PathPort(c.rig.api));
    c.cam.Set("camera.RTSPPort", "auto");
    EXPECT_EQ((std::pair<std::string, int>{"/media/video1", 0}), PathPort(c.rig.api));
    c.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP);
    EXPECT_EQ(0, c.rig.api.GetMobilePathPort(path, port));
    EXPECT_EQ("/image1", path);
    EXPECT_EQ(c.rig.conn.port, port);
    c.rig.dev.SetAuth(owtest::FakeAuth::Digest("admin", "other"));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, c.rig.api.TestConn());
    EXPECT_TRUE(c.cam.Updates().empty());
}

TEST(SonyGen6Stream, SubStreamsOffThenSettingsThenTheRealQuality)
{
    Gen6Cam c(Gen6Cap{{"multi_streams", "3"}});
    STM_PROFILE p = Gen6H264();
    p.RecStm.Fps = "15";
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{
                  kGen6Camera, "GET /command/camera.cgi?ImageCodec2=off", kGen6Camera,
                  "GET /command/camera.cgi?FrameRate1=15&H264Quality1=1",
                  "GET /command/capability-video?Format=text&Target=H264Quality1&CBR1=off&FrameRate1=15&"
                  "H264Profile1=high&H264Quality1=1&IFrameInterval1=1&ImageCodec1=h264&ImageSize1=1920,1080",
                  kGen6Camera, "GET /command/camera.cgi?H264Quality1=8"}),
              c.rig.Targets());
    EXPECT_EQ((std::vector<int64_t>{4000000, 10000000, 5000000}), c.rig.clock.Sleeps());
    EXPECT_EQ("8", c.cam.Param("camera.H264Quality1"));
    EXPECT_EQ((std::pair<std::string, int>{"/media/video1", 554}), PathPort(c.rig.api));

    // The same profile again: reads and the range inquiry, no write, no wait.
    c.rig.dev.ClearRequests();
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ(3u, c.rig.Targets().size());
    EXPECT_EQ(3u, c.cam.Updates().size());
    EXPECT_EQ(3u, c.rig.clock.Sleeps().size());
}

TEST(SonyGen6Stream, ProfilesOfSeveralStreams)
{
    struct Case {
        const char* name;
        void (*edit)(STM_PROFILE&);
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"constant bit rate on the live stream",
         [](STM_PROFILE& p) { p.LiveStm = {2, "1280x720", "15", 2, 0, "3", 3000, 0}; },
         {"GET /command/camera.cgi?BitRate2=3000&CBR2=on"}},
        {"smart control: quality 1 for good",
         [](STM_PROFILE& p) { p.LiveStm = {2, "1280x720", "15", 4, 0, "3", 0, 0}; },
         {"GET /command/camera.cgi?CBR2=on&H264Quality2=1"}},
        {"mobile shares the live number",
         [](STM_PROFILE& p) {
             p.LiveStm = {2, "1280x720", "10", 1, 0, "5", 0, 0};
             p.MobileStm = {2, "320x240", "1", 1, 0, "1", 0, 0};
         },
         {"GET /command/camera.cgi?FrameRate2=10&H264Quality2=1", "GET /command/camera.cgi?H264Quality2=10"}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen6Cam c;
        STM_PROFILE p = Gen6H264();
        tc.edit(p);
        EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
        std::vector<std::string> writes;
        for (const std::string& t : c.rig.Targets()) {
            if (t.rfind("GET /command/camera.cgi", 0) == 0) {
                writes.push_back(t);
            }
        }
        EXPECT_EQ(tc.writes, writes);
        EXPECT_TRUE(c.cam.Refused().empty());
    }
}

TEST(SonyGen6Stream, HighFrameRateModeRebootsOnlyAfterAnAcceptedWrite)
{
    {
        SCOPED_TRACE("accepted: activate time, reboot, 95 s");
        Gen6Cam c(Gen6Cap{{"multi_streams", "1"}, {"api_specific", "HIGH_FPS_MODE"}, {"activate_time", "7"}});
        c.cam.Set("camera.SrcFramerate", "x2");
        c.cam.Set("system.System", "run");
        STM_PROFILE p = Gen6H264();
        EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
        const std::vector<std::string> t = c.rig.Targets();
        ASSERT_GE(t.size(), 3u);
        EXPECT_EQ((std::vector<std::string>{kGen6Camera, "GET /command/camera.cgi?SrcFramerate=x1",
                                            "GET /command/main.cgi?System=reboot"}),
                  std::vector<std::string>(t.begin(), t.begin() + 3));
        EXPECT_EQ((std::vector<int64_t>{7000000, 95000000}), c.rig.clock.Sleeps());
    }
    {
        SCOPED_TRACE("refused frame-rate write: returned, no reboot");
        Gen6Rig rig(Gen6Cap{{"api_specific", "HIGH_FPS_MODE"}});
        rig.dev.On("GET", "/command/camera.cgi").Reply(owtest::FakeReply::Status(401));
        owtest::SonyModel cam(rig.dev);
        cam.Load(rig.Fixture("sony/gen6.params"));
        cam.Set("camera.SrcFramerate", "x2");
        STM_PROFILE p = Gen6H264();
        EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, rig.api.SetStmProfile(p));
        EXPECT_EQ((std::vector<std::string>{kGen6Camera, "GET /command/camera.cgi?SrcFramerate=x1"}), rig.Targets());
        EXPECT_TRUE(rig.clock.Sleeps().empty());
    }
}

TEST(SonyGen6Stream, RefusalsAndFailures)
{
    {
        SCOPED_TRACE("h.265 has no codec text");
        Gen6Cam c;
        STM_PROFILE p = Gen6H264();
        p.VdoType = VDO_TYPE_H265;
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetStmProfile(p));
        EXPECT_TRUE(c.rig.Targets().empty());
    }
    {
        SCOPED_TRACE("a key the camera lacks");
        Gen6Cam c(Gen6Cap{{"multi_streams", "1"}});
        c.cam.Remove("camera.H264Quality1");
        STM_PROFILE p = Gen6H264();
        EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, c.rig.api.SetStmProfile(p));
        EXPECT_EQ(std::vector<std::string>{kGen6Camera}, c.rig.Targets());
    }
    {
        SCOPED_TRACE("range inquiry fails: quality 1");
        Gen6Rig rig(Gen6Cap{{"multi_streams", "1"}});
        rig.dev.On("GET", "/command/capability-video").Reply(owtest::FakeReply::Status(500));
        owtest::SonyModel cam(rig.dev);
        cam.Load(rig.Fixture("sony/gen6.params"));
        STM_PROFILE p = Gen6H264();
        EXPECT_EQ(0, rig.api.SetStmProfile(p));
        EXPECT_EQ("1", cam.Param("camera.H264Quality1"));
        EXPECT_EQ(std::vector<int64_t>{5000000}, rig.clock.Sleeps());
    }
}

}  // namespace
