// rtspscan on fixture description files in a re-rooted camera support folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "capfile/capfile.h"
#include "fixturefile.h"
#include "logcapture.h"
#include "rtspscan.h"
#include "tempdir.h"

namespace {

const char* const kFiles[] = {"Korv.conf", "Plain.conf", "Lonely.conf", "readme.txt"};

TEST(RtspScanTest, DropsTheRtspLinesOfSectionsWithoutRtspCodecsAndLogsTheirModels)
{
    owtest::TempDir root;
    const std::string dir = root.Under(CAMERA_SUPPORT_DIR);
    owtest::CopyFixtures("tools/rtspscan/before", dir);
    ASSERT_EQ(0, chmod((dir + "/Korv.conf").c_str(), 0604));
    struct stat plainBefore;
    ASSERT_EQ(0, stat((dir + "/Plain.conf").c_str(), &plainBefore));

    owtest::LogCapture log;
    char prog[] = "rtspscan";
    char* argv[] = {prog, nullptr};
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(0, RtspScanMain(1, argv));
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout());

    for (const char* name : kFiles) {
        EXPECT_EQ(owtest::ReadFixture(std::string("tools/rtspscan/after/") + name), root.ReadFile(dir + "/" + name))
            << name;
    }
    struct stat st;
    ASSERT_EQ(0, stat((dir + "/Korv.conf").c_str(), &st));
    EXPECT_EQ(0604u, st.st_mode & 07777);
    ASSERT_EQ(0, stat((dir + "/Plain.conf").c_str(), &st));
    EXPECT_EQ(plainBefore.st_ino, st.st_ino);  // not written at all
    EXPECT_EQ(plainBefore.st_mtim.tv_nsec, st.st_mtim.tv_nsec);

    // One vendor and model pair per rewritten file, the vendor from the file name.
    std::vector<std::string> lines;
    for (const OWLogRecord& r : log.Records()) {
        EXPECT_EQ("rtspscan", r.file);
        EXPECT_EQ("", r.categ);
        lines.push_back(r.message);
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ((std::vector<std::string>{"Model = Lonely \n", "Model = M1011 [Empty,M1031] \n", "Vendor = Korv\n",
                                        "Vendor = Lonely\n"}),
              lines);

    // A second run finds nothing more to clean.
    log.Clear();
    EXPECT_EQ(0, RtspScanMain(1, argv));
    EXPECT_EQ("", log.Text());
}

TEST(RtspScanTest, AFileThatCannotBeReplacedIsLoggedBeforeItsVendorAndModels)
{
    owtest::TempDir root;
    const std::string dir = root.Under(CAMERA_SUPPORT_DIR);
    owtest::CopyFixtures("tools/rtspscan/before", root.Path() + "/elsewhere");
    std::filesystem::create_directories(dir);
    // A link is read through but never replaced: its target stays as it was.
    ASSERT_EQ(0, symlink((root.Path() + "/elsewhere/Lonely.conf").c_str(), (dir + "/Lonely.conf").c_str()));
    owtest::LogCapture log;
    char prog[] = "rtspscan";
    char* argv[] = {prog, nullptr};
    EXPECT_EQ(0, RtspScanMain(1, argv));
    EXPECT_EQ("Failed to write " CAMERA_SUPPORT_DIR "/Lonely.conf.\nVendor = Lonely\nModel = Lonely \n", log.Text());
    EXPECT_EQ(owtest::ReadFixture("tools/rtspscan/before/Lonely.conf"), root.ReadFile(root.Path() + "/elsewhere/Lonely.conf"));
}

TEST(RtspScanTest, AMissingFolderIsNothingToDo)
{
    owtest::TempDir root;
    owtest::LogCapture log;
    char prog[] = "rtspscan";
    char* argv[] = {prog, nullptr};
    EXPECT_EQ(0, RtspScanMain(1, argv));
    EXPECT_EQ("", log.Text());
}

TEST(RtspScanTest, ReplacedSymbolsAreNotSearchedAgain)
{
    struct Case {
        const char* in;
        const char* target;
        const char* with;
        int count;
        const char* out;
    } cases[] = {
        {"*.conf", ".", "\\.", 1, "*\\.conf"},
        {"*\\.conf", "*", ".*", 1, ".*\\.conf"},
        {"aaa", "a", "aa", 3, "aaaaaa"},
        {"abc", "", "x", 0, "abc"},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(c.count, StringReplaceSymbol(text, c.target, c.with)) << c.in;
        EXPECT_EQ(c.out, text) << c.in;
    }
}

}  // namespace
