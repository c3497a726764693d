// NIPCA generation 2: stream profiles, field of view and paths on the PTZ dome model.
#include "deviceapi/camapi/dlink/dlinknipcav2api.h"
#include "dlinktest.h"

namespace {

using Cam2S = dlinktest::Camera<DLinkNIPCAAPI_V2>;
using dlinktest::Cap;
using dlinktest::Profile;
using dlinktest::Stm;

const char kDome2[] = "nipca2-ptzdome.pages";

TEST(DLinkNipca2Stream, ProfilesWrittenOnceAndNotAgain)
{
    Cam2S c(kDome2, Cap("", {{"activate_time", "4"}}));
    const STM_SETTING rec = Stm(0, "640x352", "30", 2, "3", 2048);
    STM_PROFILE p = Profile(VDO_TYPE_H264, STM_TYPE_RTSP, rec, rec, rec);
    ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{"GET /config/video.cgi?profileid=1",
                                        "GET /config/video.cgi?profileid=1&bitrate=2048&codec=H264&framerate=30&"
                                        "resolution=640x352"}),
              c.rig.Targets());
    EXPECT_EQ((std::vector<int64_t>{4000000}), c.rig.clock.Sleeps());
    ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ(3u, c.rig.dev.RequestCount());  // one read, nothing written
    EXPECT_EQ(1u, c.rig.clock.Sleeps().size());
    std::string path;
    int port = 0;
    EXPECT_EQ(0, c.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/live1.sdp", path);
    EXPECT_EQ(554, port);
}

TEST(DLinkNipca2Stream, StreamValuesByControlAndFlag)
{
    struct Row {
        const char* flags;
        int vdo;
        int stm;
        STM_SETTING rec;
        int ret;
        const char* write;  // "" for none
    } rows[] = {
        {"", VDO_TYPE_H264, STM_TYPE_RTSP, Stm(1, "1280x720", "30", 2, "3", 3000), 0,
         "GET /config/video.cgi?profileid=1&bitrate=3000&codec=H264&framerate=30&resolution=1280x720"},
        {"", VDO_TYPE_H264, STM_TYPE_RTSP, Stm(1, "1280x720", "30", 1, "3"), 0,
         "GET /config/video.cgi?profileid=1&bitrate=512&codec=H264&framerate=30&resolution=1280x720"},
        {"SUPPORT_REAL_VBR", VDO_TYPE_H264, STM_TYPE_RTSP, Stm(1, "1280x720", "30", 1, "3"), 0,
         "GET /config/video.cgi?profileid=1&codec=H264&framerate=30&quality=75&qualitymode=Fixquality&"
         "resolution=1280x720"},
        {"", VDO_TYPE_H264, STM_TYPE_RTSP, Stm(1, "1280x720", "30", 2, "3", 2048), 0, ""},
        {"", VDO_TYPE_H264, STM_TYPE_HTTP, Stm(1, "1280x720", "30", 2, "3", 2048), RET_CAMAPI_NO_CAPABILITY, ""},
        {"", VDO_TYPE_MJPEG, STM_TYPE_HTTP, Stm(0, "640x352", "15", 1, "4"), 0,
         "GET /config/video.cgi?profileid=2&codec=MJPEG&framerate=15&quality=85&resolution=640x352"},
        {"MJPEG_USE_STM3", VDO_TYPE_MJPEG, STM_TYPE_HTTP, Stm(0, "320x176", "5", 1, "1"), 0, ""},
    };
    int i = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(i++);
        Cam2S c(kDome2, Cap(r.flags));
        STM_PROFILE p = Profile(r.vdo, r.stm, r.rec, r.rec, r.rec);
        EXPECT_EQ(r.ret, c.rig.api.SetStmProfile(p));
        const std::vector<std::string> got = c.rig.Targets();
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(r.write[0] == '\0' ? 1u : 2u, got.size());
        if (r.write[0] != '\0') {
            EXPECT_EQ(r.write, got.back());
        }
        std::string path;
        int port = 0;
        EXPECT_EQ(r.ret == 0 ? 0 : RET_CAMAPI_NO_CAPABILITY, c.rig.api.GetLivePathPort(path, port));
        if (r.ret == 0 && r.vdo == VDO_TYPE_MJPEG) {
            EXPECT_EQ(std::string("/video/mjpg.cgi?profileid=") + (std::string(r.flags).empty() ? "2" : "3"), path);
            EXPECT_EQ(c.rig.conn.port, port);
        }
    }
}

TEST(DLinkNipca2Stream, FieldOfView)
{
    struct Row {
        const char* fov;
        const char* camInput;
        const char* written;  // "" for none
    } rows[] = {
        {"HDTV (1280x720)", "640x352", ""},
        {"4VGA (1280x960)", "1280x720", "/eng/admin/adv_audiovideo.cgi inputSize=8"},
        {"", "640x480", "/eng/admin/adv_audiovideo.cgi inputSize=7"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fov);
        Cam2S c(kDome2, Cap("SET_FOV", {{"activate_time", "4"}}));
        c.cam.Set("/config/sensor_info.cgi", "inputsize", r.camInput);
        const STM_SETTING rec = Stm(1, "1280x720", "30", 2, "3", 2048);
        STM_PROFILE p = Profile(VDO_TYPE_H264, STM_TYPE_RTSP, rec, rec, rec);
        p.Fov = r.fov;
        EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
        EXPECT_EQ(r.written[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{r.written},
                  c.PostBodies());
        EXPECT_EQ(r.written[0] == '\0' ? 0u : 1u, c.rig.clock.Sleeps().size());
    }
}

TEST(DLinkNipca2Stream, PathsFromTheSavedProfile)
{
    Cam2S c(kDome2, Cap(""));
    c.cam.Remove("/config/network.cgi", "rtspport");
    c.cam.Load("/config/rtspurl.cgi?profileid=3", "profileid=3");
    c.rig.api.SaveStmProfileParams(Profile(VDO_TYPE_H264, STM_TYPE_RTSP, Stm(1, "", "", 1, ""), Stm(2, "", "", 1, ""),
                                           Stm(3, "", "", 1, "")));
    std::string path;
    int port = -1;
    EXPECT_EQ(0, c.rig.api.GetPathPortByProfile(CAM_PROFILE_LIVE, path, port));
    EXPECT_EQ("/live2.sdp", path);
    EXPECT_EQ(0, port);
    path = "kept";
    EXPECT_EQ(0, c.rig.api.GetPathPortByProfile(CAM_PROFILE_MOBILE, path, port));
    EXPECT_EQ("kept", path);  // the camera names no entry for profile 3
    int type = 0;
    EXPECT_EQ(0, c.rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/image/jpeg.cgi", path);
    EXPECT_EQ(1, type);
    c.cam.Answer("/config/network.cgi", owtest::FakeReply::Status(401));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, c.rig.api.GetPathPort(path, port));
}

}  // namespace
