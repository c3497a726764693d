// notescan against a fixture description file and notes file.
#include <gtest/gtest.h>

#include "capfile/capfile.h"
#include "fixturefile.h"
#include "logcapture.h"
#include "notescan.h"
#include "tempdir.h"
#include "toolrun.h"

namespace {

const char kUsage[] =
    "Usage:\n"
    "\t-h                            Help\n"
    "\t-t                            Run test\n"
    "\t-i note file                  Check notes with file content\n";

class NoteScanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owtest::CopyFixtures("tools/notescan", root.Under(CAMERA_SUPPORT_DIR));
        notes = root.Under(CAMERA_SUPPORT_DIR) + "/notes.txt";
    }
    std::string Run(const std::vector<std::string>& args)
    {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(0, owtest::RunTool(NoteScanMain, "notescan", args));
        return ::testing::internal::GetCapturedStdout();
    }
    owtest::TempDir root;
    owtest::LogCapture log;
    std::string notes;
};

TEST_F(NoteScanTest, PrintsEveryDifferenceVendorsInByteOrder)
{
    EXPECT_EQ("Vendor[ACTi] model[A416] Key different. Key[] confKey[owr_unsupport_mjpeg_over_2048,"
              "owr_unsupport_audio_detection,owr_unsupport_tampering_detection]\n"
              "Vendor[ACTi] model[A417] Key[c] not found.\n"
              "Vendor[ACTi] model[A418] Key[x] is empty in conf\n",
              Run({"-i", notes}));
    EXPECT_TRUE(log.Contains("Failed to read line content [noline]\n")) << log.Text();
    EXPECT_TRUE(log.Contains("Failed to load conf vendor:ACTi model:A999\n\n")) << log.Text();
    EXPECT_TRUE(log.Contains("Failed to load conf vendor:Bosch model:B1\n\n")) << log.Text();
    EXPECT_TRUE(log.Contains("Failed to load conf vendor:Zeta model:Z1\n\n")) << log.Text();
    const std::string text = log.Text();
    EXPECT_LT(text.find("vendor:ACTi model:A999"), text.find("vendor:Bosch"));
    EXPECT_LT(text.find("vendor:Bosch"), text.find("vendor:Zeta"));
    int own = 0;
    for (const OWLogRecord& r : log.Records()) {
        if (r.message.compare(0, 22, "Failed to load conf ve") == 0) {
            EXPECT_EQ("notescan", r.file);
            EXPECT_EQ("CheckNotes", r.func);
            ++own;
        }
    }
    EXPECT_EQ(3, own);
}

TEST_F(NoteScanTest, OptionsChooseTheEntries)
{
    struct Case {
        std::initializer_list<std::string> args;
        std::string out;
    } cases[] = {
        {{"-t"}, ""},  // the built-in entry holds the block's keys in another order
        {{"-t", "-i", "/nonexistent"}, ""},
        {{"-b", "Nope", "-i", ""}, "No input file parammeter.\n"},
        {{"-i", "/nonexistent"}, "Error to get notes.\n"},
        {{"-h"}, std::string(kUsage) + "No input file parammeter.\n"},
        {{"-b", "Nope", "-i", "NOTES"}, ""},
        {{"-b", "ACTi", "-i", "NOTES"}, "Vendor[ACTi] model[A416] Key different. Key[] confKey[owr_unsupport_mjpeg_over_2048,"
                                        "owr_unsupport_audio_detection,owr_unsupport_tampering_detection]\n"
                                        "Vendor[ACTi] model[A417] Key[c] not found.\n"
                                        "Vendor[ACTi] model[A418] Key[x] is empty in conf\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args(c.args);
        for (std::string& a : args) {
            a = a == "NOTES" ? notes : a;
        }
        EXPECT_EQ(c.out, Run(args)) << args.front();
    }
    EXPECT_TRUE(log.Contains("Failed to open conf file[/nonexistent]\n")) << log.Text();
}

TEST(DeviceNotesTest, NullTextsAreEmpty)
{
    const DeviceNotes n(nullptr, "A1", nullptr);
    const DeviceNotes copy = n;
    EXPECT_EQ("", copy.strVendor);
    EXPECT_EQ("A1", copy.strModel);
    EXPECT_EQ("", copy.strNotes);
}

}  // namespace
