// packadvance and packrevert as a whole on a system database with rows of many versions: the
// versions the tools are called with, second runs, a database lacking a column, revert order.
#include <gtest/gtest.h>

#include <filesystem>

#include "logcapture.h"
#include "packadvance.h"
#include "packrevert.h"
#include "systemdb.h"

namespace {

// Cameras as an old pack left them, one per step that the cases look at, and a neighbour.
const char kOldRows[] =
    "INSERT INTO camera (id, vendor, model, firmware, resolution, live_resolution, rtsp_protocol, osd_position,"
    " motion_sensitivity, motion_threshold) VALUES"
    " (1, 'ABUS', 'TVIP62000', '', 'QVGA', 'QVGA', 0, 0, 0, 0),"      // 83
    " (2, 'TP-LINK', 'NC450', '', '', '', 0, 0, 0, 0),"               // 2350, then 2801
    " (3, 'Panasonic', 'BB-HCM511', '', '', '', 4, 0, 0, 0),"          // 2982, then 5714
    " (4, 'FOSCAM', 'G4', '', '2560x1440', '', 0, 0, 0, 0),"           // 2977
    " (5, 'FLIR', 'A400', '', '', '', 0, 0, 0, 0),"                    // 3200
    " (6, 'Reolink', 'E1 Pro', '', '720P', '1080P', 0, 0, 50, 0),"     // 2975
    " (7, 'Sony', 'SNC-CH210', '', '', '', 0, 0, 10, 30),"             // 435
    " (8, 'Korv', 'TVIP62000-X', '', 'QVGA', 'QVGA', 4, 2, 5, 30);";   // no step's camera

const char kColumns[] =
    "SELECT id, vendor, model, firmware, resolution, live_resolution, rtsp_protocol, osd_position,"
    " motion_sensitivity, motion_threshold FROM camera ORDER BY id";

// The same cameras after every upgrade step.
const char kNewRows[] =
    "1|ABUS|TVIP62000||320x240|320x240|0|0|0|0\n"
    "2|TP-Link|NC450|1.20|||0|0|0|0\n"
    "3|i-Pro (Panasonic)|BB-HCM511||||1|0|0|0\n"
    "4|FOSCAM|G4||2304x1536||0|0|0|0\n"
    "5|FLIR|A400-Smart Sensor||||0|0|0|0\n"
    "6|Reolink|E1 Pro||1280x720|1920x1080|0|6|0|0\n"
    "7|Sony|SNC-CH210||||0|0|70|0\n"
    "8|Korv|TVIP62000-X||QVGA|QVGA|4|2|5|30\n";

class WholeToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!owtest::AdvanceStep(83) || !owtest::RevertStep(2977)) {
            GTEST_SKIP() << "the step tables are empty";
        }
        // The product folder exists, the capability folder does not: capability steps find nothing.
        std::filesystem::create_directories(db.Root().Under("/var/packages/Ostwatch/target/@ostwatch"));
        db.Sql(kOldRows);
        oldRows = db.Query(kColumns);
    }
    int Advance(const std::string& arg) { return owtest::RunTool(PackAdvanceMain, "packadvance", {arg}) & 0xff; }
    int Revert(const std::string& arg) { return owtest::RunTool(PackRevertMain, "packrevert", {arg}) & 0xff; }
    // Everything of the database, to see that a second run changes nothing.
    std::string Dump() const { return db.Query(".dump"); }

    owtest::SystemDb db;
    owtest::LogCapture log;
    std::string oldRows;
};

TEST_F(WholeToolsTest, AdvanceRunsTheStepsNewerThanItsVersionOnceWhateverTheRuns)
{
    struct Case {
        const char* version;
        bool runsAll;
    } cases[] = {{"0", true}, {"82", true}, {"--updateCap", true}, {"5714", false}, {"-1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        db.Sql("DELETE FROM camera;");
        db.Sql(kOldRows);
        EXPECT_EQ(0, Advance(c.version));
        EXPECT_EQ(c.runsAll ? kNewRows : oldRows, db.Query(kColumns));
        const std::string once = Dump();
        EXPECT_EQ(0, Advance(c.version));
        EXPECT_EQ(once, Dump());
    }
}

TEST_F(WholeToolsTest, RevertFromTheNewestVersionBringsBackWhatTheOldPackHad)
{
    EXPECT_EQ(0, Advance("0"));
    ASSERT_EQ(kNewRows, db.Query(kColumns));

    // 2976: only the reverts of 2977, 2982 and 3200 run.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(0, Revert("2976"));
        EXPECT_EQ("2|TP-Link|NC450|1.20|||0|0|0|0\n"
                  "3|i-Pro (Panasonic)|BB-HCM511||||1|0|0|0\n"
                  "4|FOSCAM|G4||2560x1440||0|0|0|0\n"
                  "5|FLIR|A400||||0|0|0|0\n",
                  db.Query(std::string(kColumns).replace(std::string(kColumns).find(" ORDER"), 0,
                                                         " WHERE id BETWEEN 2 AND 5")));
    }
    // 0: the rename of 2801 is reverted before the firmware step of 2350 looks for "TP-LINK".
    EXPECT_EQ(0, Revert("0"));
    EXPECT_EQ("2|TP-LINK|NC450|||\n", db.Query("SELECT id, vendor, model, firmware, resolution, live_resolution "
                                                "FROM camera WHERE id=2"));
    const std::string once = Dump();
    EXPECT_EQ(0, Revert("0"));
    EXPECT_EQ(once, Dump());
    EXPECT_EQ(0, Revert("5714"));
    EXPECT_EQ(once, Dump());
}

TEST_F(WholeToolsTest, AFailingStepCommitsNothingLaterStepsRunAndTheSameCommandCompletesIt)
{
    // The E1 Pro step writes osd_format; without it that step's one batch fails.
    db.Sql("ALTER TABLE camera DROP COLUMN osd_format;");
    EXPECT_EQ(255, Advance("0"));
    const std::string rows = db.Query(kColumns);
    EXPECT_NE(std::string::npos, rows.find("6|Reolink|E1 Pro||720P|1080P|0|0|50|0\n")) << rows;  // untouched
    EXPECT_NE(std::string::npos, rows.find("3|i-Pro (Panasonic)|")) << rows;                      // 5714 ran
    EXPECT_NE(std::string::npos, rows.find("1|ABUS|TVIP62000||320x240|")) << rows;
    EXPECT_TRUE(log.Contains("Failed to execute sql: [")) << log.Text();

    db.Sql("ALTER TABLE camera ADD COLUMN osd_format INTEGER NOT NULL DEFAULT 0;");
    EXPECT_EQ(0, Advance("0"));
    EXPECT_EQ(kNewRows, db.Query(kColumns));
}

}  // namespace
