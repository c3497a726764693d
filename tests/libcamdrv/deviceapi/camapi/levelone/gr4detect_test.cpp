// Group 4: motion, tampering and audio events, detection parameters and the alarm inputs.
#include <gtest/gtest.h>

#include "gr4rig.h"

namespace {

using l1test::Gr4Cam;
using l1test::Pairs;
using l1test::Section;
using l1test::Upd;

std::string Gr4Grid()
{
    std::string grid = "w40,h30,FFFFFFFFFF";
    for (int i = 1; i < 30; ++i) {
        grid += "_FFFFFFFFFF";
    }
    return grid;
}

TEST(LevelOneGr4Detect, MotionEnablesEventAndWindowOnce)
{
    for (bool blV2 : {false, true}) {
        Gr4Cam c(Section{{"api_specific", blV2 ? "MD_V2" : ""}});
        EXPECT_EQ(0, c.rig.api.SetMotion(0));
        // Only the values the camera does not hold yet (its window's left and top are 0).
        Pairs want{{"Event.E1.Enabled", "yes"}, {"Motion.M0.Bottom", "29"}, {"Motion.M0.Enabled", "yes"},
                   {"Motion.M0.Right", "39"}};
        if (blV2) {
            want.insert(want.begin() + 1, {"Motion.Block", Gr4Grid()});
        }
        ASSERT_EQ(1u, c.cam.Updates().size());
        EXPECT_EQ(Upd("root.", want), c.cam.Updates()[0]);
        // Again: both enabled, only the listing goes out.
        EXPECT_EQ(0, c.rig.api.SetMotion(0));
        EXPECT_EQ(1u, c.cam.Updates().size());
        EXPECT_EQ("GET /cgi-bin/admin/param.cgi?action=list&group=Motion&group=Event", c.rig.Targets().back());
    }
}

TEST(LevelOneGr4Detect, MotionParamsWriteOnlyWhatDiffers)
{
    Gr4Cam c;
    c.cam.Set("root.Event.E1.Enabled", "yes");
    c.cam.Set("root.Motion.M0.Enabled", "yes");
    EXPECT_EQ(0, c.rig.api.SetMDParam({{1, "50"}, {3, "-1"}}));  // the camera is at 50
    EXPECT_TRUE(c.cam.Updates().empty());
    EXPECT_EQ(0, c.rig.api.SetMDParam({{1, "60"}, {3, "-1"}}));
    ASSERT_EQ(1u, c.cam.Updates().size());
    EXPECT_EQ(Upd("root.", {{"Motion.M0.Bottom", "29"}, {"Motion.M0.Right", "39"}, {"Motion.M0.Sensitivity", "60"}}),
              c.cam.Updates()[0]);
    EXPECT_EQ(0, c.rig.api.SetMDParam({{1, "60"}, {3, "-1"}}));
    EXPECT_EQ(0, c.rig.api.SetMDParam({{1, "-1"}, {3, "-5"}}));
    EXPECT_EQ(1u, c.cam.Updates().size());
    // Without either id nothing goes out.
    const size_t sent = c.rig.Targets().size();
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetMDParam({{1, "60"}}));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetDetParam(1, {{3, "60"}}, 0));
    EXPECT_EQ(sent, c.rig.Targets().size());
}

TEST(LevelOneGr4Detect, TamperingAndAudioEventsByPrefixRule)
{
    struct Row {
        const char* flags;
        const char* fixture;
        bool withRoot;
        const char* prefix;
    } rows[] = {{"", "levelone/gr4.params", true, "root."},
                {"SET_WITHOUT_ROOT", "levelone/gr4oem.params", false, ""}};
    for (const Row& r : rows) {
        Gr4Cam c(Section{{"api_specific", r.flags}}, r.fixture, r.withRoot);
        EXPECT_EQ(0, c.rig.api.SetTamperingDet());
        EXPECT_EQ(0, c.rig.api.SetAudioDet());
        EXPECT_EQ(0, c.rig.api.SetTamperingDet());
        EXPECT_EQ(0, c.rig.api.SetAudioDet());
        ASSERT_EQ(2u, c.cam.Updates().size()) << r.flags;
        EXPECT_EQ(Upd(r.prefix, {{"Event.E2.Enabled", "yes"}}), c.cam.Updates()[0]);
        EXPECT_EQ(Upd(r.prefix, {{"Event.E8.Enabled", "yes"}}), c.cam.Updates()[1]);
        EXPECT_EQ("GET /cgi-bin/admin/param.cgi?action=list&group=Tampering&group=Event", c.rig.Targets()[0]);
    }
}

TEST(LevelOneGr4Detect, TamperingAndAudioParamsCompareText)
{
    Gr4Cam c;
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetTDParam({{5, "3"}}));
    EXPECT_TRUE(c.rig.Targets().empty());
    EXPECT_EQ(0, c.rig.api.SetTDParam({{6, "5"}}));
    EXPECT_EQ(0, c.rig.api.SetDetParam(4, {{5, "05"}}, 0));  // "5" and "05" differ
    EXPECT_EQ(0, c.rig.api.SetDetParam(3, {{6, "7"}}, 0));
    EXPECT_EQ(0, c.rig.api.SetTDParam({{6, "7"}}));
    ASSERT_EQ(2u, c.cam.Updates().size());
    EXPECT_EQ(Upd("root.", {{"Audio.A0.DetectionLevel", "05"}}), c.cam.Updates()[0]);
    EXPECT_EQ(Upd("root.", {{"Tampering.T0.MinDuration", "7"}}), c.cam.Updates()[1]);
}

TEST(LevelOneGr4Detect, AlarmEventAndInputSwitches)
{
    Gr4Cam plain;
    EXPECT_EQ(0, plain.rig.api.SetAlarm());
    EXPECT_EQ(std::vector<Pairs>{Upd("root.", {{"Event.E0.Enabled", "yes"}})}, plain.cam.Updates());
    EXPECT_TRUE(plain.rig.clock.Sleeps().empty());

    Gr4Cam none(Section{{"api_specific", "ENABLE_DI_SWITCH"}});
    none.cam.Set("root.Event.E0.Enabled", "yes");
    EXPECT_EQ(0, none.rig.api.SetAlarm());
    EXPECT_EQ(std::vector<int64_t>{3000000}, none.rig.clock.Sleeps());
    EXPECT_EQ(1u, none.rig.Targets().size());

    Gr4Cam two(Section{{"api_specific", "ENABLE_DI_SWITCH"}, {"digital_io", "2"}});
    EXPECT_EQ(0, two.rig.api.SetAlarm());
    EXPECT_EQ((std::vector<std::string>{"didoswitch=1&eventTypes=1&type=1", "didoswitch=1&eventTypes=2&type=0"}),
              two.cam.Calls("/cgi-bin/alarm_ptz.cgi"));
}

}  // namespace
