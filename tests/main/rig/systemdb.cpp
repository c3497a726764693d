#include "systemdb.h"

#include <getopt.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "fixturesdir.h"
#include "vbasepopen.h"

namespace owtest {

std::string RunSqliteShell(const std::string& file, const std::string& sql, int* status)
{
    // A text that begins with "-" (a comment) would be read as an option.
    const std::string input = "\n" + sql;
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
    std::ifstream in(FixturesDir() + "/systemdb/schema.sql");
    std::ostringstream schema;
    schema << in.rdbuf();
    std::filesystem::create_directories(m_Root.Under("/var/packages/Ostwatch/target"));
    Sql(schema.str());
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

int RunTool(int (*toolMain)(int, char**), const char* program, std::initializer_list<std::string> args)
{
    std::vector<std::string> store{program};
    store.insert(store.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : store) {
        argv.push_back(&s[0]);
    }
    argv.push_back(nullptr);
    optind = 0;  // a fresh start of option reading, as in a new process
    return toolMain(static_cast<int>(store.size()), argv.data());
}

}  // namespace owtest
