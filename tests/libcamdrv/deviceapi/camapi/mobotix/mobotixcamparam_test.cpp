// MOBOTIX camera parameters and audio.
#include <gtest/gtest.h>

#include "mobotixrig.h"

namespace {

using mxtest::CapMap;
using mxtest::MxCam;
using mxtest::Rig;

TEST(MobotixCamParam, SectionsWrittenOnceThenNothing)
{
    struct Row {
        const char* fixture;
        CapMap cap;
        uint32_t mask;
        std::vector<std::string> sets;
    } rows[] = {
        {"m16.sections", {{"video_rotation", "0,90,180,270"}}, 0x2 | 0x8 | 0x10 | 0x20 | 0x40,
         {"imagecontrol: date=4&mirror=both&rotate=90&textdisplay=enable", "exposure: ca_linefreq=0&ca_night_improve=on"}},
        {"m16.sections", {{"api_specific", "DAYNIGHT_MODE_V2"}}, 0x20, {"imagecontrol: ircutmode=irpass"}},
        {"dual.sections", {{"multilens", "2"}, {"video_rotation", "0,90"}}, 0x4 | 0x8 | 0x20,
         {"imagecontrol: mirror=horizontal%20horizontal&rotate=90%2090", "exposure: ca_night_improve=on%20on"}},
        {"m12.sections", {}, 0x40, {"imagecontrol: date=4&textdisplay=enable"}},
        {"fisheye.sections", {{"native_dewarp_support", "fov"}}, 0x2 | 0x10, {"imagecontrol: mirror=horizontal", "exposure: ca_linefreq=0"}},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(r.fixture);
        MxCam c(r.fixture, r.cap);
        DevParamProfile p;
        p.ParamMask = r.mask;
        p.Mirror = true;
        p.Flip = false;
        p.Rotation = 1;
        p.ExposureControl = 5;
        p.ExposureMode = 2;
        p.OsdEnabled = true;
        p.OsdDateFormat = 5;
        ASSERT_EQ(0, c.rig.api.SetCamParam(p));
        // The model records decoded pairs; the blanks went encoded.
        std::vector<std::string> decoded;
        for (std::string s : r.sets) {
            for (size_t at = s.find("%20"); at != std::string::npos; at = s.find("%20")) {
                s.replace(at, 3, " ");
            }
            decoded.push_back(s);
        }
        EXPECT_EQ(decoded, c.cam.Sets());
        const int stores = c.cam.Stores();
        EXPECT_EQ(static_cast<int>(r.sets.size()), stores);
        ASSERT_EQ(0, c.rig.api.SetCamParam(p));
        EXPECT_EQ(r.sets.size(), c.cam.Sets().size());
        EXPECT_EQ(stores, c.cam.Stores());
    }
}

TEST(MobotixCamParam, RotationReportedBackAndOverlayOff)
{
    MxCam c("m16.sections", {{"video_rotation", "0,180"}});
    c.cam.Set("imagecontrol", "rotate", "180");
    DevParamProfile p;
    ASSERT_EQ(0, c.rig.api.SetCamParam(p));
    EXPECT_EQ(2, p.Rotation);
    EXPECT_EQ((std::vector<std::string>{"GET /control/control?list&section=imagecontrol&rotate",
                                        "GET /control/control?list&section=exposure"}),
              c.rig.Targets());
    DevParamProfile off;
    off.ParamMask = 0x40;
    off.OsdEnabled = false;
    c.cam.Set("imagecontrol", "textdisplay", "datetime");
    ASSERT_EQ(0, c.rig.api.SetCamParam(off));
    EXPECT_EQ("disable", c.cam.Param("imagecontrol", "textdisplay"));
    EXPECT_EQ("0", c.cam.Param("imagecontrol", "date"));
    DevParamProfile ntpOff;
    ntpOff.ParamMask = 0x01;
    ntpOff.NtpServer = "disable";
    ASSERT_EQ(0, c.rig.api.SetCamParam(ntpOff));
    EXPECT_EQ("GET /admin/time?mode=off&save_config=Set", c.cam.Admin().back());
}

TEST(MobotixAudio, RequestByModelAndSessionProfiles)
{
    struct Row {
        CapMap cap;
        int vdoType;
        std::vector<std::string> admin;
        int stores;
    } rows[] = {
        {{{"audio_format", "G711"}}, 1, {"POST /admin/audio?AUDIO_IN=MICRO&PREAMPLIFIER=2&save_config=Set ?"}, 0},
        {{{"audio_format", "G711"}, {"api_specific", "SET_AUDIO_24_SERIES"}}, 1,
         {"POST /admin/control?set&section=audio&MICRO=2 ?"}, 1},
        {{{"audio_format", "G711"}, {"api_specific", "EXTIO_AUDIO"}}, 1,
         {"POST /admin/control?set&section=audio&MICRO=3&PREAMPLIFIER=2 ?"}, 1},
        {{{"audio_format", "G711"}, {"multilens", "2"}}, 1,
         {"POST /admin/control?set&section=audio&MICRO=8&PREAMPLIFIER=2 ?"}, 1},
        {{{"audio_format", "G711"}}, 3, {"POST /admin/audio?AUDIO_IN=MICRO&PREAMPLIFIER=2&save_config=Set ?"}, 1},
        {{}, 3, {}, 0},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(r.admin.empty() ? "none" : r.admin[0]);
        MxCam c("m16.sections", r.cap);
        STM_PROFILE p = Rig::Profile(r.vdoType, "1280x960", "25", "3", 1);
        p.LiveStm = p.RecStm;
        p.LiveStm.StmNo = 2;
        p.MobileStm = p.RecStm;
        c.rig.api.SaveStmProfileParams(p);
        ASSERT_EQ(0, c.rig.api.SetAudio(99));
        EXPECT_EQ(r.admin, c.cam.Admin());
        EXPECT_EQ(r.stores, c.cam.Stores());
        if (r.vdoType == 3 && !r.admin.empty()) {
            EXPECT_EQ("aenc0", c.cam.Json("rtpserver/sessionprofiles/profile0/encoder_audio").asString());
            EXPECT_EQ(1, c.cam.JsonPosts());
            // Again: the profiles hold the audio encoder already.
            ASSERT_EQ(0, c.rig.api.SetAudio(0));
            EXPECT_EQ(1, c.cam.JsonPosts());
            EXPECT_EQ(r.stores, c.cam.Stores());
        }
    }
    // Session profiles that cannot be read do not fail the audio.
    Rig rig(CapMap{{"audio_format", "G711"}});
    rig.dev.On("POST", "/admin/audio").Reply(owtest::FakeReply::Ok("OK\n"));
    STM_PROFILE p = Rig::Profile(6, "1280x960", "25", "3", 1);
    rig.api.SaveStmProfileParams(p);
    EXPECT_EQ(0, rig.api.SetAudio(0));
    Rig refused(CapMap{{"audio_format", "G711"}});
    refused.dev.On("POST", "/admin/audio").Reply(owtest::FakeReply::Status(401));
    EXPECT_EQ(5, refused.api.SetAudio(0));
}

}  // namespace
