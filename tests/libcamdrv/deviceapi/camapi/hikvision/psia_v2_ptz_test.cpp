// The second-generation driver's PTZ, lens and presets on the camera model.
#include "deviceapi/camapi/hikvision/psiav2api.h"
#include "psiarig.h"

namespace {

using V2Rig = psiatest::PsiaRig<HIKVISIONV2API>;
const std::map<std::string, std::string> kV2Dome = {
    {"pan", "yes"}, {"tilt", "yes"}, {"zoom", "yes"}, {"home", "yes"}, {"preset", "128"},
    {"api_specific", "SKIP_BUILTIN_PRESETS"}};

std::string V2Move(const char* pan, const char* tilt, const char* zoom, bool blMomentary)
{
    return std::string("<?xml version=\"1.0\"?>\n<PTZData xmlns=\"http://www.hikvision.com/ver10/XMLSchema\" "
                       "version=\"1.0\"><pan>") + pan + "</pan><tilt>" + tilt + "</tilt><zoom>" + zoom + "</zoom>" +
           (blMomentary ? "<Momentary><duration>1000</duration></Momentary>" : "") + "</PTZData>\n";
}

TEST(PsiaV2Ptz, TimedMovesFocusIrisAndHome)
{
    struct Case {
        int cmd;
        int ret;
        std::vector<std::string> puts;
        const char* body;
    } cases[] = {
        {1, 0, {"PUT /PTZCtrl/channels/1/momentary"}, "20 0 0"},
        {21, 0, {"PUT /PTZCtrl/channels/1/momentary"}, "-20 -20 0"},
        {35, 0, {"PUT /PTZCtrl/channels/1/momentary"}, "0 0 -20"},
        {3, 3, {}, ""},
        {45, 7, {}, ""},
        {33, 0, {"PUT /ISAPI/PTZCtrl/channels/1/homeposition/goto"}, ""},
        {36, 0, {"PUT /Image/channels/1/Exposure", "PUT /PSIA/System/Video/inputs/channels/1/iris"}, "60"},
        {37, 0, {"PUT /Image/channels/1/Exposure", "PUT /PSIA/System/Video/inputs/channels/1/iris"}, "-60"},
        {38, 0, {"PUT /Image/channels/1/Focus", "PUT /PSIA/System/Video/inputs/channels/1/focus"}, "-60"},
        {39, 0, {"PUT /Image/channels/1/Focus", "PUT /PSIA/System/Video/inputs/channels/1/focus"}, "60"},
        {40, 0, {"PUT /Image/channels/1/Focus"}, ""},
    };
    for (const Case& c : cases) {
        V2Rig h("skip_builtin_presets.isapi", kV2Dome);
        EXPECT_EQ(c.ret, h.rig.api.LensPTZ(c.cmd, 0)) << c.cmd;
        EXPECT_EQ(c.puts, h.Requests(true)) << c.cmd;
        if (c.cmd == 1) {
            EXPECT_EQ(V2Move("20", "0", "0", true), h.LastBody("/PTZCtrl/channels/1/momentary"));
        }
        if (c.cmd == 36 || c.cmd == 37) {
            EXPECT_EQ("manual", h.cam.Value("/Image/channels/1/Exposure", "Exposure/ExposureType"));
            EXPECT_EQ(c.body, h.cam.Value("/PSIA/System/Video/inputs/channels/1/iris", "IrisData/iris"));
        }
        if (c.cmd == 38 || c.cmd == 39) {
            EXPECT_EQ("MANUAL", h.cam.Value("/Image/channels/1/Focus", "Focus/FocusStyle"));
            EXPECT_EQ(c.body, h.cam.Value("/PSIA/System/Video/inputs/channels/1/focus", "FocusData/focus"));
        }
    }
    V2Rig h("skip_builtin_presets.isapi", kV2Dome);
    h.cam.Refuse("PUT", "/ISAPI/PTZCtrl/channels/1/homeposition/goto", 500);
    EXPECT_EQ(4, h.rig.api.LensPTZ(33, 0));
    h.cam.Refuse("PUT", "/Image/channels/1/Focus", 403);
    h.Clear();
    EXPECT_NE(0, h.rig.api.LensPTZ(38, 0));
    EXPECT_EQ(std::vector<std::string>{"PUT /Image/channels/1/Focus"}, h.Requests(true));  // no focus step
}

TEST(PsiaV2Ptz, ContinuousMovesAndStop)
{
    V2Rig h("skip_builtin_presets.isapi", kV2Dome);
    const char* const kCont = "/PTZCtrl/channels/1/continuous";
    EXPECT_EQ(0, h.rig.api.LensPTZSpeedStart(9, 5, 0));
    EXPECT_EQ(V2Move("0", "100", "0", false), h.LastBody(kCont));
    EXPECT_EQ(0, h.rig.api.LensPTZStart(17, 0));
    EXPECT_EQ(V2Move("-60", "0", "0", false), h.LastBody(kCont));
    EXPECT_EQ(0, h.rig.api.LensPTZStop(17, 0));
    EXPECT_EQ(V2Move("0", "0", "0", false), h.LastBody(kCont));
    h.Clear();
    EXPECT_EQ(3, h.rig.api.LensPTZSpeedStart(9, 6, 0));
    EXPECT_EQ(3, h.rig.api.LensPTZStart(3, 0));
    EXPECT_TRUE(h.Requests().empty());
    EXPECT_EQ("", HIKVISIONV2API::SpeedLevelToText(0));
    EXPECT_EQ("40", HIKVISIONV2API::SpeedLevelToText(3));
    // No lens capability: refused unsent; a fisheye view moves its own channel.
    V2Rig fixed("skip_builtin_presets.isapi", {});
    EXPECT_EQ(7, fixed.rig.api.LensPTZStart(1, 0));
    EXPECT_EQ(7, fixed.rig.api.LensPTZStop(1, 0));
    EXPECT_TRUE(fixed.Requests().empty());
    std::map<std::string, std::string> view = kV2Dome;
    view["native_dewarp_support"] = "video_channel";
    V2Rig f("skip_builtin_presets.isapi", view, "PTZ 1");
    EXPECT_EQ(0, f.rig.api.LensPTZStart(1, 0));
    EXPECT_EQ(std::vector<std::string>{"PUT /PTZCtrl/channels/3/continuous"}, f.Requests());
}

TEST(PsiaV2Ptz, PresetIds)
{
    struct Case {
        const char* quirk;
        int pos;
        int ret;
        const char* target;
    } cases[] = {
        {"", 31, 0, "/PTZCtrl/channels/1/presets/32"},
        {"SKIP_BUILTIN_PRESETS", 31, 0, "/PTZCtrl/channels/1/presets/32"},
        {"SKIP_BUILTIN_PRESETS", 32, 0, "/PTZCtrl/channels/1/presets/46"},
        {"SKIP_BUILTIN_PRESETS", 78, 0, "/PTZCtrl/channels/1/presets/95"},
        {"SKIP_BUILTIN_PRESETS", 79, 0, "/PTZCtrl/channels/1/presets/109"},
        {"SKIP_BUILTIN_PRESETS", 128, 3, ""},
        {"SKIP_BUILTIN_PRESETS", -1, 3, ""},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string> cap = kV2Dome;
        cap["api_specific"] = c.quirk;
        V2Rig h("skip_builtin_presets.isapi", cap);
        EXPECT_EQ(c.ret, h.rig.api.SetPreset(c.pos, "korv" + std::to_string(c.pos))) << c.pos;
        EXPECT_EQ(c.ret == 0 ? std::vector<std::string>{std::string("PUT ") + c.target} : std::vector<std::string>{},
                  h.Requests()) << c.pos;
    }
    V2Rig h("skip_builtin_presets.isapi", kV2Dome);
    EXPECT_EQ(0, h.rig.api.LensPreset(32, "a&b<c"));
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<PTZPreset><enabled>true</enabled><id>46</id><presetName>a&amp;b&lt;c"
              "</presetName></PTZPreset>\n",
              h.LastBody("/PTZCtrl/channels/1/presets/46/goto"));
    V2Rig none("skip_builtin_presets.isapi", {{"pan", "yes"}});
    EXPECT_EQ(7, none.rig.api.SetPreset(0, "korv0"));
    std::map<int, std::string> presets{{1, "x"}};
    EXPECT_EQ(2, none.rig.api.GetPresets(presets));
    EXPECT_TRUE(presets.empty());
    EXPECT_EQ(2, none.rig.api.DelPreset(0, "korv0"));
    EXPECT_TRUE(none.Requests().empty());
}

}  // namespace
