// NIPCA generation 1 on the model: connection, stream profile and paths, presets, detection,
// camera parameters and time.
#include "deviceapi/camapi/dlink/dlinknipcaapi.h"
#include "dlinktest.h"

namespace {

using Cam1 = dlinktest::Camera<DLinkNIPCAAPI>;
using dlinktest::Cap;
using dlinktest::Profile;
using dlinktest::Stm;

const char kNipca1[] = "nipca1.pages";

TEST(DLinkNipca1, ConnectionModelAndNoOps)
{
    Cam1 c(kNipca1, Cap(""));
    EXPECT_EQ(0, c.rig.api.TestConn());
    std::string model;
    EXPECT_EQ(0, c.rig.api.GetModel(model));
    EXPECT_EQ("DCS-2102", model);
    EXPECT_EQ((std::vector<std::string>{"POST /config/stream_info.cgi", "GET /common/info.cgi"}), c.rig.Targets());
    c.cam.Remove("/common/info.cgi", "model");
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, c.rig.api.GetModel(model));
    std::map<int, std::string> presets{{1, "x"}};
    EXPECT_EQ(0, c.rig.api.GetPresets(presets));
    EXPECT_EQ(0, c.rig.api.LensPTZ(1, 0));
    EXPECT_EQ(0, c.rig.api.SetAudio(2));
    EXPECT_EQ((std::map<int, std::string>{{1, "x"}}), presets);
    EXPECT_EQ(3u, c.rig.dev.RequestCount());
}

TEST(DLinkNipca1, StreamProfile)
{
    struct Row {
        int vdo;
        int stm;
        const char* camCodec;
        STM_SETTING rec;
        int ret;
        const char* body;  // "" for no write
    } rows[] = {
        {VDO_TYPE_H264, STM_TYPE_RTSP, "H.264", Stm(1, "1280x720", "30", 1, "3"), 0,
         "/config/video.cgi bitrate=512&codec=H.264&framerate=30&profileid=1&resolution=1280x720"},
        {VDO_TYPE_H264, STM_TYPE_RTSP, "H264", Stm(1, "640x480", "30", 1, "4"), 0, ""},
        {VDO_TYPE_H264, STM_TYPE_RTSP, "H.264", Stm(1, "640x480", "30", 1, "4"), 0, ""},
        {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "MJPEG", Stm(1, "640x480", "30", 1, "9"), 0,
         "/config/video.cgi codec=MJPEG&framerate=30&profileid=1&resolution=640x480"},
        {VDO_TYPE_MPEG4, STM_TYPE_RTSP, "H.264", Stm(1, "", "", 1, ""), 0,
         "/config/video.cgi bitrate=1024&codec=MPEG4&framerate=30&profileid=1&quality=Good&resolution=640x480"},
        {VDO_TYPE_MJPEG, STM_TYPE_RTSP, "MJPEG", Stm(1, "640x480", "30", 1, "4"), RET_CAMAPI_NO_CAPABILITY, ""},
        {VDO_TYPE_MXPEG, STM_TYPE_HTTP, "MJPEG", Stm(1, "640x480", "30", 1, "4"), RET_CAMAPI_NO_CAPABILITY, ""},
    };
    int i = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(i++);
        Cam1 c(kNipca1, Cap("", {{"activate_time", "6"}}));
        c.cam.Set("/config/video.cgi?profileid=1", "codec", r.camCodec);
        if (r.vdo == VDO_TYPE_MJPEG) {
            c.cam.Set("/config/video.cgi?profileid=1", "quality", "85");
        }
        STM_PROFILE p = Profile(r.vdo, r.stm, r.rec, r.rec);
        EXPECT_EQ(r.ret, c.rig.api.SetStmProfile(p));
        EXPECT_EQ(r.body[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{r.body}, c.PostBodies());
        EXPECT_EQ(r.body[0] == '\0' ? 0u : 1u, c.rig.clock.Sleeps().size());
        std::string path;
        int port = 0;
        EXPECT_EQ(r.ret == 0 ? 0 : RET_CAMAPI_NO_CAPABILITY, c.rig.api.GetLivePathPort(path, port));
        if (r.ret == 0 && r.rec.Quality != "9") {  // a level outside the table empties the key each time
            EXPECT_EQ(r.vdo == VDO_TYPE_MJPEG ? "/video/mjpg.cgi?profileid=1" : "/play1.sdp", path);
            // A repeated profile writes nothing.
            c.cam.ClearWrites();
            EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
            EXPECT_EQ(std::vector<std::string>{}, c.cam.Writes());
        }
    }
}

TEST(DLinkNipca1, RtspPort)
{
    Cam1 c(kNipca1, Cap(""));
    c.rig.api.SaveStmProfileParams(Profile(VDO_TYPE_H264, STM_TYPE_RTSP, Stm(1, "", "", 1, "")));
    c.cam.Set("/config/network.cgi", "rtspport", "8554");
    std::string path;
    int port = 0;
    EXPECT_EQ(0, c.rig.api.GetPathPort(path, port));
    EXPECT_EQ(8554, port);
    c.cam.Remove("/config/network.cgi", "rtspport");
    EXPECT_EQ(0, c.rig.api.GetPathPort(path, port));
    EXPECT_EQ(554, port);
    EXPECT_EQ("/play1.sdp", path);
}

TEST(DLinkNipca1, PresetsAndDetection)
{
    Cam1 c(kNipca1, Cap("", {{"preset", "8"}}));
    EXPECT_EQ(0, c.rig.api.SetPreset(2, "korv2"));
    EXPECT_EQ("/config/ptz_preset.cgi Act=add&Name=korv2", c.PostBodies().at(0));
    EXPECT_EQ(0, c.rig.api.LensPreset(2, "korv2"));
    EXPECT_EQ("korv2", c.cam.LastRecall());
    EXPECT_EQ(0, c.rig.api.DelPreset(2, "korv2"));
    EXPECT_TRUE(c.cam.PresetNames().empty());
    EXPECT_EQ((std::vector<int64_t>{2000000, 2000000}), c.rig.clock.Sleeps());
    struct Bad {
        int pos;
        std::string name;
        const char* presets;
        int ret;
    } bad[] = {{2, "korv3", "8", 3}, {2, "korv2" + std::string(26, 'y'), "8", 3}, {8, "korv8", "8", 3},
               {0, "korv0", "0", 7}};
    Cam1 e(kNipca1, Cap("", {{"preset", "8"}}));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, e.rig.api.LensPreset(8, "korv8"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, e.rig.api.DelPreset(-1, "korv8"));
    EXPECT_EQ(0u, e.rig.dev.RequestCount());
    for (const Bad& b : bad) {
        Cam1 d(kNipca1, Cap("", {{"preset", b.presets}}));
        EXPECT_EQ(b.ret, d.rig.api.SetPreset(b.pos, b.name));
        EXPECT_EQ(0u, d.rig.dev.RequestCount());
    }

    EXPECT_EQ(0, c.rig.api.SetMotion(0));
    EXPECT_EQ("/config/motion.cgi enable=yes&mbmask=" + std::string(300, 'F'), c.PostBodies().back());
    EXPECT_EQ(0, c.rig.api.SetMDParam({{1, "-5"}}));
    EXPECT_EQ(0, c.rig.api.SetMDParam({{1, "abc"}}));
    EXPECT_EQ("/config/motion.cgi sensitivity=0", c.PostBodies().back());
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetMDParam({}));
    EXPECT_EQ(0, c.rig.api.SetPirDet());
    EXPECT_EQ(0, c.rig.api.SetPDParam({{1, "70"}}));
    EXPECT_EQ("100", c.cam.Get("/config/motion.cgi", "pir_sensitivity"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetPDParam({}));
    c.cam.Remove("/config/motion.cgi", "enable");
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, c.rig.api.SetMotion(0));
}

TEST(DLinkNipca1, CamParamAndTime)
{
    struct Row {
        const char* flags;
        uint32_t mask;
        const char* server;
        bool mirror;
        std::vector<std::string> bodies;
    } rows[] = {
        {"", 0x01, "192.0.2.10", false,
         {"/config/datetime.cgi date=2026-01-01&dstauto=yes&dstenable=yes&method=1&offset=%2B1:00&"
          "starttime=3.2.0/02:00:00&stoptime=11.1.0/02:00:00&time=08:00:00&timeserver=192.0.2.10&timezone=21"}},
        {"SKIP_DSTRANGE", 0x01, "192.0.2.10", false,
         {"/config/datetime.cgi date=2026-01-01&dstauto=yes&dstenable=yes&method=1&offset=%2B1:00&time=08:00:00&"
          "timeserver=192.0.2.10&timezone=21"}},
        {"", 0x01, "disable", false, {}},
        {"", 0x06, "", true, {"/config/sensor.cgi flip=off&mirror=on"}},
        {"", 0x02, "", false, {}},
    };
    for (const Row& r : rows) {
        Cam1 c(kNipca1, Cap(r.flags));
        DevParamProfile p;
        p.ParamMask = r.mask;
        p.NtpServer = r.server;
        p.Mirror = r.mirror;
        EXPECT_EQ(0, c.rig.api.SetCamParam(p));
        EXPECT_EQ(r.bodies, c.PostBodies());
    }
    Cam1 c(kNipca1, Cap(""));
    c.rig.clock.SetRealtimeSec(1767225600);
    c.cam.Set("/config/datetime.cgi", "timezone", "0");
    std::string text;
    ASSERT_EQ(0, c.rig.api.ForceSyncTime(text));
    const std::string nas = c.rig.api.GetCamParamNtpServer("Ostwatch Suite");
    EXPECT_EQ((std::vector<std::string>{"/config/datetime.cgi dstenable=no",
                                        "/config/datetime.cgi date=2026-01-01&method=2&time=00:00:00",
                                        "/config/datetime.cgi dstenable=yes&method=1&timeserver=" + nas}),
              c.PostBodies());
    EXPECT_EQ(dlinktest::LocalTimeText(1767225600), text);
}

}  // namespace
