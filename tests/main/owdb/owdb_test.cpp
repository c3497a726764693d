// OWDB on a real SQLite system database in a re-rooted pack root.
#include <gtest/gtest.h>
#include <unistd.h>

#include "logcapture.h"
#include "owdb/owdb.h"
#include "systemdb.h"

namespace {

using OWDB::DBI_SYSTEM;

class OwdbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.Sql("INSERT INTO camera (id, vendor, model, tv_standard) VALUES (1, 'AXIS', 'M1011', 0),"
               "(2, 'Sony', 'VB630', 0);");
    }
    owtest::SystemDb db;
    owtest::LogCapture log;
};

TEST_F(OwdbTest, RowsOfAQueryOutliveTheCommitAndAreHandedOver)
{
    DBResult* result = nullptr;
    ASSERT_EQ(0, OWDB::Execute(DBI_SYSTEM, "SELECT id, model FROM camera ORDER BY id", &result, false));
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(2u, VADOZINumRows(result));
    DBRow row = 0;
    ASSERT_EQ(0, VADOZIFetchRow(result, &row));
    EXPECT_STREQ("M1011", VADOZIFetchField(result, row, "model"));
    ASSERT_EQ(0, VADOZIFetchRow(result, &row));
    EXPECT_STREQ("2", VADOZIFetchField(result, row, "id"));
    EXPECT_EQ(nullptr, VADOZIFetchField(result, row, "no_such_column"));
    EXPECT_EQ(-1, VADOZIFetchRow(result, &row));
    OWDB::OWDBFreeResult(result);

    // Without a handle the rows are dropped; a text without rows leaves the caller's handle.
    EXPECT_EQ(0, OWDB::Execute(DBI_SYSTEM, "SELECT * FROM camera", nullptr, false));
    DBResult* const kUntouched = reinterpret_cast<DBResult*>(0x1);
    result = kUntouched;
    EXPECT_EQ(0, OWDB::Execute(DBI_SYSTEM, "UPDATE camera SET fov='x' WHERE id=1;", &result, false));
    EXPECT_EQ(kUntouched, result);
    EXPECT_EQ("x\n\n", db.Query("SELECT fov FROM camera ORDER BY id"));
}

TEST_F(OwdbTest, AFailingStatementCommitsNothingOfItsText)
{
    DBResult* result = nullptr;
    EXPECT_EQ(-1, OWDB::Execute(DBI_SYSTEM,
                                "UPDATE camera SET model='X' WHERE id=1;UPDATE camera SET nosuch=1;SELECT 1",
                                &result, false));
    EXPECT_EQ(nullptr, result);
    EXPECT_EQ("M1011\nVB630\n", db.Query("SELECT model FROM camera ORDER BY id"));
    EXPECT_TRUE(log.Contains("Failed to execute db[0] cmd: BEGIN;UPDATE camera SET model='X' WHERE id=1;"
                             "UPDATE camera SET nosuch=1;SELECT 1;COMMIT;.\n"))
        << log.Text();
    // The next call finds the database unlocked and runs.
    EXPECT_EQ(0, OWDB::Execute(DBI_SYSTEM, "UPDATE camera SET model='X' WHERE id=1;", nullptr, false));
    EXPECT_EQ("X\nVB630\n", db.Query("SELECT model FROM camera ORDER BY id"));
}

TEST_F(OwdbTest, DoubleQuotedTokensAreNamesNeverTexts)
{
    EXPECT_EQ(-1, OWDB::Execute(DBI_SYSTEM, "UPDATE camera SET model=\"RLC-410-5MP\" WHERE id=1", nullptr, false));
    EXPECT_EQ("M1011\n", db.Query("SELECT model FROM camera WHERE id=1"));
}

TEST_F(OwdbTest, MissingDatabaseIsAConnectFailureAndNoFileIsMade)
{
    EXPECT_EQ(-1, OWDB::Execute(OWDB::DBI_RECORDING, "SELECT 1", nullptr, false));
    const std::string path = db.Root().Under("/var/services/ostwatch/recording.db");
    EXPECT_TRUE(log.Contains("Failed to connect to db[1, " + path + "].\n")) << log.Text();
    EXPECT_NE(0, access(path.c_str(), F_OK));
    EXPECT_EQ(-1, OWDB::Execute(OWDB::DBI_CNT, "SELECT 1", nullptr, false));
    EXPECT_TRUE(log.Contains("Failed to connect to db[2, ].\n")) << log.Text();
}

TEST_F(OwdbTest, BoolRewriteTouchesWholeWordsOutsideQuotesOnly)
{
    struct Case {
        const char* in;
        const char* out;
        bool replaced;
    } cases[] = {
        {"UPDATE camera SET a=true, b=FALSE", "UPDATE camera SET a=1, b=0", true},
        {"SET model='true', fov=\"FALSE\" WHERE x=TRUE", "SET model='true', fov=\"FALSE\" WHERE x=1", true},
        {"SET trueish=1, is_false=2, untrue=3", "SET trueish=1, is_false=2, untrue=3", false},
        {"SET name='it''s true' WHERE a=false", "SET name='it''s true' WHERE a=0", true},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(c.replaced, OWDB::ReplaceBoolForSqlite(text)) << c.in;
        EXPECT_EQ(c.out, text) << c.in;
    }
    EXPECT_TRUE(log.Contains("Got sql cmd with bool replaced: UPDATE camera SET a=1, b=0\n")) << log.Text();

    EXPECT_EQ(0, OWDB::Execute(DBI_SYSTEM, "UPDATE camera SET tv_standard=true, fov='true' WHERE id=1;", nullptr,
                               true));
    EXPECT_EQ("1|true\n", db.Query("SELECT tv_standard, fov FROM camera WHERE id=1"));
}

TEST_F(OwdbTest, BoundStatementsCommitTogetherWithTheirBytesIntact)
{
    const std::string wire("\x02\x01'\"", 4);
    EXPECT_EQ(0, OWDB::ExecuteBound(DBI_SYSTEM,
                                    {{"UPDATE camera SET connected_wire=? WHERE id=?", {DBParam::Text(wire), DBParam::Int(1)}},
                                     {"INSERT INTO camdeviceoutput (cam_id, type, idx, name) VALUES (?, 1, 1, 'DO 2')",
                                      {DBParam::Int(1)}}}));
    EXPECT_EQ("02012722|1\n", db.Query("SELECT hex(connected_wire), idx FROM camera, camdeviceoutput "
                                       "WHERE camera.id=1"));

    // The second statement fails: the first one is not kept.
    EXPECT_EQ(-1, OWDB::ExecuteBound(DBI_SYSTEM, {{"UPDATE camera SET model=? WHERE id=2", {DBParam::Text("x'y")}},
                                                  {"UPDATE camera SET nosuch=? WHERE id=2", {DBParam::Int(3)}}}));
    EXPECT_EQ("VB630\n", db.Query("SELECT model FROM camera WHERE id=2"));
    EXPECT_TRUE(log.Contains("Failed to execute db[0] cmd: BEGIN;UPDATE camera SET model='x'y' WHERE id=2;"
                             "UPDATE camera SET nosuch=3 WHERE id=2;COMMIT;.\n"))
        << log.Text();
    // A count of values that does not match the placeholders is refused.
    EXPECT_EQ(-1, OWDB::ExecuteBound(DBI_SYSTEM, {{"UPDATE camera SET model=? WHERE id=2", {}}}));
}

}  // namespace
