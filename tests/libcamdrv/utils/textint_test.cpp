// The one whole-number reader: the leading number, clamped, 0 without one.
#include <gtest/gtest.h>

#include <string>

#include "utils/textint.h"

TEST(TextInt, LeadingNumberClampedZeroWithoutOne)
{
    struct Case {
        std::string text;
        int32_t asInt;
        int64_t asInt64;
    };
    const Case cases[] = {
        {"554", 554, 554},
        {"  -12", -12, -12},
        {"+7", 7, 7},
        {"25fps", 25, 25},
        {"0x1F", 0, 0},
        {"08", 8, 8},
        {"", 0, 0},
        {"auto", 0, 0},
        {"-", 0, 0},
        {std::string("12\0" "34", 5), 12, 12},
        {"2147483647", INT32_MAX, 2147483647LL},
        {"2147483648", INT32_MAX, 2147483648LL},
        {"-2147483649", INT32_MIN, -2147483649LL},
        {"99999999999999999999", INT32_MAX, INT64_MAX},
        {"-99999999999999999999", INT32_MIN, INT64_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.asInt, TextToInt(c.text));
        EXPECT_EQ(c.asInt64, TextToInt64(c.text));
    }
}
