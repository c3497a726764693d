// packadvance's capability-file steps and command line, on fixture capability files in a
// re-rooted capability folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "capmodel/devicecap.h"
#include "fixturefile.h"
#include "logcapture.h"
#include "packadvance.h"
#include "packrevert.h"
#include "systemdb.h"

namespace {

namespace fs = std::filesystem;

const char* const kCapDir = "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo";
const char* const kFiles[] = {"move.conf", "step.conf", "speed.conf", "fast.conf"};
const uid_t kOwner = 1234;
const gid_t kGroup = 2345;

std::string Fixture(const std::string& which, const std::string& name)
{
    return owtest::ReadFixture("capsteps/" + which + "/" + name);
}

class CapStepsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = db.Root().Under(kCapDir);
        for (const char* name : kFiles) {
            db.Root().WriteFile(dir + "/" + name, Fixture("before", name));
            ASSERT_EQ(0, chmod((dir + "/" + name).c_str(), 0640));
            blOwned = chown((dir + "/" + name).c_str(), kOwner, kGroup) == 0;
        }
        // Neither a sub-folder's file nor a link's target is a capability file of the folder.
        db.Root().WriteFile(dir + "/sub/move.conf", Fixture("before", "move.conf"));
        db.Root().WriteFile(db.Root().Path() + "/outside.conf", Fixture("before", "move.conf"));
        ASSERT_EQ(0, symlink((db.Root().Path() + "/outside.conf").c_str(), (dir + "/link.conf").c_str()));
    }

    // Every file as the fixtures of `which` have it, with mode and owner kept; the others alone.
    void ExpectFiles(const std::string& which)
    {
        for (const char* name : kFiles) {
            EXPECT_EQ(Fixture(which, name), db.Root().ReadFile(dir + "/" + name)) << which << " " << name;
            struct stat st;
            ASSERT_EQ(0, stat((dir + "/" + name).c_str(), &st));
            EXPECT_EQ(0640u, st.st_mode & 07777) << name;
            if (blOwned) {
                EXPECT_EQ(kOwner, st.st_uid) << name;
                EXPECT_EQ(kGroup, st.st_gid) << name;
            }
        }
        EXPECT_EQ(Fixture("before", "move.conf"), db.Root().ReadFile(dir + "/sub/move.conf"));
        EXPECT_EQ(Fixture("before", "move.conf"), db.Root().ReadFile(db.Root().Path() + "/outside.conf"));
    }

    owtest::SystemDb db;
    owtest::LogCapture log;
    std::string dir;
    bool blOwned = false;
};

TEST_F(CapStepsTest, UpdateCapRewritesEveryCapabilityFileOnceAndTheyReloadWithTheNewPtzKeys)
{
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(0, owtest::RunTool(PackAdvanceMain, "packadvance", {"--updateCap", dir}));
        ExpectFiles("after");
    }
    struct Case {
        const char* file;
        unsigned continuous;
        int speedMax;
    } cases[] = {
        {"move.conf", 0x7, 1},
        {"step.conf", 0, 0},
        {"speed.conf", 0x1, 1},
        {"fast.conf", 0x1, 5},
    };
    for (const Case& c : cases) {
        Json::Value options;
        options["vendor"] = "General";
        options["model"] = "Generic_General";
        DeviceCap cap;
        // The capability code resolves fixed paths itself.
        ASSERT_EQ(0, cap.Load(1, options, std::string(kCapDir) + "/" + c.file)) << c.file;
        EXPECT_EQ(c.continuous, cap.GetContinuousLensCap()) << c.file;
        EXPECT_EQ(c.speedMax, cap.GetPTZSpeedMax()) << c.file;
    }
}

TEST_F(CapStepsTest, VersionCallsRunTheNewerCapabilityStepsOnTheRecordersFolder)
{
    struct Case {
        const char* version;
        const char* files;
        const char* logged;
    } cases[] = {
        {"82", "before", "DP pre-upgrade version: 82\n"},
        {"5714", "before", "DP pre-upgrade version: 5714\n"},
        {"-1", "before", "DP pre-upgrade version: 4294967295\n"},
        {"0", "after", "DP pre-upgrade version: 0\n"},
        {"--updateCap", "after", "DP pre-upgrade version: 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        fs::remove_all(db.Root().Under("/var/packages/Ostwatch/target/@ostwatch"));
        SetUp();
        for (int run = 0; run < 2; ++run) {
            EXPECT_EQ(0, owtest::RunTool(PackAdvanceMain, "packadvance", {c.version}));
            ExpectFiles(c.files);
        }
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    }
}

TEST_F(CapStepsTest, CapabilityStepsWithoutAFolderFail)
{
    fs::remove_all(db.Root().Under("/var/packages/Ostwatch/target/@ostwatch"));
    // Both steps run and find no folder set; the database steps are unaffected.
    EXPECT_EQ(255, owtest::RunTool(PackAdvanceMain, "packadvance", {"0"}) & 0xff);
    EXPECT_EQ(0, owtest::RunTool(PackAdvanceMain, "packadvance", {"80"}));
    EXPECT_EQ(-1, owtest::RunTool(PackAdvanceMain, "packadvance", {"--updateCap", ""}));
    // A folder that cannot be opened is nothing to do.
    EXPECT_EQ(0, owtest::RunTool(PackAdvanceMain, "packadvance", {"--updateCap", dir + "/none"}));
    // A name too long for the tool's buffer is refused, not cut to another folder.
    const std::string longName = dir + "/" + std::string(600, 'x');
    EXPECT_EQ(-1, owtest::RunTool(PackAdvanceMain, "packadvance", {"--updateCap", longName}));
    EXPECT_TRUE(log.Contains("Capability folder name too long: " + longName + "\n")) << log.Text();
}

TEST(PackToolsCommandLine, WrongCommandLinesPrintTheUsageAndExitOne)
{
    owtest::TempDir root;
    struct Case {
        int (*tool)(int, char**);
        const char* program;
        std::initializer_list<std::string> args;
    } cases[] = {
        {PackAdvanceMain, "packadvance", {}},
        {PackAdvanceMain, "packadvance", {"1", "2"}},
        {PackAdvanceMain, "packadvance", {"--updateCap", "a", "b"}},
        {PackRevertMain, "packrevert", {}},
        {PackRevertMain, "packrevert", {"1", "2"}},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(1, owtest::RunTool(c.tool, c.program, c.args));
        const std::string out = ::testing::internal::GetCapturedStdout();
        if (std::string(c.program) == "packadvance") {
            EXPECT_EQ("packadvance - Ostwatch device pack maintenance\n"
                      "Usage:\npackadvance {pre-upgrade-version}|{--updateCap remote-cap-dir}\n",
                      out);
        } else {
            EXPECT_EQ("packrevert - Ostwatch device pack maintenance\nUsage:\npackrevert [pre-downgrade-version]\n", out);
        }
    }
}

}  // namespace
