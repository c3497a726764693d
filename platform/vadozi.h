// The database client of the maker's platform library, as the pack's maintenance tools use it:
// one connection per call, a multi-statement SQL text run in one go, rows handed back by
// column name. This one works on SQLite database files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DBConnect;
struct DBResult_tag;
typedef DBResult_tag DBResult;
// A row of a result set: its position, set by VADOZIFetchRow.
typedef unsigned long DBRow;

// Opens the database file `path` (which must exist: a missing file is not created). The first
// three arguments are the client's own (host, database kind, user) and are not looked at.
// Null when the file cannot be opened as a database. A connection waits a few seconds for a
// database that another process holds locked before a statement fails; double-quoted tokens
// are names only, never string literals.
DBConnect* VADOZIConnect(const char* host, const char* kind, const char* user, const char* path);

// Runs every statement of `sql` in order and stops at the first that fails (the statements
// after it do not run, so a text wrapped in BEGIN and COMMIT commits nothing of a failed
// text). The rows of the last statement that returns columns are kept, even when statements
// without rows (a COMMIT) follow; `*result` receives them when `result` is not null, else
// they are dropped. 0 when the whole text ran, -1 otherwise (`*result` then unchanged).
int VADOZIExecute(DBConnect* conn, const char* sql, DBResult** result);

// One value bound to a "?" of a statement: a text (bytes, any value) or an integer.
struct DBParam {
    bool isText;
    std::string text;
    int64_t number;
    static DBParam Text(std::string value) { return DBParam{true, std::move(value), 0}; }
    static DBParam Int(int64_t value) { return DBParam{false, std::string(), value}; }
};

// Runs one statement with its "?" placeholders bound, in order, to `params`; rows are dropped.
// 0 on success, -1 when it cannot be prepared, the count of values does not match, or the
// statement fails.
int VADOZIExecuteBound(DBConnect* conn, const char* sql, const std::vector<DBParam>& params);

// The count of rows of a result set (0 for null).
unsigned long VADOZINumRows(DBResult* result);
// Moves to the next row and stores its position in `*row`: 0, or -1 after the last row.
int VADOZIFetchRow(DBResult* result, DBRow* row);
// The text of the column named `column` in `row`: null for a NULL value, an unknown column or
// a row that the set does not have. Owned by the result set.
const char* VADOZIFetchField(DBResult* result, DBRow row, const char* column);
// Frees a result set; null is allowed.
void VADOZIFreeResult(DBResult* result);
// Closes a connection (an open transaction is rolled back); null is allowed.
void VADOZIClose(DBConnect* conn);
