// The database client over SQLite files.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tempdir.h"
#include "vadozi.h"

namespace {

class VadoziTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty file is a valid, empty SQLite database.
        path = dir.Path() + "/t.db";
        dir.WriteFile(path, "");
        conn = VADOZIConnect(nullptr, "postgres", nullptr, path.c_str());
        ASSERT_NE(nullptr, conn);
        ASSERT_EQ(0, VADOZIExecute(conn, "CREATE TABLE t (id INTEGER, name TEXT); INSERT INTO t VALUES (1, 'a'), "
                                         "(2, NULL);", nullptr));
    }
    void TearDown() override { VADOZIClose(conn); }
    owtest::TempDir dir;
    std::string path;
    DBConnect* conn = nullptr;
};

TEST_F(VadoziTest, OpensExistingDatabaseFilesOnly)
{
    EXPECT_EQ(nullptr, VADOZIConnect(nullptr, "postgres", nullptr, ""));
    EXPECT_EQ(nullptr, VADOZIConnect(nullptr, "postgres", nullptr, (dir.Path() + "/none.db").c_str()));
    EXPECT_NE(0, access((dir.Path() + "/none.db").c_str(), F_OK));
    dir.WriteFile(dir.Path() + "/text.db", "not a database, but long enough to be read as a header of one");
    EXPECT_EQ(nullptr, VADOZIConnect(nullptr, "postgres", nullptr, (dir.Path() + "/text.db").c_str()));
}

TEST_F(VadoziTest, KeepsTheRowsOfTheLastQueryAcrossLaterStatements)
{
    DBResult* result = nullptr;
    ASSERT_EQ(0, VADOZIExecute(conn, "BEGIN;SELECT name FROM t WHERE id=9;SELECT id, name FROM t ORDER BY id;;COMMIT;",
                               &result));
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(2u, VADOZINumRows(result));
    DBRow row = 7;
    ASSERT_EQ(0, VADOZIFetchRow(result, &row));
    EXPECT_EQ(0u, row);
    EXPECT_STREQ("a", VADOZIFetchField(result, row, "name"));
    ASSERT_EQ(0, VADOZIFetchRow(result, &row));
    EXPECT_EQ(nullptr, VADOZIFetchField(result, row, "name"));  // NULL
    EXPECT_STREQ("2", VADOZIFetchField(result, row, "id"));
    EXPECT_EQ(-1, VADOZIFetchRow(result, &row));
    EXPECT_EQ(nullptr, VADOZIFetchField(result, 5, "id"));
    VADOZIFreeResult(result);
}

TEST_F(VadoziTest, StopsAtTheFirstFailingStatement)
{
    DBResult* result = nullptr;
    EXPECT_EQ(-1, VADOZIExecute(conn, "SELECT id FROM t;UPDATE t SET name='b';UPDATE nosuch SET x=1;"
                                      "UPDATE t SET name='c';", &result));
    EXPECT_EQ(nullptr, result);
    EXPECT_EQ(0, VADOZIExecute(conn, "SELECT name FROM t WHERE id=1", &result));
    DBRow row = 0;
    ASSERT_EQ(0, VADOZIFetchRow(result, &row));
    EXPECT_STREQ("b", VADOZIFetchField(result, row, "name"));  // no transaction: the first update stays
    VADOZIFreeResult(result);

    EXPECT_EQ(-1, VADOZIExecuteBound(conn, "UPDATE t SET name=? WHERE id=?", {DBParam::Text("x")}));
    EXPECT_EQ(-1, VADOZIExecuteBound(conn, "UPDATE t SET name=\"x\"", {}));  // no double-quoted texts
    EXPECT_EQ(0, VADOZIExecuteBound(conn, "UPDATE t SET name=? WHERE id=?", {DBParam::Text("x'\""), DBParam::Int(2)}));
}

}  // namespace
