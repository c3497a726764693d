// Key=value search over vendor replies (CGI pages, event pages, status pages).
#include <cstring>

#include "owutilcore.h"

namespace OWUtilCore {

int FindKeyVal(const std::string& text, const std::string& key, std::string& value,
               const char* kvSeps, const char* lineSep, bool exact, bool lastSep)
{
    if (!kvSeps || !lineSep) {
        return -1;
    }
    const size_t sepLen = strlen(lineSep);
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t next = sepLen ? text.find(lineSep, pos) : std::string::npos;
        std::string line =
            text.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t sep = lastSep ? line.find_last_of(kvSeps) : line.find_first_of(kvSeps);
        if (sep != std::string::npos) {
            std::string val = line.substr(sep + 1);
            std::string keyPart = line.substr(0, sep);
            StripStr(val);
            StripStr(keyPart);
            const size_t at = keyPart.find(key);
            if (at != std::string::npos && !(exact && keyPart.size() != key.size()) &&
                keyPart.compare(at, std::string::npos, key) == 0) {
                value = val;
                return 0;
            }
        }
        if (next == std::string::npos) {
            break;
        }
        pos = next + sepLen;
    }
    return -1;
}

}  // namespace OWUtilCore
