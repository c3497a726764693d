// Group 4: stream profiles, resolution names and values, TV standard, fisheye views.
#include <gtest/gtest.h>

#include "gr4rig.h"

namespace {

using l1test::Gr4Cam;
using l1test::Pairs;
using l1test::Section;
using l1test::Upd;

// H.264 on stream 1 (recording) and stream 2 (live and mobile), variable bit rate.
STM_PROFILE Gr4TwoStreams(const std::string& liveFps = "15")
{
    STM_PROFILE p;
    p.VdoType = VDO_TYPE_H264;
    p.StmType = STM_TYPE_RTSP;
    p.RecStm = {1, "1920x1080", "30", 1, 0, "3", 0, 0};
    p.LiveStm = {2, "640x480", liveFps, 1, 0, "3", 0, 0};
    p.MobileStm = p.LiveStm;
    return p;
}

TEST(LevelOneGr4Stream, ProfileInPlaceSendsNothingAndIsSaved)
{
    Gr4Cam c(Section{{"activate_time", "5"}, {"api_specific", "INDEPEDENT_FPS"}});
    STM_PROFILE p = Gr4TwoStreams();
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_TRUE(c.cam.Updates().empty());
    EXPECT_TRUE(c.rig.clock.Sleeps().empty());
    EXPECT_EQ((std::vector<std::string>(2, "GET /cgi-bin/admin/param.cgi?action=list&group=Image&group=Framerate")), c.rig.Targets());
    EXPECT_EQ(std::make_pair(std::string("/h264_2"), 554), [&] {
        std::string path;
        int port = 0;
        EXPECT_EQ(0, c.rig.api.GetLivePathPort(path, port));
        return std::make_pair(path, port);
    }());
}

TEST(LevelOneGr4Stream, ChangedStreamGoesWithTheResolutionValue)
{
    Gr4Cam c(Section{{"activate_time", "5"}, {"api_specific", "INDEPEDENT_FPS"}});
    STM_PROFILE p = Gr4TwoStreams("10");
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    ASSERT_EQ(1u, c.cam.Updates().size());
    EXPECT_EQ(Upd("root.", {{"Framerate.H264_2", "10"},
                            {"Image.I0.Appearance.H264_2VideoKeyFrameInterval", "10"},
                            {"Image.I0.Appearance.Resolution", "disable,1080p,vga,disable,disable"}}),
              c.cam.Updates()[0]);
    EXPECT_EQ(std::vector<int64_t>{5000000}, c.rig.clock.Sleeps());
    // The key-frame interval the recorder set, bit rate and mode of a constant bit rate.
    c.rig.api.SetKeyFrameInterval(50);
    p.RecStm.BitrateCtrl = 2;
    p.RecStm.Cbr = 768;
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    ASSERT_EQ(2u, c.cam.Updates().size());
    EXPECT_EQ(Upd("root.", {{"Image.I0.Appearance.H264Bitrate", "768"},
                            {"Image.I0.Appearance.H264VideoKeyFrameInterval", "50"},
                            {"Image.I0.Appearance.H264_2VideoKeyFrameInterval", "50"},
                            {"Image.I0.Appearance.Resolution", "disable,1080p,vga,disable,disable"},
                            {"Image.I0.RateControl.H264Mode", "cbr"}}),
              c.cam.Updates()[1]);
}

// Without INDEPEDENT_FPS the frame rates are not on the Image listing: they count as changed.
TEST(LevelOneGr4Stream, FrameRatesOffTheListingCountAsChanged)
{
    Gr4Cam c;
    STM_PROFILE p = Gr4TwoStreams();
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    ASSERT_EQ(1u, c.cam.Updates().size());
    EXPECT_EQ(Upd("root.", {{"Framerate.H264", "30"},
                            {"Framerate.H264_2", "15"},
                            {"Image.I0.Appearance.Resolution", "disable,1080p,vga,disable,disable"}}),
              c.cam.Updates()[0]);
}

TEST(LevelOneGr4Stream, FrameRatesAgainWithSetFpsAdditional)
{
    Gr4Cam c(Section{{"activate_time", "4"}, {"api_specific", "SET_FPS_ADDITIONAL,INDEPEDENT_FPS"}});
    STM_PROFILE p = Gr4TwoStreams("10");
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    ASSERT_EQ(2u, c.cam.Updates().size());
    EXPECT_EQ(Upd("root.", {{"Framerate.H264_2", "10"}}), c.cam.Updates()[1]);
    EXPECT_EQ((std::vector<int64_t>{4000000, 4000000}), c.rig.clock.Sleeps());
}

TEST(LevelOneGr4Stream, BitrateAndQfactorTables)
{
    struct Row {
        Section cap;
        int vdoType;
        int ctrl;
        const char* quality;
        int stmNo;
        const char* expected;
    } rows[] = {
        {{}, VDO_TYPE_H264, 1, "3", 1, "2048"},
        {{}, VDO_TYPE_H264, 1, "3", 2, "512"},
        {{{"vendor", "DynaColor"}, {"model", "Z2SD"}}, VDO_TYPE_H264, 1, "3", 2, "2048"},
        {{{"api_specific", "HIGHER_VBR_RATE"}}, VDO_TYPE_H264, 1, "3", 2, "4096"},
        {{{"api_specific", "HIGHER_VBR_RATE"}}, VDO_TYPE_H264, 1, "3", 1, "4096"},
        {{}, VDO_TYPE_H264, 1, "3", 0, "1024"},
        {{}, VDO_TYPE_H264, 2, "3", 1, "768"},
        {{}, VDO_TYPE_MJPEG, 1, "5", 1, "70"},
        {{}, VDO_TYPE_MJPEG, 1, "9", 1, ""},
        {{}, 6, 1, "3", 1, ""},
    };
    for (const Row& r : rows) {
        Gr4Cam c(r.cap);
        EXPECT_EQ(r.expected, c.rig.api.GetBitrateOrQfactor(r.vdoType, r.ctrl, r.quality, 768, r.stmNo));
    }
}

TEST(LevelOneGr4Stream, ResolutionNamesAndTvCodes)
{
    Gr4Cam plain;
    EXPECT_EQ("1080p", plain.rig.api.GetResoParamName("1920x1080", false, 1, 0));
    EXPECT_EQ("1080p60", plain.rig.api.GetResoParamName("1920x1080", true, 1, 30));
    EXPECT_EQ("1080p50", plain.rig.api.GetResoParamName("1920x1080", true, 2, 30));
    EXPECT_EQ("2560x1440", plain.rig.api.GetResoParamName("2560x1440", false, 1, 15));
    Gr4Cam named(Section{{"vendor", "DynaColor"}, {"model", "Q2SD"}});
    EXPECT_EQ("1080p60", named.rig.api.GetResoParamName("1920x1080", true, 1, 60));
    EXPECT_EQ("1080p120", named.rig.api.GetResoParamName("1920x1080", true, 1, 120));
    EXPECT_EQ("720p15", named.rig.api.GetResoParamName("1280x720", false, 1, 15));
    EXPECT_EQ("720p", named.rig.api.GetResoParamName("1280x720", false, 1, 30));
    Gr4Cam noFps(Section{{"vendor", "DynaColor"}, {"model", "Q2SD"}, {"api_specific", "RESO_NOT_APPEND_FPS"}});
    EXPECT_EQ("1080p", noFps.rig.api.GetResoParamName("1920x1080", true, 1, 60));
    EXPECT_EQ("3", plain.rig.api.GetTvSystemCode("25"));
    EXPECT_EQ("7", plain.rig.api.GetTvSystemCode("pal_wdr_25"));
    EXPECT_EQ("", plain.rig.api.GetTvSystemCode("secam"));
    Gr4Cam nh820(Section{{"vendor", "DynaColor"}, {"model", "NH820"}});
    EXPECT_EQ("1", nh820.rig.api.GetTvSystemCode("25"));
    EXPECT_EQ("1", nh820.rig.api.GetTvSystemCode("pal"));
}

TEST(LevelOneGr4Stream, MultiStreamResolutionValue)
{
    Gr4Cam c;
    STM_PROFILE p = Gr4TwoStreams();
    std::string value = "disable,vga,vga,disable,disable";
    EXPECT_TRUE(c.rig.api.SetMultiStmReso(p, value));
    EXPECT_EQ("disable,1080p,vga,disable,disable", value);
    EXPECT_FALSE(c.rig.api.SetMultiStmReso(p, value));
    p.VdoType = VDO_TYPE_MJPEG;
    p.RecStm.Reso = "640x480";
    EXPECT_TRUE(c.rig.api.SetMultiStmReso(p, value));
    EXPECT_EQ("vga,disable,disable,disable,disable", value);
    // OEM, field of view "2 Mega", no stream numbered 1.
    Gr4Cam oem(Section{{"vendor", "DynaColor"}, {"model", "Q2SD"}});
    STM_PROFILE q = Gr4TwoStreams();
    q.Fov = "2 Mega";
    q.RecStm.StmNo = 2;
    q.RecStm.Reso = "640x480";
    EXPECT_TRUE(oem.rig.api.SetMultiStmReso(q, value));
    EXPECT_EQ("disable,1080p,vga,disable,disable", value);
}

TEST(LevelOneGr4Stream, TvStandardSwitchWaitsForTheCamera)
{
    Gr4Cam c;
    EXPECT_EQ(0, c.rig.api.SetTvStd(1, ""));  // the camera is on "ntsc"
    EXPECT_TRUE(c.cam.Updates().empty());
    EXPECT_EQ(0, c.rig.api.SetTvStd(2, ""));
    EXPECT_EQ(std::vector<Pairs>{Upd("root.", {{"ImageSource.I0.Video.DetectedType", "pal_25"}})}, c.cam.Updates());
    EXPECT_EQ(std::vector<int64_t>{60000000}, c.rig.clock.Sleeps());

    Gr4Cam web(Section{{"api_specific", "WEBUI_TVSTD,GET_TVSTD_BY_MAX_FPS,SLEEP_LONGER"}});
    web.cam.Set("root.Image.I0.RateControl.MaxFPS", "60");
    EXPECT_EQ(0, web.rig.api.SetTvStd(1, ""));  // "60" is code 0, as wanted
    EXPECT_EQ(0, web.rig.api.SetTvStd(2, ""));
    EXPECT_EQ(std::vector<std::string>{"tvsystem=1"}, web.cam.Calls("/cgi-bin/tvsystem.cgi"));
    EXPECT_EQ(std::vector<int64_t>{90000000}, web.rig.clock.Sleeps());

    // A refused switch is returned and not waited for.
    owtest::DriverRig<LevelOneGr4API> refused(l1test::Gr4Section({{"api_specific", "WEBUI_TVSTD"}}));
    refused.dev.On("GET", "/cgi-bin/admin/param.cgi").Reply(owtest::FakeReply::Ok("root.ImageSource.I0.Video.DetectedType=ntsc\n"));
    refused.dev.On("GET", "/cgi-bin/tvsystem.cgi").Reply(owtest::FakeReply::Status(403));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, refused.api.SetTvStd(2, ""));
    EXPECT_TRUE(refused.clock.Sleeps().empty());
}

}  // namespace
