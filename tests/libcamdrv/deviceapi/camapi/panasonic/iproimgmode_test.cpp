// The i-PRO driver's picture side: video input standard, image capture mode and aspect, the
// JPEG size before leaving the 3-megapixel mode, and a fisheye camera's view.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "deviceapi/camapi/panasonic/panasoniciproapi.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using IProImgRig = owtest::DriverRig<PanasonicIProAPI>;
using IProImgMap = std::map<std::string, std::string>;

TEST(PanaIProImgMode, VideoInputFollowsTheTvStandard)
{
    struct Case {
        const char* reported;
        int tvStd;
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
    };
    const std::string read = "GET /cgi-bin/get_capability";
    const Case cases[] = {
        {"PAL", 2, {read}, {}},
        {"pal", 2, {read, "GET /cgi-bin/set_imgmode?video_input=pal"}, {4000000}},
        {"PAL", 1, {read, "GET /cgi-bin/set_imgmode?video_input=ntsc"}, {4000000}},
        {"ntsc", 3, {read, "GET /cgi-bin/set_imgmode?video_input="}, {4000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reported) + " " + std::to_string(c.tvStd));
        IProImgRig rig(IProImgMap{{"activate_time", "4"}});
        rig.dev.On("GET", "/cgi-bin/get_capability")
            .Reply(FakeReply::Ok("video_server.basic.analog_input.supported=" + std::string(c.reported) + "\n"));
        rig.dev.On("GET", "/cgi-bin/set_imgmode").Reply(FakeReply::Ok(""));
        EXPECT_EQ(0, rig.api.SyncTvStd(c.tvStd));
        EXPECT_EQ(c.targets, rig.Targets());
        EXPECT_EQ(c.sleeps, rig.clock.Sleeps());
    }

    IProImgRig failed(IProImgMap{{"activate_time", "4"}});
    failed.dev.On("GET", "/cgi-bin/get_capability").Reply(FakeReply::Ok("x=1\n"));
    failed.dev.On("GET", "/cgi-bin/set_imgmode").Reply(FakeReply::Status(500, ""));
    EXPECT_NE(0, failed.api.SyncTvStd(2));
    EXPECT_TRUE(failed.clock.Sleeps().empty());
    IProImgRig unread;
    unread.dev.On("GET", "/cgi-bin/get_capability").Reply(FakeReply::Status(401, ""));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, unread.api.SyncTvStd(2));
    EXPECT_EQ(1u, unread.Targets().size());
}

TEST(PanaIProImgMode, PlainCameraModeRatioSvgaAndFps)
{
    struct Case {
        const char* name;
        const char* quirks;
        IProImgMap read;
        const char* fov;
        const char* reso;
        int ret;
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"mode and ratio", "", {{"IMAGESELECT", "1.3m"}, {"IMAGERATIO", "4_3"}}, "2 mega [16:9]", "1920x1080", 0,
         {"GET /cgi-bin/set_imgmode?img_mode=2m&imgratio=16_9"}, {3000000}},
        {"nothing differs", "", {{"IMAGESELECT", "3m"}, {"IMAGERATIO", "4_3"}}, "3 mega [4:3]", "2048x1536", 0, {}, {}},
        {"empty mode read: ratio alone, no wait", "", {{"IMAGERATIO", "16_9"}}, "1.3 mega", "1280x960", 0,
         {"GET /cgi-bin/set_imgmode?imgratio=4_3"}, {}},
        {"ratio from a resolution without x", "", {{"IMAGERATIO", "16_9"}}, "", "1280", 0,
         {"GET /cgi-bin/set_imgmode?imgratio=4_3"}, {}},
        {"empty mode frame rate: sent without the key", "SET_FOV_IMG_FPS", {{"IMAGEFPS", "30"}}, "1.3 mega", "",
         0, {"GET /cgi-bin/set_imgmode?"}, {}},
        {"mode frame rate and SVGA", "SET_FOV_IMG_FPS,SET_FOV_IMG_SVGA", {{"IMAGEFPS", "30"}, {"IMAGESVGA", "0"}},
         "SVGA (800x600) [4:3] 60fps", "", 0, {"GET /cgi-bin/set_imgmode?img_fps=60&img_svga=1"}, {}},
        {"SVGA flag never read", "SET_FOV_IMG_SVGA", {}, "1.3 mega", "", 0, {"GET /cgi-bin/set_imgmode?img_svga=0"},
         {}},
        {"VGA and D1 modes", "SET_VGAD1_IMG_MODE", {{"IMAGESELECT", "vga"}}, "D1 [4:3]", "", 0,
         {"GET /cgi-bin/set_imgmode?img_mode=d1"}, {3000000}},
        {"a failed write still waits", "", {{"IMAGESELECT", "2m"}}, "", "", RET_CAMAPI_UNAUTHORIZED,
         {"GET /cgi-bin/set_imgmode?img_mode=1.3m"}, {3000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IProImgRig rig(IProImgMap{{"activate_time", "3"}, {"api_specific", c.quirks}});
        rig.dev.On("GET", "/cgi-bin/set_imgmode")
            .Reply(c.ret == 0 ? FakeReply::Ok("") : FakeReply::Status(401, ""));
        EXPECT_EQ(c.ret, rig.api.SetImageMode(c.read, c.fov, c.reso, 0));
        EXPECT_EQ(c.targets, rig.Targets());
        EXPECT_EQ(c.sleeps, rig.clock.Sleeps());
    }
}

TEST(PanaIProImgMode, FisheyeViewAndMounting)
{
    struct Case {
        const char* name;
        const char* quirks;
        IProImgMap read;
        const char* fov;
        int mount;
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"9M: written every call", "9M_FISHEYE", {{"FISHEYE_IMAGEMODE", "fisheye"}, {"FISHEYE_UPSIDEDOWN", "ceiling"}},
         "9M Original View", 0, {"GET /cgi-bin/setdata?IMG_MODE=9m&IMG_PATTERN=fisheye&LAYOUT=ceiling"}, {}},
        {"9M: a view outside the table", "9M_FISHEYE", {}, "4M Odd View", 1,
         {"GET /cgi-bin/setdata?IMG_MODE=4m&LAYOUT=wall"}, {}},
        {"5M: same view, nothing", "5M_FISHEYE", {{"FISHEYE_IMAGEMODE", "panorama"}, {"FISHEYE_UPSIDEDOWN", "wall"}},
         "Panorama", 1, {}, {}},
        {"5M: new view, then the wait", "5M_FISHEYE",
         {{"FISHEYE_IMAGEMODE", "panorama"}, {"FISHEYE_UPSIDEDOWN", "wall"}}, "Quad PTZ", 1,
         {"GET /cgi-bin/setdata?IMG_MODE=5m&IMG_PATTERN=ptz_4&LAYOUT=wall"}, {2000000}},
        {"other: new layout", "", {{"FISHEYE_IMAGEMODE", "panorama"}, {"FISHEYE_UPSIDEDOWN", "ceiling"}},
         "Panorama", 1, {"GET /cgi-bin/set_imgmode?img_pattern=panorama&layout=wall"}, {}},
        {"other: a value never read", "", {{"FISHEYE_IMAGEMODE", "panorama"}}, "Single PTZ", 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IProImgRig rig(IProImgMap{{"activate_time", "2"}, {"native_dewarp_support", "fov"}, {"api_specific", c.quirks}});
        rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
        EXPECT_EQ(0, rig.api.SetImageMode(c.read, c.fov, "1920x1080", c.mount));
        EXPECT_EQ(c.targets, rig.Targets());
        EXPECT_EQ(c.sleeps, rig.clock.Sleeps());
    }
}

TEST(PanaIProImgMode, JpegSizeBeforeLeavingThreeMegapixels)
{
    IProImgRig rig;
    rig.dev.OnPrefix("GET", "/cgi-bin/").Reply(FakeReply::Ok(""));
    EXPECT_EQ(0, rig.api.ModifyMjpegReso({{"IMAGESELECT", "3m"}}, "1.3 mega [4:3]"));
    EXPECT_EQ(0, rig.api.ModifyMjpegReso({{"IMAGESELECT", "3m"}}, "3 mega [4:3]"));
    EXPECT_EQ(0, rig.api.ModifyMjpegReso({{"IMAGESELECT", "2m"}}, "1.3 mega [4:3]"));
    EXPECT_EQ(std::vector<std::string>{"GET /cgi-bin/setdata?LIVESIZE=640"}, rig.Targets());
}

TEST(PanaIProImgMode, TextRules)
{
    EXPECT_EQ("1", PanasonicIProAPI::GetImgSvgaText("VGA (800x600) [4:3]"));
    EXPECT_EQ("0", PanasonicIProAPI::GetImgSvgaText("4:3 (800x600) 30fps"));
    EXPECT_EQ("16_9", PanasonicIProAPI::GetImgRatioText("", "1920x1080"));
    EXPECT_EQ("4_3", PanasonicIProAPI::GetImgRatioText("4:3", "1920x1080"));
    EXPECT_EQ("25", PanasonicIProAPI::GetImgFpsText("2 mega 25fps"));
    EXPECT_EQ("", PanasonicIProAPI::GetMountTypeText(2));
    EXPECT_EQ("double_f_4", PanasonicIProAPI::GetFisheyePatternText("Original View + Quad PTZ"));
    EXPECT_EQ("", PanasonicIProAPI::GetFisheyePatternText("original view"));
    IProImgRig rig;
    EXPECT_EQ("1.3m", rig.api.GetImgModeText(""));
    EXPECT_EQ("3m", rig.api.GetImgModeText("3 mega [4:3]"));
    EXPECT_EQ("1.3m", rig.api.GetImgModeText("VGA"));
}

}  // namespace
