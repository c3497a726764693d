// The Advantech UDP driver against a scripted module on loopback: the exact datagrams, the
// state and configuration maps, refusals and a module that is not there.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deviceapi/ioapi/advantechudp.h"
#include "deviceapi/ioapi/ioapi-advantech.h"
#include "logcapture.h"
#include "udppeer.h"

namespace {

using Config = std::map<int, std::pair<int, int>>;
using States = std::map<int, int>;
using Section = std::map<std::string, std::string>;

Section Ports(int inputs, int outputs, const std::string& quirks = "")
{
    Section s{{"alarm_input", std::to_string(inputs)}, {"digital_output", std::to_string(outputs)}};
    if (!quirks.empty()) {
        s["api_specific"] = quirks;
    }
    return s;
}

struct Module {
    explicit Module(const Section& cap = Ports(2, 2), const std::string& password = "")
        : api("127.0.0.1", udp.Port(), "admin", password, "1", DeviceCap(cap))
    {
    }
    owtest::UdpPeer udp;
    ADVANTECH_IO api;
};

TEST(AdvantechUdp, PasswordEncoding)
{
    EXPECT_EQ(std::string(8, '\x0e'), advantech::EncodePassword(""));
    EXPECT_EQ(std::string("\x0e") + std::string(7, '\x0e'), advantech::EncodePassword("1"));
    EXPECT_EQ(std::string("\x5e\x5d\x5c") + std::string(5, '\x0e'), advantech::EncodePassword("abc"));
    EXPECT_EQ(std::string("\x3e\x0f\x00", 3) + std::string(5, '\x0e'),
              advantech::EncodePassword(std::string("\x01\x30\x3f", 3)));
}

TEST(AdvantechIo, TestConnReplies)
{
    struct Row {
        std::vector<std::string> replies;
        int result;
        size_t sent;
    };
    const Row rows[] = {
        {{">01\r"}, 0, 1},
        {{"?01\r"}, 5, 1},
        {{"?01>01\r"}, 0, 1},
        {{"!01\r", "??\r", ">01\r"}, 0, 3},
        {{"what\r"}, 6, 5},  // five replies that say nothing are a wrong reply
    };
    for (const Row& row : rows) {
        Module m(Ports(2, 2), "pw");
        m.udp.Replies(row.replies);
        EXPECT_EQ(row.result, m.api.TestConn());
        const auto sent = m.udp.Datagrams();
        ASSERT_EQ(row.sent, sent.size());
        for (const std::string& d : sent) {
            EXPECT_EQ("$01PW0" + advantech::EncodePassword("pw") + "\r", d);
        }
    }
    Module empty;
    empty.udp.Replies({">01\r"});
    EXPECT_EQ(0, empty.api.TestConn());
    EXPECT_EQ(std::vector<std::string>{"$01PW0" + std::string(8, '\x0e') + "\r"}, empty.udp.Datagrams());

    Module longPassword(Ports(2, 2), "123456789");
    EXPECT_EQ(5, longPassword.api.TestConn());
    EXPECT_TRUE(longPassword.udp.Datagrams().empty());
}

TEST(AdvantechIo, NoModuleIsAConnectionFailureWithoutRetry)
{
    ADVANTECH_IO api("127.0.0.1", owtest::UdpPeer::ClosedPort(), "admin", "pw", "1", DeviceCap(Ports(2, 2)));
    owtest::LogCapture log;
    EXPECT_EQ(4, api.TestConn());
    States states{{0, 9}};
    EXPECT_EQ(4, api.GetDIActiveState(states));
    EXPECT_EQ((States{{0, 9}}), states);
    EXPECT_EQ(4, api.TriggerDO(0, true));
    EXPECT_TRUE(log.Contains("Read data faild."));
}

TEST(AdvantechIo, TriggerDOCommands)
{
    Module m;
    m.udp.Replies({">01\r", "?01\r"});
    EXPECT_EQ(0, m.api.TriggerDO(0, true));
    EXPECT_EQ(0, m.api.TriggerDO(3, false));  // the reply is not judged
    EXPECT_EQ((std::vector<std::string>{"#011001\r", "#011300\r"}), m.udp.Datagrams());
}

TEST(AdvantechIo, StatusMaps)
{
    struct Row {
        Section cap;
        const char* reply;
        States inputs;
        States outputs;
    };
    const Row rows[] = {
        {Ports(2, 2), "!0105\r", {{0, 1}, {1, 0}}, {{2, 1}, {3, 0}}},
        {Ports(6, 2, "STATUS_RESPONSE_V2"), "!010300FF\r", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
         {{6, 1}, {7, 1}}},
        {Ports(8, 8), "!01A5F0\r",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 1}},
         {{8, 1}, {9, 0}, {10, 1}, {11, 0}, {12, 0}, {13, 1}, {14, 0}, {15, 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reply);
        Module m(row.cap);
        m.udp.Replies({row.reply});
        States inputs;
        States outputs;
        EXPECT_EQ(0, m.api.GetDIActiveState(inputs));
        EXPECT_EQ(0, m.api.GetDOCurrentState(outputs));
        EXPECT_EQ(row.inputs, inputs);
        EXPECT_EQ(row.outputs, outputs);
        EXPECT_EQ((std::vector<std::string>{"$016\r", "$016\r"}), m.udp.Datagrams());
    }
    Module bad;
    bad.udp.Replies({"?01\r"});
    States kept{{0, 9}};
    EXPECT_EQ(1, bad.api.GetDIActiveState(kept));
    EXPECT_EQ(1, bad.api.GetDOCurrentState(kept));
    EXPECT_EQ((States{{0, 9}}), kept);
}

TEST(AdvantechIo, ConfigurationRead)
{
    struct Row {
        const char* quirks;
        Config expected;
    };
    const Row rows[] = {
        {"", {{0, {0, 1}}, {1, {0, 0}}, {2, {1, 0}}}},
        {"REVERSE_NORMAL_STATUS", {{0, {0, 0}}, {1, {0, 1}}, {2, {1, 0}}}},
    };
    for (const Row& row : rows) {
        Module m(Ports(2, 1, row.quirks));
        m.udp.Replies({"!018000\r"});
        Config got;
        EXPECT_EQ(0, m.api.GetIOSetting(got));
        EXPECT_EQ(row.expected, got);
        EXPECT_EQ(std::vector<std::string>{"$01C\r"}, m.udp.Datagrams());
    }
    Module bad;
    bad.udp.Replies({"oops\r"});
    Config kept{{0, {5, 5}}};
    EXPECT_EQ(1, bad.api.GetIOSetting(kept));
    EXPECT_EQ((Config{{0, {5, 5}}}), kept);
}

TEST(AdvantechIo, ConfigurationWrite)
{
    struct Row {
        const char* quirks;
        Config settings;
        const char* written;
    };
    const Row rows[] = {
        {"", {{1, {0, 1}}}, "$01C0080\r"},
        {"", {{0, {1, 1}}, {1, {0, 0}}}, "$01C0000\r"},
        {"REVERSE_NORMAL_STATUS", {{0, {0, 1}}, {1, {0, 0}}}, "$01C0080\r"},
        {"", {{2, {0, 1}}, {7, {0, 1}}}, "$01C000080\r"},  // one past the end is appended, further ones skipped
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.written);
        Module m(Ports(2, 2, row.quirks));
        m.udp.Handle([](const std::string& d) { return d == "$01C\r" ? std::string("!010000\r") : ">01\r"; });
        EXPECT_EQ(0, m.api.SetIOSetting(row.settings));
        EXPECT_EQ((std::vector<std::string>{"$01C\r", row.written}), m.udp.Datagrams());
    }

    Module refused;
    refused.udp.Handle([](const std::string& d) { return d == "$01C\r" ? std::string("!010000\r") : "?01\r"; });
    EXPECT_EQ(1, refused.api.SetIOSetting({{0, {0, 1}}}));

    // Without the module's configuration nothing is written.
    Module unread;
    unread.udp.Replies({"?01\r"});
    EXPECT_EQ(1, unread.api.SetIOSetting({{0, {0, 1}}}));
    EXPECT_EQ(std::vector<std::string>{"$01C\r"}, unread.udp.Datagrams());
    EXPECT_EQ("", unread.api.GetSetIOStr({{0, {0, 1}}}));
}

}  // namespace
