#include <gtest/gtest.h>

#include "utils/dputils.h"
#include "host/dputils_host_route.h"

TEST(HostTextTest, GetMacWithSymbol)
{
    const struct {
        std::string in;
        std::string want;
    } cases[] = {
        {"001122AABBCC", "00:11:22:AA:BB:CC"},
        {"0a1b2c3d4e5f", "0a:1b:2c:3d:4e:5f"},
        {"00:11:22:33:44:55", "00:11:22:33:44:55"},
        {"00112233445", "00112233445"},
        {"0011223344556", "0011223344556"},
        {"", ""},
        {"zz--..!!??xx", "zz:--:..:!!:??:xx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.want, GetMacWithSymbol(c.in)) << c.in;
    }
}

TEST(HostTextTest, IsValidIPAddress)
{
    const struct {
        std::string text;
        bool want;
    } cases[] = {
        {"192.168.1.5", true},
        {"0.0.0.0", true},
        {"255.255.255.255", true},
        {"192.168.1", false},
        {"256.1.1.1", false},
        {"1.2.3.4 ", false},
        {" 1.2.3.4", false},
        {"1.2.3.4.5", false},
        {"::1", false},
        {"", false},
        {"a.b.c.d", false},
        {std::string("1.2.3.4\0x", 9), false},
    };
    for (auto c : cases) {
        EXPECT_EQ(c.want, IsValidIPAddress(c.text)) << "[" << c.text << "]";
    }
}

TEST(HostTextTest, ParseRouteSrc)
{
    const struct {
        std::string line;
        std::string want;
    } cases[] = {
        {"192.168.1.20 dev eth0 src 192.168.1.5 uid 0\n", "192.168.1.5"},
        {"10.9.0.20 dev v0 src 10.9.0.1 uid 0 \n", "10.9.0.1"},
        {"10.0.0.1 via 10.0.0.254 dev eth1 src 10.0.0.7\n", "10.0.0.7"},
        {"fe80::1 dev eth0 proto kernel src fe80::2 metric 256 pref medium\n", "fe80::2"},
        {"192.168.1.20 dev eth0 uid 0\n", ""},
        {"src 1.2.3.4 uid 0\n", ""},
        {"192.168.1.20 dev eth0 src\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.want, ParseRouteSrc(c.line)) << c.line;
    }
}

TEST(HostTextTest, RoutablePeerText)
{
    const struct {
        std::string peer;
        bool want;
    } cases[] = {
        {"192.168.1.20", true},
        {"fe80::1", true},
        {"camera-1.local", true},
        {"cam.example.org.", true},
        {"localhost", true},
        {"", false},
        {"-h", false},
        {"-batch", false},
        {"1.2.3.4; reboot", false},
        {"1.2.3.4 from 1.2.3.5", false},
        {"cam$(id)", false},
        {"a..b", false},
        {"host-.lan", false},
        {std::string(64, 'a') + ".lan", false},
        {std::string("1.2.3.4\0-x", 10), false},
        {"x\ny", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.want, IsRoutablePeerText(c.peer)) << "[" << c.peer << "]";
    }
}
