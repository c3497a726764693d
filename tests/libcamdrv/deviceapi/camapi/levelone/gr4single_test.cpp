// Group 4: the single-stream layouts (no recording stream number) and the fisheye cameras.
#include <gtest/gtest.h>

#include "gr4rig.h"

namespace {

using l1test::Gr4Cam;
using l1test::Pairs;
using l1test::Section;
using l1test::Upd;

STM_PROFILE Gr4Single(int vdoType, const std::string& reso, const std::string& fps, const std::string& quality)
{
    STM_PROFILE p = owtest::DriverRig<LevelOneGr4API>::Profile(vdoType, reso, fps, quality, 0);
    p.StmType = STM_TYPE_RTSP;
    p.RecStm.BitrateCtrl = 1;
    return p;
}

TEST(LevelOneGr4Single, SameCodecAndNameSendsOnlyCodecSettings)
{
    Gr4Cam c(Section{{"activate_time", "2"}});
    c.cam.Set("root.Image.I0.Appearance.Resolution", "disable,720p,disable,disable,disable");
    STM_PROFILE p = Gr4Single(VDO_TYPE_H264, "1280x720", "30", "3");  // quality 3: 1024 on one stream
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    ASSERT_EQ(1u, c.cam.Updates().size());
    EXPECT_EQ(Upd("root.", {{"Image.I0.Appearance.H264Bitrate", "1024"}}), c.cam.Updates()[0]);
    EXPECT_EQ(std::vector<int64_t>{2000000}, c.rig.clock.Sleeps());
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ(1u, c.cam.Updates().size());
    EXPECT_EQ("GET /cgi-bin/admin/param.cgi?action=list&group=Image&group=Framerate", c.rig.Targets().back());
}

TEST(LevelOneGr4Single, D1FromSubStreamLayout)
{
    Gr4Cam c(Section{{"api_specific", "D1_FROM_SUB_STM"}});
    c.cam.Set("root.Image.I0.Appearance.Resolution", "vga,720p,disable,disable,disable");
    STM_PROFILE p = Gr4Single(VDO_TYPE_H264, "1280x720", "30", "3");
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    ASSERT_EQ(1u, c.cam.Updates().size());
    EXPECT_EQ(Upd("root.", {{"Image.I0.Appearance.H264Bitrate", "1024"},
                            {"Image.I0.Appearance.Resolution", "disable,720p,d1,disable,disable"}}),
              c.cam.Updates()[0]);
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ(1u, c.cam.Updates().size());
}

TEST(LevelOneGr4Single, Mpeg4ModelLayout)
{
    Gr4Cam c(Section{{"api_specific", "MPEG4_MODEL"}, {"model", "FCS-0030"}}, "levelone/gr4mpeg4.params");
    STM_PROFILE p = Gr4Single(VDO_TYPE_MPEG4, "640x480", "30", "3");
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));  // in place
    EXPECT_TRUE(c.cam.Updates().empty());
    p.RecStm.Quality = "5";
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    p = Gr4Single(VDO_TYPE_H264, "1280x720", "30", "5");
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    ASSERT_EQ(2u, c.cam.Updates().size());
    EXPECT_EQ(Upd("root.", {{"Image.I0.Appearance.Mpeg4Bitrate", "4096"}}), c.cam.Updates()[0]);
    EXPECT_EQ(Upd("root.", {{"Image.I0.Appearance.H264Bitrate", "4096"},
                            {"Image.I0.Appearance.Resolution", "720p,disable,720p,disable,disable"}}),
              c.cam.Updates()[1]);
}

TEST(LevelOneGr4Single, FailedListingStoresNothing)
{
    owtest::DriverRig<LevelOneGr4API> rig(l1test::Gr4Section());
    rig.dev.SetFallback(owtest::FakeReply::Status(500));
    STM_PROFILE p = Gr4Single(VDO_TYPE_H264, "1280x720", "30", "3");
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, rig.api.SetStmProfile(p));
    std::string path;
    int port = 0;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.GetPathPort(path, port));  // no stream type saved
}

TEST(LevelOneGr4Fisheye, ViewModeTexts)
{
    struct Row {
        const char* flags;
        int mount;
        const char* fov;
        const char* view;
    } rows[] = {
        {"", 0, "Double Panorama", "none,360,none,none,none"},
        {"", 1, "Double Panorama", "none,360,none,none,none"},
        {"FISH_EYE_V2", 0, "Panorama And 2PTZ", "none,180_2ptz,none,none,none"},
        {"", 0, "Panorama And 2PTZ", "none,180_2,none,none,none"},
        {"", 0, "Panorama", "none,180,none,none,none"},
        {"", 0, "4PTZ", "none,4ptz,none,none,none"},
        {"", 0, "PTZ", "none,ptz,none,none,none"},
        {"FISH_EYE_V2", 0, "Original View 4 Mega", "none,overview,none,none,none"},
        {"", 1, "Original View", "none,overview,180_2,none,none"},
        {"", 0, "Original View", "none,overview,4ptz,none,none"},
        {"", 2, "Original View", "none,,none,none"},
    };
    for (const Row& r : rows) {
        Gr4Cam c(Section{{"api_specific", r.flags}, {"native_dewarp_support", "fov"}}, "levelone/gr4fisheye.params");
        EXPECT_EQ(0, c.rig.api.SetFisheyeViewMode(r.mount, r.fov));
        EXPECT_EQ(r.view, c.cam.Param("Fisheye.F0.ViewMode")) << r.fov;
    }
}

TEST(LevelOneGr4Fisheye, MountAndViewBeforeTheStreams)
{
    Gr4Cam c(Section{{"api_specific", "FISH_EYE_V2,INDEPEDENT_FPS"}, {"native_dewarp_support", "fov"},
                     {"model", "FCS-3101"}},
             "levelone/gr4fisheye.params");
    STM_PROFILE p;
    p.VdoType = VDO_TYPE_H264;
    p.StmType = STM_TYPE_RTSP;
    p.Fov = "Original View";
    p.MountType = 1;
    p.RecStm = {1, "2592x1944", "15", 1, 0, "3", 0, 0};
    p.LiveStm = {2, "640x480", "15", 1, 0, "3", 0, 0};
    p.MobileStm = p.LiveStm;
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    ASSERT_EQ(1u, c.cam.Updates().size());
    EXPECT_EQ((Pairs{{"root.Fisheye.F0.Correction", "back"}, {"root.Fisheye.F0.Location", "wall"},
                     {"root.Fisheye.F0.ViewMode", "none,overview,180_2,none,none"}}),
              c.cam.Updates()[0]);
    EXPECT_EQ(std::vector<int64_t>{10000000}, c.rig.clock.Sleeps());
    EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
    EXPECT_EQ(1u, c.cam.Updates().size());
    EXPECT_EQ(1u, c.rig.clock.Sleeps().size());
}

}  // namespace
