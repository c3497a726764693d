// The Advantech JSON driver on the fake device: the seed login and its cookie, the documents
// behind it, the pause between logins, the writes of only what changed.
#include <json/json.h>

#include <atomic>

#include "deviceapi/ioapi/ioapi-advantechv2.h"
#include "drivertest.h"
#include "logcapture.h"
#include "utils/dputils.h"

namespace {

using owtest::FakeReply;
using Config = std::map<int, std::pair<int, int>>;
using States = std::map<int, int>;
using Rig = owtest::DriverRig<ADVANTECH_IO_V2>;

const char* const kSeed = "Ab3dE6gH";
const char* const kSid = "Q1W2E3R4T5Y";

std::string SeedPage()
{
    return std::string("<html><form><input type=\"hidden\"name=\"seeddata\"value=\"") + kSeed + "\"></form></html>";
}

// A module with the login routes and its documents behind the session cookie.
struct Module {
    explicit Module(const std::map<std::string, std::string>& cap = {{"alarm_input", "2"}, {"digital_output", "2"}})
        : rig(cap)
    {
        rig.dev.On("GET", "/config").Reply(FakeReply::Ok(SeedPage(), "text/html"));
        // A refused login answers the page without a cookie.
        rig.dev.On("POST", "/config/index.html").Handle([this](const owtest::FakeRequest&) {
            FakeReply reply = FakeReply::Ok("ok", "text/html");
            return giveCookie ? reply.SetCookie(std::string("adamsessionid=") + kSid + "; Path=/") : reply;
        });
    }
    void Doc(const std::string& method, const std::string& path, const std::string& body)
    {
        rig.dev.On(method, path).RequireCookie("adamsessionid", kSid).Reply(FakeReply::Ok(body, "application/json"));
    }
    std::vector<std::string> Targets() const { return rig.Targets(); }
    Rig rig;
    std::atomic<bool> giveCookie{true};
};

TEST(AdvantechV2, FirstOperationLogsInWithTheSeedDigest)
{
    Module m;
    m.Doc("GET", "/do_value/slot_0", R"({"DOVal":[{"Ch":0,"Val":0,"Stat":0},{"Ch":1,"Val":5,"Stat":1}]})");
    owtest::LogCapture log;
    States states;
    EXPECT_EQ(0, m.rig.api.GetDOCurrentState(states));
    EXPECT_EQ((States{{2, 0}, {3, 1}}), states);
    EXPECT_EQ((std::vector<std::string>{"GET /config", "POST /config/index.html", "GET /do_value/slot_0"}), m.Targets());
    const std::string digest = GetMd5String(std::string(kSeed) + ":admin:pass");
    EXPECT_EQ(std::string("seeddata=") + kSeed + "&authdata=" + digest, m.rig.dev.Request(1).body);
    EXPECT_EQ(std::string("adamsessionid=") + kSid, m.rig.dev.Request(2).Header("Cookie"));
    EXPECT_EQ(std::vector<int64_t>{2000000}, m.rig.clock.Sleeps());
    EXPECT_FALSE(log.Contains(kSid));
    EXPECT_FALSE(log.Contains("pass"));

    // The cookie serves the next operation.
    m.rig.dev.ClearRequests();
    EXPECT_EQ(0, m.rig.api.TestConn());
    EXPECT_EQ(std::vector<std::string>{"GET /do_value/slot_0"}, m.Targets());
}

TEST(AdvantechV2, LoginsAreThirtySecondsApart)
{
    Module m;
    m.giveCookie = false;
    m.Doc("GET", "/do_value/slot_0", R"({"DOVal":[]})");
    EXPECT_EQ(5, m.rig.api.TestConn());
    EXPECT_EQ(5, m.rig.api.TestConn());  // too soon: nothing is sent
    EXPECT_EQ((std::vector<std::string>{"GET /config", "POST /config/index.html"}), m.Targets());

    m.giveCookie = true;
    m.rig.clock.Advance(29 * 1000000LL);
    EXPECT_EQ(5, m.rig.api.TestConn());
    m.rig.clock.Advance(1000000LL);
    EXPECT_EQ(0, m.rig.api.TestConn());
    EXPECT_EQ(5u, m.Targets().size());
}

TEST(AdvantechV2, RefusedCookieLogsInOnceMore)
{
    Module m;
    const FakeReply doc = FakeReply::Ok(R"({"DOVal":[]})", "application/json");
    // The module restarts after the first read: the session is refused until the next login.
    m.rig.dev.On("GET", "/do_value/slot_0").Replies({doc, FakeReply::Status(401), FakeReply::Status(401), doc});
    ASSERT_EQ(0, m.rig.api.TestConn());
    m.rig.dev.ClearRequests();
    EXPECT_EQ(5, m.rig.api.TestConn());  // within 30 s of the last login: no new one
    EXPECT_EQ(std::vector<std::string>{"GET /do_value/slot_0"}, m.Targets());
    m.rig.clock.Advance(31 * 1000000LL);
    m.rig.dev.ClearRequests();
    EXPECT_EQ(0, m.rig.api.TestConn());
    EXPECT_EQ((std::vector<std::string>{"GET /do_value/slot_0", "GET /config", "POST /config/index.html",
                                        "GET /do_value/slot_0"}),
              m.Targets());
}

TEST(AdvantechV2, LongPasswordIsRefusedWithoutARequest)
{
    Rig rig([](const owtest::RigConn& c) {
        return std::make_unique<Rig::Api>(c.host, c.port, c.user, "123456789", c.channel, DeviceCap());
    });
    EXPECT_EQ(5, rig.api.TestConn());
    EXPECT_TRUE(rig.Targets().empty());
}

TEST(AdvantechV2, InputStatesDigitalAndAnalog)
{
    Module m({{"alarm_input", "3"}, {"digital_output", "1"}});
    m.Doc("GET", "/di_value/slot_0", R"({"DIVal":[{"Val":1},{"Val":0},{"Val":2}]})");
    States states{{9, 9}};
    EXPECT_EQ(0, m.rig.api.GetDIActiveState(states));
    EXPECT_EQ((States{{0, 1}, {1, 0}, {2, 1}, {9, 9}}), states);

    Module a({{"alarm_input", "2"}, {"api_specific", "ANALOG_INPUT"}});
    a.Doc("GET", "/ai_value/slot_0", R"({"AIVal":[{"HiA":0},{"HiA":1}]})");
    States analog;
    EXPECT_EQ(0, a.rig.api.GetDIActiveState(analog));
    EXPECT_EQ((States{{0, 0}, {1, 1}}), analog);
    EXPECT_EQ("GET /ai_value/slot_0", a.Targets().back());
}

TEST(AdvantechV2, IOSettingReportsStat)
{
    Module m;
    m.Doc("GET", "/di_value/slot_0", R"({"DIVal":[{"Val":1,"Stat":0},{"Val":0,"Stat":1}]})");
    m.Doc("GET", "/do_value/slot_0", R"({"DOVal":[{"Val":1,"Stat":1},{"Val":1,"Stat":0}]})");
    Config got;
    EXPECT_EQ(0, m.rig.api.GetIOSetting(got));
    EXPECT_EQ((Config{{0, {0, 0}}, {1, {0, 1}}, {2, {1, 1}}, {3, {1, 0}}}), got);
}

TEST(AdvantechV2, SetIOSettingPutsOnlyChangedInputs)
{
    Module m;
    m.Doc("GET", "/di_config/slot_0", R"({"DICfg":[{"Ch":0,"Inv":1},{"Ch":1,"Inv":0}]})");
    m.Doc("PUT", "/di_config/slot_0/ch_1", "{}");
    EXPECT_EQ(0, m.rig.api.SetIOSetting({{0, {0, 1}}, {3, {1, 0}}}));
    EXPECT_EQ("GET /di_config/slot_0", m.Targets().back());
    EXPECT_EQ(0, m.rig.api.SetIOSetting({{1, {0, 1}}}));
    const owtest::FakeRequest put = m.rig.dev.LastRequest();
    EXPECT_EQ("PUT /di_config/slot_0/ch_1", put.method + " " + put.target);
    Json::Value body;
    ASSERT_TRUE(Json::Reader().parse(put.body, body));
    EXPECT_EQ(1, body["Inv"].asInt());
    EXPECT_EQ(1, body["Ch"].asInt());
    EXPECT_EQ("application/json; charset=UTF-8", put.Header("Content-Type"));
}

TEST(AdvantechV2, TriggerDOPutsTheObjectBackAndPauses)
{
    Module m;
    m.Doc("GET", "/do_value/slot_0/ch_1", R"({"Ch":1,"Val":1})");
    m.Doc("PUT", "/do_value/slot_0/ch_1", "{}");
    EXPECT_EQ(0, m.rig.api.TriggerDO(1, true));
    const auto targets = m.Targets();
    EXPECT_EQ("GET /do_value/slot_0/ch_1", targets[targets.size() - 2]);
    EXPECT_EQ("PUT /do_value/slot_0/ch_1", targets.back());
    Json::Value body;
    ASSERT_TRUE(Json::Reader().parse(m.rig.dev.LastRequest().body, body));
    EXPECT_EQ(1, body["Val"].asInt());
    EXPECT_EQ(std::vector<int64_t>{2000000}, m.rig.clock.Sleeps());
}

}  // namespace
