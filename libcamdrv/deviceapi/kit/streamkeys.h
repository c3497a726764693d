// The key names of one stream's settings on a camera page, with "%d" standing for the
// stream number: {"video%d_codec", "video%d_resolution", "video%d_fps", "video%d_quality"}.
// ParamEdit::Want takes them with the stream number and the values in the same order.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace kit {

class StreamKeys {
public:
    StreamKeys(std::initializer_list<const char*> patterns) : m_Patterns(patterns.begin(), patterns.end()) {}

    size_t Count() const { return m_Patterns.size(); }
    // Key `i` of stream `stmNo`: every "%d" replaced by the number.
    std::string Key(size_t i, int stmNo) const;

private:
    std::vector<std::string> m_Patterns;
};

// Every "%d" of the pattern replaced by the number; the pattern is never a printf format.
std::string FillNumber(const std::string& pattern, int number);

}  // namespace kit
