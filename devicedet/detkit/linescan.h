// Line scanner: walks a reply line by line (LF, CR or CR LF; GetLineFromBuf) and lets the first
// line that decides end the walk.
//
//   int level = 0;
//   bool trig = detkit::ScanLines(part, size, 256, [&](const char* line, int len) {
//       return ... ? detkit::LineVerdict::DECIDE_ON : detkit::LineVerdict::NEXT;
//   });
#pragma once

#include <functional>

namespace detkit {

enum class LineVerdict { NEXT, DECIDE_ON, DECIDE_OFF };

// Calls `judge` for each line of the first `size` bytes of `data` (up to the first NUL) (lines cut to lineMax - 1
// characters; empty lines skipped unless `withEmpty`); the first DECIDE_* verdict ends the walk
// and gives the result (ON: true). No deciding line: false.
bool ScanLines(const char* data, int size, int lineMax,
               const std::function<LineVerdict(const char* line, int len)>& judge, bool withEmpty = false);

}  // namespace detkit
