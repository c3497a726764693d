// The stream profile: fisheye mount and view modes, then the encoder settings as a change set.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "drivertest.h"
#include "korvmodel.h"
#include "utils/dputils.h"

namespace {

using Rig = owtest::DriverRig<KorvantoAPI>;

// The wired fixture's own streams: nothing differs.
STM_PROFILE WiredProfile()
{
    STM_PROFILE p;
    p.VdoType = 3;
    p.RecStm = {1, "1920x1080", "30", 1, 0, "4", 0, 0};
    p.LiveStm = {2, "640x360", "15", 2, 0, "3", 1024, 0};
    p.MobileStm = {2, "320x180", "10", 1, 0, "3", 0, 0};
    return p;
}

TEST(KorvantoStream, NothingSentWhenTheCameraHoldsTheProfile)
{
    Rig rig;
    owtest::KorvModel cam(rig.dev, "korvanto/wired.json");
    rig.api.SetKeyFrameInterval(30);
    STM_PROFILE p = WiredProfile();
    EXPECT_EQ(0, rig.api.SetStmProfile(p));
    EXPECT_EQ(std::vector<std::string>{"GET /korv-api/streaming/video"}, rig.Targets());
    EXPECT_EQ((std::pair<std::string, int>{"/1", 554}), PathPort(rig.api));  // the profile was saved
}

TEST(KorvantoStream, ChangeSetOfEachStream)
{
    struct Case {
        const char* name;
        void (*edit)(STM_PROFILE&);
        int keyFrame;
        const char* body;  // the PUT, "" for none
    };
    const Case cases[] = {
        {"fps and key frame", [](STM_PROFILE& p) { p.RecStm.Fps = "25fps"; }, 0,
         R"({"0":{"fps":25,"key_frame_interval":1},"1":{"key_frame_interval":1}})"},
        {"codec H265 and quality column", [](STM_PROFILE& p) { p.VdoType = 6; p.RecStm.Quality = "5"; }, 30,
         R"({"0":{"codec":"H265","quality":9},"1":{"codec":"H265"}})"},
        {"other codec, quality word", [](STM_PROFILE& p) { p.VdoType = 4; p.RecStm.Quality = "best"; }, 30,
         R"({"0":{"codec":"","quality":0},"1":{"codec":""}})"},
        {"smart control", [](STM_PROFILE& p) { p.RecStm.BitrateCtrl = 4; }, 30, R"({"0":{"bitrate_mode":""}})"},
        {"cbr rate", [](STM_PROFILE& p) { p.LiveStm.Cbr = 2048; }, 30, R"({"1":{"max_bitrate":2048}})"},
        {"cbr without rate", [](STM_PROFILE& p) { p.LiveStm.Cbr = 0; }, 30, ""},
        {"mobile stream 3", [](STM_PROFILE& p) { p.MobileStm.StmNo = 3; p.MobileStm.Fps = "5"; }, 30,
         R"({"2":{"codec":"H264","fps":5,"quality":6}})"},
        {"live and mobile equal recording",
         [](STM_PROFILE& p) { p.LiveStm.StmNo = 1; p.LiveStm.Fps = "1"; p.MobileStm.StmNo = 1; }, 30, ""},
    };
    for (const Case& c : cases) {
        Rig rig;
        owtest::KorvModel cam(rig.dev, "korvanto/wired.json");
        rig.api.SetKeyFrameInterval(c.keyFrame);
        STM_PROFILE p = WiredProfile();
        c.edit(p);
        EXPECT_EQ(0, rig.api.SetStmProfile(p)) << c.name;
        const auto puts = cam.Puts();
        if (*c.body == '\0') {
            EXPECT_TRUE(puts.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(1u, puts.size()) << c.name;
        EXPECT_EQ("streaming/video", puts[0].first);
        EXPECT_EQ(std::string(c.body) + "\n", puts[0].second) << c.name;
        // A second run finds the camera holding the profile.
        rig.dev.ClearRequests();
        EXPECT_EQ(0, rig.api.SetStmProfile(p)) << c.name;
        EXPECT_EQ(1u, cam.Puts().size()) << c.name;
    }
}

TEST(KorvantoStream, FisheyeMountAndViewModes)
{
    Rig rig(std::map<std::string, std::string>{{"native_dewarp_support", "fov"}});
    owtest::KorvModel cam(rig.dev, "korvanto/fisheye.json");
    STM_PROFILE p;
    p.VdoType = 3;
    p.MountType = 1;
    p.Fov = "1P180Wall+1P360";
    p.RecStm = {1, "2048x2048", "15", 1, 0, "3", 0, 0};
    p.LiveStm.StmNo = p.MobileStm.StmNo = 1;
    rig.api.SetKeyFrameInterval(15);
    EXPECT_EQ(0, rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<std::string>{"GET /korv-api/fisheye", "PUT /korv-api/fisheye",
                                        "GET /korv-api/streaming/video"}),
              rig.Targets());
    EXPECT_EQ("{\"0\":{\"ViewMode\":\"1P180\"},\"mount\":\"wall\"}\n", cam.Puts()[0].second);

    // Mount 7 goes as its number; an empty field of view is one empty view mode.
    p.MountType = 7;
    p.Fov = "";
    EXPECT_EQ(0, rig.api.SetStmProfile(p));
    EXPECT_EQ("{\"0\":{\"ViewMode\":\"\"},\"mount\":\"7\"}\n", cam.Puts()[1].second);

    // A failed fisheye read stops before the streams and keeps the saved profile.
    cam.SetStatus("fisheye", 500);
    rig.dev.ClearRequests();
    p.RecStm.StmNo = 2;
    EXPECT_EQ(6, rig.api.SetStmProfile(p));
    EXPECT_EQ(std::vector<std::string>{"GET /korv-api/fisheye"}, rig.Targets());
    EXPECT_EQ("/1", PathPort(rig.api).first);
}

TEST(KorvantoStream, FailedStreamStepsSaveNothing)
{
    for (const char* method : {"GET", "PUT"}) {
        Rig rig;
        owtest::KorvModel cam(rig.dev, "korvanto/wired.json");
        if (std::string(method) == "GET") {
            cam.SetStatus("streaming/video", 401);
        } else {
            cam.SetPutStatus("streaming/video", 500);
        }
        STM_PROFILE p = WiredProfile();
        p.RecStm.Fps = "12";
        EXPECT_NE(0, rig.api.SetStmProfile(p)) << method;
        EXPECT_EQ("/0", PathPort(rig.api).first) << method;
    }
}

}  // namespace
