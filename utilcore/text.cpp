// Text editing, splitting and number conversions shared by libnetlink and libcamdrv.
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "owutilcore.h"

namespace OWUtilCore {

std::vector<std::string> SplitBySet(const std::string& text, const std::string& seps)
{
    std::vector<std::string> pieces;
    if (text.empty() || seps.empty()) {
        return pieces;
    }
    size_t pos = text.find_first_not_of(seps);
    while (pos != std::string::npos) {
        const size_t end = text.find_first_of(seps, pos);
        pieces.emplace_back(text, pos, end == std::string::npos ? std::string::npos : end - pos);
        if (end == std::string::npos) {
            break;
        }
        pos = text.find_first_not_of(seps, end);
    }
    return pieces;
}

std::vector<int> String2IntVector(const std::string& text, const std::string& seps)
{
    std::vector<int> numbers;
    for (const std::string& piece : SplitBySet(text, seps)) {
        numbers.push_back(static_cast<int>(strtol(piece.c_str(), nullptr, 10)));
    }
    return numbers;
}

std::string Trim(std::string text, const char* chars)
{
    if (!chars) {
        return text;
    }
    const size_t first = text.find_first_not_of(chars);
    if (first == std::string::npos) {
        return "";
    }
    const size_t last = text.find_last_not_of(chars);
    return text.substr(first, last - first + 1);
}

static void StripEnclosing(std::string& text, char quote)
{
    if (!text.empty() && text.front() == quote && text.back() == quote) {
        // A single quote character is both ends at once: the text becomes empty.
        text = text.size() < 2 ? std::string() : text.substr(1, text.size() - 2);
    }
}

int StripStr(std::string& text)
{
    text = Trim(text, " ");
    StripEnclosing(text, '\'');
    StripEnclosing(text, '"');
    return 0;
}

int ReplaceSubstr(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty()) {
        return -1;  // nothing to look for (and no endless loop)
    }
    size_t pos = text.find(from);
    while (pos != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos = text.find(from, pos + to.size());
    }
    return -1;
}

void StringEraseCharacter(std::string& text, char ch)
{
    size_t out = 0;
    for (char c : text) {
        if (c != ch) {
            text[out++] = c;
        }
    }
    text.resize(out);
}

char* Strncpy(char* dst, const char* src, unsigned size)
{
    if (!dst || size == 0) {
        return dst;
    }
    unsigned i = 0;
    if (src) {
        for (; i + 1 < size && src[i] != '\0'; ++i) {
            dst[i] = src[i];
        }
    }
    memset(dst + i, 0, size - i);  // the zero fill of strncpy, and the final NUL
    return dst;
}

char* Strncpy(char* dst, const std::string& src, unsigned size)
{
    return Strncpy(dst, src.c_str(), size);
}

std::string itos(long long value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

int StringHex2Decimal(const char* text, int count)
{
    if (!text) {
        return 0;
    }
    uint32_t value = 0;  // wraps like a 32-bit int
    for (int i = 0; i < count && text[i] != '\0'; ++i) {
        const char c = text[i];
        uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<uint32_t>(c - 'A' + 10);
        } else {
            break;
        }
        value = value * 16 + digit;
    }
    return static_cast<int>(value);
}

double GetTimeDiff(int64_t end, int64_t start)
{
    const double diff = static_cast<double>(end) - static_cast<double>(start);
    return diff < 0 ? -diff : diff;
}

}  // namespace OWUtilCore
