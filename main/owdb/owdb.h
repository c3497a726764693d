// The maintenance tools' one way to the recorder's databases: one SQL text (or one list of
// statements with bound values) per call, run as one transaction, calls on one database
// serialised within the process. 0 on success, -1 on any failure.
#pragma once

#include <string>
#include <vector>

#include "vadozi.h"

namespace OWDB {

enum __DB_INSTANCE : int32_t {
    DBI_SYSTEM = 0,
    DBI_RECORDING = 1,
    DBI_CNT = 2,
};
typedef __DB_INSTANCE DB_INSTANCE;

// Runs "BEGIN;" + strCommand + ";COMMIT;" on the database. With a non-null `ppResult` the rows
// of a text that returns rows are handed over (free them with OWDBFreeResult); otherwise, and
// on failure, `*ppResult` is left as it was.
int Execute(DB_INSTANCE DBInstance, std::string strCommand, DBResult** ppResult, bool blReplaceBoolForSqlite);

// One statement with "?" placeholders and the values bound to them, in order.
struct BoundSql {
    std::string sql;
    std::vector<DBParam> params;
};

// Runs the statements in order inside one BEGIN ... COMMIT; a failing statement stops the call
// and nothing of it commits. Values never enter the SQL text; log lines show them quoted in
// place of their placeholders.
int ExecuteBound(DB_INSTANCE DBInstance, const std::vector<BoundSql>& statements);

// A statement list as a log line shows it: each statement with its values put in, quoted.
std::string ShowBound(const std::vector<BoundSql>& statements);

void OWDBFreeResult(DBResult* pResult);

// Rewrites the words TRUE, FALSE, true and false that stand outside quotes into 1 and 0, in
// place; true when anything was rewritten.
bool ReplaceBoolForSqlite(std::string& strCmd);

}  // namespace OWDB
