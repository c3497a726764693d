// The Dahua driver's lens operations on the wire: the PTZ CGI, RPC2 "ptz.*" and the focus
// interfaces, against the camera model.
#include <gtest/gtest.h>

#include "dahuacamrig.h"

namespace {

using Section = std::map<std::string, std::string>;

const char kStart[] = "GET /cgi-bin/ptz.cgi?action=start";
const char kStop[] = "GET /cgi-bin/ptz.cgi?action=stop";
const char kSet[] = "GET /cgi-bin/configManager.cgi?action=setConfig";

Section Lens(const std::string& flags = "")
{
    return {{"pan", "continuous"},  {"tilt", "continuous"}, {"zoom", "continuous"}, {"focus", "continuous"},
            {"iris", "continuous"}, {"home", "yes"},        {"auto_focus", "yes"},  {"ptz_speed_max", "8"},
            {"api_specific", flags}};
}

struct PtzRig : CamRig {
    explicit PtzRig(const Section& cap, bool blRpc = false) : CamRig("dahua/single.json", blRpc)
    {
        rig.Cap(cap);
        SetCgi("ptz.cgi?action=start", "OK");
        SetCgi("ptz.cgi?action=stop", "OK");
        SetCgi("devVideoInput.cgi?action=autoFocus", "OK");
        SetCgi("devVideoInput.cgi?action=adjustFocusContinuously", "OK");
        Json::Value mode;
        mode["Mode"] = 0;
        Json::Value focus;
        focus[0][0] = focus[0][1] = focus[0][2] = mode;
        cam.SetTable("VideoInFocus", focus);
        if (blRpc) {
            cam.ServePtz();
        }
    }

    std::vector<Json::Value> Calls() { return RpcCalls(cam); }
};

Json::Value Call(const std::string& method, const std::string& params, int object = 0)
{
    Json::Value c;
    c["method"] = method;
    if (object != 0) {
        c["object"] = object;
    }
    Json::Reader().parse(params, c["params"]);
    return c;
}

const int kPtz = owtest::DahuaModel::kPtzObject;
const int kVideoIn = owtest::DahuaModel::kVideoInObject;

TEST(DahuaPtz, CodeNames)
{
    const std::vector<std::tuple<int, const char*, const char*>> cases{
        {1, "Right", "Position"},     {29, "RightDown", "Position"},  {34, "ZoomTele", "Position"},
        {37, "IrisSmall", "IrisSmall"}, {39, "FocusNear", "FocusNear"}, {33, "", ""},
        {40, "", ""},                 {2, "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(std::get<1>(c), DAHUAAPI::GetPtzCodeName(std::get<0>(c), false)) << std::get<0>(c);
        EXPECT_EQ(std::get<2>(c), DAHUAAPI::GetPtzCodeName(std::get<0>(c), true)) << std::get<0>(c);
    }
}

TEST(DahuaPtz, CgiRequests)
{
    struct Case {
        const char* name;
        std::string flags;
        std::function<int(DAHUAAPI&)> call;
        int ret;
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"step right", "", [](DAHUAAPI& a) { return a.LensPTZ(1, 0); }, 0,
         {std::string(kStart) + "&arg1=1000&arg2=0&arg3=0&channel=0&code=Position"}, {}},
        {"step zoom out", "", [](DAHUAAPI& a) { return a.LensPTZ(35, 0); }, 0,
         {std::string(kStart) + "&arg1=0&arg2=0&arg3=-10&channel=0&code=Position"}, {}},
        {"step focus far, manual first", "", [](DAHUAAPI& a) { return a.LensPTZ(38, 0); }, 0,
         {std::string(kSet) + "&VideoInFocus[0][0].Mode=4&VideoInFocus[0][1].Mode=4&VideoInFocus[0][2].Mode=4",
          std::string(kStart) + "&arg1=0&arg2=10&arg3=0&channel=0&code=FocusFar",
          std::string(kStop) + "&arg1=0&arg2=10&arg3=0&channel=0&code=FocusFar"},
         {15000}},
        {"step iris, second form", "FOCUS_IRIS_V2", [](DAHUAAPI& a) { return a.LensPTZ(36, 0); }, 0,
         {std::string(kStart) + "&arg1=10&arg2=0&arg3=0&channel=0&code=IrisLarge",
          std::string(kStop) + "&arg1=10&arg2=0&arg3=0&channel=0&code=IrisLarge"},
         {15000}},
        {"home has no code", "", [](DAHUAAPI& a) { return a.LensPTZ(33, 0); }, 7, {}, {}},
        {"auto focus by table", "", [](DAHUAAPI& a) { return a.LensPTZ(40, 0); }, 0,
         {std::string(kSet) + "&VideoInFocus[0][0].Mode=2&VideoInFocus[0][1].Mode=2&VideoInFocus[0][2].Mode=2"}, {}},
        {"auto focus by CGI", "FOCUS_V2", [](DAHUAAPI& a) { return a.LensPTZ(40, 0); }, 0,
         {"GET /cgi-bin/devVideoInput.cgi?action=autoFocus"}, {}},
        {"left at 3 of 8", "", [](DAHUAAPI& a) { return a.LensPTZSpeedStart(17, 3, 0); }, 0,
         {std::string(kStart) + "&arg1=0&arg2=4&arg3=0&channel=0&code=Left"}, {}},
        {"start is speed 3", "", [](DAHUAAPI& a) { return a.LensPTZStart(25, 0); }, 0,
         {std::string(kStart) + "&arg1=0&arg2=4&arg3=0&channel=0&code=Down"}, {}},
        {"diagonal at top speed", "", [](DAHUAAPI& a) { return a.LensPTZSpeedStart(5, 5, 0); }, 0,
         {std::string(kStart) + "&arg1=8&arg2=8&arg3=0&channel=0&code=RightUp"}, {}},
        {"speed 0 gives the step offsets", "", [](DAHUAAPI& a) { return a.LensPTZSpeedStart(1, 0, 0); }, 0,
         {std::string(kStart) + "&arg1=1000&arg2=0&arg3=0&channel=0&code=Right"}, {}},
        {"stop names the code", "", [](DAHUAAPI& a) { return a.LensPTZStop(21, 0); }, 0,
         {std::string(kStop) + "&arg1=0&arg2=0&arg3=0&channel=0&code=LeftDown"}, {}},
        {"continuous zoom by focus CGI", "FOCUS_V2", [](DAHUAAPI& a) { return a.LensPTZSpeedStart(35, 3, 0); }, 0,
         {"GET /cgi-bin/devVideoInput.cgi?action=adjustFocusContinuously&focus=-1&zoom=-0.9"}, {}},
        {"its stop", "FOCUS_V2,PTZ_BY_WEB", [](DAHUAAPI& a) { return a.LensPTZStop(38, 0); }, 0,
         {"GET /cgi-bin/devVideoInput.cgi?action=adjustFocusContinuously&focus=0&zoom=-1"}, {}},
        // The focus interface has no pan: a camera with it pans by the PTZ CGI.
        {"pan beside the focus CGI", "FOCUS_V2", [](DAHUAAPI& a) { return a.LensPTZSpeedStart(1, 3, 0); }, 0,
         {std::string(kStart) + "&arg1=0&arg2=4&arg3=0&channel=0&code=Right"}, {}},
        {"its stop", "FOCUS_V2", [](DAHUAAPI& a) { return a.LensPTZStop(1, 0); }, 0,
         {std::string(kStop) + "&arg1=0&arg2=0&arg3=0&channel=0&code=Right"}, {}},
    };
    for (const Case& c : cases) {
        PtzRig t(Lens(c.flags));
        EXPECT_EQ(c.ret, c.call(t.rig.api)) << c.name;
        EXPECT_EQ(c.targets, t.Cgi()) << c.name;
        EXPECT_EQ(c.sleeps, t.rig.clock.Sleeps()) << c.name;
    }
}

TEST(DahuaPtz, RefusedCapabilitySendsNothing)
{
    PtzRig t(Section{{"zoom", "continuous"}});
    EXPECT_EQ(7, t.rig.api.LensPTZ(1, 0));
    EXPECT_EQ(7, t.rig.api.LensPTZSpeedStart(17, 3, 0));
    EXPECT_TRUE(t.Cgi().empty());
    // The stop has no capability test.
    EXPECT_EQ(0, t.rig.api.LensPTZStop(17, 0));
    EXPECT_EQ(1u, t.Cgi().size());
}

TEST(DahuaPtz, SpeedOfTheChannelStream)
{
    Section cap = Lens("SET_PTZ_EACH_CHANNEL");
    PtzRig t(cap);
    // Without a stream capability of the channel the device's top speed stands.
    EXPECT_EQ(8, t.rig.api.GetPtzSpeed(5));
    EXPECT_EQ(4, t.rig.api.GetPtzSpeed(3));
    EXPECT_EQ(0, t.rig.api.GetPtzSpeed(0));
}

TEST(DahuaPtz, RpcMovesCarryTheInstance)
{
    PtzRig t(Lens("PTZ_BY_WEB"), true);
    EXPECT_EQ(0, t.rig.api.LensPTZSpeedStart(13, 5, 0));
    EXPECT_EQ(0, t.rig.api.LensPTZStop(13, 0));
    const std::vector<Json::Value> want{
        Call("ptz.factory.instance", R"({"channel":0})"),
        Call("ptz.start", R"({"code":"LeftUp","arg1":8,"arg2":8,"arg3":0,"arg4":0})", kPtz),
        Call("ptz.factory.instance", R"({"channel":0})"),
        Call("ptz.stop", R"({"code":"LeftUp","arg1":0,"arg2":0,"arg3":0,"arg4":0})", kPtz),
    };
    EXPECT_EQ(want, t.Calls());
    EXPECT_EQ(2u, t.cam.Table("_ptzMoves").size());
    EXPECT_TRUE(t.Cgi().empty());
}

TEST(DahuaPtz, RpcStepIsStartAtTopSpeedThenStop)
{
    PtzRig t(Lens("RPC2_STEP_PTZ"), true);
    EXPECT_EQ(0, t.rig.api.LensPTZ(1, 0));
    const Json::Value moves = t.cam.Table("_ptzMoves");
    ASSERT_EQ(2u, moves.size());
    EXPECT_EQ("ptz.start", moves[0]["method"].asString());
    EXPECT_EQ(8, moves[0]["arg1"].asInt());
    EXPECT_EQ(0, moves[0]["arg2"].asInt());
    EXPECT_EQ("ptz.stop", moves[1]["method"].asString());
    EXPECT_EQ(0, moves[1]["arg1"].asInt());
    EXPECT_TRUE(t.rig.clock.Sleeps().empty());
}

TEST(DahuaPtz, ResultMustBeBooleanTrue)
{
    PtzRig t(Lens("PTZ_BY_WEB"), true);
    t.cam.Rpc().Call("ptz.start", [](const Json::Value&, Json::Value&) { return Json::Value(1); });
    EXPECT_EQ(1, t.rig.api.LensPTZSpeedStart(1, 3, 0));
    // The factory's answer is the instance as it stands; the camera decides on the call.
    t.cam.Rpc().Call("ptz.factory.instance", [](const Json::Value&, Json::Value&) { return Json::Value(false); });
    EXPECT_EQ(1, t.rig.api.LensPTZStop(1, 0));
    EXPECT_EQ(Json::Value(false), t.Calls().back()["object"]);
}

TEST(DahuaPtz, FocusAndZoomStepsOverRpc)
{
    struct Case {
        int cmd;
        double focus, zoom;
        double wantFocus, wantZoom;
    };
    const Case cases[] = {
        {34, 0.5, 0.95, 0.5, 1.0},
        {35, 0.5, 0.05, 0.5, 0.0},
        {38, 0.95, 0.5, 1.0, 0.5},
        {39, 0.05, 0.5, 0.0, 0.5},
        {39, 0.5, 0.5, 0.4, 0.5},
    };
    for (const Case& c : cases) {
        PtzRig t(Lens("FOCUS_V3"), true);
        Json::Value focus;
        focus["Focus"] = c.focus;
        focus["Zoom"] = c.zoom;
        t.cam.SetTable("_focus", focus);
        EXPECT_EQ(0, t.rig.api.LensPTZ(c.cmd, 0)) << c.cmd;
        const Json::Value after = t.cam.Table("_focus");
        EXPECT_NEAR(c.wantFocus, after["Focus"].asDouble(), 1e-6) << c.cmd;
        EXPECT_NEAR(c.wantZoom, after["Zoom"].asDouble(), 1e-6) << c.cmd;
        const std::vector<Json::Value> calls = t.Calls();
        ASSERT_EQ(4u, calls.size());
        EXPECT_EQ(Call("devVideoInput.getFocusStatus", "null", kVideoIn), calls[1]);
        EXPECT_EQ("devVideoInput.adjustFocus", calls[3]["method"].asString());
        EXPECT_EQ(kVideoIn, calls[3]["object"].asInt());
    }

    PtzRig t(Lens("FOCUS_V3"), true);
    EXPECT_EQ(0, t.rig.api.LensPTZ(40, 0));
    EXPECT_TRUE(t.cam.Table("_focus")["Auto"].asBool());
    // A pan has no focus values: the adjustment goes without them and is refused.
    EXPECT_EQ(1, t.rig.api.LensPTZ(1, 0));
    EXPECT_TRUE(t.Calls().back()["params"].isNull());
    EXPECT_TRUE(t.Cgi().empty());
}

}  // namespace

namespace {

class LiveDriver : public DahuaUnderTest {
public:
    using DahuaUnderTest::DahuaUnderTest;
    void Live(int stmNo, const std::string& channel)
    {
        m_LiveStm.StmNo = stmNo;
        m_Channel = channel;
    }
};

// The device's lens keys (top speed 8, five presets) and the live stream's section of each
// channel with its own top speed and preset count.
DeviceCap ChannelStreams()
{
    Section basic = Lens("SET_PTZ_EACH_CHANNEL");
    basic[CAP_SECTION_NAME_KEY] = "BasicSettings";
    basic["channel_list"] = "1,2";
    basic["preset"] = "5";
    std::list<Section> sections{basic,
                                {{CAP_SECTION_NAME_KEY, "stream_1,1"}, {"ptz_speed_max", "4"}, {"preset", "2"}},
                                {{CAP_SECTION_NAME_KEY, "stream_1,2"}, {"ptz_speed_max", "10"}, {"preset", "9"}}};
    DeviceCap cap;
    ParseCapSectionList(cap, sections);
    return cap;
}

TEST(DahuaPtz, SpeedAndPresetCountOfTheChannelStream)
{
    struct Case {
        int stmNo;
        const char* channel;
        std::string speedArg;  // of a left pan at the recorder's top speed
        int lastPreset;        // the highest 0-based number the count allows
    };
    const Case cases[] = {
        {1, "1", "4", 1},
        {1, "2", "10", 8},
    };
    for (const Case& c : cases) {
        CamRigOf<LiveDriver> t("dahua/single.json");
        t.rig.api.Cap() = ChannelStreams();
        t.rig.api.Live(c.stmNo, c.channel);
        t.SetCgi("ptz.cgi?action=start", "OK");
        const std::string ch = std::to_string(std::stoi(c.channel) - 1);
        EXPECT_EQ(0, t.rig.api.LensPTZSpeedStart(17, 5, 0)) << c.channel;
        EXPECT_EQ(0, t.rig.api.SetPreset(c.lastPreset, "gate")) << c.channel;
        EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, t.rig.api.SetPreset(c.lastPreset + 1, "gate")) << c.channel;
        const std::vector<std::string> want{
            std::string(kStart) + "&arg1=0&arg2=" + c.speedArg + "&arg3=0&channel=" + ch + "&code=Left",
            std::string(kStart) + "&arg1=0&arg2=" + std::to_string(c.lastPreset + 1) + "&arg3=0&channel=" + ch +
                "&code=SetPreset"};
        EXPECT_EQ(want, t.Cgi()) << c.channel;
    }
    // No stream section of the live stream: the device's top speed, and no preset count at all.
    CamRigOf<LiveDriver> t("dahua/single.json");
    t.rig.api.Cap() = ChannelStreams();
    t.rig.api.Live(2, "2");
    EXPECT_EQ(8, t.rig.api.GetPtzSpeed(5));
    EXPECT_EQ(RET_CAMAPI_FAIL, t.rig.api.SetPreset(0, "gate"));
    EXPECT_TRUE(t.Cgi().empty());
}

}  // namespace
