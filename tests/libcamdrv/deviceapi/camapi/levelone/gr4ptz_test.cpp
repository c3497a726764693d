// Group 4: lens moves and presets.
#include <gtest/gtest.h>

#include "gr4rig.h"

namespace {

using l1test::Gr4Cam;
using l1test::Section;

const Section kGr4Lens{{"pan", "continuous"}, {"tilt", "continuous"}, {"zoom", "continuous"}, {"focus", "continuous"},
                       {"home", "yes"}, {"auto_focus", "yes"}, {"preset", "4"}};

Section Gr4LensWith(const Section& extra)
{
    Section s = kGr4Lens;
    for (const auto& kv : extra) {
        s[kv.first] = kv.second;
    }
    return s;
}

TEST(LevelOneGr4Ptz, StepsAndContinuousMoves)
{
    Gr4Cam c(kGr4Lens);
    EXPECT_EQ(0, c.rig.api.LensPTZ(1, 0));
    EXPECT_EQ(0, c.rig.api.LensPTZ(34, 0));
    EXPECT_EQ(0, c.rig.api.LensPTZ(35, 0));
    EXPECT_EQ(0, c.rig.api.LensPTZ(40, 0));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.LensPTZ(38, 0));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.LensPTZ(5, 0));
    EXPECT_EQ(0, c.rig.api.LensPTZSpeedStart(17, 5, 0));
    EXPECT_EQ(0, c.rig.api.LensPTZSpeedStart(17, 1, 0));
    EXPECT_EQ(0, c.rig.api.LensPTZStart(9, 1));
    EXPECT_EQ(0, c.rig.api.LensPTZStop(9, 0));
    EXPECT_EQ(0, c.rig.api.LensPTZStop(33, 0));
    EXPECT_EQ(0, c.rig.api.LensPTZStop(35, 0));
    EXPECT_EQ((std::vector<std::string>{"move=right", "rzoom=250", "rzoom=-250", "autofocus=focusreset",
                                        "continuouspantiltmove=-35,0", "continuouspantiltmove=-7,0",
                                        "continuouspantiltmove=0,21", "continuouspantiltmove=0,0",
                                        "continuouszoommove=0"}),
              c.cam.Calls("/cgi-bin/com/ptz.cgi"));
    Gr4Cam none;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.rig.api.LensPTZ(1, 0));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.rig.api.LensPTZSpeedStart(34, 3, 0));
    EXPECT_TRUE(none.rig.Targets().empty());
}

TEST(LevelOneGr4Ptz, SpeedsFromTheCapabilityAndFocusFlags)
{
    Gr4Cam zoom(Gr4LensWith({{"zoom_speed_range", "1,8"}}));
    for (int level : {5, 1, 3}) {
        EXPECT_EQ(0, zoom.rig.api.LensPTZSpeedStart(34, level, -1));
    }
    EXPECT_EQ((std::vector<std::string>{"continuouszoommove=8", "continuouszoommove=1", "continuouszoommove=4"}),
              zoom.cam.Calls("/cgi-bin/com/ptz.cgi"));
    Gr4Cam af(Gr4LensWith({{"api_specific", "CONT_AF"}}));
    EXPECT_EQ(0, af.rig.api.LensPTZSpeedStart(39, 2, 0));
    EXPECT_EQ(0, af.rig.api.LensPTZ(40, 0));
    Gr4Cam push(Gr4LensWith({{"api_specific", "PUSH_AF"}, {"ptz_speed_max", "100"}}));
    EXPECT_EQ(0, push.rig.api.LensPTZ(40, 0));
    EXPECT_EQ(0, push.rig.api.LensPTZSpeedStart(1, 5, 0));
    EXPECT_EQ((std::vector<std::string>{"autofocus=off&continuousfocusmove=-14", "autofocus=on"}),
              af.cam.Calls("/cgi-bin/com/ptz.cgi"));
    EXPECT_EQ((std::vector<std::string>{"autofocus=pushaf", "continuouspantiltmove=100,0"}),
              push.cam.Calls("/cgi-bin/com/ptz.cgi"));
}

TEST(LevelOneGr4Ptz, PresetsStoreListRecallAndDelete)
{
    Gr4Cam c(kGr4Lens);
    EXPECT_EQ(0, c.rig.api.SetPreset(0, "korv0 gate"));
    EXPECT_EQ(0, c.rig.api.SetPreset(3, "korv3"));
    EXPECT_EQ((std::map<int, std::string>{{1, "korv0 gate"}, {4, "korv3"}}), c.cam.Presets());
    std::map<int, std::string> list;
    EXPECT_EQ(0, c.rig.api.GetPresets(list));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0 gate"}, {3, "korv3"}}), list);
    EXPECT_EQ(0, c.rig.api.LensPreset(3, "korv3"));
    EXPECT_EQ(std::vector<int>{4}, c.cam.Recalls());
    EXPECT_EQ(0, c.rig.api.DelPreset(0, "korv0 gate"));
    EXPECT_EQ((std::map<int, std::string>{{4, "korv3"}}), c.cam.Presets());
    EXPECT_EQ(4u, c.rig.clock.Sleeps().size());  // 2 s after each accepted preset request
    // Refused before any request: a name without the position, with "&", a position outside.
    const size_t sent = c.rig.Targets().size();
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetPreset(1, "korv2"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetPreset(1, "korv1&preset=9"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.LensPreset(4, "korv4"));
    EXPECT_EQ(sent, c.rig.Targets().size());
    // A name with a space reaches the camera whole.
    EXPECT_EQ("GET /cgi-bin/com/ptzconfig.cgi?setserverpresetname=1,korv0%20gate", c.rig.Targets()[0]);
}

TEST(LevelOneGr4Ptz, ListingClearsForeignLabels)
{
    Gr4Cam c(kGr4Lens);
    c.cam.SetPreset(1, "korv0");
    c.cam.SetPreset(2, "Gate");
    c.cam.SetPreset(3, "korv2");
    std::map<int, std::string> list{{1, "stale"}};
    EXPECT_EQ(0, c.rig.api.GetPresets(list));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}, {1, "stale"}, {2, "korv2"}}), list);
    EXPECT_EQ((std::map<int, std::string>{{1, "korv0"}, {3, "korv2"}}), c.cam.Presets());
    EXPECT_EQ(std::vector<std::string>{"removeserverpresetno=2"}, c.cam.Calls("/cgi-bin/com/ptzconfig.cgi"));
    Gr4Cam skip(Gr4LensWith({{"api_specific", "SKIP_GET_PRESET"}}));
    EXPECT_EQ(RET_CAMAPI_NOT_SUPPORT, skip.rig.api.GetPresets(list));
    Gr4Cam none;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.rig.api.GetPresets(list));
    EXPECT_TRUE(skip.rig.Targets().empty());
    EXPECT_TRUE(none.rig.Targets().empty());
}

}  // namespace
