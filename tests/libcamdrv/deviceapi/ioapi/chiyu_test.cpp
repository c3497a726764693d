// The CHIYU driver against the module's pages (owtest::ChiyuModule): relays and their states,
// the status page's labels, the firmware version and its comparison, the port form read and
// resubmitted on both firmware sides, the inputs' active states, and the connection test
// against a real web server with Digest.
#include <gtest/gtest.h>

#include "chiyumodule.h"
#include "deviceapi/ioapi/ioapi-chiyu.h"
#include "fakedevice.h"
#include "fixturefile.h"
#include "lighttpdpeer.h"
#include "logcapture.h"
#include "requesttargets.h"

namespace chiyutest {

using owtest::FakeReply;
using Lines = std::vector<std::string>;
using IoSettings = std::map<int, std::pair<int, int>>;
using PortStates = std::map<int, int>;

DeviceCap ChiyuCap(int inputs, int relays)
{
    return DeviceCap(std::map<std::string, std::string>{{"api", "chiyuio"}, {"alarm_input", std::to_string(inputs)},
                      {"digital_output", std::to_string(relays)}});
}

// The requests the module answered (its challenges left out).
Lines ChiyuAnswered(const owtest::FakeDevice& dev)
{
    Lines out;
    for (const auto& r : dev.Requests()) {
        if (r.replyStatus != 401) {
            out.push_back(r.method + " " + r.target);
        }
    }
    return out;
}

// A module of `ports` inputs and relays with its firmware, and the driver at it.
struct ChiyuBench {
    ChiyuBench(int ports, const std::string& firmware, const std::string& password = "pw")
        : module(dev, ports, firmware, "admin", "pw"),
          api("127.0.0.1", dev.Port(), "admin", password, "1", ChiyuCap(ports, ports))
    {
    }
    owtest::FakeDevice dev;
    owtest::ChiyuModule module;
    CHIYU_IO api;
};

// The driver on a bare fake device with the given layout.
struct ChiyuBare {
    ChiyuBare(int inputs, int relays) : api("127.0.0.1", dev.Port(), "admin", "pw", "1", ChiyuCap(inputs, relays)) {}
    owtest::FakeDevice dev;
    CHIYU_IO api;
};

TEST(Chiyu, RelaysSwitchAndReadBack)
{
    ChiyuBench b(8, "1.18.03");
    EXPECT_EQ(0, b.api.TestConn());
    EXPECT_EQ(0, b.api.TriggerDO(0, true));
    EXPECT_EQ(0, b.api.TriggerDO(7, true));
    EXPECT_EQ(0, b.api.TriggerDO(7, false));
    EXPECT_EQ(0, b.api.TriggerDO(2, true));
    PortStates states{{0, 9}};
    EXPECT_EQ(0, b.api.GetDOCurrentState(states));
    EXPECT_EQ((PortStates{{0, 9}, {8, 1}, {9, 0}, {10, 1}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}}), states);
    EXPECT_EQ((Lines{"GET /iostatus.htm", "GET /set_relay_1.php", "GET /set_relay_8.php", "GET /clear_relay_8.php",
                     "GET /set_relay_3.php", "GET /iostatus.htm"}),
              ChiyuAnswered(b.dev));
    // Basic goes unasked only once the module asked for it.
    EXPECT_EQ(401, b.dev.Request(0).replyStatus);
    EXPECT_EQ("Basic YWRtaW46cHc=", b.dev.Request(2).Header("Authorization"));
    EXPECT_EQ(200, b.dev.Request(2).replyStatus);

    ChiyuBench wrong(2, "1.18.03", "nope");
    EXPECT_EQ(5, wrong.api.TestConn());
    EXPECT_EQ(5, wrong.api.TriggerDO(0, true));
    EXPECT_FALSE(wrong.module.Relay(0));
    ChiyuBench gone(2, "1.18.03");
    gone.dev.Stop();
    EXPECT_EQ(4, gone.api.TestConn());
    EXPECT_EQ(4, gone.api.GetDOCurrentState(states));
}

TEST(Chiyu, StatusPageLabels)
{
    struct Row {
        const char* name;
        int kind;
        const char* page;
        int result;
        PortStates states;
    } rows[] = {
        {"input right after its label", 0, "IN 1 :SHORT</td>IN 2 :OPEN</td>", 0, {{0, 1}, {1, 0}}},
        {"a blank belongs to the value", 0, "IN 1 : SHORT<IN 2 :SHORT<", 0, {{0, 0}, {1, 1}}},
        {"lower case is not shorted", 0, "IN 1 :short<IN 2 :SHORT<", 0, {{0, 0}, {1, 1}}},
        {"missing second input", 0, "IN 1 :SHORT<", 6, {{0, 1}}},
        {"labels only forward", 0, "IN 2 :SHORT<IN 1 :SHORT<", 6, {{0, 1}}},
        {"output in the element after its label", 1, "OUT 1 :<b>OPEN</b>OUT 2 :<font x>SHORT</font>", 0,
         {{2, 0}, {3, 1}}},
        {"missing last output keeps the first", 1, "OUT 1 :<b>SHORT</b>", 6, {{2, 1}}},
        {"output without an element after it", 1, "OUT 1 :SHORT", 6, {}},
        {"another kind", 5, "", 0, {}},
    };
    ChiyuBare m(2, 2);
    for (const Row& r : rows) {
        PortStates states;
        EXPECT_EQ(r.result, m.api.ParseIOStatus(r.kind, r.page, states)) << r.name;
        EXPECT_EQ(r.states, states) << r.name;
    }
    // Without relays the page is read and the map left alone.
    ChiyuBare none(2, 0);
    none.dev.On("GET", "/iostatus.htm").Reply(FakeReply::Ok("<html></html>"));
    PortStates states{{4, 7}};
    EXPECT_EQ(0, none.api.GetDOCurrentState(states));
    EXPECT_EQ((PortStates{{4, 7}}), states);
    EXPECT_EQ(1u, none.dev.RequestCount());
}

TEST(Chiyu, FirmwareVersions)
{
    struct Row {
        const char* font;
        const char* asked;
        bool result;
    } rows[] = {
        {"1.18.03, Build 2019", "1.18.03", true},
        {"1.18.3.9", "1.18.03", true},
        {"1.19.00", "1.18.03", true},
        {"2.0.0", "1.18.03", true},
        {"1.17.20, Build 2018", "1.18.03", false},
        {"1.18", "1.18", false},
        {"V1.18.03", "1.18.03", false},  // the page is lower-cased: "v1" reads 0
        {"1.18.03", "1.18", false},
    };
    for (const Row& r : rows) {
        ChiyuBare m(2, 2);
        m.dev.On("GET", "/Status.htm")
            .Reply(FakeReply::Ok(std::string("<tr><td>Firmware Version</td><td><FONT color=blue>") + r.font +
                                 "</FONT></td></tr>"));
        EXPECT_EQ(r.result, m.api.IsFirmwareGreaterOrEqual(r.asked)) << r.font;
        EXPECT_EQ(r.result, m.api.IsFirmwareGreaterOrEqual(r.asked)) << r.font;
        EXPECT_EQ(1u, m.dev.RequestCount()) << "read once";
    }
    // Unreachable: false, and the next comparison asks again; a page without the version is
    // read once only.
    ChiyuBare m(2, 2);
    m.dev.On("GET", "/Status.htm").Replies({FakeReply::Status(500), FakeReply::Ok("<html>no version</html>")});
    owtest::LogCapture log;
    EXPECT_FALSE(m.api.IsFirmwareGreaterOrEqual("1.0.0"));
    EXPECT_FALSE(m.api.IsFirmwareGreaterOrEqual("1.0.0"));
    EXPECT_FALSE(m.api.IsFirmwareGreaterOrEqual("1.0.0"));
    EXPECT_EQ(2u, m.dev.RequestCount());
    EXPECT_TRUE(log.Contains("Failed to Get Firmware Version."));
}

// Pages longer than any fixed buffer: the labels and fields at their end still count.
TEST(Chiyu, PagesAreReadWhole)
{
    ChiyuBare m(2, 2);
    const std::string pad(40000, ' ');
    m.dev.On("GET", "/iostatus.htm")
        .Reply(FakeReply::Ok("<html>" + pad + "IN 1 :SHORT<IN 2 :OPEN<OUT 1 :<b>SHORT</b>OUT 2 :<b>OPEN</b>"));
    m.dev.On("GET", "/io_port.htm")
        .Reply(FakeReply::Ok("<script>\n" + pad + "\n" + owtest::ReadFixture("chiyu/io_port_2_fw1.18.03.htm")));
    m.dev.On("GET", "/Status.htm")
        .Reply(FakeReply::Ok(pad + "firmware <font>1.18.03</font>"));
    PortStates outs;
    EXPECT_EQ(0, m.api.GetDOCurrentState(outs));
    EXPECT_EQ((PortStates{{2, 1}, {3, 0}}), outs);
    IoSettings settings;
    EXPECT_EQ(0, m.api.GetIOSetting(settings));
    EXPECT_EQ((IoSettings{{0, {0, 0}}, {1, {0, 0}}, {2, {1, 0}}, {3, {1, 0}}}), settings);
    EXPECT_TRUE(m.api.IsFirmwareGreaterOrEqual("1.18.03"));
}

// SetIOSetting then GetIOSetting on both firmware sides, 2 and 8 inputs: the whole form goes back
// with the changed normal states (and the relays' normal states before 1.18.03).
TEST(Chiyu, PortSettingsRoundTrip)
{
    struct Row {
        int ports;
        const char* firmware;
        const char* query;
    } rows[] = {
        {2, "1.17.20",
         "redirect=io_port.htm&failure=fail.htm&type=ioport_apply&in1_normal=0&out1_normal=0&latch_in=0&dout=0&latch1=0"
         "&in2_normal=1&out2_normal=0&latch_in=0&dout=1&latch1=0&B_apply=APPLY"},
        {2, "1.18.03",
         "redirect=io_port.htm&failure=fail.htm&type=ioport_apply&in1_normal=0&latch_in=0&dout=0&latch1=0"
         "&in2_normal=1&latch_in=0&dout=1&latch1=0&B_apply=APPLY"},
        {8, "1.17.20", nullptr},
        {8, "1.18.03", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.ports) + " " + r.firmware);
        ChiyuBench b(r.ports, r.firmware);
        IoSettings before;
        ASSERT_EQ(0, b.api.GetIOSetting(before));
        ASSERT_EQ(static_cast<size_t>(2 * r.ports), before.size());
        EXPECT_EQ(std::make_pair(0, 0), before[0]);  // normal "1": not active while open
        EXPECT_EQ(std::make_pair(1, 0), before[r.ports]);
        // Input 1 active while open, the last input as it is, a relay entry ignored.
        IoSettings wanted = {{0, {0, 1}}, {r.ports - 1, {0, 0}}, {r.ports, {1, 1}}};
        b.dev.ClearRequests();
        ASSERT_EQ(0, b.api.SetIOSetting(wanted));
        ASSERT_EQ(1u, b.module.Applies().size());
        const std::string query = b.module.Applies()[0];
        if (r.query) {
            EXPECT_EQ(r.query, query);
        }
        EXPECT_EQ(std::string(r.firmware) == "1.17.20", query.find("&out1_normal=0") != std::string::npos);
        EXPECT_EQ(std::string(r.firmware) == "1.17.20" ? "0" : "", b.module.OutNormal(0));
        EXPECT_EQ("0", b.module.InNormal(0));
        IoSettings after;
        ASSERT_EQ(0, b.api.GetIOSetting(after));
        IoSettings expected = before;
        expected[0] = {0, 1};
        EXPECT_EQ(expected, after);
        // The same again: the form is read, nothing is sent.
        b.dev.ClearRequests();
        EXPECT_EQ(0, b.api.SetIOSetting(wanted));
        EXPECT_EQ(1u, b.module.Applies().size());
        EXPECT_EQ((Lines{"GET /io_port.htm"}), ChiyuAnswered(b.dev));
        // Only relays, or nothing: no submission.
        EXPECT_EQ(0, b.api.SetIOSetting({{r.ports, {1, 0}}}));
        EXPECT_EQ(0, b.api.SetIOSetting({}));
        EXPECT_EQ(1u, b.module.Applies().size());
    }
}

TEST(Chiyu, PortSettingsRefusedBeforeTheForm)
{
    // An input the module does not have: 3 before any request.
    ChiyuBench b(2, "1.17.20");
    for (int index : {2, -1, 7}) {
        EXPECT_EQ(3, b.api.SetIOSetting({{index, {0, 1}}})) << index;
    }
    EXPECT_EQ(0u, b.dev.RequestCount());
    // A form that lacks a field of an input: nothing is resubmitted.
    ChiyuBare m(2, 2);
    m.dev.On("GET", "/Status.htm").Reply(FakeReply::Ok(owtest::ReadFixture("chiyu/Status_fw1.17.20.htm")));
    std::string page = owtest::ReadFixture("chiyu/io_port_2_fw1.17.20.htm");
    page.erase(page.find("document.FORM_IOPORT.dout[1]"), std::string("document.FORM_IOPORT.dout[1].value = 1;").size());
    m.dev.On("GET", "/io_port.htm").Reply(FakeReply::Ok(page));
    m.dev.On("GET", "/man.cgi").Reply(FakeReply::Ok());
    owtest::LogCapture log;
    EXPECT_EQ(6, m.api.SetIOSetting({{0, {0, 1}}}));
    EXPECT_EQ((Lines{"GET /Status.htm", "GET /io_port.htm"}), owtest::RequestLines(m.dev));
    EXPECT_TRUE(log.Contains("document.FORM_IOPORT.dout[1].value")) << log.Text();
    // A failed form read and a refused submission.
    ChiyuBare f(2, 2);
    f.dev.On("GET", "/Status.htm").Reply(FakeReply::Status(404));
    f.dev.On("GET", "/io_port.htm").Replies({FakeReply::Status(401), FakeReply::Ok(owtest::ReadFixture("chiyu/io_port_2_fw1.17.20.htm"))});
    f.dev.On("GET", "/man.cgi").Reply(FakeReply::Status(401));
    EXPECT_EQ(5, f.api.SetIOSetting({{0, {0, 1}}}));
    EXPECT_EQ(5, f.api.SetIOSetting({{0, {0, 1}}}));
    EXPECT_EQ("/man.cgi?redirect=io_port.htm&failure=fail.htm&type=ioport_apply&in1_normal=0&out1_normal=0&latch_in=0"
              "&dout=0&latch1=0&in2_normal=1&out2_normal=0&latch_in=0&dout=1&latch1=0&B_apply=APPLY",
              f.dev.LastRequest().target);
}

TEST(Chiyu, ActiveInputsFromNormalStates)
{
    struct Row {
        const char* normal;
        bool shorted;
        int active;
    } rows[] = {
        {"1", true, 1}, {"1", false, 0}, {"0", true, 0}, {"0", false, 1}, {"2", true, 1}, {"2", false, 1},
    };
    for (const Row& r : rows) {
        ChiyuBench b(2, "1.18.03");
        b.module.SetInNormal(1, r.normal);
        b.module.SetInput(1, r.shorted);
        PortStates states{{1, -5}};
        EXPECT_EQ(0, b.api.GetDIActiveState(states));
        EXPECT_EQ((PortStates{{1, r.active}}), states) << r.normal << " " << r.shorted;
        EXPECT_EQ((Lines{"GET /io_port.htm", "GET /iostatus.htm"}), ChiyuAnswered(b.dev));
    }
    ChiyuBench b(2, "1.18.03");
    PortStates none;
    EXPECT_EQ(0, b.api.GetDIActiveState(none));
    EXPECT_TRUE(none.empty());
    ChiyuBare broken(2, 2);
    broken.dev.On("GET", "/io_port.htm").Reply(FakeReply::Ok(owtest::ReadFixture("chiyu/io_port_2_fw1.18.03.htm")));
    broken.dev.On("GET", "/iostatus.htm").Reply(FakeReply::Ok("IN 1 :SHORT<"));
    PortStates states{{0, 3}};
    EXPECT_EQ(6, broken.api.GetDIActiveState(states));
    EXPECT_EQ((PortStates{{0, 3}}), states);
}

// The connection test against a real web server that protects the pages with Digest.
TEST(Chiyu, ConnectionTestOverDigest)
{
    owtest::LighttpdPeer web;
    web.AddFile("iostatus.htm", owtest::ReadFixture("chiyu/iostatus_2x2.htm"));
    web.AddUser("admin", "s3cret");
    web.Protect("/", "digest");
    // Refused credentials are answered at once.
    web.AddConfig("server.feature-flags += ( \"auth.delay-invalid-creds\" => \"disable\" )");
    if (!web.Start()) {
        GTEST_SKIP() << web.ErrorLog();
    }
    owtest::LogCapture log;
    CHIYU_IO right("127.0.0.1", web.Port(), "admin", "s3cret", "1", ChiyuCap(2, 2));
    CHIYU_IO wrong("127.0.0.1", web.Port(), "admin", "guess", "1", ChiyuCap(2, 2));
    EXPECT_EQ(0, right.TestConn());
    EXPECT_EQ(5, wrong.TestConn());
    PortStates states;
    EXPECT_EQ(0, right.GetDOCurrentState(states));
    EXPECT_EQ((PortStates{{2, 0}, {3, 0}}), states);
    EXPECT_FALSE(log.Contains("s3cret"));
}

}  // namespace chiyutest
