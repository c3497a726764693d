// Stream key names from their patterns.
#include "deviceapi/kit/streamkeys.h"

namespace kit {

std::string FillNumber(const std::string& pattern, int number)
{
    const std::string text = std::to_string(number);
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd') {
            out += text;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string StreamKeys::Key(size_t i, int stmNo) const
{
    return i < m_Patterns.size() ? FillNumber(m_Patterns[i], stmNo) : std::string();
}

}  // namespace kit
