// MOBOTIX stream profiles: the image section, the encoder profiles of the RTP server, the
// image size of a view and the mounting angle.
#include <gtest/gtest.h>

#include "mobotixrig.h"

namespace {

using mxtest::CapMap;
using mxtest::MxCam;
using mxtest::Rig;

TEST(MobotixStream, RepeatedProfilePerFixtureWritesNothing)
{
    struct Row {
        const char* fixture;
        CapMap cap;
        int vdoType;
        const char* fov;
        const char* sets;  // the first profile's section write
    } rows[] = {
        {"m12.sections", {{"model", "M12D"}}, 1, "", "imagecontrol: motionjpeg=disable&quality=90&size=640x480"},
        {"m16.sections", {{"model", "M16B"}, {"api_specific", "SET_IMG_QUALITY"}}, 5, "",
         "imagecontrol: motionjpeg=enable&quality=90&reduced_mode=-1&size=640x480"},
        {"dual.sections", {{"model", "D16"}, {"multilens", "2"}}, 1, "Both",
         "imagecontrol: camera=both&motionjpeg=disable&quality=90&size=320x480"},
        {"fisheye.sections", {{"model", "Q26"}, {"native_dewarp_support", "fov"}}, 1, "Panorama",
         "imagecontrol: display_mode=panorama&motionjpeg=disable&quality=90&size=640x480"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fixture);
        MxCam c(r.fixture, r.cap);
        STM_PROFILE p = Rig::Profile(r.vdoType, "640x480", "10", "5", 1);
        p.StmType = 2;
        p.Fov = r.fov;
        p.MountType = 1;
        ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
        EXPECT_EQ(std::vector<std::string>{r.sets}, c.cam.Sets());
        EXPECT_EQ(1, c.cam.Stores());
        EXPECT_EQ((std::vector<int64_t>{2000000}), c.rig.clock.Sleeps());
        const size_t requests = c.rig.Targets().size();
        ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
        EXPECT_EQ(1u, c.cam.Sets().size());
        EXPECT_EQ(1, c.cam.Stores());
        EXPECT_EQ(1u, c.rig.clock.Sleeps().size());
        const std::vector<std::string> targets = c.rig.Targets();
        for (size_t i = requests; i < targets.size(); ++i) {
            EXPECT_EQ(std::string::npos, targets[i].find("set")) << targets[i];
            EXPECT_EQ(std::string::npos, targets[i].find("storeconfig")) << targets[i];
        }
        std::string path;
        int port = 0;
        ASSERT_EQ(0, c.rig.api.GetPathPort(path, port));
        EXPECT_EQ(0u, path.find("/control/faststream.jpg?stream="));
    }
}

TEST(MobotixStream, H264EncoderProfilesChangeOnlyWhatDiffers)
{
    MxCam c("m16.sections", {{"model", "M16B"}, {"activate_time", "4"}});
    c.rig.api.SetKeyFrameInterval(2);
    STM_PROFILE p = Rig::Profile(3, "1920x1080", "25", "3", 1);
    p.StmType = 1;
    p.RecStm.BitrateCtrl = 2;
    p.RecStm.Cbr = 4000;
    p.LiveStm = p.RecStm;  // same camera stream: one encoder profile
    p.MobileStm = p.RecStm;
    const Json::Value before = c.cam.Json("rtpserver");
    ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_TRUE(c.cam.Sets().empty());  // the image section already fits
    EXPECT_EQ("Rtp", c.cam.Json("extensions/integration_mode").asString());
    Json::Value wanted = before;
    wanted["rtp_use_raw"] = false;
    wanted["video"]["venc0"]["gop_size"] = 50;
    wanted["video"]["venc0"]["resolution"] = "FullHD";
    wanted["video"]["venc0"]["rate_control"] = 1;
    wanted["video"]["venc0"]["target_bitrate"] = 4000;
    EXPECT_EQ(wanted, c.cam.Json("rtpserver"));
    EXPECT_EQ(2, c.cam.JsonPosts());
    EXPECT_EQ(1, c.cam.Stores());
    EXPECT_EQ((std::vector<int64_t>{15000000, 4000000}), c.rig.clock.Sleeps());

    ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ(2, c.cam.JsonPosts());
    EXPECT_EQ(1, c.cam.Stores());
    EXPECT_EQ(2u, c.rig.clock.Sleeps().size());
    std::string path;
    int port = 0;
    ASSERT_EQ(0, c.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/stream/profile0", path);
    EXPECT_EQ(8554, port);

    // Quality-based stream 2 with an unknown quality level and a resolution without class.
    STM_PROFILE q = p;
    q.LiveStm.StmNo = 2;
    q.LiveStm.BitrateCtrl = 1;
    q.LiveStm.Quality = "7";
    q.LiveStm.Reso = "1000x1000";
    ASSERT_EQ(0, c.rig.api.SetStmProfile(q));
    EXPECT_EQ(0, c.cam.Json("rtpserver/video/venc1/quality").asInt());
    EXPECT_EQ("", c.cam.Json("rtpserver/video/venc1/resolution").asString());
    EXPECT_TRUE(c.cam.Json("rtpserver/video/venc1/enable").asBool());
    EXPECT_EQ(250, c.cam.Json("rtpserver/video/venc1/fps10").asInt());
}

TEST(MobotixStream, FailedReadsKeepTheSavedProfile)
{
    Rig rig(CapMap{{"model", "M16B"}});
    rig.dev.On("GET", "/control/control").Reply(owtest::FakeReply::Ok("motionjpeg=disable\nsize=640x480\nquality=90\n"));
    rig.dev.On("GET", "/api/json/config/camera/extensions").Reply(owtest::FakeReply::Status(500));
    STM_PROFILE p = Rig::Profile(3, "640x480", "10", "5", 1);
    p.StmType = 1;
    EXPECT_EQ(6, rig.api.SetStmProfile(p));
    std::string path;
    int port = 0;
    EXPECT_EQ(7, rig.api.GetPathPort(path, port));
    // A section lacking a key: 8, nothing written.
    Rig lacking(CapMap{{"model", "M16B"}});
    lacking.dev.On("GET", "/control/control").Reply(owtest::FakeReply::Ok("size=640x480\n"));
    EXPECT_EQ(8, lacking.api.SetStmProfile(p));
    EXPECT_EQ(1u, lacking.Targets().size());
}

TEST(MobotixStream, RotationActiveStreamAndWindowOrientation)
{
    MxCam c("dual.sections", {{"model", "D16"},
                              {"multilens", "2"},
                              {"video_rotation", "0,90,180,270"},
                              {"api_specific", "VIDEO_MODE_ROTATION,SET_ACTIVE_STREAM,WINDOW_ORIENTATION"}});
    c.cam.Set("imagecontrol", "adopt_window_format", "0");
    STM_PROFILE p = Rig::Profile(3, "1280x960", "25", "3", 1);
    p.StmType = 1;
    p.VideoMode = "Rotation 180";
    p.Fov = "Left Lens";
    p.LiveStm = p.RecStm;
    p.MobileStm = p.RecStm;
    ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{"imagecontrol: rotate=180 180",
                                        "imagecontrol: adopt_window_format=1&camera=left&motionjpeg=enable&"
                                        "quality=70&size=2048x1536"}),
              c.cam.Sets());
    // "Left Lens" streams from the camera's second encoder.
    EXPECT_FALSE(c.cam.Json("rtpserver/video/venc0/enable").asBool());
    EXPECT_TRUE(c.cam.Json("rtpserver/video/venc1/enable").asBool());
    const int posts = c.cam.JsonPosts();
    ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ(2u, c.cam.Sets().size());
    EXPECT_EQ(posts, c.cam.JsonPosts());
}

TEST(MobotixStream, FovResolutions)
{
    struct Row {
        const char* quirks;
        const char* multilens;
        const char* savedMode;
        const char* fov;
        const char* reso;
        const char* out;
    } rows[] = {
        {"", "2", "", "Both", "2048x1536", "1024x1536"},
        {"", "2", "Rotation 90", "Both", "2048x1536", "1536x1024"},
        {"PANORAMA_RESO_V2", "1", "", "Panorama", "1280x960", "1280x1920"},
        {"PANORAMA_RESO_V2", "1", "", "Panorama", "1080x1080", "1080x1080"},
        {"PANORAMA_RESO_V2", "1", "", "Panorama", "1920x1080", "1920x1620"},
        {"PANORAMA_RESO_V2", "1", "", "Panorama", "1600x1200", "1600x1200"},
        {"PANORAMA_RESO", "1", "", "Panorama", "704x480", "704x576"},
        {"PANORAMA_RESO", "1", "", "Panorama", "1024x768", "1024x1536"},
        {"PSEUDO_FISHEYE", "1", "", "Normal", "1024x768", "1024x768"},
        {"PSEUDO_FISHEYE", "1", "", "Surround", "1024x768", "512x768"},
        {"", "1", "", "Both", "auto", "auto"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.quirks) + " " + r.reso);
        Rig rig(CapMap{{"api_specific", r.quirks}, {"multilens", r.multilens}});
        STM_PROFILE saved;
        saved.VideoMode = r.savedMode;
        rig.api.SaveStmProfileParams(saved);
        EXPECT_EQ(r.out, rig.api.GetFovReso(r.fov, r.reso));
    }
    EXPECT_EQ("", MOBOTIXAPI::GetQualityValue("7"));
    EXPECT_EQ("pano_dbl", MOBOTIXAPI::GetDisplayMode("Double Panorama"));
    EXPECT_TRUE(MOBOTIXAPI::IsRotated90Or270("x Rotation 270"));
}

TEST(MobotixStream, FisheyeMountingAngle)
{
    MxCam c("fisheye.sections", {{"model", "Q26"}, {"native_dewarp_support", "fov"}});
    ASSERT_EQ(0, c.rig.api.SetMountingAngle(0));
    EXPECT_EQ("0 270 0", c.cam.MountingAngle());
    EXPECT_EQ("GET /admin/mountingangle?set&R_Angle_Y_P_R=0%20270%200", c.rig.Targets().back());
    const size_t n = c.rig.Targets().size();
    ASSERT_EQ(0, c.rig.api.SetMountingAngle(0));
    EXPECT_EQ(n + 1, c.rig.Targets().size());
}

}  // namespace
