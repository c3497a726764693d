// Stream profile, capture modes, TV standard, stream paths and zipstream settings of the AXIS
// generation-5 driver on the camera model: exact requests, final tree and waits.
#include "axisrig.h"

namespace {

using axistest::AxisRig;
using axistest::Section;

STM_PROFILE H264Profile(const std::string& reso, const std::string& fps, int ctrl, const std::string& quality,
                        int cbr)
{
    STM_PROFILE p = axistest::Rig::Profile(3, reso, fps, quality);
    p.StmType = 1;
    p.RecStm.BitrateCtrl = ctrl;
    p.RecStm.Cbr = cbr;
    return p;
}

TEST(AxisStream, PathsByCodecStreamTypeAndRateControl)
{
    struct Row {
        const char* name;
        int vdoType;
        int stmType;
        int ctrl;
        const char* quality;
        int cbr;
        int keyFrame;
        const char* quirks;
        bool srtp;
        int ret;
        const char* path;
        int port;
    } rows[] = {
        {"h264 quality", 3, 1, 1, "3", 0, -1, "", false, 0,
         "/axis-media/media.amp?camera=1&videocodec=h264&resolution=1280x720&fps=15&videokeyframeinterval=15&compression=50",
         8554},
        {"key frame set", 3, 1, 1, "3", 0, 30, "", false, 0,
         "/axis-media/media.amp?camera=1&videocodec=h264&resolution=1280x720&fps=15&videokeyframeinterval=30&compression=50",
         8554},
        {"h265 bit rate", 6, 1, 2, "", 2048, -1, "NEED_ORIG_SW", false, 0,
         "/axis-media/media.amp?camera=1&videocodec=h265&resolution=1280x720&fps=15&videokeyframeinterval=15"
         "&videobitrate=2048&Axis-Orig-Sw=true",
         8554},
        {"bit rate 0", 3, 1, 2, "", 0, -1, "", false, 0,
         "/axis-media/media.amp?camera=1&videocodec=h264&resolution=1280x720&fps=15&videokeyframeinterval=15", 8554},
        {"quality outside", 3, 1, 1, "9", 0, -1, "", true, 0,
         "/axis-media/media.amp?camera=1&videocodec=h264&resolution=1280x720&fps=15&videokeyframeinterval=15&compression=",
         8322},
        {"mpeg4", 2, 1, 1, "5", 0, -1, "", false, 0,
         "/mpeg4/1/media.amp?videocodec=mpeg4&resolution=1280x720&fps=15&videokeyframeinterval=15&compression=20", 8554},
        {"mjpeg http", 1, 2, 1, "1", 0, -1, "NEED_ORIG_SW", false, 0,
         "/axis-cgi/mjpg/video.cgi?camera=1&resolution=1280x720&fps=15&compression=90", -2},
        {"mjpeg rtsp", 1, 1, 1, "1", 0, -1, "", false, 7, "?", -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AxisRig a("singlelens.params", {{"api_specific", r.quirks}, {"bypass_setting", "yes"}});
        a.cam.Set("root.Network.RTSP.Port", "8554");
        a.cam.Set("root.Network.RTSPS.Port", "8322");
        if (r.srtp) {
            a.rig.api.Cap() = DeviceCap(Section{{"api_specific", r.quirks}, {"bypass_setting", "yes"}});
        }
        STM_PROFILE p = H264Profile("1280x720", "15", r.ctrl, r.quality, r.cbr);
        p.VdoType = r.vdoType;
        p.StmType = r.stmType;
        ASSERT_EQ(0, a.rig.api.SetStmProfile(p));
        if (r.keyFrame > 0) {
            a.rig.api.SetKeyFrameInterval(r.keyFrame);
        }
        if (r.srtp) {
            // The SRTP flag is the driver core's; the port lookup reads it.
            struct Srtp : AXISAPI_V5 {
                static void On(AXISAPI_V5& d) { static_cast<Srtp&>(d).m_blSrtp = true; }
            };
            Srtp::On(a.rig.api);
        }
        std::string path = "?";
        int port = -1;
        EXPECT_EQ(r.ret, a.rig.api.GetPathPort(path, port));
        EXPECT_EQ(r.path, path);
        EXPECT_EQ(r.port == -2 ? a.rig.conn.port : r.port, port);
    }
}

TEST(AxisStream, RtspPortFallsBackOnlyWhenTheSettingsAreBypassed)
{
    for (const bool bypass : {true, false}) {
        AxisRig a("singlelens.params", {{"bypass_setting", bypass ? "yes" : "no"}});
        a.cam.Remove("root.Network.RTSP.Port");
        STM_PROFILE p = H264Profile("", "", 0, "", 0);
        a.rig.api.SaveStmProfileParams(p);
        std::string path;
        int port = 77;
        EXPECT_EQ(bypass ? 0 : 8, a.rig.api.GetPathPort(path, port));
        EXPECT_EQ(bypass ? 554 : 77, port);
        EXPECT_EQ("/axis-media/media.amp?camera=1&videocodec=h264", path);
    }
}

// A profile applied twice: the first call writes what differs (capture mode, user data), the
// second writes nothing.
TEST(AxisStream, RepeatedProfileWritesNothing)
{
    AxisRig a("singlelens.params", {{"field_of_view", "1280x720,1920x1080"}, {"pan", "continuous"}});
    a.cam.Set("root.Properties.Firmware.Version", "7.34");
    a.cam.Set("root.PTZ.Various.V1.CtlQueueing", "true");
    STM_PROFILE p = H264Profile("1280x720", "25", 1, "3", 0);
    p.Fov = "1280x720";
    ASSERT_EQ(0, a.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{
                  "GET /axis-cgi/admin/param.cgi?action=update&root.PTZ.Various.V1.CtlQueueing=false",
                  "GET /axis-cgi/admin/param.cgi?action=update&root.ImageSource.I0.Sensor.CaptureMode=0",
                  "GET /axis-cgi/param.cgi?action=update&Image.I0.MPEG.UserDataEnabled=yes&Image.TriggerDataEnabled=yes",
              }),
              a.Writes());
    EXPECT_EQ("0", a.cam.Param("ImageSource.I0.Sensor.CaptureMode"));
    EXPECT_EQ("yes", a.cam.Param("Image.TriggerDataEnabled"));
    EXPECT_EQ((std::vector<int64_t>{5000000, 5000000}), a.rig.clock.Sleeps());  // queueing, then the settle wait
    a.rig.dev.ClearRequests();
    ASSERT_EQ(0, a.rig.api.SetStmProfile(p));
    EXPECT_EQ(std::vector<std::string>{}, a.Writes());
    EXPECT_FALSE(a.rig.Targets().empty());
    EXPECT_EQ(2u, a.rig.clock.Sleeps().size());
    bool blSame = false;
    EXPECT_EQ(0, a.rig.api.CheckStmProfile(p, blSame));
    EXPECT_TRUE(blSame);
    p.Fov = "1920x1080";
    EXPECT_EQ(0, a.rig.api.CheckStmProfile(p, blSame));
    EXPECT_FALSE(blSame);
}

// Capture mode and TV standard changes: restart and wait, or settle, by firmware and quirk.
TEST(AxisStream, CaptureChangesRestartOrSettleOnTheClock)
{
    struct Row {
        const char* name;
        const char* firmware;
        Section cap;
        int tvStd;
        const char* fov;
        std::vector<int64_t> sleeps;
        int restarts;
    } rows[] = {
        {"old firmware settles", "7.34", {{"field_of_view", "x"}}, 0, "2592x1944", {5000000}, 0},
        {"new firmware restarts", "7.35", {{"field_of_view", "x"}}, 0, "2592x1944", {120000000}, 1},
        {"quirk restart time", "8.0",
         {{"field_of_view", "x"}, {"api_specific", "SLEEP_CONF_REBOOT_TIME"}, {"force_restart_time", "45"}}, 0,
         "2592x1944", {45000000}, 1},
        {"longer settle", "7.0",
         {{"field_of_view", "x"}, {"api_specific", "CAPTURE_MODE_SLEEP_LONGER"}, {"activate_time", "0"}}, 0,
         "2592x1944", {20000000}, 0},
        {"no fov quirk", "8.0", {{"field_of_view", "x"}, {"api_specific", "NO_FOV"}}, 0, "2592x1944", {}, 0},
        {"mode already set", "8.0", {{"field_of_view", "x"}}, 0, "1920x1080", {}, 0},
        {"tv standard", "8.0", {}, 2, "", {120000000}, 1},
        {"tv standard right", "8.0", {}, 1, "", {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AxisRig a("singlelens.params", r.cap);
        a.cam.Set("root.Properties.Firmware.Version", r.firmware);
        a.cam.Set("root.Image.I0.MPEG.UserDataEnabled", "yes");
        a.cam.Set("root.Image.TriggerDataEnabled", "yes");
        STM_PROFILE p = H264Profile("1920x1080", "30", 1, "3", 0);
        p.Fov = r.fov;
        p.TvStandard = r.tvStd;
        ASSERT_EQ(0, a.rig.api.SetStmProfile(p));
        EXPECT_EQ(r.sleeps, a.rig.clock.Sleeps());
        EXPECT_EQ(r.restarts, a.cam.Restarts());
    }
}

TEST(AxisStream, CaptureModeByTheJsonInterface)
{
    Json::Value modes;
    modes["data"][0]["channel"] = 0;
    const char* descriptions[] = {"1920x1080", "2592x1944", "PAL"};
    for (int i = 0; i < 3; ++i) {
        modes["data"][0]["captureMode"][i]["captureModeId"] = i;
        modes["data"][0]["captureMode"][i]["description"] = descriptions[i];
        modes["data"][0]["captureMode"][i]["enabled"] = i == 0;
    }
    for (const char* wanted : {"1920x1080", "2592x1944"}) {
        SCOPED_TRACE(wanted);
        AxisRig a("singlelens.params", {{"field_of_view", "x"}, {"api_specific", "CAPTURE_MODE_V2"}});
        a.cam.Json("/axis-cgi/capturemode.cgi", "getCaptureModes", modes);
        a.cam.Json("/axis-cgi/capturemode.cgi", "setCaptureMode", Json::Value(Json::objectValue));
        STM_PROFILE p = H264Profile("1920x1080", "30", 1, "3", 0);
        p.Fov = wanted;
        ASSERT_EQ(0, a.rig.api.SetStmProfile(p));
        std::vector<std::string> bodies;
        for (const auto& r : a.rig.dev.Requests()) {
            if (r.path == "/axis-cgi/capturemode.cgi") {
                bodies.push_back(r.body);
            }
        }
        const bool blSet = std::string(wanted) == "2592x1944";
        ASSERT_EQ(blSet ? 2u : 1u, bodies.size());
        EXPECT_NE(std::string::npos, bodies[0].find("\"method\":\"getCaptureModes\""));
        if (blSet) {
            EXPECT_NE(std::string::npos, bodies[1].find("\"captureModeId\":1"));
            EXPECT_NE(std::string::npos, bodies[1].find("\"channel\":0"));
        }
        EXPECT_EQ(blSet ? 1 : 0, a.cam.Restarts());
    }
    // An error member fails the request, whatever the transport said.
    AxisRig a("singlelens.params", {{"api_specific", "TV_STD_V2"}});
    a.cam.Json("/axis-cgi/capturemode.cgi", "setCaptureMode", Json::Value(Json::objectValue));
    STM_PROFILE p = H264Profile("1920x1080", "30", 1, "3", 0);
    p.TvStandard = 2;
    EXPECT_EQ(1, a.rig.api.SetStmProfile(p));  // getCaptureModes answered with an error member
    EXPECT_EQ(0, a.cam.Restarts());
}

TEST(AxisStream, ZipstreamSettingsWriteOnlyWhatDiffers)
{
    AxisRig a;
    EXPECT_EQ(0, a.rig.api.SetCodecOptimizationText("zipstream-high"));
    EXPECT_EQ(0, a.rig.api.SetCodecOptimizationText("zipstream-high"));
    EXPECT_EQ(0, a.rig.api.SetDynamicGop(true));
    EXPECT_EQ(3, a.rig.api.SetCodecOptimizationText("zipstream-max"));
    EXPECT_EQ((std::vector<std::string>{
                  "GET /axis-cgi/admin/param.cgi?action=update&Image.I0.MPEG.ZStrength=30",
                  "GET /axis-cgi/admin/param.cgi?action=update&Image.I0.MPEG.ZGopMode=dynamic",
              }),
              a.Writes());
    EXPECT_EQ("30", a.cam.Param("Image.I0.MPEG.ZStrength"));
    // A camera without the parameter: nothing is written under a name it did not list.
    a.cam.Remove("root.Image.I0.MPEG.ZFpsMode");
    EXPECT_EQ(8, a.rig.api.SetDynamicFps(true));
    EXPECT_EQ(2u, a.Writes().size());
}

TEST(AxisStream, VideoModeChannelWritesOnlyListedChannels)
{
    AxisRig a("quadview.params",
              {{"video_mode_list", "a"}, {"native_dewarp_support", "videomode_channel"}, {"channel_list", "1,2,9"}},
              "2");
    a.cam.Set("root.Image.I0.Enabled", "yes");
    a.cam.Set("root.Image.I1.Enabled", "no");
    a.cam.Set("root.Image.TriggerDataEnabled", "yes");
    STM_PROFILE p = H264Profile("1920x1080", "30", 1, "3", 0);
    p.VideoMode = "nothing-matches";
    ASSERT_EQ(0, a.rig.api.SetStmProfile(p));
    // Image.I8.Enabled (channel 9) and Image.I1.MPEG.UserDataEnabled are not on the camera: they
    // are never written, empty or not.
    EXPECT_EQ((std::vector<std::string>{
                  "GET /axis-cgi/admin/param.cgi?action=update&Image.I0.Enabled=yes&Image.I1.Enabled=yes",
              }),
              a.Writes());
    EXPECT_FALSE(a.cam.Has("Image.I8.Enabled"));
    EXPECT_EQ((std::vector<int64_t>{5000000}), a.rig.clock.Sleeps());
}

}  // namespace
