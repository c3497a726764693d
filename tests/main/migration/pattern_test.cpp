// The step pattern and the walk, on steps of the tests' own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logcapture.h"
#include "migration/migrationstep.h"
#include "migration/walk.h"
#include "systemdb.h"

namespace {

using Migration::Batch;
using Migration::Row;

class PatternTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Migration::SetToolName("packrevert");
        db.Sql("INSERT INTO camera (id, vendor, model, fov, param_chklist) VALUES (1, 'Reolink', 'RLC-410', '5MP', "
               "2147483664), (2, 'Reolink', 'RLC-420', '', 16), (3, 'AXIS', 'M1011', 'x', 0);");
    }
    void TearDown() override { Migration::SetToolName("packadvance"); }

    // The one log record with that message.
    OWLogRecord Record(const std::string& message) const
    {
        for (const OWLogRecord& r : log.Records()) {
            if (r.message == message) {
                return r;
            }
        }
        ADD_FAILURE() << "no log line " << message << " in:\n" << log.Text();
        return OWLogRecord{};
    }

    owtest::SystemDb db;
    owtest::LogCapture log;
};

const Migration::SqlStep kInTurn{"StepInTurn", Migration::StepKind::InTurn, {
    "UPDATE camera SET fov='a' WHERE id=1",
    "UPDATE camera SET nosuch='b' WHERE id=2",
    "UPDATE camera SET fov='c' WHERE id=3",
}};
const Migration::SqlStep kJoined{"StepJoined", Migration::StepKind::Joined, {
    "UPDATE camera SET fov='a' WHERE id=1;",
    "UPDATE camera SET nosuch='b' WHERE id=2;",
}};
const Migration::SqlStep kFixedLine{"StepFixedLine", Migration::StepKind::InTurn, {"UPDATE nosuch SET a=1"},
                                    "OWDBExecute error\n"};
const Migration::SqlStep kPieces{"StepPieces", Migration::StepKind::Joined,
                                 Migration::FromPieces("WHERE vendor='Reolink' ", {{"UPDATE camera SET fov='p' ", "AND id=1;"},
                                                                                  {"UPDATE camera SET model='q' ", "AND id=2;"}})};

TEST_F(PatternTest, InTurnKeepsTheStatementsBeforeAFailureAndRunsNoneAfter)
{
    EXPECT_EQ(-1, Migration::Run<kInTurn>());
    EXPECT_EQ("a\n\nx\n", db.Query("SELECT fov FROM camera ORDER BY id"));
    const OWLogRecord r = Record("OWDBExecute command (UPDATE camera SET nosuch='b' WHERE id=2) error.\n");
    EXPECT_EQ("packrevert", r.file);
    EXPECT_EQ("StepInTurn", r.func);
    EXPECT_EQ(OW_LOG, r.type);
    EXPECT_EQ("", r.categ);
    EXPECT_EQ("", r.level);
}

TEST_F(PatternTest, JoinedRunsInOneCallAndLogsTheWholeText)
{
    EXPECT_EQ(-1, Migration::Run<kJoined>());
    EXPECT_EQ("5MP\n\nx\n", db.Query("SELECT fov FROM camera ORDER BY id"));
    Record("OWDBExecute command (UPDATE camera SET fov='a' WHERE id=1;UPDATE camera SET nosuch='b' WHERE id=2;) "
           "error.\n");
    EXPECT_EQ(-1, Migration::Run<kFixedLine>());
    Record("OWDBExecute error\n");
    EXPECT_EQ(0, Migration::Run<kPieces>());
    EXPECT_EQ("1|p|RLC-410\n2||q\n", db.Query("SELECT id, fov, model FROM camera WHERE vendor='Reolink' ORDER BY id"));
}

// A query step of the usual shape: the model gets its label, the flag 16 is cleared.
int FoldLabel(const Row& row, Batch& batch)
{
    batch.Add("UPDATE camera SET model=?, fov='', param_chklist=? WHERE id=?",
              {DBParam::Text(row.Text("model") + "-" + row.Text("fov")), DBParam::Int(row.U32("param_chklist") & ~16u),
               DBParam::Int(row.Int("id"))});
    return 0;
}
int StopAtSecond(const Row& row, Batch& batch)
{
    batch.Add("UPDATE camera SET fov='seen' WHERE id=?", {DBParam::Int(row.Int("id"))});
    return row.Int("id") == 2 ? -1 : 0;
}
int BadStatement(const Row& row, Batch& batch)
{
    batch.Add("UPDATE camera SET fov='z' WHERE id=?", {DBParam::Int(row.Int("id"))});
    batch.Add(row.Int("id") == 2 ? "UPDATE camera SET nosuch=? WHERE id=2" : "SELECT ?", {DBParam::Text("v")});
    return 0;
}

const Migration::QueryStep kFold{"StepFold", "SELECT id, model, fov, param_chklist FROM camera WHERE vendor='Reolink';",
                                 Migration::RowWalk::UntilEnd, FoldLabel, "Failed to execute sql: %s\n",
                                 "Failed to execute sql: %s\n"};
const Migration::QueryStep kNoRows{"StepNoRows", "SELECT id FROM camera WHERE vendor='none';",
                                   Migration::RowWalk::Counted, FoldLabel, Migration::kExecuteFailed,
                                   Migration::kExecuteFailed, false, "There's no info in camera table.\n"};
const Migration::QueryStep kBadQuery{"StepBadQuery", "SELECT nosuch FROM camera;", Migration::RowWalk::Counted,
                                     FoldLabel, "Failed to execute sql: [%s]\n"};
const Migration::QueryStep kStop{"StepStop", "SELECT id FROM camera ORDER BY id;", Migration::RowWalk::Counted,
                                 StopAtSecond};
const Migration::QueryStep kPerRow{"StepPerRow", "SELECT id FROM camera ORDER BY id;", Migration::RowWalk::UntilEnd,
                                   BadStatement, Migration::kExecuteFailed, Migration::kExecuteFailed, true};

TEST_F(PatternTest, QueryStepRunsItsBatchWithTheValuesBound)
{
    EXPECT_EQ(0, Migration::RunQuery<kFold>());
    EXPECT_EQ("1|RLC-410-5MP||2147483648\n2|RLC-420-||0\n3|M1011|x|0\n",
              db.Query("SELECT id, model, fov, param_chklist FROM camera ORDER BY id"));
    // Run again, the labels are gone: the names take an empty label only.
    EXPECT_EQ(0, Migration::RunQuery<kFold>());
    EXPECT_EQ("RLC-410-5MP-\nRLC-420--\n", db.Query("SELECT model FROM camera WHERE vendor='Reolink' ORDER BY id"));

    EXPECT_EQ(0, Migration::RunQuery<kNoRows>());
    EXPECT_EQ("StepNoRows", Record("There's no info in camera table.\n").func);
    EXPECT_EQ(-1, Migration::RunQuery<kBadQuery>());
    Record("Failed to execute sql: [SELECT nosuch FROM camera;]\n");
}

TEST_F(PatternTest, QueryStepEndsAtAFailedRowOrBatch)
{
    // A row that fails ends the step; nothing of the batch runs.
    EXPECT_EQ(-1, Migration::RunQuery<kStop>());
    EXPECT_EQ("5MP\n\nx\n", db.Query("SELECT fov FROM camera ORDER BY id"));

    // Per row: the first camera's statements commit, the second's fail together, the walk ends.
    EXPECT_EQ(-1, Migration::RunQuery<kPerRow>());
    EXPECT_EQ("z\n\nx\n", db.Query("SELECT fov FROM camera ORDER BY id"));
    Record("OWDBExecute command (UPDATE camera SET fov='z' WHERE id=2;UPDATE camera SET nosuch='v' WHERE id=2;) "
           "error.\n");
}

std::vector<std::string> gRan;
template <int N, int Ret = 0>
int Mark()
{
    gRan.push_back(std::to_string(N));
    return Ret;
}

TEST(WalkTest, UpgradeRunsNewerEntriesInStoredOrderAndGoesOnAfterAFailure)
{
    const PackAdvance::UPD_LIST table[] = {{0, Mark<0>}, {309, Mark<1>}, {309, Mark<2, -1>}, {310, Mark<3>},
                                           {311, Mark<4>}, {0, nullptr}, {400, Mark<5>}};
    struct Case {
        uint32_t version;
        int ret;
        std::vector<std::string> ran;
    } cases[] = {
        {0, -1, {"0", "1", "2", "3", "4"}},
        {309, 0, {"0", "3", "4"}},
        {308, -1, {"0", "1", "2", "3", "4"}},
        {4294967295u, 0, {"0"}},
    };
    for (const Case& c : cases) {
        gRan.clear();
        EXPECT_EQ(c.ret, Migration::WalkUpgrade(table, c.version)) << c.version;
        EXPECT_EQ(c.ran, gRan) << c.version;
    }
}

TEST(WalkTest, DowngradeRunsTheNewestVersionFirstAndOneVersionInStoredOrder)
{
    const PackRevert::UPD_LIST table[] = {{365, Mark<1>}, {612, Mark<2>}, {612, Mark<3, -1>}, {2801, Mark<4>},
                                          {3200, Mark<5>}, {0, nullptr}};
    gRan.clear();
    EXPECT_EQ(-1, Migration::WalkDowngrade(table, 300));
    EXPECT_EQ((std::vector<std::string>{"5", "4", "2", "3", "1"}), gRan);
    gRan.clear();
    EXPECT_EQ(0, Migration::WalkDowngrade(table, 2800));
    EXPECT_EQ((std::vector<std::string>{"5", "4"}), gRan);
    gRan.clear();
    EXPECT_EQ(0, Migration::WalkDowngrade(table, 3200));
    EXPECT_TRUE(gRan.empty());
}

TEST(WalkTest, VersionTextIsReadAsTheToolsAlwaysHave)
{
    EXPECT_EQ(82u, Migration::ParseVersion("  82abc"));
    EXPECT_EQ(0u, Migration::ParseVersion("--updateCap"));
    EXPECT_EQ(4294967295u, Migration::ParseVersion("-1"));
    EXPECT_EQ(5714u, Migration::ParseVersion("+5714"));
}

}  // namespace
