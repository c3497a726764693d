// The DE driver's lens, PTZ and presets on the ACTi camera model.

#include <gtest/gtest.h>

#include "actiderig.h"
#include "logcapture.h"

using actidetest::DeRig;
using actidetest::Section;

namespace {

Section DeLensCap(const Section& extra = {})
{
    Section cap{{"api", "actide"}, {"pan", "yes"}, {"tilt", "yes"}, {"zoom", "yes"},   {"home", "yes"},
                {"focus", "yes"},  {"iris", "yes"}, {"auto_focus", "yes"}, {"preset", "4"}};
    for (const auto& kv : extra) {
        cap[kv.first] = kv.second;
    }
    return cap;
}

}  // namespace

TEST(ActiDeLens, StepsAndLensActions)
{
    struct Case {
        std::string name;
        Section cap;
        int cmd;
        int option;
        int ret;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"right on channel 2", DeLensCap(), 1, 2, 0, {"GET /cgi-bin/cmd/encoder?CHANNEL=2&MOVE=RIGHT,3"}},
        {"down and left", DeLensCap(), 21, 1, 0, {"GET /cgi-bin/cmd/encoder?CHANNEL=1&MOVE=DOWNLEFT,3,3"}},
        {"home", DeLensCap(), 33, 1, 0, {"GET /cgi-bin/cmd/encoder?CHANNEL=1&MOVE=HOME"}},
        {"zoom in", DeLensCap(), 34, 1, 0, {"GET /cgi-bin/cmd/encoder?CHANNEL=1&STEPPED_ZOOM=TELE,20"}},
        {"auto focus", DeLensCap(), 40, 1, 0, {"GET /cgi-bin/cmd/encoder?CHANNEL=1&FOCUS=AUTO"}},
        {"refocus", DeLensCap({{"api_specific", "AF_REFOCUS"}}), 40, 1, 0,
         {"GET /cgi-bin/cmd/encoder?CHANNEL=1&FOCUS=REFOCUS"}},
        {"direction without a row", DeLensCap(), 3, 1, RET_CAMAPI_INVALID_PARAM, {}},
        {"no capability first", Section{{"api", "actide"}}, 3, 1, RET_CAMAPI_NO_CAPABILITY, {}},
        {"no zoom", Section{{"api", "actide"}, {"pan", "yes"}}, 34, 1, RET_CAMAPI_NO_CAPABILITY, {}},
        {"focus near, auto focus on",
         DeLensCap(),
         38,
         1,
         0,
         {"GET /cgi-bin/cmd/encoder?FOCUS", "GET /cgi-bin/cmd/encoder?CHANNEL=0&FOCUS=MANUAL&STEPPED_FOCUS=NEAR,10"}},
        {"iris open from F2.8",
         DeLensCap(),
         36,
         1,
         0,
         {"GET /cgi-bin/cmd/encoder?IRIS_CAP&IRIS_NUMBER&VIDEO_EXPOSURE_MODE",
          "GET /cgi-bin/cmd/encoder?CHANNEL=0&VIDEO_EXPOSURE_MODE=MANUAL&IRIS_NUMBER=F2.0"}},
        {"iris close from F2.8",
         DeLensCap(),
         37,
         1,
         0,
         {"GET /cgi-bin/cmd/encoder?IRIS_CAP&IRIS_NUMBER&VIDEO_EXPOSURE_MODE",
          "GET /cgi-bin/cmd/encoder?CHANNEL=0&VIDEO_EXPOSURE_MODE=MANUAL&IRIS_NUMBER=F4.0"}},
    };
    for (const Case& c : cases) {
        DeRig r("decam.json", c.cap);
        EXPECT_EQ(c.ret, r.rig.api.LensPTZ(c.cmd, c.option)) << c.name;
        EXPECT_EQ(c.targets, r.Targets()) << c.name;
    }

    // Manual focus and the iris at the ends of the list, on the saved live stream.
    DeRig r("decam.json", DeLensCap());
    STM_PROFILE p = actidetest::DeProfile(VDO_TYPE_H264, 1, 2, 2);
    r.rig.api.SaveStmProfileParams(p);
    r.cam.SetValue("encoder", "FOCUS", "MANUAL");
    r.cam.SetValue("encoder", "VIDEO_EXPOSURE_MODE", "MANUAL");
    r.cam.SetValue("encoder", "IRIS_NUMBER", "F1.4");
    EXPECT_EQ(0, r.rig.api.LensPTZ(39, 1));
    EXPECT_EQ(0, r.rig.api.LensPTZ(36, 1));
    r.cam.SetValue("encoder", "IRIS_NUMBER", "F9");
    EXPECT_EQ(0, r.rig.api.LensPTZ(37, 1));
    const std::vector<std::string> targets = r.Targets();
    ASSERT_EQ(6u, targets.size());
    EXPECT_EQ("GET /cgi-bin/cmd/encoder?CHANNEL=2&STEPPED_FOCUS=FAR,10", targets[1]);
    EXPECT_EQ("GET /cgi-bin/cmd/encoder?CHANNEL=2&IRIS_NUMBER=F1.4", targets[3]);
    EXPECT_EQ("GET /cgi-bin/cmd/encoder?CHANNEL=2&IRIS_NUMBER=F1.4", targets[5]);
}

TEST(ActiDeLens, ContinuousMovesAndStops)
{
    // Pan speed level x maximum / 5, the maximum held to 1..5.
    struct SpeedCase {
        std::string max;
        std::vector<std::string> speeds;  // levels 1..5
    };
    const SpeedCase speeds[] = {
        {"3", {"0", "1", "1", "2", "3"}},
        {"10", {"1", "2", "3", "4", "5"}},
        {"0", {"0", "0", "0", "0", "1"}},
    };
    for (const SpeedCase& c : speeds) {
        DeRig r("decam.json", DeLensCap({{"ptz_speed_max", c.max}}));
        for (int level = 1; level <= 5; ++level) {
            EXPECT_EQ(0, r.rig.api.LensPTZSpeedStart(9, level, 3));
        }
        std::vector<std::string> want;
        for (const std::string& s : c.speeds) {
            want.push_back("GET /cgi-bin/cmd/encoder?CHANNEL=3&MOVE=UP," + s);
        }
        EXPECT_EQ(want, r.Targets()) << c.max;
    }
    // Zoom speed over the capability's range, else 3.
    DeRig z("decam.json", DeLensCap({{"zoom_speed_range", "1,7"}}));
    EXPECT_EQ(0, z.rig.api.LensPTZSpeedStart(34, 5, 1));
    EXPECT_EQ(0, z.rig.api.LensPTZSpeedStart(35, 2, 1));
    DeRig n("decam.json", DeLensCap());
    EXPECT_EQ(0, n.rig.api.LensPTZSpeedStart(34, 5, 1));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/cmd/encoder?CHANNEL=1&ZOOM=TELE,0x7",
                                        "GET /cgi-bin/cmd/encoder?CHANNEL=1&ZOOM=WIDE,0x2"}),
              z.Targets());
    EXPECT_EQ(std::vector<std::string>{"GET /cgi-bin/cmd/encoder?CHANNEL=1&ZOOM=TELE,0x3"}, n.Targets());

    // Start: level 3 on the saved live stream; stops per axis; nothing to stop for the rest.
    DeRig s("decam.json", DeLensCap({{"ptz_speed_max", "5"}}));
    STM_PROFILE p = actidetest::DeProfile(VDO_TYPE_H264, 1, 2, 2);
    s.rig.api.SaveStmProfileParams(p);
    EXPECT_EQ(0, s.rig.api.LensPTZStart(5, 0));
    EXPECT_EQ(0, s.rig.api.LensPTZStop(5, 0));
    EXPECT_EQ(0, s.rig.api.LensPTZStop(35, 0));
    EXPECT_EQ(0, s.rig.api.LensPTZStop(33, 0));
    EXPECT_EQ(0, s.rig.api.LensPTZStop(3, 0));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, s.rig.api.LensPTZSpeedStart(33, 3, 1));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, s.rig.api.LensPTZSpeedStart(38, 3, 1));
    EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/cmd/encoder?CHANNEL=2&MOVE=UPRIGHT,3,3",
                                        "GET /cgi-bin/cmd/encoder?CHANNEL=2&MOVE=STOP",
                                        "GET /cgi-bin/cmd/encoder?CHANNEL=2&ZOOM=STOP"}),
              s.Targets());
}

TEST(ActiDeLens, Presets)
{
    DeRig r("decam.json", DeLensCap());
    EXPECT_EQ(0, r.rig.api.SetPreset(0, "korv0"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, r.rig.api.SetPreset(1, "korv0"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, r.rig.api.SetPreset(1, "korv1,x"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, r.rig.api.SetPreset(4, "korv4"));
    EXPECT_EQ(0, r.rig.api.SetPreset(2, "korv2 gate&x=1"));
    EXPECT_EQ(0, r.rig.api.LensPreset(2, "korv2"));
    EXPECT_EQ(0, r.rig.api.DelPreset(0, ""));
    EXPECT_EQ((std::vector<std::string>{
                  "GET /cgi-bin/cmd/encoder?PTZ_PRESET_SET=1,1,0,0,65535,3,3,5,10,korv0",
                  "GET /cgi-bin/cmd/encoder?PTZ_PRESET_SET=3,1,0,0,65535,3,3,5,10,korv2%20gate%26x%3D1",
                  "GET /cgi-bin/cmd/encoder?PTZ_PRESET_GO=3", "GET /cgi-bin/cmd/encoder?PTZ_PRESET_SET=1,0"}),
              r.Targets());
    EXPECT_EQ((std::vector<int64_t>{3, 3, 3}), r.WaitSeconds());
    EXPECT_EQ((std::map<int, std::string>{{2, "Gate"}, {3, "korv2 gate&x=1"}}), r.cam.Presets());

    DeRig none("decam.json", {{"api", "actide"}});
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.rig.api.SetPreset(0, "korv0"));
    std::map<int, std::string> presets;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.rig.api.GetPresets(presets));
    EXPECT_TRUE(none.Targets().empty());
    EXPECT_TRUE(none.WaitSeconds().empty());
}

TEST(ActiDeLens, PresetListingKeepsOwnClearsForeign)
{
    DeRig r("decam.json", DeLensCap());
    r.cam.SetPreset(3, "korv3");   // the marker of another position
    r.cam.SetPreset(4, "korv3");   // the recorder's, position 3
    owtest::LogCapture log;
    std::map<int, std::string> presets{{0, "old"}, {9, "kept"}};
    EXPECT_EQ(0, r.rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}, {3, "korv3"}, {9, "kept"}}), presets);
    EXPECT_EQ((std::map<int, std::string>{{1, "korv0"}, {4, "korv3"}}), r.cam.Presets());
    EXPECT_EQ(std::vector<int64_t>{4}, r.WaitSeconds());
    EXPECT_NE(std::string::npos, log.Text().find("Gate"));

    // A listing answered 6 clears nothing and fails.
    DeRig f("decam.json", DeLensCap());
    f.cam.SetStatus("PTZ_PRESET_GET", 302);
    std::map<int, std::string> none;
    EXPECT_NE(0, f.rig.api.GetPresets(none));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(2u, f.cam.Presets().size());
}
