// The NAS's interfaces and the NTP address towards a camera, inside a network namespace that
// each test makes itself (see host_netns.h for the two interfaces of VethPairSetup).
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

#include "utils/dputils.h"
#include "netns.h"
#include "korvha.h"
#include "tempdir.h"

using hosttest::VethPairSetup;

namespace {

// "rc=<r> ip=<dotted> mac=<hex>" of GetLocalhostFirstNicMacIP for `peer`.
std::string NicOf(const std::string& peer)
{
    OW_MAC_ADDR mac{{0xee, 0xee, 0xee, 0xee, 0xee, 0xee}};
    unsigned int ip = 0xffffffffU;
    const int rc = GetLocalhostFirstNicMacIP(mac, ip, peer);
    char text[INET_ADDRSTRLEN] = "";
    in_addr in;
    in.s_addr = ip;
    inet_ntop(AF_INET, &in, text, sizeof(text));
    char line[128];
    snprintf(line, sizeof(line), "rc=%d ip=%s mac=%02x%02x%02x%02x%02x%02x", rc, text,
             mac.bytes[0], mac.bytes[1], mac.bytes[2], mac.bytes[3], mac.bytes[4], mac.bytes[5]);
    return line;
}

std::string NtpOf(const std::string& peer)
{
    std::string addr;
    const int rc = GetNXAddrForNtpService(addr, peer);
    return "rc=" + std::to_string(rc) + " addr=" + addr;
}

}  // namespace

TEST(HostNicTest, NasWithoutInterfaces)
{
    RUN_OR_SKIP(run, {}, [] {
        return "cnt=" + std::to_string(GetNICCnt()) + " " + NicOf("10.1.2.3") + " " +
               NtpOf("10.1.2.3");
    });
    // Only loopback: no LAN interface, mac and ip untouched, the route query finds no route.
    EXPECT_EQ("cnt=0 rc=0 ip=255.255.255.255 mac=eeeeeeeeeeee rc=0 addr=0.0.0.0", run.output);
}

TEST(HostNicTest, InterfaceOfThePeersSubnet)
{
    RUN_OR_SKIP(run, VethPairSetup(), [] {
        return "cnt=" + std::to_string(GetNICCnt()) + "\n" + NicOf("10.9.0.77") + "\n" +
               NicOf("10.8.0.200") + "\n" + NicOf("") + "\n" + NicOf("192.0.2.1") + "\n" +
               NicOf("not an address");
    });
    EXPECT_EQ("cnt=2\n"
              "rc=0 ip=10.9.0.1 mac=020000000901\n"
              "rc=0 ip=10.8.0.1 mac=020000000801\n"
              "rc=0 ip=10.8.0.1 mac=020000000801\n"   // no peer: the first usable interface
              "rc=0 ip=10.9.0.1 mac=020000000901\n"   // no subnet holds it: the last one
              "rc=0 ip=10.9.0.1 mac=020000000901",
              run.output);
}

TEST(HostNicTest, InterfacesDownOrWithoutAddressDoNotCount)
{
    std::vector<std::vector<std::string>> setup = VethPairSetup();
    setup.push_back({"link", "add", "hc", "type", "veth", "peer", "name", "hd"});
    setup.push_back({"link", "set", "hc", "up"});
    setup.push_back({"link", "set", "hd", "up"});
    setup.push_back({"addr", "add", "10.7.0.1/24", "dev", "hd"});
    setup.push_back({"link", "set", "hd", "down"});
    RUN_OR_SKIP(run, setup, [] {
        return "cnt=" + std::to_string(GetNICCnt()) + "\n" + NicOf("10.7.0.5") + "\n" +
               NicOf("");
    });
    // hc is up without an address, hd has one but is down: neither is usable.
    EXPECT_EQ("cnt=4\n"
              "rc=0 ip=10.9.0.1 mac=020000000901\n"
              "rc=0 ip=10.8.0.1 mac=020000000801",
              run.output);
}

TEST(HostNicTest, HighAvailabilityPairUsesTheSharedAddressAndMac)
{
    RUN_OR_SKIP(run, VethPairSetup(), [] {
        KORVHASetRunning(1);
        return NicOf("10.9.0.77") + "\n" + NicOf("") + "\n" + NtpOf("172.16.0.9");
    });
    // In a pair the route query is not asked: the peer outside both subnets gets the last one.
    EXPECT_EQ("rc=0 ip=10.9.0.1 mac=020000000901\n"
              "rc=0 ip=10.8.0.1 mac=020000000801\n"
              "rc=0 addr=10.9.0.1",
              run.output);
}

TEST(HostNicTest, NtpAddressFollowsTheRoute)
{
    RUN_OR_SKIP(run, VethPairSetup(), [] {
        return NtpOf("10.9.0.20") + "\n" + NtpOf("172.16.0.9") + "\n" + NtpOf("10.8.0.3");
    });
    // 172.16.0.9 goes by the default route through hb; the interface search alone would have
    // given the last interface, ha.
    EXPECT_EQ("rc=0 addr=10.9.0.1\nrc=0 addr=10.8.0.1\nrc=0 addr=10.8.0.1", run.output);
}

TEST(HostNicTest, NtpAddressFallsBackWhenTheRouteAnswerHasNoSource)
{
    owtest::TempDir dir;
    dir.WriteFile("/bin/ip", "#!/bin/sh\necho 'RTNETLINK answers: Network is unreachable'\n");
    ASSERT_EQ(0, chmod(dir.Under("/bin/ip").c_str(), 0755));
    RUN_OR_SKIP(run, VethPairSetup(), [] {
        return NtpOf("172.16.0.9") + "\n" + NtpOf("10.8.0.3");
    });
    EXPECT_EQ("rc=0 addr=10.9.0.1\nrc=0 addr=10.8.0.1", run.output);
}
