#include "migration/migrationstep.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <sstream>

#include "owdebuglog.h"

namespace Migration {
namespace {
const char* gToolName = "packadvance";
}

const char* const kExecuteFailed = "OWDBExecute command (%s) error.\n";
const char* const kSqlFailed = "Failed to execute sql: %s\n";

void SetToolName(const char* name) { gToolName = name; }
const char* ToolName() { return gToolName; }

void Log(const char* func, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    (void)OWVPrintf(OW_LOG, nullptr, nullptr, gToolName, 0, func, fmt, ap);
    va_end(ap);
}

int RunSqlStep(const SqlStep& step)
{
    std::vector<std::string> calls;
    if (step.kind == StepKind::InTurn) {
        calls = step.statements;
    } else {
        std::string joined;
        for (const std::string& s : step.statements) {
            joined += s;
        }
        calls.push_back(joined);
    }
    for (const std::string& sql : calls) {
        if (OWDB::Execute(OWDB::DBI_SYSTEM, sql, nullptr, false) != 0) {
            if (step.failText) {
                Log(step.name, "%s", step.failText);
            } else {
                Log(step.name, kExecuteFailed, sql.c_str());
            }
            return -1;
        }
    }
    return 0;
}

std::vector<std::string> FromPieces(const std::string& condition,
                                    const std::vector<std::pair<std::string, std::string>>& setAndTail)
{
    std::vector<std::string> out;
    out.reserve(setAndTail.size());
    for (const auto& st : setAndTail) {
        out.push_back(st.first + condition + st.second);
    }
    return out;
}

std::string itos(long long i)
{
    std::ostringstream os;
    os << i;
    return os.str();
}

std::string Row::Text(const char* column) const
{
    const char* v = VADOZIFetchField(m_Result, m_Row, column);
    return v ? v : "";
}

int Row::Int(const char* column) const
{
    const char* v = VADOZIFetchField(m_Result, m_Row, column);
    return v ? static_cast<int>(std::strtol(v, nullptr, 10)) : 0;
}

uint32_t Row::U32(const char* column) const
{
    const char* v = VADOZIFetchField(m_Result, m_Row, column);
    return v ? static_cast<uint32_t>(std::strtoll(v, nullptr, 10)) : 0;
}

void Batch::Add(std::string sql, std::vector<DBParam> params)
{
    m_Statements.push_back(OWDB::BoundSql{std::move(sql), std::move(params)});
}

int RunBatch(const char* func, const std::vector<OWDB::BoundSql>& statements, const char* failFmt)
{
    if (OWDB::ExecuteBound(OWDB::DBI_SYSTEM, statements) != 0) {
        Log(func, failFmt, OWDB::ShowBound(statements).c_str());
        return -1;
    }
    return 0;
}

int RunQueryStep(const QueryStep& step)
{
    DBResult* result = nullptr;
    if (OWDB::Execute(OWDB::DBI_SYSTEM, step.query, &result, false) != 0) {
        Log(step.name, step.queryFailFmt, step.query.c_str());
        return -1;
    }
    const unsigned long count = VADOZINumRows(result);
    if (count == 0 && step.noRowsText) {
        Log(step.name, "%s", step.noRowsText);
        OWDB::OWDBFreeResult(result);
        return 0;
    }
    Batch batch;
    int ret = 0;
    for (unsigned long i = 0; step.walk == RowWalk::Counted ? i < count : true; ++i) {
        DBRow row = 0;
        if (VADOZIFetchRow(result, &row) != 0) {
            if (step.walk == RowWalk::UntilEnd) {
                break;
            }
            Log(step.name, "Failed to get camera info.\n");
            continue;
        }
        if (step.row(Row(result, row), batch) < 0) {
            ret = -1;
            break;
        }
        if (step.batchPerRow && !batch.Empty()) {
            ret = RunBatch(step.name, batch.Statements(), step.batchFailFmt);
            batch.Clear();
            if (ret != 0) {
                break;
            }
        }
    }
    if (ret == 0 && !batch.Empty()) {
        ret = RunBatch(step.name, batch.Statements(), step.batchFailFmt);
    }
    OWDB::OWDBFreeResult(result);
    return ret;
}

}  // namespace Migration
