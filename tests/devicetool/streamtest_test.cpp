// The stream test against the ONVIF camera model with the simulator's model file: generated
// cases, the report of the case the camera does not keep, the stop flag, a user file, no
// driver, and a report path that is not a plain file.
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include "../sim/simrig.h"
#include "fixturesdir.h"
#include "logcapture.h"
#include "onvifcammodel.h"
#include "streamtest.h"
#include "tempdir.h"

namespace {

struct SimRig : owsim::SimRig {
    DeviceTestConfig Config() const
    {
        DeviceTestConfig c;
        c.strBrand = "ostsim";
        c.strModel = "sim-1";
        c.strIP = "127.0.0.1";
        c.strPort = std::to_string(cam.Port());
        return c;
    }
};

std::string RunCases(StreamTest& t, int expect = 1)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(expect, t.RunTest());
    return testing::internal::GetCapturedStdout();
}

TEST(StreamTest, GeneratedCasesReportTheOneTheCameraCaps)
{
    SimRig rig;
    owtest::LogCapture log;
    StreamTest test(rig.Config());
    ASSERT_TRUE(test.HasDriver());
    // The model's description is logged with its passwords masked.
    EXPECT_TRUE(log.Contains("line default_password = ******"));
    EXPECT_FALSE(log.Contains("line default_password = secret"));
    const std::string out = RunCases(test);
    EXPECT_EQ("\t Stream info is inconsistent with camera stream info. testcase:Test1\n"
              "\t Stream info is the same as camera. Testcase:Test2\n",
              out);
    EXPECT_TRUE(rig.dir.Exists("/tmp/tmp_devicestm.conf"));
    EXPECT_EQ("=========== TestCaseName: Test1 ============ \n\tTvstd: 0\n\tVdoType: 3\n\tStmType: 1\n"
              "\tMountType: 0\n\tRtspProtocol: 0\n\tRecStreamNo: 1\n\tRecReso: 1920x1080\n\tRecFPS: 30\n"
              "\tBitrateCtrl: 1\n\tRecSmartBitrateCtrl: 1\n\tRecQual: 5\n\tRecCbrBitrate: 0\n"
              "\tRecAvgBitrate: 0\n=========== end TestCaseName: Test1 ============ \n",
              rig.dir.ReadFile("/tmp/DeviceStmTest.conf"));
    EXPECT_LE(rig.cam.Encoder("VideoEncoder_1").frameRate, 25);
    // Two cases: wait to check, wait for the next round, each through the clock seam.
    const std::vector<int64_t> sleeps = rig.clock.Sleeps();
    EXPECT_EQ(2, std::count(sleeps.begin(), sleeps.end(), 10 * 1000000LL));
    EXPECT_EQ(2, std::count(sleeps.begin(), sleeps.end(), 3 * 1000000LL));
}

TEST(StreamTest, StopFlagUserFileAndNoDriver)
{
    SimRig rig;
    DeviceTestConfig c = rig.Config();
    c.blForceStop = true;
    c.strOutFilePath = "/tmp/out.conf";
    {
        StreamTest test(c);
        EXPECT_EQ("\t Stream info is inconsistent with camera stream info. testcase:Test1\n", RunCases(test));
    }
    // A user file: its cases, its credentials, a case that cannot be set is skipped.
    rig.dir.WriteFile("/tmp/user.conf", "[Ostsim*Sim-1]\n{Test1}\n\tvideo_codec = h264\n\tstream_no = 1\n"
                                        "\tresolution = 999x999\n\tfps = 5\n\twait_check_time = 0\n"
                                        "{Test2}\n\tvideo_codec = h264\n\tstream_no = 1\n\tresolution = 640x360\n"
                                        "\tfps = 5\n\tbitrate_control = vbr\n\tvbr_quality = 3\n"
                                        "\twait_check_time = 0\n\twait_next_round_time = 0\n");
    c.strStmConfFilePath = "/tmp/user.conf";
    {
        StreamTest test(c);
        const std::string out = RunCases(test);
        EXPECT_NE(std::string::npos, out.find("\t Failed to set stm profile. ["));
        EXPECT_NE(std::string::npos, out.find("testcase:Test1\n"));
        EXPECT_NE(std::string::npos, out.find("\t Stream info is the same as camera. Testcase:Test2\n"));
        EXPECT_EQ("", rig.dir.ReadFile("/tmp/out.conf"));
    }
    // No port: no driver, no case, the report left alone.
    rig.dir.WriteFile("/tmp/out.conf", "earlier");
    c.strPort.clear();
    StreamTest none(c);
    EXPECT_FALSE(none.HasDriver());
    const std::string out = RunCases(none, 0);
    EXPECT_EQ(1, std::count(out.begin(), out.end(), '\n'));
    EXPECT_EQ("earlier", rig.dir.ReadFile("/tmp/out.conf"));
}

TEST(StreamTest, ReportThatIsNoPlainFileIsRefused)
{
    SimRig rig;
    rig.dir.WriteFile("/victim", "keep");
    ASSERT_EQ(0, symlink(rig.dir.Under("/victim").c_str(), rig.dir.Under("/tmp/DeviceStmTest.conf").c_str()));
    StreamTest test(rig.Config());
    EXPECT_EQ("\t Error opening file. path:[/tmp/DeviceStmTest.conf] \n", RunCases(test));
    EXPECT_EQ("keep", rig.dir.ReadFile("/victim"));
}

}  // namespace

namespace {

// A model-described driver sets profiles but cannot read them back (result 2): every case
// fails, and the stop flag ends the run after the first.
TEST(StreamTest, DriverWithoutCheckFailsEveryCase)
{
    owtest::FakeClock clock;
    owtest::TempDir dir;
    dir.WriteFile("/tmp/.keep", "");
    dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Mod.conf",
                  "[Mod*M-1]\n{BasicSettings}\n\tapi = modeled\n\tapi_specific = DLINK_MODEL\n\tmjpeg = http\n"
                  "{stream_1}\n\tresolutions_mjpeg = 640x480,1280x720\n\tfps_mjpeg_[640x480,1280x720] = 1-15\n"
                  "\tbitrate_control_mjpeg = vbr\n");
    DeviceTestConfig c;
    c.strBrand = "Mod";
    c.strModel = "M-1";
    c.strIP = "127.0.0.1";
    c.strPort = "9";
    const std::string line = "\t This api is umimplemented to check stm profile.\n";
    {
        StreamTest test(c);
        EXPECT_EQ(line + line, RunCases(test));
    }
    c.blForceStop = true;
    StreamTest test(c);
    EXPECT_EQ(line, RunCases(test));
    EXPECT_EQ("", dir.ReadFile("/tmp/DeviceStmTest.conf"));
}

}  // namespace
