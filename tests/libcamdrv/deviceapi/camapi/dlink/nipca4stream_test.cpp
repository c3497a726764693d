// NIPCA generation 4: stream profiles, fisheye view and flicker on the fisheye model.
#include "deviceapi/camapi/dlink/dlinknipcav4api.h"
#include "dlinktest.h"

namespace {

using Cam4S = dlinktest::Camera<DLinkNIPCAAPI_V4>;
using dlinktest::Cap;
using dlinktest::Profile;
using dlinktest::Stm;

std::map<std::string, std::string> Nipca4FisheyeCap(const std::string& more = "")
{
    return Cap("REBOOT_AFTER_SETTING,VBR_VALUE_MAP_V1" + more,
               {{"native_dewarp_support", "fov"}, {"multi_streams", "3"}, {"activate_time", "5"}});
}

// The fixture's own streams: H.264 CBR 2048 on profile 1, VBR "Good" on 2, "Standard" on 3.
STM_PROFILE FisheyeProfile()
{
    STM_PROFILE p = Profile(VDO_TYPE_H264, STM_TYPE_RTSP, Stm(1, "1920x1920", "15", 2, "3", 2048),
                            Stm(2, "1024x1024", "15", 1, "3"), Stm(3, "640x640", "10", 1, "1"));
    p.Fov = "Original View";
    p.MountType = 0;
    p.TvStandard = 2;
    return p;
}

TEST(DLinkNipca4Stream, RepeatedProfileWritesOnlyTheFisheyeViewAndRestartsOnce)
{
    Cam4S c("nipca4-fisheye.pages", Nipca4FisheyeCap());
    STM_PROFILE p = FisheyeProfile();
    p.RecStm.Reso = "1440x1440";
    ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{
                  "GET /cgi-bin/fisheye.cgi?displaymode=1O&mounttype=Ceiling",
                  "GET /config/sensor.cgi",
                  "GET /config/video.cgi?profileid=1",
                  "GET /config/video.cgi?bitrate=2048&codec=H264&framerate=15&profileid=1&quality=1&qualitymode=CBR&"
                  "resolution=1440x1440",
                  "GET /config/video.cgi?profileid=2",
                  "GET /config/video.cgi?profileid=3",
                  "GET /config/system_reboot.cgi?reboot=go",
              }),
              c.rig.Targets());
    EXPECT_EQ(1, c.cam.Restarts());
    EXPECT_EQ((std::vector<int64_t>{2000000, 5000000, 70000000}), c.rig.clock.Sleeps());
    const size_t first = c.rig.dev.RequestCount();
    ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/fisheye.cgi?displaymode=1O&mounttype=Ceiling",
                                        "GET /config/sensor.cgi", "GET /config/video.cgi?profileid=1",
                                        "GET /config/video.cgi?profileid=2", "GET /config/video.cgi?profileid=3"}),
              c.TargetsFrom(first));
    EXPECT_EQ(1, c.cam.Restarts());
    std::string path;
    int port = 0;
    EXPECT_EQ(0, c.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/live2.sdp", path);
}

TEST(DLinkNipca4Stream, ProfileIdsByModelAndStreamCount)
{
    struct Row {
        const char* model;
        const char* multi;
        int recNo;
        int liveNo;
        const char* liveRead;  // "" when the live profile is not written
    } rows[] = {
        {"DCS-942L", "0", 1, 0, "GET /config/video.cgi?profileid=2"},
        {"DCS-942L", "0", 1, 1, ""},
        {"DCS-3715", "3", 1, 2, "GET /config/video.cgi?profileid=4"},
        {"DCS-942L", "3", 1, 3, "GET /config/video.cgi?profileid=3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.model) + " " + r.multi + " " + std::to_string(r.liveNo));
        Cam4S c("nipca4-fisheye.pages", Cap("", {{"model", r.model}, {"multi_streams", r.multi}}));
        STM_PROFILE p = Profile(VDO_TYPE_MJPEG, STM_TYPE_HTTP, Stm(r.recNo, "640x640", "10", 1, "1"),
                                Stm(r.liveNo, "640x640", "10", 1, "1"), Stm(r.recNo, "640x640", "10", 1, "1"));
        ASSERT_EQ(0, c.rig.api.SetStmProfile(p)) << ::testing::PrintToString(c.rig.Targets());
        const std::vector<std::string> got = c.rig.Targets();
        ASSERT_GE(got.size(), 1u);
        EXPECT_EQ("GET /config/video.cgi?profileid=1", got[0]);
        EXPECT_EQ(std::string(r.liveRead).empty() ? 0 : 1,
                  std::count(got.begin(), got.end(), std::string(r.liveRead)));
        EXPECT_EQ(0, c.cam.Restarts());  // an MJPEG profile never restarts the camera
    }
}

TEST(DLinkNipca4Stream, QualityFormsByFlag)
{
    struct Row {
        const char* flags;
        const char* camQuality;
        const char* reso;
        const char* written;  // "" for no write
    } rows[] = {
        {"VBR_VALUE_MAP_V1", "Good", "1024x1024", ""},
        {"VBR_VALUE_MAP_V1", "Good", "800x800",
         "GET /config/video.cgi?bitrate=1024&codec=H264&framerate=15&profileid=2&quality=1&qualitymode=Fixquality&"
         "resolution=800x800"},
        {"VBR_VALUE_MAP_V1,QUALITY_NOT_ALWAYS_SET", "Good", "800x800",
         "GET /config/video.cgi?bitrate=1024&codec=H264&framerate=15&profileid=2&quality=Good&qualitymode=Fixquality&"
         "resolution=800x800"},
        {"VBR_VALUE_MAP_V2", "Good", "1024x1024",
         "GET /config/video.cgi?bitrate=1024&codec=H264&framerate=15&profileid=2&quality=70&qualitymode=Fixquality&"
         "resolution=1024x1024"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.flags);
        Cam4S c("nipca4-fisheye.pages", Cap(r.flags, {{"multi_streams", "3"}}));
        c.cam.Set("/config/video.cgi?profileid=2", "quality", r.camQuality);
        const STM_SETTING stm = Stm(2, r.reso, "15", 1, "2");
        STM_PROFILE p = Profile(VDO_TYPE_H264, STM_TYPE_RTSP, stm, stm, stm);
        ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
        std::vector<std::string> want{"GET /config/video.cgi?profileid=2"};
        if (r.written[0] != '\0') {
            want.push_back(r.written);
        }
        EXPECT_EQ(want, c.rig.Targets());
    }
}

TEST(DLinkNipca4Stream, FisheyeViewsAndFlicker)
{
    struct Row {
        const char* flags;
        const char* fov;
        int mount;
        int tv;
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
    } rows[] = {
        {"CGI_FOV_V1", "Original View", 1, 0,
         {"GET /cgi-bin/fisheye.cgi?mounttype=Wall", "GET /cgi-bin/fisheye.cgi?displaymode=1P"},
         {2000000}},
        {"", "Multi-View with Fisheye", 0, 1,
         {"GET /cgi-bin/fisheye.cgi?displaymode=1O3R&mounttype=Ceiling",
          "GET /cgi-bin/fisheye.cgi?KeepDown=true&LmousedownX=555&LmousedownY=111&streamid=1",
          "GET /config/sensor.cgi", "GET /config/sensor.cgi?flicker=60"},
         {2000000, 2000000, 10000000}},
        {"", "Panoramic Mode", 1, 7,
         {"GET /cgi-bin/fisheye.cgi?displaymode=1P2R&mounttype=Wall", "GET /config/sensor.cgi",
          "GET /config/sensor.cgi?flicker="},
         {2000000, 10000000}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fov);
        Cam4S c("nipca4-fisheye.pages", Cap(r.flags, {{"native_dewarp_support", "fov"}, {"multi_streams", "3"}}));
        const STM_SETTING stm = Stm(3, "640x640", "10", 1, "1");
        STM_PROFILE p = Profile(VDO_TYPE_MJPEG, STM_TYPE_HTTP, stm, stm, stm);
        p.Fov = r.fov;
        p.MountType = r.mount;
        p.TvStandard = r.tv;
        ASSERT_EQ(0, c.rig.api.SetStmProfile(p));
        std::vector<std::string> got = c.rig.Targets();
        got.resize(r.targets.size());
        EXPECT_EQ(r.targets, got);
        EXPECT_EQ(r.sleeps, c.rig.clock.Sleeps());
    }
}

TEST(DLinkNipca4Stream, FailuresStopTheProfileWithoutRestart)
{
    Cam4S c("nipca4-fisheye.pages", Nipca4FisheyeCap());
    STM_PROFILE p = FisheyeProfile();
    p.TvStandard = 0;
    p.RecStm.Reso = "1440x1440";
    p.LiveStm.Reso = "800x800";
    c.cam.RefuseWrites("/config/video.cgi?profileid=2", owtest::FakeReply::Status(401));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, c.rig.api.SetStmProfile(p));
    EXPECT_EQ("1440x1440", c.cam.Get("/config/video.cgi?profileid=1", "resolution"));  // stays written
    EXPECT_EQ(0, c.cam.Restarts());
    std::string path;
    int port = 0;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, c.rig.api.GetPathPort(path, port));  // the profile was not saved
    // A refused fisheye view stops before the streams.
    Cam4S f("nipca4-fisheye.pages", Nipca4FisheyeCap());
    f.cam.RefuseWrites("/cgi-bin/fisheye.cgi", owtest::FakeReply::Status(401));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, f.rig.api.SetStmProfile(p));
    EXPECT_EQ(1u, f.rig.dev.RequestCount());
}

}  // namespace
