// Pan, tilt, zoom, focus, iris, auto pan and presets on the camera model.
#include "hikrig.h"

namespace {

using hiktest::HikRig;
using hiktest::Section;

const char* const kContinuous = "/ISAPI/PTZCtrl/channels/1/continuous";
const char* const kFocus = "/ISAPI/System/Video/inputs/channels/1/focus";
const char* const kIris = "/ISAPI/System/Video/inputs/channels/1/iris";
const char* const kFocusConf = "/ISAPI/Image/channels/1/focusConfiguration";
const char* const kAutoPan = "/ISAPI/PTZCtrl/channels/1/autoPan";

Section Lens(const std::string& quirks = "", const std::string& speedMax = "")
{
    return {{"api", "hikvisionv3"}, {"pan", "continuous"}, {"tilt", "continuous"}, {"zoom", "continuous"},
            {"focus", "continuous"}, {"iris", "continuous"}, {"home", "yes"}, {"auto_focus", "yes"},
            {"ptz_speed_max", speedMax}, {"preset", "8"}, {"api_specific", quirks}};
}

void Commands(HikRig& h)
{
    for (const char* path : {kContinuous, kFocus, kIris, kAutoPan, "/ISAPI/PTZCtrl/channels/1/homeposition/goto",
                             "/ISAPI/PTZCtrl/channels/1/onepushfoucs/start"}) {
        h.cam.Command(path);
    }
    h.cam.SetDoc(kFocusConf, "<FocusConfiguration><focusStyle>AUTO</focusStyle></FocusConfiguration>");
}

std::string Body(const HikRig& h, const std::string& path)
{
    const std::string body = h.LastBody(path);
    const size_t at = body.find('>', body.find("<?xml") == 0 ? body.find("?>") + 2 : 0);
    return body.substr(at == std::string::npos ? 0 : at + 1);
}

TEST(HikPtz, ContinuousMoves)
{
    struct Row {
        const char* name;
        std::function<int(DeviceAPI&)> call;
        const char* speedMax;
        int ret;
        const char* path;
        const char* body;  // after the root's start tag
    } rows[] = {
        {"up at middle speed", [](DeviceAPI& d) { return d.LensPTZStart(9, 0); }, "100", 0, kContinuous,
         "<pan>0</pan><tilt>60</tilt><zoom>0</zoom></PTZData>\n"},
        {"stop left", [](DeviceAPI& d) { return d.LensPTZStop(17, 0); }, "100", 0, kContinuous,
         "<pan>-0</pan><tilt>0</tilt><zoom>0</zoom></PTZData>\n"},
        {"zoom in without a top speed", [](DeviceAPI& d) { return d.LensPTZSpeedStart(34, 1, 0); }, "", 0, kContinuous,
         "<pan>0</pan><tilt>0</tilt><zoom>20</zoom></PTZData>\n"},
        {"down-left", [](DeviceAPI& d) { return d.LensPTZSpeedStart(21, 5, 0); }, "40", 0, kContinuous,
         "<pan>-40</pan><tilt>-40</tilt><zoom>0</zoom></PTZData>\n"},
        {"no such direction", [](DeviceAPI& d) { return d.LensPTZSpeedStart(3, 5, 0); }, "100", 3, "", ""},
        {"iris close", [](DeviceAPI& d) { return d.LensPTZStart(37, 0); }, "100", 0, kIris,
         "<iris>-60</iris></IrisData>\n"},
        {"focus near", [](DeviceAPI& d) { return d.LensPTZStart(38, 0); }, "100", 0, kFocus,
         "<focus>-60</focus></FocusData>\n"},
        {"auto pan back", [](DeviceAPI& d) { return d.AutoPanStart(5, false); }, "100", 0, kAutoPan,
         "<autoPan>-100</autoPan></autoPanData>\n"},
        {"auto pan stop", [](DeviceAPI& d) { return d.AutoPanStop(); }, "100", 0, kAutoPan,
         "<autoPan>0</autoPan></autoPanData>\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        HikRig h("", Lens("", r.speedMax));
        Commands(h);
        EXPECT_EQ(r.ret, r.call(h.rig.api));
        if (!*r.path) {
            EXPECT_TRUE(h.cam.Puts().empty());
            continue;
        }
        EXPECT_EQ(r.body, Body(h, r.path));
    }
    // The move body carries the namespace and version of the PTZ data.
    HikRig h("", Lens());
    Commands(h);
    EXPECT_EQ(0, h.rig.api.LensPTZStart(1, 0));
    EXPECT_NE(std::string::npos,
              h.LastBody(kContinuous).find("<PTZData xmlns=\"http://www.hikvision.com/ver20/XMLSchema\" version=\"2.0\">"));
    // A focus move sets the manual focus first.
    EXPECT_EQ(0, h.rig.api.LensPTZStart(39, 0));
    EXPECT_EQ("MANUAL", h.cam.Value(kFocusConf, "FocusConfiguration/focusStyle"));
    EXPECT_EQ((std::vector<std::string>{kContinuous, kFocusConf, kFocus}), h.cam.Puts());
}

TEST(HikPtz, OneShotCommandsAndCapabilities)
{
    HikRig h("", Lens());
    Commands(h);
    EXPECT_EQ(0, h.rig.api.LensPTZ(33, 0));
    EXPECT_EQ(std::vector<int64_t>{3000000}, h.rig.clock.Sleeps());
    EXPECT_EQ(3, h.rig.api.LensPTZ(34, 0));
    EXPECT_EQ(0, h.rig.api.LensPTZ(40, 0));
    EXPECT_EQ("AUTO", h.cam.Value(kFocusConf, "FocusConfiguration/focusStyle"));
    EXPECT_EQ(std::vector<std::string>{"/ISAPI/PTZCtrl/channels/1/homeposition/goto"}, h.cam.Puts());
    HikRig semi("", Lens("SEMI_AUTO"));
    Commands(semi);
    EXPECT_EQ(0, semi.rig.api.LensPTZ(40, 0));
    EXPECT_EQ("SEMIAUTOMATIC", semi.cam.Value(kFocusConf, "FocusConfiguration/focusStyle"));
    HikRig oneShot("", Lens("ONE_SHOT_AF"));
    Commands(oneShot);
    EXPECT_EQ(0, oneShot.rig.api.LensPTZ(40, 0));
    EXPECT_EQ(std::vector<std::string>{"/ISAPI/PTZCtrl/channels/1/onepushfoucs/start"}, oneShot.cam.Puts());
    // Auto pan as a continuous pan.
    HikRig byPtz("", Lens("AUTO_PAN_BY_PTZ"));
    Commands(byPtz);
    EXPECT_EQ(0, byPtz.rig.api.AutoPanStart(2, true));
    EXPECT_EQ("<pan>40</pan><tilt>0</tilt><zoom>0</zoom></PTZData>\n", Body(byPtz, kContinuous));
    // Without lens capabilities nothing is sent.
    HikRig none("");
    Commands(none);
    EXPECT_EQ(7, none.rig.api.LensPTZ(34, 0));
    EXPECT_EQ(7, none.rig.api.LensPTZStart(9, 0));
    EXPECT_TRUE(none.rig.dev.Requests().empty());
    // A refused move is its code.
    h.cam.Refuse("PUT", kContinuous, 403);
    EXPECT_NE(0, h.rig.api.LensPTZStart(9, 0));
}

TEST(HikPreset, PositionsNamesAndRefusals)
{
    struct Row {
        int pos;
        int presetNo;
    } rows[] = {{0, 1}, {31, 32}, {32, 48}, {40, 56}, {73, 89}, {74, 115}};
    for (const Row& r : rows) {
        EXPECT_EQ(r.presetNo, HIKVISIONV3API::GetPTZPresetNo(r.pos)) << r.pos;
    }
    Section cap = Lens();
    cap["preset"] = "100";
    HikRig h("", cap);
    // The name is sent as the recorder gave it, escaped; the recall names it too.
    const std::string name = "Gate & <door>";
    EXPECT_EQ(0, h.rig.api.SetPreset(40, name));
    const std::string path = "/ISAPI/PTZCtrl/channels/1/presets/56";
    EXPECT_EQ("<PTZPreset><enabled>true</enabled><id>56</id><presetName>Gate &amp; &lt;door&gt;</presetName></PTZPreset>\n",
              h.LastBody(path).substr(h.LastBody(path).find("<PTZPreset>")));
    EXPECT_EQ(name, h.cam.Value(path, "PTZPreset/presetName"));
    EXPECT_EQ(0, h.rig.api.LensPreset(40, name));
    EXPECT_EQ(h.LastBody(path), h.LastBody(path + "/goto"));
    // A preset the camera does not hold is the camera's refusal.
    EXPECT_NE(0, h.rig.api.LensPreset(41, ""));
    // Preset counts: none at all, positions outside.
    HikRig none("", {{"api", "hikvisionv3"}});
    EXPECT_EQ(7, none.rig.api.SetPreset(0, "a"));
    EXPECT_EQ(7, none.rig.api.LensPreset(0, "a"));
    HikRig eight("", Lens());
    EXPECT_EQ(3, eight.rig.api.SetPreset(8, "a"));
    EXPECT_EQ(3, eight.rig.api.LensPreset(-1, "a"));
    EXPECT_TRUE(none.rig.dev.Requests().empty());
    EXPECT_TRUE(eight.rig.dev.Requests().empty());
}

}  // namespace
