// The second-generation driver's alarm inputs and outputs on the camera model.
#include "deviceapi/camapi/hikvision/psiav2api.h"
#include "psiarig.h"

namespace {

using V2Rig = psiatest::PsiaRig<HIKVISIONV2API>;
const char* const kV2Out1 = "/IO/outputs/1";
const char* const kV2PowerOn = "IOOutputPort/PowerOnState/defaultState";

TEST(PsiaV2Io, NormalStatesReadAndWritten)
{
    V2Rig h("gen2cam.isapi");
    std::map<int, int> in{{0, 9}};
    EXPECT_EQ(0, h.rig.api.GetDINormalState(in));
    EXPECT_EQ(0, in[0]);
    std::map<int, int> out{{0, 9}, {1, 9}};
    EXPECT_EQ(0, h.rig.api.GetDONormalState(out));
    EXPECT_EQ((std::map<int, int>{{0, 1}, {1, 0}}), out);
    // An empty element ends the read there.
    h.cam.SetDoc("/IO/outputs/2", "<IOOutputPort><PowerOnState><defaultState/></PowerOnState></IOOutputPort>");
    out = {{0, 9}, {1, 9}};
    EXPECT_EQ(8, h.rig.api.GetDONormalState(out));
    EXPECT_EQ((std::map<int, int>{{0, 1}, {1, 9}}), out);
    std::map<int, int> none;
    EXPECT_EQ(1, h.rig.api.GetDINormalState(none));

    h.Clear();
    EXPECT_EQ(0, h.rig.api.SetDONormalState({{0, 0}}));
    EXPECT_EQ("high", h.cam.Value(kV2Out1, kV2PowerOn));
    EXPECT_EQ("pulse", h.cam.Value(kV2Out1, "IOOutputPort/PowerOnState/outputState"));
    EXPECT_EQ((std::vector<std::string>{"GET /IO/outputs/1", "GET /IO/outputs/1", "PUT /IO/outputs/1"}),
              h.Requests());
    h.Clear();
    EXPECT_EQ(0, h.rig.api.SetDONormalState({{0, 0}}));
    EXPECT_EQ(std::vector<std::string>{"GET /IO/outputs/1"}, h.Requests());
    // Through the detection parameters: type 2, parameter 7 for the input of the index.
    EXPECT_EQ(0, h.rig.api.SetDetParam(2, {{7, "1"}}, 0));
    EXPECT_EQ("low", h.cam.Value("/IO/inputs/1", "IOInputPort/triggering"));
    // A state outside the table and an empty map: nothing sent.
    h.Clear();
    EXPECT_EQ(3, h.rig.api.SetDINormalState({{0, 0}, {2, 5}}));
    EXPECT_EQ(1, h.rig.api.SetDINormalState({}));
    EXPECT_TRUE(h.Requests().empty());
    EXPECT_TRUE(h.rig.clock.Sleeps().empty());
}

TEST(PsiaV2Io, VideoServerRestartsAfterANewInputLevel)
{
    V2Rig h("videoserver.isapi", {{"device_type", "video_server"}, {"activate_time", "30"}}, "2");
    EXPECT_EQ(0, h.rig.api.SetDINormalState({{0, 0}}));
    EXPECT_TRUE(h.Requests(true).empty());
    EXPECT_EQ(0, h.rig.api.SetDINormalState({{0, 1}}));
    EXPECT_EQ((std::vector<std::string>{"PUT /IO/inputs/1", "PUT /System/reboot"}), h.Requests(true));
    EXPECT_EQ(std::vector<int64_t>{30000000}, h.rig.clock.Sleeps());
    // A refused restart does not change the result.
    h.cam.Refuse("PUT", "/System/reboot", 500);
    EXPECT_EQ(0, h.rig.api.SetDINormalState({{0, 0}}));
}

TEST(PsiaV2Io, OutputStatesAndSwitching)
{
    struct Level {
        const char* powerOn;
        const char* status;
        int state;
    } levels[] = {{"high", "active", 1}, {"high", "inactive", 0}, {"low", "active", 0},
                  {"low", "inactive", 1}, {"pulse", "active", 0}, {"pulse", "inactive", -1}};
    for (const Level& l : levels) {
        EXPECT_EQ(l.state, HIKVISIONV2API::GetDOStateFromLevels(l.status, l.powerOn)) << l.powerOn << l.status;
    }
    V2Rig h("gen2cam.isapi");
    std::map<int, int> current{{0, 9}, {1, 9}};
    EXPECT_EQ(0, h.rig.api.GetDOCurrentState(current));
    EXPECT_EQ((std::map<int, int>{{0, 1}, {1, 1}}), current);
    std::map<int, bool> on{{0, true}, {1, false}, {2, false}};
    EXPECT_NE(0, h.rig.api.IsDOTriggered(on));  // output 3 has no status
    EXPECT_EQ((std::map<int, bool>{{0, false}, {1, true}, {2, false}}), on);
    std::map<int, bool> none;
    EXPECT_EQ(1, h.rig.api.IsDOTriggered(none));

    struct Switch {
        int output;
        bool blOn;
        const char* level;
    } switches[] = {{0, true, "high"}, {0, false, "low"}, {1, true, "low"}, {1, false, "high"}};
    for (const Switch& s : switches) {
        h.Clear();
        EXPECT_EQ(0, h.rig.api.TriggerDO(s.output, s.blOn));
        const std::string target = "/IO/outputs/" + std::to_string(s.output + 1) + "/trigger";
        EXPECT_EQ(std::vector<std::string>{"PUT " + target}, h.Requests(true));
        EXPECT_EQ(std::string("<?xml version=\"1.0\"?>\n<IOPortData><outputState>") + s.level +
                      "</outputState></IOPortData>\n",
                  h.LastBody(target));
    }
    EXPECT_EQ("<IOPortData><outputState>a&amp;b</outputState></IOPortData>", HIKVISIONV2API::BuildIOPortDataXml("a&b"));
    h.cam.Refuse("GET", kV2Out1, 404);
    h.Clear();
    EXPECT_NE(0, h.rig.api.TriggerDO(0, true));
    EXPECT_TRUE(h.Requests(true).empty());
}

}  // namespace
