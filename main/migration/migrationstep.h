// The migration step pattern of packadvance and packrevert.
//
// A database step is its data: the statements it runs and how it runs them. The tools' tables
// point at a step through Run<data>, so a step is written once, as data:
//
//   const Migration::SqlStep kUpdateFoo{"UpdateFoo", Migration::StepKind::InTurn, {
//       "UPDATE camera SET ... WHERE ...",
//       "UPDATE camera SET ... WHERE ...",
//   }};
//   ... {2350, &Migration::Run<kUpdateFoo>}, ...
//
// Kinds: InTurn runs each statement in its own OWDB::Execute call (one transaction each) and
// stops at the first failure; Joined appends the statements with nothing between them and runs
// the text in one call. Statements built from pieces are Joined statements made by FromPieces.
// Texts are stored byte for byte as the recorder's steps have always sent them.
//
// A step that reads rows first is a QueryStep: its query, how its rows are walked and a row
// function that adds the row's statements (with their values bound, never pasted into the SQL)
// to the step's batch; the batch runs in one call after the last row (or after each row, for
// steps whose statements of one camera commit together).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "owdb/owdb.h"

// One table entry of each tool: the version that brought the change and the step.
struct _ostwatch_upgrader_ {
    uint32_t orgVersion;
    int (*pFuncUpdate)();
};
struct _ostwatch_downgrader_ {
    uint32_t OrgVersion;
    int (*pFuncUpdate)();
};
namespace PackAdvance {
typedef _ostwatch_upgrader_ UPD_LIST;
}
namespace PackRevert {
typedef _ostwatch_downgrader_ UPD_LIST;
}

namespace Migration {

// The source name of the log lines of steps ("packadvance" or "packrevert"); set by the tool.
void SetToolName(const char* name);
const char* ToolName();

// A log line of the tools: log type 0, no category, no level, no level test.
void Log(const char* func, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// The pattern's failure line.
extern const char* const kExecuteFailed;  // "OWDBExecute command (%s) error.\n"
// The failure line of the query steps that name their statement alone.
extern const char* const kSqlFailed;  // "Failed to execute sql: %s\n"

enum class StepKind { InTurn, Joined };

struct SqlStep {
    const char* name;  // the step's name, shown as the function of its log lines
    StepKind kind;
    std::vector<std::string> statements;
    // A fixed failure line in place of kExecuteFailed with the statement (null: the pattern's).
    const char* failText = nullptr;
};

// Runs the statements on the system database by the step's kind: 0, or -1 after a failure,
// which is logged with the statement (InTurn) or the whole joined text (Joined).
int RunSqlStep(const SqlStep& step);

template <const SqlStep& S>
int Run()
{
    return RunSqlStep(S);
}

// Statements built from pieces: each is its set piece, the condition piece and its tail piece,
// with nothing between them.
std::vector<std::string> FromPieces(const std::string& condition,
                                    const std::vector<std::pair<std::string, std::string>>& setAndTail);

// The decimal text of a number.
std::string itos(long long i);

// The columns of one fetched row. A NULL text reads as ""; integers are read base 10 and a
// NULL or a text without digits reads as 0.
class Row {
public:
    Row(DBResult* result, DBRow row) : m_Result(result), m_Row(row) {}
    std::string Text(const char* column) const;
    int Int(const char* column) const;
    // A 32-bit flag set: all 32 bits kept on every target.
    uint32_t U32(const char* column) const;

private:
    DBResult* m_Result;
    DBRow m_Row;
};

// The statements a query step collects; each keeps its values apart from its SQL.
class Batch {
public:
    void Add(std::string sql, std::vector<DBParam> params = {});
    bool Empty() const { return m_Statements.empty(); }
    const std::vector<OWDB::BoundSql>& Statements() const { return m_Statements; }
    void Clear() { m_Statements.clear(); }

private:
    std::vector<OWDB::BoundSql> m_Statements;
};

// How the rows of a query step are walked.
enum class RowWalk {
    UntilEnd,  // fetch until the client reports no more rows
    Counted,   // fetch as many rows as the client counts; a failed fetch is logged, the row skipped
};

struct QueryStep {
    const char* name;
    std::string query;
    RowWalk walk;
    // Adds the row's statements to the batch: 0, or negative to end the step with -1 at once.
    int (*row)(const Row& row, Batch& batch);
    // Logged with the query when it fails.
    const char* queryFailFmt = kExecuteFailed;
    // Logged with the batch (values shown quoted) when it fails.
    const char* batchFailFmt = kExecuteFailed;
    // Run the batch after each row (the row's statements commit together) instead of once
    // after the last row; a failure then ends the step with -1 at once.
    bool batchPerRow = false;
    // Logged, with the result 0, when the query gives no row (null: nothing logged).
    const char* noRowsText = nullptr;
};

// Runs the query, walks its rows through the row function and runs the batch: 0, or -1 when
// the query, a row or the batch failed. The result set is freed on every way out.
int RunQueryStep(const QueryStep& step);

template <const QueryStep& S>
int RunQuery()
{
    return RunQueryStep(S);
}

// Runs a statement list through OWDB::ExecuteBound on the system database; logs `failFmt` with
// the statements shown with their values on failure.
int RunBatch(const char* func, const std::vector<OWDB::BoundSql>& statements, const char* failFmt = kExecuteFailed);

}  // namespace Migration
