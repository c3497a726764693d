// Key=value search over vendor replies (CGI pages, event pages, status pages).
//
// Pages run to tens of kilobytes and callers ask for their keys one by one, so the search works
// on the page in place: no line, key or value is copied until the match, and with a one-character
// line separator whose occurrences cannot overlap the lines before the next occurrence of the key
// are skipped in one memory scan.
#include <cstring>

#include "owutilcore.h"

namespace OWUtilCore {
namespace {

// A piece of the page: [begin, end).
struct Span {
    const char* begin;
    const char* end;
    size_t size() const { return static_cast<size_t>(end - begin); }
};

// StripStr on a span: outer blanks, then one pair of enclosing single quotes, then one pair of
// enclosing double quotes.
Span Stripped(Span s)
{
    while (s.begin < s.end && *s.begin == ' ') {
        ++s.begin;
    }
    while (s.end > s.begin && s.end[-1] == ' ') {
        --s.end;
    }
    for (char quote : {'\'', '"'}) {
        if (s.begin < s.end && *s.begin == quote && s.end[-1] == quote) {
            // A single quote character is both ends at once: the text becomes empty.
            s = s.size() < 2 ? Span{s.end, s.end} : Span{s.begin + 1, s.end - 1};
        }
    }
    return s;
}

const char* Find(Span s, const std::string& what)
{
    return static_cast<const char*>(memmem(s.begin, s.size(), what.data(), what.size()));
}

// True when no proper head of the separator is also its tail ("\n", "\r\n", "<br>"): its
// occurrences cannot overlap, so every occurrence in the text is a line end of the scan and the
// line around any position can be found by looking backwards.
bool CannotOverlap(const std::string& sep)
{
    for (size_t n = 1; n < sep.size(); ++n) {
        if (sep.compare(0, n, sep, sep.size() - n, n) == 0) {
            return false;
        }
    }
    return !sep.empty();
}

// Start of the line that holds position `at`: the end of the last separator that ends at or
// before it, or `from` when there is none.
const char* LineStartBefore(const char* from, const char* at, const std::string& sep)
{
    const char last = sep.back();
    const char* end = at;
    while (end > from) {
        const void* hit = memrchr(from, last, static_cast<size_t>(end - from));
        if (!hit) {
            break;
        }
        const char* tail = static_cast<const char*>(hit) + 1;
        if (static_cast<size_t>(tail - from) >= sep.size() &&
            memcmp(tail - sep.size(), sep.data(), sep.size()) == 0) {
            return tail;
        }
        end = tail - 1;
    }
    return from;
}

}  // namespace

int FindKeyVal(const std::string& text, const std::string& key, std::string& value,
               const char* kvSeps, const char* lineSep, bool exact, bool lastSep)
{
    if (!kvSeps || !lineSep) {
        return -1;
    }
    bool isSep[256] = {};
    for (const char* p = kvSeps; *p; ++p) {
        isSep[static_cast<unsigned char>(*p)] = true;
    }
    const std::string sepText(lineSep);
    const bool skipToKey = !key.empty() && CannotOverlap(sepText);
    const char* const textEnd = text.data() + text.size();
    const char* pos = text.data();
    while (pos < textEnd) {
        if (skipToKey) {
            // Only a line that holds the key can match: go straight to the line of its next
            // occurrence, or stop when there is none.
            const char* at = Find(Span{pos, textEnd}, key);
            if (!at) {
                return -1;
            }
            pos = LineStartBefore(pos, at, sepText);
        }
        const char* next = sepText.empty() ? nullptr : Find(Span{pos, textEnd}, sepText);
        Span line{pos, next ? next : textEnd};
        if (line.end > line.begin && line.end[-1] == '\r') {
            --line.end;
        }
        const char* sep = nullptr;
        if (lastSep) {
            for (const char* p = line.end; p > line.begin; --p) {
                if (isSep[static_cast<unsigned char>(p[-1])]) {
                    sep = p - 1;
                    break;
                }
            }
        } else {
            for (const char* p = line.begin; p < line.end; ++p) {
                if (isSep[static_cast<unsigned char>(*p)]) {
                    sep = p;
                    break;
                }
            }
        }
        if (sep) {
            const Span keyPart = Stripped(Span{line.begin, sep});
            const char* at = Find(keyPart, key);
            if (at && !(exact && keyPart.size() != key.size()) &&
                static_cast<size_t>(keyPart.end - at) == key.size()) {
                const Span val = Stripped(Span{sep + 1, line.end});
                value.assign(val.begin, val.size());
                return 0;
            }
        }
        if (!next) {
            break;
        }
        pos = next + sepText.size();
    }
    return -1;
}

}  // namespace OWUtilCore
