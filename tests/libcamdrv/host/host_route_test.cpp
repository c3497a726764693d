// The route query and the program runner it uses, against a stand-in "/bin/ip" (a script under
// the test's redirected root that records its arguments and prints a prepared answer).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>

#include "utils/dputils.h"
#include "host/dputils_host_route.h"
#include "logcapture.h"
#include "tempdir.h"
#include "vbasepopen.h"

namespace {

std::string ReadAll(FILE* stream)
{
    std::string text;
    char buf[512];
    size_t n = 0;
    while ((n = fread(buf, 1, sizeof(buf), stream)) > 0) {
        text.append(buf, n);
    }
    return text;
}

// Writes an executable script at `path` (below the temporary folder).
std::string WriteScript(const owtest::TempDir& dir, const std::string& path, const std::string& body)
{
    dir.WriteFile(path, "#!/bin/sh\n" + body);
    const std::string full = dir.Under(path);
    chmod(full.c_str(), 0755);
    return full;
}

// A stand-in "/bin/ip" that records its arguments (one per line) and prints `answer`.
void FakeIp(const owtest::TempDir& dir, const std::string& answer)
{
    dir.WriteFile("ip.answer", answer);
    WriteScript(dir, "/bin/ip",
                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + dir.Path() +
                    "/ip.args'\ncat '" + dir.Path() + "/ip.answer'\n");
}

}  // namespace

TEST(HostRouteTest, SourceAddressOfTheRouteIsTheNtpAddress)
{
    owtest::TempDir dir;
    FakeIp(dir, "192.168.1.20 dev eth0 src 192.168.1.5 uid 0 \n    cache \n");
    std::string addr;
    EXPECT_EQ(0, GetNXAddrForNtpService(addr, "192.168.1.20"));
    EXPECT_EQ("192.168.1.5", addr);
    EXPECT_EQ("route\nget\n192.168.1.20\n", dir.ReadFile("ip.args"));
}

TEST(HostRouteTest, HostNameGoesAsOneArgument)
{
    owtest::TempDir dir;
    FakeIp(dir, "10.0.0.9 via 10.0.0.1 dev eth1 src 10.0.0.7 uid 0\n");
    EXPECT_EQ("10.0.0.7", GetIpRouteSrc("cam-7.lan"));
    EXPECT_EQ("route\nget\ncam-7.lan\n", dir.ReadFile("ip.args"));
}

TEST(HostRouteTest, PeerThatIsNoAddressIsRefusedBeforeAnythingRuns)
{
    owtest::TempDir dir;
    FakeIp(dir, "1.2.3.4 dev eth0 src 6.6.6.6 uid 0\n");
    for (const std::string peer : {"1.2.3.4 from 6.6.6.6", "-batch", "x;touch y", "", "a\nb"}) {
        owtest::LogCapture log;
        EXPECT_EQ("", GetIpRouteSrc(peer)) << peer;
        EXPECT_FALSE(dir.Exists("ip.args")) << peer;
        EXPECT_TRUE(log.Contains("Route query refused")) << peer;
    }
}

TEST(HostRouteTest, AnswerWithoutSourceOrFailingProgramGivesNothing)
{
    owtest::TempDir dir;
    FakeIp(dir, "RTNETLINK answers: Network is unreachable\n");
    EXPECT_EQ("", GetIpRouteSrc("10.1.1.1"));
    FakeIp(dir, "");
    EXPECT_EQ("", GetIpRouteSrc("10.1.1.1"));
    // No program at all: the stream just ends.
    ASSERT_EQ(0, remove(dir.Under("/bin/ip").c_str()));
    EXPECT_EQ("", GetIpRouteSrc("10.1.1.1"));
}

TEST(HostRouteTest, RunnerPassesArgumentsVerbatimWithoutShell)
{
    owtest::TempDir dir;
    const std::string prog =
        WriteScript(dir, "/args.sh", "for a in \"$@\"; do printf '[%s]' \"$a\"; done\nexit 3\n");
    FILE* out = VBASEPopen(prog.c_str(), "r", "a b", "$(id)", "*", ";", "", "`x`",
                           static_cast<const char*>(nullptr));
    ASSERT_NE(nullptr, out);
    EXPECT_EQ("[a b][$(id)][*][;][][`x`]", ReadAll(out));
    const int status = VBASEPclose(out);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(3, WEXITSTATUS(status));
}

TEST(HostRouteTest, RunnerFailures)
{
    owtest::TempDir dir;
    FILE* out = VBASEPopen(dir.Under("/no/such/program").c_str(), "r",
                           static_cast<const char*>(nullptr));
    ASSERT_NE(nullptr, out);
    EXPECT_EQ("", ReadAll(out));
    const int status = VBASEPclose(out);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(127, WEXITSTATUS(status));

    errno = 0;
    EXPECT_EQ(nullptr, VBASEPopen("/bin/true", "w", static_cast<const char*>(nullptr)));
    EXPECT_EQ(EINVAL, errno);
    EXPECT_EQ(nullptr, VBASEPopen(nullptr, "r", static_cast<const char*>(nullptr)));

    FILE* other = tmpfile();
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(-1, VBASEPclose(other));
    fclose(other);
}
