// The Hybrex driver on the fake device: a login before every command, the relay and sensor
// commands, the layout from the capability, and the password kept out of the log.
#include "deviceapi/ioapi/hybrexcmd.h"
#include "deviceapi/ioapi/ioapi-hybrex.h"
#include "drivertest.h"
#include "logcapture.h"

namespace {

using owtest::FakeReply;
using Config = std::map<int, std::pair<int, int>>;
using States = std::map<int, int>;
using Rig = owtest::DriverRig<HYBREX_IO>;

const char* const kPassword = "p@ss word&1";
const char* const kLoginTarget = "/LoginReqp%40ss%20word%261";

struct Module {
    explicit Module(const std::string& loginReply = "200 OK",
                    const std::map<std::string, std::string>& cap = {{"alarm_input", "2"}, {"digital_output", "2"}})
        : rig([cap](const owtest::RigConn& c) {
              return std::make_unique<Rig::Api>(c.host, c.port, c.user, kPassword, c.channel, DeviceCap(cap));
          })
    {
        rig.Cap(cap);
        rig.dev.OnPrefix("GET", "/LoginReq").Reply(FakeReply::Ok(loginReply, "text/plain"));
    }
    Rig rig;
};

TEST(Hybrex, LoginReplies)
{
    struct Row {
        const char* reply;
        int result;
    };
    const Row rows[] = {{"200 OK", 0}, {"200", 0}, {"401 Unauthorized", 5}, {"", 5}, {"20", 5}};
    for (const Row& row : rows) {
        Module m(row.reply);
        owtest::LogCapture log;
        EXPECT_EQ(row.result, m.rig.api.TestConn()) << row.reply;
        EXPECT_EQ(std::vector<std::string>{std::string("GET ") + kLoginTarget}, m.rig.Targets());
        EXPECT_FALSE(log.Contains("p%40ss")) << log.Text();
        EXPECT_FALSE(log.Contains(kPassword));
    }
    Module gone;
    gone.rig.dev.Stop();
    EXPECT_EQ(4, gone.rig.api.TestConn());
}

TEST(Hybrex, RelayCommands)
{
    Module m;
    m.rig.dev.OnPrefix("GET", "/RelayCtr-R").Reply(FakeReply::Ok("OK", "text/plain"));
    EXPECT_EQ(0, m.rig.api.TriggerDO(0, true));
    EXPECT_EQ(0, m.rig.api.TriggerDO(2, false));
    EXPECT_EQ((std::vector<std::string>{std::string("GET ") + kLoginTarget, "GET /RelayCtr-R1-1",
                                        std::string("GET ") + kLoginTarget, "GET /RelayCtr-R3-0"}),
              m.rig.Targets());
    Module refused("401");
    EXPECT_EQ(5, refused.rig.api.TriggerDO(0, true));
    EXPECT_EQ(1u, refused.rig.Targets().size());
}

TEST(Hybrex, SensorStates)
{
    struct Row {
        const char* reply;
        States expected;
    };
    const Row rows[] = {
        {"S1-0S2-1", {{0, 0}, {1, 1}, {5, 9}}},
        {"S1-1 S2-x S3-0", {{0, 1}, {1, 1}, {2, 0}, {5, 9}}},
        {"S9-1S10-1S11-0", {{5, 9}, {8, 1}, {9, 1}, {10, 0}}},  // two-digit inputs by their number
        {"nothing", {{5, 9}}},
    };
    for (const Row& row : rows) {
        Module m;
        m.rig.dev.On("GET", "/SensorReq").Reply(FakeReply::Ok(row.reply, "text/plain"));
        States states{{5, 9}};
        EXPECT_EQ(0, m.rig.api.GetDIActiveState(states));
        EXPECT_EQ(row.expected, states) << row.reply;
    }
    Module refused("500");
    States kept{{0, 9}};
    EXPECT_EQ(5, refused.rig.api.GetDIActiveState(kept));
    EXPECT_EQ((States{{0, 9}}), kept);
    Module broken;
    broken.rig.dev.On("GET", "/SensorReq").Reply(FakeReply::Status(500));
    EXPECT_NE(0, broken.rig.api.GetDIActiveState(kept));
    EXPECT_EQ((States{{0, 9}}), kept);
}

TEST(Hybrex, LayoutWithoutRequests)
{
    Module m("200", {{"alarm_input", "4"}, {"digital_output", "2"}});
    States states{{0, 7}};
    EXPECT_EQ(0, m.rig.api.GetDOCurrentState(states));
    EXPECT_EQ((States{{0, 7}, {4, -1}, {5, -1}}), states);
    Module small;
    Config config;
    EXPECT_EQ(0, small.rig.api.GetIOSetting(config));
    EXPECT_EQ((Config{{0, {0, -1}}, {1, {0, -1}}, {2, {1, 0}}, {3, {1, 0}}}), config);
    EXPECT_TRUE(m.rig.Targets().empty());
    EXPECT_TRUE(small.rig.Targets().empty());
}

TEST(Hybrex, InputKeyOfTheDetector)
{
    EXPECT_FALSE(hybrex::IsInputActive("S1-0S2-1", 0));
    EXPECT_TRUE(hybrex::IsInputActive("S1-0S2-1", 1));
    EXPECT_FALSE(hybrex::IsInputActive("S1-1S2-0", 2));
    EXPECT_TRUE(hybrex::IsInputActive("S1-0S10-1", 9));
    EXPECT_FALSE(hybrex::IsInputActive("S10-", 9));
}

}  // namespace
