// The pack's one reader of whole numbers in text.
#include "utils/textint.h"

#include <cstdlib>

int32_t TextToInt(const std::string& text)
{
    const int64_t value = TextToInt64(text);
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

int64_t TextToInt64(const std::string& text)
{
    // strtoll clamps to its range on overflow; c_str() stops at an embedded NUL.
    return static_cast<int64_t>(std::strtoll(text.c_str(), nullptr, 10));
}
