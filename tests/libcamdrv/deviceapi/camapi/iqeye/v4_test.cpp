// The fourth IQEYE generation on the camera model: the profile on encoder stream 1 written
// once, streams 2 and 3 switched off with their waits, the motion window of the largest MJPEG
// resolution, motion values, audio and paths.
#include <gtest/gtest.h>

#include "deviceapi/camapi/iqeye/iqeyev4api.h"
#include "iqeyerig.h"

namespace {

using V4Rig = IqeyeRig<IQEYEAPI_V4>;

STM_PROFILE V4Profile(int vdoType, int stmType, const std::string& reso, const std::string& fps,
                      const std::string& quality)
{
    STM_PROFILE p = owtest::DriverRig<IQEYEAPI_V4>::Profile(vdoType, reso, fps, quality);
    p.StmType = stmType;
    p.LiveStm = p.RecStm;
    return p;
}

TEST(IqeyeV4, ProfileOnTheFirstEncoderStream)
{
    struct Case {
        const char* name;
        STM_PROFILE profile;
        std::function<void(owtest::OidCamModel&)> camera;
        std::vector<std::string> sets;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"the camera holds it", V4Profile(3, 1, "1920x1080", "15", "3"), [](owtest::OidCamModel&) {}, {}, {}},
        {"a new bit rate", V4Profile(3, 1, "1920x1080", "15", "5"), [](owtest::OidCamModel&) {},
         {"GET /set.oid?OidTR1.17.2.2=3000"}, {2000000}},
        {"MJPEG quality alone", V4Profile(1, 2, "", "", "3"),
         [](owtest::OidCamModel& cam) {
             cam.Set("1.17.2.19.1.1", "jpeg");
             cam.Set("1.2.7", "80");
         },
         {"GET /set.oid?OidTR1.2.7=60"}, {2000000}},
        {"a new resolution: the streams set again", V4Profile(3, 1, "1280x720", "8", "3"),
         [](owtest::OidCamModel&) {},
         {"GET /set.oid?OidTR1.17.2.19.2.1=1280x720&OidTR1.17.2.19.3.1=7.5", "GET /set.oid?OidTR1.17.2.19.1.1=h264",
          "GET /set.oid?OidTR1.17.2.19.1.2=none", "GET /set.oid?OidTR1.17.2.19.1.3=none"},
         {2000000, 3000000, 3000000, 3000000}},
        {"stream 2 running: the streams set again", V4Profile(3, 1, "1920x1080", "15", "3"),
         [](owtest::OidCamModel& cam) { cam.Set("1.17.2.19.1.2", "jpeg"); },
         {"GET /set.oid?OidTR1.17.2.19.1.1=h264", "GET /set.oid?OidTR1.17.2.19.1.2=none",
          "GET /set.oid?OidTR1.17.2.19.1.3=none"},
         {3000000, 3000000, 3000000}},
        {"a frame rate the camera lacks writes an empty value", V4Profile(3, 1, "", "25", ""),
         [](owtest::OidCamModel&) {}, {"GET /set.oid?OidTR1.17.2.19.3.1="}, {2000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        V4Rig t("IQA35NI", "gen4.oid");
        c.camera(t.cam);
        STM_PROFILE p = c.profile;
        EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
        EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
        EXPECT_EQ(c.sets, t.SetTargets());
        EXPECT_EQ(c.sleeps, t.rig.clock.Sleeps());
    }
}

TEST(IqeyeV4, WrongTypesAndFailures)
{
    V4Rig t("IQA35NI", "gen4.oid");
    STM_PROFILE mjpegRtsp = V4Profile(1, 1, "", "", "3");
    STM_PROFILE mpeg4 = V4Profile(2, 1, "", "", "3");
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, t.rig.api.SetStmProfile(mjpegRtsp));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, t.rig.api.SetStmProfile(mpeg4));
    EXPECT_TRUE(t.rig.Targets().empty());
    t.cam.Remove("1.17.2.7");
    STM_PROFILE h264 = V4Profile(3, 1, "", "", "5");
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, t.rig.api.SetStmProfile(h264));
    EXPECT_EQ("GET /get.oid?2.4&1.17.2.19.1.1&1.17.2.19.1.2&1.17.2.19.1.3&1.17.2.19.2.1&1.17.2.19.3.1&1.17.2.2&1.17.2.7",
              t.rig.Targets()[0]);
    t.cam.Set("1.17.2.7", "cbr");
    t.cam.SetReplyStatus(500);
    EXPECT_EQ(0, t.rig.api.SetStmProfile(h264));
    EXPECT_EQ(std::make_pair(std::string("/now.mp4"), 8554), PathPort(t.rig.api));
}

TEST(IqeyeV4, MotionWindowOfTheLargestResolutionAndAudio)
{
    V4Rig t("IQA35NI", "gen4.oid");
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ(0, t.rig.api.SetMotion(0));
    EXPECT_EQ(0, t.rig.api.SetMDParam({{1, "50"}, {2, "20"}}));
    EXPECT_EQ(0, t.rig.api.SetMDParam({{1, "50"}, {2, "5"}}));
    EXPECT_EQ(0, t.rig.api.SetAudio(0));
    EXPECT_EQ(0, t.rig.api.SetAudio(0));
    EXPECT_EQ((std::vector<std::string>{"GET /set.oid?OidTR1.11.1.3.1=1920&"
                                        "OidTR1.11.1.4.1=1080&OidTR1.11.1.7.1=enabled&OidTR1.3.19=enabled",
                                        "GET /set.oid?OidTR1.11.1.9.1=0.05", "GET /set.oid?OidTR1.9.5=enabled"}),
              t.SetTargets());

    V4Rig on("IQA35NI", "gen4.oid");
    on.cam.Set("1.3.19", "enabled");
    EXPECT_EQ(0, on.rig.api.SetMotion(0));
    EXPECT_TRUE(on.SetTargets().empty());
}

TEST(IqeyeV4, Paths)
{
    V4Rig t("IQA35NI", "gen4.oid");
    std::string path = "kept";
    int port = -1;
    ASSERT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_RTSP));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, t.rig.api.GetPathPort(path, port));
    ASSERT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP));
    EXPECT_EQ(std::make_pair(std::string("/now.jpg?snap=spush"), static_cast<int>(t.rig.dev.Port())),
              PathPort(t.rig.api));
    ASSERT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP));
    t.cam.Remove("1.17.3.1");
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, t.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/now.mp4", path);
    int kind = 0;
    EXPECT_EQ(0, t.rig.api.GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("/now.jpg", path);
}

}  // namespace
