// The recorder's system database in a re-rooted pack root, for the migration tools' tests:
// built from tests/fixtures/systemdb/schema.sql and read back through SQLite in the test's own
// process, in the sqlite3 shell's output format.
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

    // Runs SQL; fails the test on an error.
    void Sql(const std::string& sql) const;
    // The rows of a query: one line per row, columns separated by "|", NULL as "NULL".
    std::string Query(const std::string& sql) const;

private:
    TempDir m_Root;
    std::string m_File;
};

// Runs SQL on a database file as the sqlite3 shell would (list mode, "|" between columns, NULL as
// "NULL", stopping at the first error); what the shell would print. ".dump" gives every object's
// schema and every table's rows. `status` receives a wait status: exited with 0, or 1 on an error.
std::string RunSqliteShell(const std::string& file, const std::string& sql, int* status = nullptr);

// A step of a tool's table, by version and position among that version's entries (0 first);
// null when there is none.
typedef int (*StepFn)();
StepFn AdvanceStep(uint32_t version, int nth = 0);
StepFn RevertStep(uint32_t version, int nth = 0);

}  // namespace owtest
