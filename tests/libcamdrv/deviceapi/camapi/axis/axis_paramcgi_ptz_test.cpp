// The AXIS parameter-CGI drivers' lens moves, server presets by the recorder's numbering and
// the generation-3 camera's home position, on the VAPIX model.
#include "axispcrig.h"
#include "logcapture.h"

namespace {

using axistest::V3Rig;
using axistest::V3SRig;
using axistest::V5SRig;

const char* const kPtz = "GET /axis-cgi/com/ptz.cgi?";
const char* const kConfig = "POST /axis-cgi/com/ptzconfig.cgi?camera=";

const std::map<std::string, std::string> kPtzCap{{"pan", "yes"}, {"tilt", "yes"}, {"zoom", "yes"},
                                                 {"home", "yes"}, {"ptz_speed_max", "100"}};

TEST(AxisParamCgiLens, StepMovesAndWhatIsRefused)
{
    V3Rig a("gen3camera.params", kPtzCap);
    a.cam.ServePresets();  // ptz.cgi
    EXPECT_EQ(0, a.rig.api.LensPTZ(1, -1));
    EXPECT_EQ(0, a.rig.api.LensPTZ(35, -1));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, a.rig.api.LensPTZ(5, -1));   // a diagonal: no row
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, a.rig.api.LensPTZ(40, -1));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, a.rig.api.LensPTZ(45, -1));
    V3Rig none("gen3camera.params");
    none.cam.ServePresets();  // ptz.cgi
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.rig.api.LensPTZ(1, -1));
    EXPECT_EQ((std::vector<std::string>{kPtz + std::string("move=right"), kPtz + std::string("rzoom=-1000")}),
              a.rig.Targets());
    EXPECT_TRUE(none.rig.Targets().empty());

    V3SRig s("gen3server.params", kPtzCap, "2");
    s.cam.ServePresets();  // ptz.cgi
    EXPECT_EQ(0, s.rig.api.LensPTZ(1, -1));
    EXPECT_EQ(0, s.rig.api.LensPTZStart(9, -1));  // the step move
    EXPECT_EQ(0, s.rig.api.LensPTZStop(9, -1));   // nothing to stop
    EXPECT_EQ(RET_CAMAPI_NOT_SUPPORT, s.rig.api.LensABSPosition(1, 2));
    EXPECT_EQ((std::vector<std::string>{kPtz + std::string("camera=2&move=right"),
                                        kPtz + std::string("camera=2&move=up")}),
              s.rig.Targets());

    V5SRig v("gen5server.params", {{"pan", "yes"}, {"focus", "yes"}, {"auto_focus", "yes"}}, "3");
    v.cam.ServePresets();  // ptz.cgi
    EXPECT_EQ(0, v.rig.api.LensPTZ(40, -1));
    EXPECT_EQ(kPtz + std::string("camera=3&autofocus=on"), v.rig.Targets().at(0));
}

TEST(AxisParamCgiLens, ContinuousMovesAndTheirSpeeds)
{
    owtest::LogCapture log;
    V3Rig a("gen3camera.params", kPtzCap);
    a.cam.ServePresets();  // ptz.cgi
    EXPECT_EQ(0, a.rig.api.LensPTZSpeedStart(9, 5, -1));
    EXPECT_EQ(0, a.rig.api.LensPTZSpeedStart(17, 3, -1));
    EXPECT_EQ(0, a.rig.api.LensPTZSpeedStart(5, 5, -1));
    EXPECT_EQ(0, a.rig.api.LensPTZStart(34, -1));  // level 3, no zoom speed range: 5
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, a.rig.api.LensPTZSpeedStart(33, 3, -1));
    EXPECT_EQ(0, a.rig.api.LensPTZStop(5, -1));
    EXPECT_EQ(0, a.rig.api.LensPTZStop(35, -1));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, a.rig.api.LensPTZStop(33, -1));
    EXPECT_EQ(0, a.rig.api.LensABSPosition(-3, 470));
    const std::string c1 = kPtz + std::string("camera=1&");
    EXPECT_EQ((std::vector<std::string>{c1 + "continuouspantiltmove=0,100", c1 + "continuouspantiltmove=-60,0",
                                        c1 + "continuouspantiltmove=71,71", c1 + "continuouszoommove=5",
                                        c1 + "continuouspantiltmove=0,0", c1 + "continuouszoommove=0",
                                        c1 + "center=-3,470&imagewidth=640&imageheight=480"}),
              a.rig.Targets());
    EXPECT_TRUE(log.Contains("type [33] not support"));

    std::map<std::string, std::string> zoomCap = kPtzCap;
    zoomCap["zoom_speed_range"] = "1,7";
    zoomCap.erase("ptz_speed_max");
    V3Rig z("gen3camera.params", zoomCap);
    z.cam.ServePresets();  // ptz.cgi
    EXPECT_EQ(0, z.rig.api.LensPTZSpeedStart(35, 3, -1));
    EXPECT_EQ(0, z.rig.api.LensPTZSpeedStart(1, 5, -1));  // no maximum speed: the stop's vector
    EXPECT_EQ((std::vector<std::string>{c1 + "continuouszoommove=-4", c1 + "continuouspantiltmove=0,0"}),
              z.rig.Targets());

    V5SRig v("gen5server.params", {}, "2");
    v.cam.ServePresets();  // ptz.cgi
    EXPECT_EQ(0, v.rig.api.LensPTZSpeedStart(1, 1, -1));
    EXPECT_EQ(0, v.rig.api.LensPTZSpeedStart(1, 5, -1));
    EXPECT_EQ(0, v.rig.api.LensPTZStart(5, -1));
    EXPECT_EQ(0, v.rig.api.LensPTZStart(37, -1));
    EXPECT_EQ(0, v.rig.api.LensPTZStart(33, -1));
    EXPECT_EQ(0, v.rig.api.LensPTZStart(40, -1));
    EXPECT_EQ(0, v.rig.api.LensPTZStop(39, -1));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, v.rig.api.LensPTZStop(40, -1));
    EXPECT_EQ(0, v.rig.api.LensABSPosition(320, 240));
    const std::string c2 = kPtz + std::string("camera=2&");
    EXPECT_EQ((std::vector<std::string>{c2 + "continuouspantiltmove=60,0", c2 + "continuouspantiltmove=60,0",
                                        c2 + "continuouspantiltmove=42,42", c2 + "continuousirismove=-5",
                                        c2 + "continuousfocusmove=0&autofocus=off",
                                        c2 + "center=320,240&imagewidth=640&imageheight=480"}),
              v.rig.Targets());
}

TEST(AxisParamCgiPresets, StoreListRecallDelete)
{
    V3SRig a("gen3server.params", {{"preset", "4"}}, "2");
    a.cam.ServePresets();
    EXPECT_EQ(0, a.rig.api.SetPreset(0, "korv0"));
    // "&" and "=" stay inside the name.
    EXPECT_EQ(0, a.rig.api.SetPreset(1, "korv1 a&b=c"));
    EXPECT_EQ((std::map<int, std::string>{{1, "korv0"}, {2, "korv1 a&b=c"}}), a.cam.Presets());
    const auto all = a.rig.dev.Requests();
    ASSERT_EQ(4u, all.size());
    EXPECT_EQ("/axis-cgi/com/ptzconfig.cgi?camera=2&removeserverpresetno=1", all[0].target);
    EXPECT_EQ("/axis-cgi/com/ptzconfig.cgi?camera=2&setserverpresetname=korv0", all[1].target);
    EXPECT_EQ("/axis-cgi/com/ptzconfig.cgi?camera=2&setserverpresetname=korv1%20a%26b%3Dc", all[3].target);
    for (const auto& r : all) {
        EXPECT_EQ("POST", r.method);
        EXPECT_EQ("?", r.body);
    }
    EXPECT_EQ((std::vector<int64_t>{2000000, 2000000}), a.rig.clock.Sleeps());

    std::map<int, std::string> presets{{3, "kept"}};
    EXPECT_EQ(0, a.rig.api.GetPresets(presets));
    EXPECT_EQ((std::map<int, std::string>{{0, "korv0"}, {1, "korv1 a&b=c"}, {3, "kept"}}), presets);
    EXPECT_EQ(0, a.rig.api.LensPreset(1, ""));
    EXPECT_EQ(std::vector<int>{2}, a.cam.Recalls());
    EXPECT_EQ(0, a.rig.api.DelPreset(0, "korv0"));
    EXPECT_EQ((std::map<int, std::string>{{2, "korv1 a&b=c"}}), a.cam.Presets());
    EXPECT_EQ(2u, a.rig.clock.Sleeps().size());  // a removal of the generation-3 classes does not wait

    a.rig.dev.ClearRequests();
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, a.rig.api.SetPreset(2, "korv3"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, a.rig.api.SetPreset(2, "korv2" + std::string(27, 'x')));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, a.rig.api.SetPreset(2, "korv2~"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, a.rig.api.LensPreset(4, ""));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, a.rig.api.DelPreset(-1, ""));
    EXPECT_TRUE(a.rig.Targets().empty());

    V5SRig v("gen5server.params", {{"preset", "2"}}, "4");
    v.cam.ServePresets();
    v.cam.SetPreset(1, "korv0");
    EXPECT_EQ(0, v.rig.api.DelPreset(0, "korv0"));
    EXPECT_EQ((std::vector<int64_t>{2000000}), v.rig.clock.Sleeps());  // generation 5 waits
    EXPECT_EQ(0, v.rig.api.LensPreset(1, ""));
    EXPECT_EQ(kPtz + std::string("camera=4&gotoserverpresetno=2&speed=50"), v.rig.Targets().back());
}

TEST(AxisParamCgiPresets, ListingsByClassAndNoPresets)
{
    struct Row {
        int gen;
        std::map<int, std::string> want;
    } rows[] = {{0, {{2, "korv2"}}}, {1, {{0, "Home"}, {2, "korv2"}}}, {2, {{0, "Home"}, {2, "korv2"}}}};
    for (const Row& r : rows) {
        std::map<int, std::string> presets;
        std::vector<std::string> targets;
        auto run = [&](auto& a) {
            a.cam.ServePresets();
            a.cam.SetPreset(1, "Home");
            a.cam.SetPreset(3, "korv2");
            EXPECT_EQ(0, a.rig.api.GetPresets(presets));
            targets = a.rig.Targets();
        };
        if (r.gen == 0) {
            V3Rig a("gen3camera.params", {{"preset", "3"}});
            run(a);
        } else if (r.gen == 1) {
            V3SRig a("gen3server.params", {{"preset", "3"}});
            run(a);
        } else {
            V5SRig a("gen5server.params", {{"preset", "3"}});
            run(a);
        }
        EXPECT_EQ(r.want, presets) << r.gen;
        EXPECT_EQ(std::vector<std::string>{"GET /axis-cgi/com/ptz.cgi?query=presetposall&camera=1"}, targets);
    }

    // A reply of preset lines alone holds no "Preset": 6 from the generation-3 camera.
    V3Rig bare("gen3camera.params", {{"preset", "3"}});
    bare.rig.dev.On("GET", "/axis-cgi/com/ptz.cgi").Reply(owtest::FakeReply::Ok("presetposno1=korv0\r\n", "text/plain"));
    std::map<int, std::string> presets;
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, bare.rig.api.GetPresets(presets));
    EXPECT_TRUE(presets.empty());

    V3Rig none("gen3camera.params");
    none.cam.ServePresets();
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.rig.api.GetPresets(presets));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.rig.api.SetPreset(0, "korv0"));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.rig.api.DelPreset(0, "korv0"));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.rig.api.LensPreset(0, ""));
    EXPECT_TRUE(none.rig.Targets().empty());
    EXPECT_EQ(0, none.rig.api.RemoveInvalidPreset(0));
    EXPECT_EQ(1u, none.rig.Targets().size());
}

TEST(AxisParamCgiPresets, PresetsTheRecorderDidNotMakeAreRemoved)
{
    owtest::LogCapture log;
    V3SRig a("gen3server.params", {{"preset", "4"}});
    a.cam.ServePresets();
    a.cam.SetPreset(1, "korv0");
    a.cam.SetPreset(2, "korv5");
    a.cam.SetPreset(3, "Gate");
    a.cam.SetPreset(4, "korv3\xff");
    EXPECT_EQ(0, a.rig.api.RemoveInvalidPreset(4));
    EXPECT_EQ((std::map<int, std::string>{{1, "korv0"}}), a.cam.Presets());
    EXPECT_TRUE(log.Contains("[Gate]"));
    // A listing that fails removes nothing.
    a.rig.dev.SetAuth(owtest::FakeAuth::Basic("admin", "other"));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, a.rig.api.RemoveInvalidPreset(4));
}

TEST(AxisParamCgiHome, HomePositionRoundTrip)
{
    V3Rig a("gen3camera.params", {{"preset", "4"}});
    a.cam.ServePresets();
    int pos = 9;
    EXPECT_EQ(0, a.rig.api.GetPTZHomePosition(pos));
    EXPECT_EQ(0, pos);  // HomePosition=1

    // No position: stored as "Home" and made the home.
    a.cam.SetPreset(1, "korv0");
    EXPECT_EQ(0, a.rig.api.SetPTZHome(-1, "korv3"));
    EXPECT_EQ(std::string(kConfig) + "1&setserverpresetname=Home&home=yes", a.rig.Targets().back());
    EXPECT_EQ("Home", a.cam.Presets().at(2));
    EXPECT_EQ(0, a.rig.api.GetPTZHomePosition(pos));
    EXPECT_EQ(1, pos);
    // At the position named "Home": "Home" again; elsewhere the recorder's name.
    EXPECT_EQ(0, a.rig.api.SetPTZHome(1, "korv1"));
    EXPECT_EQ(std::string(kConfig) + "1&setserverpresetname=Home&home=yes", a.rig.Targets().back());
    EXPECT_EQ(0, a.rig.api.SetPTZHome(3, "korv3 & more"));
    EXPECT_EQ(std::string(kConfig) + "1&setserverpresetname=korv3%20%26%20more&home=yes", a.rig.Targets().back());
    EXPECT_EQ(0, a.rig.api.GetPTZHomePosition(pos));
    EXPECT_EQ(2, pos);
    EXPECT_EQ((std::vector<int64_t>{2000000, 2000000, 2000000}), a.rig.clock.Sleeps());

    struct Row {
        const char* value;  // nullptr: no key
        int ret;
        int pos;
    } rows[] = {{"0", 0, -1}, {"x", 0, -1}, {"5", 0, 4}, {nullptr, RET_CAMAPI_KEY_NOT_FOUND, 9}};
    for (const Row& r : rows) {
        owtest::LogCapture log;
        if (r.value) {
            a.cam.Set("root.PTZ.Preset.P0.HomePosition", r.value);
        } else {
            a.cam.Remove("root.PTZ.Preset.P0.HomePosition");
        }
        pos = 9;
        EXPECT_EQ(r.ret, a.rig.api.GetPTZHomePosition(pos));
        EXPECT_EQ(r.pos, pos);
        EXPECT_EQ(r.ret != 0, log.Contains("Can't get home position."));
    }

    V3Rig none("gen3camera.params");
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.rig.api.SetPTZHome(-1, "x"));
    EXPECT_TRUE(none.rig.Targets().empty());
    V3SRig s("gen3server.params", {{"preset", "4"}});
    EXPECT_EQ(RET_CAMAPI_NOT_SUPPORT, s.rig.api.SetPTZHome(-1, "x"));
    EXPECT_EQ(RET_CAMAPI_NOT_SUPPORT, s.rig.api.GetPTZHomePosition(pos));
    V5SRig v("gen5server.params", {{"preset", "4"}});
    EXPECT_EQ(RET_CAMAPI_NOT_SUPPORT, v.rig.api.SetPTZHome(-1, "x"));
    EXPECT_TRUE(s.rig.Targets().empty() && v.rig.Targets().empty());
}

}  // namespace
