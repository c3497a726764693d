// streamprobe's command line, run in-process against the ONVIF camera model with the
// simulator's model file.
#include <gtest/gtest.h>

#include "../../sim/simrig.h"
#include "streamprobe.h"
#include "tempdir.h"
#include "toolrun.h"

namespace {

const char* const kUsage =
    "Usage:\n"
    "\t-h                            Help.\n"
    "\tIP                            Camera IP address.\n"
    "\tPort                          Camera connection port.\n"
    "\t-b brand                      Camera Brand name.\n"
    "\t-m model                      Camera model name.\n"
    "\t-i test conf file             stream test conf filepath.\n"
    "\t-o output path                Output file path (default: /tmp/DeviceStmTest.conf).\n"
    "\t-s stop when failed           when testcase is failed, program will stop immediately.\n"
    "\t-u username:password          camera username and password (default: use model conf value). Shows in "
    "the process list: without -u they come from the test conf file or the model's defaults.\n";

using ProbeRig = owsim::SimRig;

std::string Probe(const std::vector<std::string>& args)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, owtest::RunTool(&StreamProbeMain, "streamprobe", args));
    return testing::internal::GetCapturedStdout();
}

TEST(StreamProbe, UsageWithoutAddressAndPort)
{
    owtest::TempDir dir;
    for (const auto& args : std::vector<std::vector<std::string>>{{"-h"}, {}, {"-b", "Ostsim", "127.0.0.1"}}) {
        EXPECT_EQ(kUsage, Probe(args));
    }
    EXPECT_FALSE(dir.Exists("/tmp/DeviceStmTest.conf"));
}

TEST(StreamProbe, RunsTheStreamTestWithTheLastPlainArgumentAsPort)
{
    ProbeRig rig;
    // -u without a colon leaves the credentials to the model's defaults; unknown options are
    // skipped.
    const std::string out = Probe({"-b", "ostsim", "-m", "SIM-1", "-u", "admin", "-x", "127.0.0.1", "1", rig.Port()});
    EXPECT_EQ("\t Stream info is inconsistent with camera stream info. testcase:Test1\n"
              "\t Stream info is the same as camera. Testcase:Test2\n",
              out);
    EXPECT_NE(std::string::npos, rig.dir.ReadFile("/tmp/DeviceStmTest.conf").find("\tRecFPS: 30\n"));

    // -s stops at the first failed case; -o names the report.
    EXPECT_EQ("\t Stream info is inconsistent with camera stream info. testcase:Test1\n",
              Probe({"-s", "-o", "/tmp/r.conf", "-u", "admin:secret", "-b", "Ostsim", "-m", "Sim-1", "127.0.0.1",
                     rig.Port()}));
    EXPECT_NE(std::string::npos, rig.dir.ReadFile("/tmp/r.conf").find("TestCaseName: Test1"));
}

TEST(StreamProbe, WrongPasswordFailsEachCase)
{
    ProbeRig rig;
    const std::string out =
        Probe({"-u", "admin:wrong", "-b", "Ostsim", "-m", "Sim-1", "-o", "/tmp/r.conf", "127.0.0.1", rig.Port()});
    EXPECT_NE(std::string::npos, out.find("\t Failed to set stm profile. [")) << out;
    EXPECT_EQ("", rig.dir.ReadFile("/tmp/r.conf"));
}

}  // namespace
