#include "camsearch/camsearchtext.h"

#include <cctype>

#include "capfile/leadingint.h"

namespace CamSearchText {

bool Contains(const std::string& strText, const char* szWord)
{
    return strText.find(szWord) != std::string::npos;
}

bool StartsWith(const std::string& strText, const char* szPrefix)
{
    return strText.compare(0, std::char_traits<char>::length(szPrefix), szPrefix) == 0;
}

std::string ToLower(std::string strText)
{
    for (char& ch : strText) {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return strText;
}

std::string ToUpper(std::string strText)
{
    for (char& ch : strText) {
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    return strText;
}

std::string From(const std::string& strText, size_t pos)
{
    return pos < strText.size() ? strText.substr(pos) : std::string();
}

std::string Last(const std::string& strText, size_t count)
{
    return strText.size() > count ? strText.substr(strText.size() - count) : strText;
}

std::string CutBefore(const std::string& strText, char ch)
{
    return strText.substr(0, strText.find(ch));
}

std::string After(const std::string& strText, const char* szWord)
{
    const size_t pos = strText.find(szWord);
    return pos == std::string::npos ? strText
                                    : strText.substr(pos + std::char_traits<char>::length(szWord));
}

const char* FindPair(const TextPair* pBegin, const TextPair* pEnd, const std::string& strText)
{
    for (const TextPair* pRow = pBegin; pRow != pEnd; ++pRow) {
        if (strText == pRow->szFrom) {
            return pRow->szTo;
        }
    }
    return nullptr;
}

int ParseDecimalInt(const std::string& strText) { return ParseLeadingInt(strText, LeadingIntOverflow::Zero); }

}  // namespace CamSearchText
