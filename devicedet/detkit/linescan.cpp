#include "detkit/linescan.h"

#include <cstring>
#include <vector>

#include "core/detectorbase.h"

namespace detkit {

bool ScanLines(const char* data, int size, int lineMax,
               const std::function<LineVerdict(const char* line, int len)>& judge, bool withEmpty)
{
    if (data == nullptr || size <= 0 || lineMax <= 1) {
        return false;
    }
    std::vector<char> line(static_cast<size_t>(lineMax));
    unsigned pos = 0;
    // The text ends at its first NUL (a reply buffer holds zero bytes behind it).
    const void* nul = memchr(data, '\0', static_cast<size_t>(size));
    const unsigned len = nul ? static_cast<unsigned>(static_cast<const char*>(nul) - data) : static_cast<unsigned>(size);
    while (pos < len) {
        const int n = GetLineFromBuf(data, len, pos, line.data(), lineMax);
        if (n == 0 && !withEmpty) {
            continue;
        }
        const LineVerdict verdict = judge(line.data(), n);
        if (verdict != LineVerdict::NEXT) {
            return verdict == LineVerdict::DECIDE_ON;
        }
    }
    return false;
}

}  // namespace detkit
