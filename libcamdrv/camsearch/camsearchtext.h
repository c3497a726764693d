// Small text helpers of the camera search. Search replies and UPnP descriptions come from any
// sender on the network, so every cut here stays inside its text: a position past the end
// gives the empty text, never an exception.
#pragma once

#include <cstddef>
#include <string>

namespace CamSearchText {

// One row of a rename table: a text and what it becomes.
struct TextPair {
    const char* szFrom;
    const char* szTo;
};

// The replacement of the first row whose source equals the text; null when no row does.
const char* FindPair(const TextPair* pBegin, const TextPair* pEnd, const std::string& strText);

// The replacement of the row that names the text, or the text itself.
template <size_t N>
std::string Rename(const TextPair (&table)[N], const std::string& strText)
{
    const char* szTo = FindPair(table, table + N, strText);
    return szTo ? szTo : strText;
}

bool Contains(const std::string& strText, const char* szWord);
bool StartsWith(const std::string& strText, const char* szPrefix);
// Every character through the C tolower / toupper.
std::string ToLower(std::string strText);
std::string ToUpper(std::string strText);
// The text from `pos` on; empty when `pos` lies past the end.
std::string From(const std::string& strText, size_t pos);
// The last `count` characters, or the whole text when it is shorter.
std::string Last(const std::string& strText, size_t count);
// The text before the first `ch`; the whole text when there is none.
std::string CutBefore(const std::string& strText, char ch);
// The text after the first occurrence of `szWord`; the whole text when there is none.
std::string After(const std::string& strText, const char* szWord);
// The decimal number at the start of the text as the C strtol reads it (blanks, a sign,
// digits); 0 when there is none or when it does not fit an int (ParseLeadingInt of
// capfile/leadingint.h: a port or a size from the network is never clamped into range).
int ParseDecimalInt(const std::string& strText);

}  // namespace CamSearchText
