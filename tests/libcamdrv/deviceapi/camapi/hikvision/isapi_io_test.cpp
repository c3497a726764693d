// Digital inputs and outputs on the camera model.
#include "hikrig.h"

namespace {

using hiktest::HikRig;

const char* const kIn1 = "/ISAPI/System/IO/inputs/1";
const char* const kOut1 = "/ISAPI/System/IO/outputs/1";
const char* const kOut2 = "/ISAPI/System/IO/outputs/2";

std::string Input(const std::string& triggering, const std::string& enabled)
{
    return "<IOInputPort version=\"2.0\" xmlns=\"http://www.hikvision.com/ver20/XMLSchema\"><id>1</id><enabled>" +
           enabled + "</enabled><triggering>" + triggering + "</triggering></IOInputPort>";
}

std::string Output(const std::string& normal)
{
    return "<IOOutputPort version=\"2.0\" xmlns=\"http://www.hikvision.com/ver20/XMLSchema\"><id>1</id>"
           "<PowerOnState><defaultState>" + normal + "</defaultState><outputState>pulse</outputState>"
           "<pulseDuration>1000</pulseDuration></PowerOnState></IOOutputPort>";
}

std::string Status(const std::string& state)
{
    return "<IOPortStatus><ioPortID>1</ioPortID><ioPortType>output</ioPortType><ioState>" + state +
           "</ioState></IOPortStatus>";
}

TEST(HikIO, InputNormalStateIsWrittenOnlyWhenItDiffers)
{
    struct Row {
        const char* name;
        int value;
        const char* triggering;
        const char* enabled;
        bool blWrite;
    } rows[] = {
        {"low stands", 1, "low", "true", false},
        {"high wanted", 0, "low", "true", true},
        {"input off", 1, "low", "false", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        HikRig h("");
        h.cam.SetDoc(kIn1, Input(r.triggering, r.enabled));
        EXPECT_EQ(0, h.rig.api.SetDetParam(2, {{7, std::to_string(r.value)}}, 0));
        EXPECT_EQ(r.blWrite ? 1u : 0u, h.cam.Puts().size());
        EXPECT_EQ(r.value == 0 ? "high" : "low", h.cam.Value(kIn1, "IOInputPort/triggering"));
        EXPECT_EQ("true", h.cam.Value(kIn1, "IOInputPort/enabled"));
    }
}

TEST(HikIO, OutputNormalStateAndRefusals)
{
    HikRig h("");
    h.cam.SetDoc(kOut1, Output("low"));
    h.cam.SetDoc(kOut2, Output("low"));
    EXPECT_EQ(0, h.rig.api.SetDONormalState({{1, 0}}));
    EXPECT_EQ("high", h.cam.Value(kOut2, "IOOutputPort/PowerOnState/defaultState"));
    EXPECT_EQ(std::vector<std::string>{kOut2}, h.cam.Puts());
    EXPECT_EQ(0, h.rig.api.SetDONormalState({{1, 0}}));
    EXPECT_EQ(1u, h.cam.Puts().size());
    // Empty maps are refused; a level outside the table refuses the map before any request.
    const size_t before = h.rig.dev.RequestCount();
    EXPECT_EQ(1, h.rig.api.SetDONormalState({}));
    EXPECT_EQ(1, h.rig.api.SetDINormalState({}));
    std::map<int, int> none;
    EXPECT_EQ(1, h.rig.api.GetDOCurrentState(none));
    EXPECT_EQ(3, h.rig.api.SetDONormalState({{0, 1}, {1, 2}}));
    EXPECT_EQ(3, h.rig.api.SetDINormalState({{0, -1}}));
    EXPECT_EQ(before, h.rig.dev.RequestCount());
    // The first failing port ends the walk with its code; ports before it stay changed.
    EXPECT_EQ(0, h.rig.api.SetDONormalState({{0, 0}}));
    EXPECT_EQ(6, h.rig.api.SetDONormalState({{0, 1}, {5, 1}}));
    EXPECT_EQ("low", h.cam.Value(kOut1, "IOOutputPort/PowerOnState/defaultState"));
}

TEST(HikIO, TriggerFollowsTheNormalLevel)
{
    struct Row {
        const char* normal;
        bool blOn;
        const char* sent;
        int current;  // GetDOCurrentState afterwards
    } rows[] = {
        {"low", true, "high", 0},
        {"low", false, "low", 1},
        {"high", true, "low", 1},
        {"high", false, "high", 0},
        // A level neither high nor low is read as high and driven low.
        {"pulse", true, "low", 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.normal) + (r.blOn ? " on" : " off"));
        HikRig h("");
        h.cam.SetDoc(kOut1, Output(r.normal));
        h.cam.SetDoc(std::string(kOut1) + "/status", Status("inactive"));
        EXPECT_EQ(0, h.rig.api.TriggerDO(0, r.blOn));
        const std::string body = h.LastBody(std::string(kOut1) + "/trigger");
        EXPECT_EQ("<IOPortData><outputState>" + std::string(r.sent) + "</outputState></IOPortData>\n",
                  body.substr(body.find("<IOPortData>")));
        std::map<int, int> states{{0, -1}};
        EXPECT_EQ(0, h.rig.api.GetDOCurrentState(states));
        EXPECT_EQ(r.current, states[0]);
        EXPECT_TRUE(h.rig.clock.Sleeps().empty());
    }
}

TEST(HikIO, TriggerWaitsOnQuirkAndFailuresPassThrough)
{
    HikRig h("", {{"api", "hikvisionv3"}, {"api_specific", "WAIT_DO_STATUS_CHANGE"}});
    h.cam.SetDoc(kOut1, Output("low"));
    EXPECT_EQ(0, h.rig.api.TriggerDO(0, true));
    EXPECT_EQ(std::vector<int64_t>{3000000}, h.rig.clock.Sleeps());
    // The camera refuses the trigger: its code, no wait.
    h.cam.Refuse("PUT", std::string(kOut1) + "/trigger", 403);
    EXPECT_NE(0, h.rig.api.TriggerDO(0, true));
    EXPECT_EQ(1u, h.rig.clock.Sleeps().size());
    // No such output: the read's code, nothing sent.
    EXPECT_EQ(6, h.rig.api.TriggerDO(4, true));
    // Camera level texts are escaped in the body.
    EXPECT_EQ("<IOPortData><outputState>a&lt;b&amp;</outputState></IOPortData>", HIKVISIONV3API::GenIOPortDataXml("a<b&"));
    // The current state: a status read failure is its code; earlier ports keep their values.
    h.cam.SetDoc(kOut2, Output("high"));
    h.cam.SetDoc(std::string(kOut2) + "/status", Status("active"));
    std::map<int, int> states{{1, -1}, {2, -1}};
    EXPECT_EQ(6, h.rig.api.GetDOCurrentState(states));
    EXPECT_EQ(1, states[1]);
    EXPECT_EQ(-1, states[2]);
}

}  // namespace
