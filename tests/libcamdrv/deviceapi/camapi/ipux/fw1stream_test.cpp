// The IPUX firmware-1 driver's stream profile and paths on the IPUX camera: one read of the
// codec's group, a write and a restart only when a value differs or the codec is off, the
// model that needs the H.264 resolution, the stream form of the models with the unofficial
// video CGI, and the paths of each codec.
#include <gtest/gtest.h>

#include "deviceapi/camapi/ipux/ipuxfw1api.h"
#include "ipuxrig.h"

namespace {

using Fw1Rig = IpuxRig<IPuxFW1API>;
const std::map<std::string, std::string> kFw1Cap = {
    {"model", "ICS1013"}, {"mjpeg", "http"}, {"h264", "rtsp"}, {"mpeg4", "rtsp"}, {"activate_time", "20"}};

TEST(IpuxFw1Stream, WritesAndRestartsOnlyWhenSomethingDiffers)
{
    struct Case {
        const char* name;
        STM_PROFILE profile;
        const char* hardware;  // Hardware.H.264 on the camera
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"the camera holds the profile", owtest::DriverRig<IPuxFW1API>::Profile(3, "1280x720", "15", "3"), "1",
         {"GET /cgi/admin/param.cgi?action=list&group=Image.H264", "GET /cgi/admin/param.cgi?action=list&group=Hardware"},
         {}},
        {"a new frame rate and quality", owtest::DriverRig<IPuxFW1API>::Profile(3, "720p", "30", "5"), "1",
         {"GET /cgi/admin/param.cgi?action=list&group=Image.H264",
          "GET /cgi/admin/param.cgi?action=update&group=Image.H264&Framerate=30&Quality=4&Resolution=5",
          "GET /admin/reboot.cgi?reboot=Reboot&type=0"},
         {20000000}},
        {"the codec is off on the camera", owtest::DriverRig<IPuxFW1API>::Profile(3, "1280x720", "15", "3"), "0",
         {"GET /cgi/admin/param.cgi?action=list&group=Image.H264", "GET /cgi/admin/param.cgi?action=list&group=Hardware",
          "GET /cgi/admin/param.cgi?action=update&group=Image.H264&Framerate=15&Quality=2&Resolution=5",
          "GET /admin/reboot.cgi?reboot=Reboot&type=0"},
         {20000000}},
        {"a resolution outside the table is left out", owtest::DriverRig<IPuxFW1API>::Profile(3, "800x600", "15", "3"),
         "1",
         {"GET /cgi/admin/param.cgi?action=list&group=Image.H264",
          "GET /cgi/admin/param.cgi?action=update&group=Image.H264&Framerate=15&Quality=2",
          "GET /admin/reboot.cgi?reboot=Reboot&type=0"},
         {20000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fw1Rig t("fw1.params", kFw1Cap);
        t.cam.Set("Hardware.H.264", c.hardware);
        STM_PROFILE p = c.profile;
        p.StmType = STM_TYPE_RTSP;
        EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
        EXPECT_EQ(c.targets, t.rig.Targets());
        EXPECT_EQ(c.sleeps, t.rig.clock.Sleeps());
        EXPECT_EQ(std::make_pair(std::string("/h264"), 554), PathPort(t.rig.api));
    }
    Fw1Rig t("fw1.params", kFw1Cap);
    STM_PROFILE mpeg2 = owtest::DriverRig<IPuxFW1API>::Profile(5, "1280x720", "15", "3");
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, t.rig.api.SetStmProfile(mpeg2));
    EXPECT_TRUE(t.rig.Targets().empty());
}

TEST(IpuxFw1Stream, TheModelWhoseMpeg4NeedsTheH264Resolution)
{
    struct Case {
        const char* fps;
        const char* h264Reso;
        std::vector<std::string> quirk;  // the targets between the read and the write
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"15", "5", {}, {7000000}},
        {"16", "0", {"GET /cgi/admin/param.cgi?action=list&group=Image.H264"}, {1000000, 7000000}},
        {"25", "7",
         {"GET /cgi/admin/param.cgi?action=list&group=Image.H264",
          "GET /cgi/admin/param.cgi?action=update&group=Image.H264&Resolution=1"},
         {1000000, 7000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        Fw1Rig t("fw1.params", {{"model", "TV-IP262P"}, {"activate_time", "7"}});
        t.cam.Set("Image.H264.Resolution", c.h264Reso);
        STM_PROFILE p = owtest::DriverRig<IPuxFW1API>::Profile(2, "QVGA", c.fps, "3");
        EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
        std::vector<std::string> targets{"GET /cgi/admin/param.cgi?action=list&group=Image.MPEG"};
        targets.insert(targets.end(), c.quirk.begin(), c.quirk.end());
        targets.push_back(std::string("GET /cgi/admin/param.cgi?action=update&group=Image.MPEG&Framerate=") + c.fps +
                          "&Quality=2&Resolution=1");
        targets.push_back("GET /admin/reboot.cgi?reboot=Reboot&type=0");
        EXPECT_EQ(targets, t.rig.Targets());
        EXPECT_EQ(c.sleeps, t.rig.clock.Sleeps());
    }
}

TEST(IpuxFw1Stream, TheStreamFormOfTheUnofficialVideoCgi)
{
    Fw1Rig t("fw1.params", {{"api_specific", "UNOFFICIAL_VIDEO_CGI"}, {"mjpeg", "http"}, {"h264", "rtsp"},
                            {"activate_time", "3"}});
    t.cam.Set("Image.H264.Resolution", "9");
    t.cam.Set("Image.MJPEG.Resolution", "8");
    STM_PROFILE same = owtest::DriverRig<IPuxFW1API>::Profile(3, "CIF", "15", "3");
    same.StmType = STM_TYPE_RTSP;
    EXPECT_EQ(0, t.rig.api.SetStmProfile(same));
    EXPECT_EQ(0, t.cam.Writes());
    STM_PROFILE p = owtest::DriverRig<IPuxFW1API>::Profile(1, "QCIF", "10", "5");
    p.StmType = STM_TYPE_HTTP;
    EXPECT_EQ(0, t.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::map<std::string, std::string>{{"framerate1", "10"}, {"framerate2", "15"}, {"quality1", "4"},
                                                  {"quality2", "2"}, {"resolution1", "2"}, {"resolution2", "1"}}),
              t.cam.VideoForm());
    EXPECT_EQ(std::vector<int64_t>{3000000}, t.rig.clock.Sleeps());
    EXPECT_EQ(std::make_pair(std::string("cgi/mjpg/mjpeg.cgi?md=1"), static_cast<int>(t.rig.dev.Port())),
              PathPort(t.rig.api));
}

TEST(IpuxFw1Stream, PathsOfEachCodecAndTheDetector)
{
    Fw1Rig t("fw1.params", kFw1Cap);
    std::string path = "kept";
    int port = -1;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, t.rig.api.GetPathPort(path, port));
    ASSERT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_MPEG4, STM_TYPE_RTSP));
    t.cam.Remove("System.RTSPPort");
    EXPECT_EQ(0, t.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/mpeg4", path);
    EXPECT_EQ(0, port);
    ASSERT_EQ(0, t.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_RTSP));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, t.rig.api.GetPathPort(path, port));
    const std::pair<int, const char*> dets[] = {
        {VDO_TYPE_MPEG4, "cgi/mpeg4/mpeg4.cgi?md=1"}, {VDO_TYPE_H264, "cgi/h264/h264.cgi?md=1"},
        {VDO_TYPE_MJPEG, "cgi/mjpg/mjpeg.cgi?md=1"}};
    for (const auto& d : dets) {
        ASSERT_EQ(0, t.rig.api.SetDetVdoStmType(d.first, STM_TYPE_HTTP));
        EXPECT_EQ(0, t.rig.api.GetDetPathPort(path, port));
        EXPECT_EQ(d.second, path);
    }
    ASSERT_EQ(0, t.rig.api.SetDetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, t.rig.api.GetDetPathPort(path, port));
    int kind = 0;
    EXPECT_EQ(0, t.rig.api.GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("/cgi/jpg/image.cgi", path);
    EXPECT_EQ(1, kind);
    EXPECT_EQ(0, t.rig.api.TestConn());
    EXPECT_EQ(0, t.rig.api.RestartCam());
    EXPECT_EQ(1, t.cam.Restarts());
}

}  // namespace
