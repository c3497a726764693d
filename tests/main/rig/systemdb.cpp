#include "systemdb.h"

#include <sys/wait.h>

#include <filesystem>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "fixturefile.h"

namespace owtest {

namespace {

// One statement's rows as the shell prints them in list mode: columns joined by "|", NULL as
// "NULL", a line per row.
bool AppendRows(sqlite3* db, sqlite3_stmt* stmt, std::string& text)
{
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const int n = sqlite3_column_count(stmt);
        for (int i = 0; i < n; ++i) {
            if (i) {
                text += '|';
            }
            const unsigned char* v = sqlite3_column_text(stmt, i);
            text += v ? reinterpret_cast<const char*>(v) : "NULL";
        }
        text += '\n';
    }
    if (rc != SQLITE_DONE) {
        text += std::string("Error: ") + sqlite3_errmsg(db) + "\n";
        return false;
    }
    return true;
}

// Runs every statement of `sql` in order, stopping at the first error (as the shell's -bail).
bool RunStatements(sqlite3* db, const std::string& sql, std::string& text)
{
    const char* rest = sql.c_str();
    while (rest && *rest) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, rest, -1, &stmt, &tail) != SQLITE_OK) {
            text += std::string("Error: ") + sqlite3_errmsg(db) + "\n";
            return false;
        }
        rest = tail;
        if (!stmt) {
            continue;  // white space or a comment
        }
        const bool ok = AppendRows(db, stmt, text);
        sqlite3_finalize(stmt);
        if (!ok) {
            return false;
        }
    }
    return true;
}

// The whole database as text: each object's schema, then each table's rows in rowid order.
bool DumpAll(sqlite3* db, std::string& text)
{
    std::string tables;
    if (!RunStatements(db, "SELECT type, name, sql FROM sqlite_master ORDER BY type, name;", text) ||
        !RunStatements(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;", tables)) {
        return false;
    }
    size_t at = 0;
    while (at < tables.size()) {
        const size_t end = tables.find('\n', at);
        const std::string name = tables.substr(at, end - at);
        at = end + 1;
        std::string quoted;
        for (char c : name) {
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
        text += "-- " + name + "\n";
        if (!RunStatements(db, "SELECT * FROM \"" + quoted + "\" ORDER BY rowid;", text)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string RunSqliteShell(const std::string& file, const std::string& sql, int* status)
{
    // In-process, with the shell's output format: starting the shell for every read cost more
    // than the tests themselves.
    std::string text;
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
              SQLITE_OK;
    if (ok) {
        ok = sql == ".dump" ? DumpAll(db, text) : RunStatements(db, sql, text);
    } else {
        text = std::string("Error: ") + (db ? sqlite3_errmsg(db) : "cannot open") + "\n";
    }
    sqlite3_close(db);
    if (status) {
        *status = ok ? 0 : (1 << 8);  // a wait status: exited with 0 or 1
    }
    return text;
}

SystemDb::SystemDb() : m_Root(true), m_File(m_Root.Under("/var/packages/Ostwatch/target/system.db"))
{
    std::filesystem::create_directories(m_Root.Under("/var/packages/Ostwatch/target"));
    Sql(ReadFixture("systemdb/schema.sql"));
}

void SystemDb::Sql(const std::string& sql) const
{
    int status = -1;
    RunSqliteShell(m_File, sql, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << sql;
}

std::string SystemDb::Query(const std::string& sql) const
{
    int status = -1;
    std::string out = RunSqliteShell(m_File, sql, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << sql;
    return out;
}

namespace {

template <typename Entry, typename Version>
StepFn FindStep(const Entry* table, Version versionOf, uint32_t version, int nth)
{
    for (const Entry* e = table; e->pFuncUpdate; ++e) {
        if (versionOf(*e) == version && nth-- == 0) {
            return e->pFuncUpdate;
        }
    }
    return nullptr;
}

}  // namespace

StepFn AdvanceStep(uint32_t version, int nth)
{
    return FindStep(PackAdvance::grgOstDBUpgradeAction, [](const PackAdvance::UPD_LIST& e) { return e.orgVersion; },
                    version, nth);
}

StepFn RevertStep(uint32_t version, int nth)
{
    return FindStep(PackRevert::grgOstDBDowngradeAction, [](const PackRevert::UPD_LIST& e) { return e.OrgVersion; },
                    version, nth);
}

}  // namespace owtest
