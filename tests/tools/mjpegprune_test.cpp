// mjpegprune on fixture generic description files; paths given on the command line are used as
// they are (no redirect of fixed paths is needed: the tool touches none).
#include <gtest/gtest.h>

#include "capmodel/devicecap.h"
#include "fixturefile.h"
#include "logcapture.h"
#include "mjpegprune.h"
#include "tempdir.h"
#include "toolrun.h"

namespace {

const char kUsage[] =
    "Usage:\n"
    "\t-h                            Help\n"
    "\t-i input file                 Input generic conf file\n"
    "\t-o output file                Output generic conf file without mjpeg\n";

class MjpegPruneTest : public ::testing::Test {
protected:
    void SetUp() override { owtest::CopyFixtures("tools/mjpegprune", dir.Path()); }
    std::string Run(const std::vector<std::string>& args)
    {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(0, owtest::RunTool(MjpegPruneMain, "mjpegprune", args));
        return ::testing::internal::GetCapturedStdout();
    }
    owtest::TempDir dir{false};
    owtest::LogCapture log;
};

TEST_F(MjpegPruneTest, WritesTheModelWithoutMjpegAndItReloadsSo)
{
    const std::string out = dir.Path() + "/out.conf";
    EXPECT_EQ("", Run({"-i", dir.Path() + "/generic.conf", "-o", out}));
    EXPECT_EQ(owtest::ReadFixture("tools/mjpegprune/expected/generic.conf"), dir.ReadFile(out));

    Json::Value options;
    options["vendor"] = "General";
    options["model"] = "Generic_General";
    DeviceCap cap;
    ASSERT_EQ(0, cap.Load(1, options, out));
    EXPECT_EQ(0u, cap.GetStreamingCap(1));
    EXPECT_NE(0u, cap.GetStreamingCap(3));

    // MJPEG as the only codec stays.
    EXPECT_EQ("", Run({"-o", out, "-i", dir.Path() + "/mjpegonly.conf"}));
    EXPECT_EQ(owtest::ReadFixture("tools/mjpegprune/expected/mjpegonly.conf"), dir.ReadFile(out));
    options["vendor"] = "AXIS";
    options["model"] = "Generic_AXIS";
    ASSERT_EQ(0, cap.Load(1, options, out));
    EXPECT_NE(0u, cap.GetStreamingCap(1));
}

TEST_F(MjpegPruneTest, CommandLinesWithoutBothPathsOrWithHelpOnlyPrintTheUsage)
{
    const std::string in = dir.Path() + "/generic.conf";
    const std::string out = dir.Path() + "/out.conf";
    struct Case {
        std::vector<std::string> args;
        std::string printed;
    } cases[] = {
        {{}, "Input file path is empty\nOutput file path is empty\n" + std::string(kUsage)},
        {{"-o", out}, "Input file path is empty\n" + std::string(kUsage)},
        {{"-i", in}, "Output file path is empty\n" + std::string(kUsage)},
        {{"-h", "-i", in, "-o", out}, kUsage},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.printed, Run(c.args)) << c.args.size();
    }
    EXPECT_FALSE(dir.Exists(out));
}

TEST_F(MjpegPruneTest, InputsWithoutAModelAreLogged)
{
    const std::string out = dir.Path() + "/out.conf";
    dir.WriteFile(dir.Path() + "/nomodel.conf", "[NoStar]\n\tmjpeg = http\n");
    dir.WriteFile(dir.Path() + "/noblock.conf", "# only a header\n[General*Generic_General]\n");
    EXPECT_EQ("", Run({"-i", dir.Path() + "/missing.conf", "-o", out}));
    EXPECT_EQ("", Run({"-i", dir.Path() + "/nomodel.conf", "-o", out}));
    EXPECT_EQ("", Run({"-i", dir.Path() + "/noblock.conf", "-o", out}));
    EXPECT_TRUE(log.Contains("Failed to get vendor and model from file path:" + dir.Path() + "/missing.conf\n\n"));
    EXPECT_TRUE(log.Contains("Failed to get vendor and model from file path:" + dir.Path() + "/nomodel.conf\n\n"));
    EXPECT_TRUE(log.Contains("Failed to load conf vendor:General model:Generic_General\n\n")) << log.Text();
    EXPECT_FALSE(dir.Exists(out));
}

}  // namespace
