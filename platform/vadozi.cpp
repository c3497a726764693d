#include "vadozi.h"

#include <sqlite3.h>

#include <new>

namespace {

// How long a statement waits for a lock that another connection holds.
const int kBusyWaitMs = 5000;

struct Cell {
    bool isNull;
    std::string text;
};

}  // namespace

struct DBConnect {
    sqlite3* db;
};

struct DBResult_tag {
    std::vector<std::string> columns;
    std::vector<std::vector<Cell>> rows;
    size_t next = 0;
};

DBConnect* VADOZIConnect(const char*, const char*, const char*, const char* path)
{
    // SQLite opens an empty name as a private temporary database: that is no database file.
    if (!path || !*path) {
        return nullptr;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyWaitMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // A file that is not a database opens without complaint; its first read fails.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    DBConnect* conn = new (std::nothrow) DBConnect{db};
    if (!conn) {
        sqlite3_close(db);
    }
    return conn;
}

namespace {

// Steps a prepared statement to its end; its rows go to `rows` when not null.
int StepAll(sqlite3_stmt* stmt, DBResult* rows)
{
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) {
            return 0;
        }
        if (rc != SQLITE_ROW) {
            return -1;
        }
        if (!rows) {
            continue;
        }
        const int n = sqlite3_column_count(stmt);
        std::vector<Cell> row;
        row.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            if (sqlite3_column_type(stmt, i) == SQLITE_NULL) {
                row.push_back(Cell{true, std::string()});
                continue;
            }
            const unsigned char* text = sqlite3_column_text(stmt, i);
            const int bytes = sqlite3_column_bytes(stmt, i);
            row.push_back(Cell{false, std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))});
        }
        rows->rows.push_back(std::move(row));
    }
}

}  // namespace

int VADOZIExecute(DBConnect* conn, const char* sql, DBResult** result)
{
    if (!conn || !sql) {
        return -1;
    }
    DBResult* kept = nullptr;
    const char* rest = sql;
    int ret = 0;
    while (*rest) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(conn->db, rest, -1, &stmt, &tail) != SQLITE_OK) {
            ret = -1;
            break;
        }
        rest = tail;
        if (!stmt) {  // an empty statement or trailing blanks
            continue;
        }
        DBResult* rows = nullptr;
        const int n = sqlite3_column_count(stmt);
        if (n > 0) {
            rows = new DBResult_tag;
            for (int i = 0; i < n; ++i) {
                rows->columns.push_back(sqlite3_column_name(stmt, i));
            }
        }
        const int rc = StepAll(stmt, rows);
        sqlite3_finalize(stmt);
        if (rc != 0) {
            delete rows;
            ret = -1;
            break;
        }
        if (rows) {
            delete kept;
            kept = rows;
        }
    }
    if (ret != 0) {
        delete kept;
        return -1;
    }
    if (kept && result) {
        *result = kept;
    } else {
        delete kept;
    }
    return 0;
}

int VADOZIExecuteBound(DBConnect* conn, const char* sql, const std::vector<DBParam>& params)
{
    if (!conn || !sql) {
        return -1;
    }
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(conn->db, sql, -1, &stmt, &tail) != SQLITE_OK || !stmt) {
        sqlite3_finalize(stmt);
        return -1;
    }
    int ret = 0;
    if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(params.size())) {
        ret = -1;
    }
    for (size_t i = 0; ret == 0 && i < params.size(); ++i) {
        const int idx = static_cast<int>(i) + 1;
        const DBParam& p = params[i];
        const int rc = p.isText ? sqlite3_bind_text(stmt, idx, p.text.data(), static_cast<int>(p.text.size()),
                                                    SQLITE_TRANSIENT)
                                : sqlite3_bind_int64(stmt, idx, p.number);
        if (rc != SQLITE_OK) {
            ret = -1;
        }
    }
    if (ret == 0) {
        ret = StepAll(stmt, nullptr);
    }
    sqlite3_finalize(stmt);
    return ret;
}

unsigned long VADOZINumRows(DBResult* result) { return result ? result->rows.size() : 0; }

int VADOZIFetchRow(DBResult* result, DBRow* row)
{
    if (!result || !row || result->next >= result->rows.size()) {
        return -1;
    }
    *row = result->next++;
    return 0;
}

const char* VADOZIFetchField(DBResult* result, DBRow row, const char* column)
{
    if (!result || !column || row >= result->rows.size()) {
        return nullptr;
    }
    for (size_t i = 0; i < result->columns.size(); ++i) {
        if (result->columns[i] == column) {
            const Cell& cell = result->rows[row][i];
            return cell.isNull ? nullptr : cell.text.c_str();
        }
    }
    return nullptr;
}

void VADOZIFreeResult(DBResult* result) { delete result; }

void VADOZIClose(DBConnect* conn)
{
    if (!conn) {
        return;
    }
    sqlite3_close(conn->db);
    delete conn;
}
