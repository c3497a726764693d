// The one reader of a leading decimal number: capability values clamp a number beyond the int
// range, texts from the network (ports in search replies) read it as none. Both names give the
// one reader's answer for every text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "camsearch/camsearchtext.h"
#include "capfile/caplist.h"
#include "capfile/leadingint.h"

namespace {

TEST(LeadingInt, OneReaderForCapabilityValuesAndSearchReplies)
{
    struct Row {
        std::string text;
        int clamped;  // CapStr2Int
        int zeroed;   // CamSearchText::ParseDecimalInt
    };
    const Row rows[] = {
        {"", 0, 0},
        {"@UNKNOWN@", 0, 0},
        {"80abc", 80, 80},
        {"  12 fps", 12, 12},
        {"\t-7", -7, -7},
        {"+5", 5, 5},
        {"- 5", 0, 0},
        {"2.9", 2, 2},
        {"007", 7, 7},
        {std::string("12\0" "34", 5), 12, 12},  // the text ends at an embedded NUL
        {"2147483647", INT32_MAX, INT32_MAX},
        {"-2147483648", INT32_MIN, INT32_MIN},
        {"2147483648", INT32_MAX, 0},
        {"-2147483649", INT32_MIN, 0},
        {"99999999999999999999", INT32_MAX, 0},  // beyond long long as well
        {"-99999999999999999999", INT32_MIN, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE('"' + r.text + '"');
        EXPECT_EQ(r.clamped, CapStr2Int(r.text));
        EXPECT_EQ(r.zeroed, CamSearchText::ParseDecimalInt(r.text));
        EXPECT_EQ(r.clamped, ParseLeadingInt(r.text, LeadingIntOverflow::Clamp));
        EXPECT_EQ(r.zeroed, ParseLeadingInt(r.text, LeadingIntOverflow::Zero));
    }
}

}  // namespace
