#include "systemdb.h"

#include <sys/wait.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "fixturefile.h"
#include "vbasepopen.h"

namespace owtest {

std::string RunSqliteShell(const std::string& file, const std::string& sql, int* status)
{
    // A text that begins with "-" (a comment) would be read as an option.
    const std::string input = !sql.empty() && sql[0] == '-' ? "\n" + sql : sql;
    FILE* out = VBASEPopen("/usr/bin/sqlite3", "r", "-batch", "-bail", "-nullvalue", "NULL", file.c_str(),
                           input.c_str(), static_cast<char*>(nullptr));
    std::string text;
    if (!out) {
        ADD_FAILURE() << "sqlite3 shell cannot be started";
        return text;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, out)) > 0) {
        text.append(buf, n);
    }
    const int st = VBASEPclose(out);
    if (status) {
        *status = st;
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
