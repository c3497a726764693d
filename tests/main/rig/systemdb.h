// The recorder's system database in a re-rooted pack root, for the migration tools' tests:
// built from tests/fixtures/systemdb/schema.sql and read back with the sqlite3 shell.
#pragma once

#include <cstdint>
#include <string>

#include "migration/steptables.h"
#include "tempdir.h"
#include "toolrun.h"

namespace owtest {

class SystemDb {
public:
    // Creates the database, paths re-rooted for the object's lifetime.
    SystemDb();

    const TempDir& Root() const { return m_Root; }
    // The database file.
    const std::string& File() const { return m_File; }

    // Runs SQL through the shell; fails the test when the shell reports an error.
    void Sql(const std::string& sql) const;
    // The shell's output of a query: one line per row, columns separated by "|", NULL as "NULL".
    std::string Query(const std::string& sql) const;

private:
    TempDir m_Root;
    std::string m_File;
};

// Runs the sqlite3 shell on a database file with SQL as its argument; its standard output.
// `status` receives the wait status.
std::string RunSqliteShell(const std::string& file, const std::string& sql, int* status = nullptr);

// A step of a tool's table, by version and position among that version's entries (0 first);
// null when there is none.
typedef int (*StepFn)();
StepFn AdvanceStep(uint32_t version, int nth = 0);
StepFn RevertStep(uint32_t version, int nth = 0);

}  // namespace owtest
