#include "owdb/owdb.h"

#include <cctype>
#include <map>
#include <mutex>

#include "owdebuglog.h"
#include "owpaths.h"

namespace OWDB {
namespace {

std::mutex gDBMutex[2];

#define DB_LOG(...) ((void)OWPrintf(OW_LOG, nullptr, nullptr, "owdb", __LINE__, __func__, __VA_ARGS__))

void GetDBInfo(DB_INSTANCE DBInstance, std::string& strDBName, int& MutexIdx)
{
    switch (DBInstance) {
    case DBI_SYSTEM:
        strDBName = OWPaths::Resolve("/var/packages/Ostwatch/target/system.db");
        MutexIdx = 0;
        break;
    case DBI_RECORDING:
        strDBName = OWPaths::Resolve("/var/services/ostwatch/recording.db");
        MutexIdx = 1;
        break;
    default:
        strDBName.clear();
        MutexIdx = 0;
        break;
    }
}

DBConnect* OWDBConnect(const std::string& strDBName)
{
    return VADOZIConnect(nullptr, "postgres", nullptr, strDBName.c_str());
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

bool ReplaceBoolForSqlite(std::string& strCmd)
{
    static const std::map<std::string, std::string> BoolStrMap = {
        {"FALSE", "0"}, {"TRUE", "1"}, {"false", "0"}, {"true", "1"}};
    std::string out;
    out.reserve(strCmd.size());
    bool replaced = false;
    char quote = 0;
    size_t i = 0;
    while (i < strCmd.size()) {
        const char c = strCmd[i];
        if (quote) {
            out += c;
            quote = c == quote ? 0 : quote;  // a doubled quote reopens at once
            ++i;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`') {
            quote = c;
            out += c;
            ++i;
            continue;
        }
        if (IsWordChar(c)) {
            size_t end = i;
            while (end < strCmd.size() && IsWordChar(strCmd[end])) {
                ++end;
            }
            const std::string word = strCmd.substr(i, end - i);
            const auto it = BoolStrMap.find(word);
            if (it != BoolStrMap.end()) {
                out += it->second;
                replaced = true;
            } else {
                out += word;
            }
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    if (replaced) {
        strCmd.swap(out);
        DB_LOG("Got sql cmd with bool replaced: %s\n", strCmd.c_str());
    }
    return replaced;
}

int Execute(DB_INSTANCE DBInstance, std::string strCommand, DBResult** ppResult, bool blReplaceBoolForSqlite)
{
    std::string strDBName;
    int MutexIdx = 0;
    GetDBInfo(DBInstance, strDBName, MutexIdx);
    if (blReplaceBoolForSqlite) {
        ReplaceBoolForSqlite(strCommand);
    }
    std::lock_guard<std::mutex> lock(gDBMutex[MutexIdx]);
    DBConnect* conn = OWDBConnect(strDBName);
    if (!conn) {
        DB_LOG("Failed to connect to db[%d, %s].\n", static_cast<int>(DBInstance), strDBName.c_str());
        return -1;
    }
    const std::string wrapped = "BEGIN;" + strCommand + ";COMMIT;";
    DBResult* result = nullptr;
    int ret = 0;
    if (VADOZIExecute(conn, wrapped.c_str(), &result) != 0) {
        DB_LOG("Failed to execute db[%d] cmd: %s.\n", static_cast<int>(DBInstance), wrapped.c_str());
        if (result) {
            VADOZIFreeResult(result);
        }
        ret = -1;
    } else if (result) {
        if (ppResult) {
            *ppResult = result;
        } else {
            VADOZIFreeResult(result);
        }
    }
    VADOZIClose(conn);
    return ret;
}

std::string ShowBound(const std::vector<BoundSql>& statements)
{
    std::string out;
    for (const BoundSql& s : statements) {
        size_t next = 0;
        for (char c : s.sql) {
            if (c != '?' || next >= s.params.size()) {
                out += c;
                continue;
            }
            const DBParam& p = s.params[next++];
            out += p.isText ? "'" + p.text + "'" : std::to_string(p.number);
        }
        out += ';';
    }
    return out;
}

int ExecuteBound(DB_INSTANCE DBInstance, const std::vector<BoundSql>& statements)
{
    std::string strDBName;
    int MutexIdx = 0;
    GetDBInfo(DBInstance, strDBName, MutexIdx);
    std::lock_guard<std::mutex> lock(gDBMutex[MutexIdx]);
    DBConnect* conn = OWDBConnect(strDBName);
    if (!conn) {
        DB_LOG("Failed to connect to db[%d, %s].\n", static_cast<int>(DBInstance), strDBName.c_str());
        return -1;
    }
    int ret = VADOZIExecute(conn, "BEGIN;", nullptr);
    for (size_t i = 0; ret == 0 && i < statements.size(); ++i) {
        ret = VADOZIExecuteBound(conn, statements[i].sql.c_str(), statements[i].params);
    }
    if (ret == 0) {
        ret = VADOZIExecute(conn, "COMMIT;", nullptr);
    }
    if (ret != 0) {
        DB_LOG("Failed to execute db[%d] cmd: BEGIN;%sCOMMIT;.\n", static_cast<int>(DBInstance),
               ShowBound(statements).c_str());
        ret = -1;
    }
    VADOZIClose(conn);  // a transaction left open is rolled back here
    return ret;
}

void OWDBFreeResult(DBResult* pResult) { VADOZIFreeResult(pResult); }

}  // namespace OWDB
