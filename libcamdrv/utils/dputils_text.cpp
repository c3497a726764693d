// Text and list conversions.
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "utils/dputils.h"
#include "owdebuglog.h"
#include "owutilcore.h"

// The longest run of numbers one "a-b" piece expands to: a range comes from a device or a model
// file and must not make us allocate without bound.
static const int64_t kMaxRangeCount = 65536;

std::list<std::string> String2StrList(const std::string& text, const std::string& seps)
{
    const std::vector<std::string> pieces = OWUtilCore::SplitBySet(text, seps);
    return std::list<std::string>(pieces.begin(), pieces.end());
}

std::set<std::string> String2StrSet(const std::string& text, const std::string& seps)
{
    const std::vector<std::string> pieces = OWUtilCore::SplitBySet(text, seps);
    return std::set<std::string>(pieces.begin(), pieces.end());
}

std::list<int> String2IntList(const std::string& text, const std::string& seps)
{
    const std::vector<int> numbers = OWUtilCore::String2IntVector(text, seps);
    return std::list<int>(numbers.begin(), numbers.end());
}

std::vector<int> String2IntVector(const std::string& text, const std::string& seps)
{
    return OWUtilCore::String2IntVector(text, seps);
}

std::vector<std::string> String2StrVector(const std::string& text, const std::string& sep)
{
    std::vector<std::string> fields;
    if (sep.empty()) {
        fields.push_back(text);
        return fields;
    }
    size_t pos = 0;
    for (;;) {
        const size_t at = text.find(sep, pos);
        if (at == std::string::npos) {
            fields.push_back(text.substr(pos));
            return fields;
        }
        fields.push_back(text.substr(pos, at - pos));
        pos = at + sep.size();
    }
}

std::pair<std::string, std::string> String2StrPair(const std::string& text, const std::string& sep)
{
    if (text.empty() || sep.empty()) {
        return {};
    }
    const size_t at = text.find(sep);
    if (at == std::string::npos) {
        return {};
    }
    return {text.substr(0, at), text.substr(at + sep.size())};
}

std::list<int> ParseStrNumber(const std::string& text)
{
    std::list<int> numbers;
    for (const std::string& piece : OWUtilCore::SplitBySet(text, ",")) {
        const size_t dash = piece.find('-');
        if (dash == std::string::npos) {
            numbers.push_back(static_cast<int>(strtol(piece.c_str(), nullptr, 10)));
            continue;
        }
        const int64_t from = static_cast<int>(strtol(piece.substr(0, dash).c_str(), nullptr, 10));
        int64_t to = static_cast<int>(strtol(piece.c_str() + dash + 1, nullptr, 10));
        if (to - from >= kMaxRangeCount) {
            to = from + kMaxRangeCount - 1;
        }
        for (int64_t n = from; n <= to; ++n) {
            numbers.push_back(static_cast<int>(n));
        }
    }
    return numbers;
}

std::string GetFirstSubStr(const std::string& text, const std::string& chars)
{
    return text.substr(0, text.find_first_of(chars));
}

template <typename Container>
static std::string JoinSkippingLeadingEmpty(const Container& items, const std::string& sep)
{
    std::string out;
    for (const std::string& item : items) {
        if (!out.empty()) {
            out += sep;
        }
        out += item;
    }
    return out;
}

std::string StrList2String(const std::list<std::string>& list, std::string sep)
{
    return JoinSkippingLeadingEmpty(list, sep);
}

std::string StrVector2String(const std::vector<std::string>& vec, const std::string& sep)
{
    return JoinSkippingLeadingEmpty(vec, sep);
}

std::string IntList2String(std::list<int>& list, std::string sep)
{
    return dputils_detail::JoinRange(list.begin(), list.end(), sep);
}

std::string IntList2String(const std::list<int>& list, std::string sep)
{
    return dputils_detail::JoinRange(list.begin(), list.end(), sep);
}

template std::string Iter2String(dputils_detail::StrVecIter, dputils_detail::StrVecIter,
                                 std::string&);
template std::string Iter2String(dputils_detail::StrVecConstIter,
                                 dputils_detail::StrVecConstIter, std::string&);
template std::string Iter2String(dputils_detail::IntVecIter, dputils_detail::IntVecIter,
                                 const std::string&);
template std::string Iter2String(dputils_detail::IntVecConstIter,
                                 dputils_detail::IntVecConstIter, const std::string&);
template bool IsValueInVector<std::string>(const std::vector<std::string>& vec,
                                           std::string value);

bool FindSubStrInList(const std::list<std::string>& list, const std::string& sub)
{
    for (const std::string& element : list) {
        if (element.find(sub) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string Trim(std::string text, const char* chars) { return OWUtilCore::Trim(std::move(text), chars); }

int StripStr(std::string& text) { return OWUtilCore::StripStr(text); }

int ReplaceSubstr(std::string& text, const std::string& from, const std::string& to)
{
    return OWUtilCore::ReplaceSubstr(text, from, to);
}

void StringEraseCharacter(std::string& text, char ch) { OWUtilCore::StringEraseCharacter(text, ch); }

std::string& StringToUpperCase(std::string& text)
{
    for (char& c : text) {
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string& StringToLowerCase(std::string& text)
{
    for (char& c : text) {
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

char* Strncpy(char* dst, const char* src, unsigned size) { return OWUtilCore::Strncpy(dst, src, size); }

char* Strncpy(char* dst, const std::string& src, unsigned size)
{
    return OWUtilCore::Strncpy(dst, src, size);
}

int FindNearestValInIntVec(const std::vector<int>& vec, int value)
{
    if (vec.empty()) {
        OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_NOTICE,
              "Find nearest val failed, since input vector is empty.\n");
        return value;
    }
    int best = vec.front();
    int64_t bestDist = -1;
    for (int element : vec) {
        const int64_t d = static_cast<int64_t>(element) - value;
        const int64_t dist = d < 0 ? -d : d;
        if (bestDist < 0 || dist < bestDist) {
            best = element;
            bestDist = dist;
        }
    }
    return best;
}

std::string itos(long long value) { return OWUtilCore::itos(value); }

std::string ftos(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string Dec2HexString(int value)
{
    if (value <= 0) {
        return "0";
    }
    std::ostringstream out;
    out << std::hex << value;
    return out.str();
}

int StringHex2Decimal(const char* text, int count) { return OWUtilCore::StringHex2Decimal(text, count); }

std::string Bool2String(bool value, bool words)
{
    if (words) {
        return value ? "true" : "false";
    }
    return value ? "1" : "0";
}

bool String2Bool(std::string text, bool def)
{
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    return def;
}

unsigned long ULToLittleEndian(unsigned long value)
{
    const uint32_t low = static_cast<uint32_t>(value);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return __builtin_bswap32(low);
#else
    return low;
#endif
}

uint16_t USToLittleEndian(uint16_t value)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return __builtin_bswap16(value);
#else
    return value;
#endif
}

void CopyULtoBuf(char* buf, unsigned long value)
{
    const uint32_t low = static_cast<uint32_t>(value);
    if (buf) {
        memcpy(buf, &low, sizeof(low));
    }
}

void CopyUStoBuf(char* buf, uint16_t value)
{
    if (buf) {
        memcpy(buf, &value, sizeof(value));
    }
}

static void AppendMarkdownRow(const std::vector<std::string>& row, std::string& out)
{
    for (const std::string& cell : row) {
        out += cell.empty() ? "| - " : "| " + cell + " ";
    }
    out += "|\n";
}

void convertToMarkdownTable(const std::vector<std::vector<std::string>>& rows, std::string& out)
{
    out.clear();
    if (rows.empty()) {
        return;
    }
    AppendMarkdownRow(rows.front(), out);
    for (size_t i = 0; i < rows.front().size(); ++i) {
        out += "| --- ";
    }
    out += "|\n";
    for (size_t r = 1; r < rows.size(); ++r) {
        AppendMarkdownRow(rows[r], out);
    }
}
