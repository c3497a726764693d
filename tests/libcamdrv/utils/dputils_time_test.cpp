#include <gtest/gtest.h>

#include <limits>

#include "utils/dputils.h"

TEST(DpTimeTest, DifferencesAndSplits)
{
    EXPECT_EQ(15.0, GetTimeDiff(10, 25));
    EXPECT_EQ(15.0, GetTimeDiff(25, 10));
    EXPECT_EQ(std::make_pair(int64_t(-1), int64_t(-500000)), USecToSec(-1500000));
    EXPECT_EQ(std::make_pair(int64_t(1500000000), int64_t(123456)), USecToSec(1500000000123456LL));
}

TEST(DpTimeTest, TimeTexts)
{
    EXPECT_EQ("1970-01-01T00:00:00Z", GetISO8601TimeText(0));
    EXPECT_EQ("2024-01-02T03:04:05Z", GetISO8601TimeText(1704164645));
    EXPECT_EQ("20240102", GetStrfTime("%Y%m%d", 1704164645));
    EXPECT_EQ("", GetStrfTime("%Y-%m-%d %H:%M:%S %Y-%m-%d %H:%M:%S", 0));  // over 31 characters
    EXPECT_EQ("", GetStrfTime(nullptr, 0));
}

TEST(DpTimeTest, VendorZoneOffsets)
{
    struct Case {
        TIME_ZONE_TYPE type;
        int index;
        int64_t offset;
    };
    const Case cases[] = {
        {TZ_TYPE_DLINK_NIPCA, 59, 20700},  {TZ_TYPE_DLINK_NIPCA, 0, 0},
        {TZ_TYPE_DLINK_NIPCA, 1, -43200},  {TZ_TYPE_DLINK_NIPCA, 21, -12600},
        {TZ_TYPE_DLINK_NIPCA, 55, 21600},  {TZ_TYPE_DLINK_NIPCA, 56, 18000},
        {TZ_TYPE_DLINK_NIPCA, 84, -16200}, {TZ_TYPE_DLINK_NIPCA, 88, 0},
        {TZ_TYPE_DAHUA, 9, 20700},         {TZ_TYPE_DAHUA, 32, -43200},
        {TZ_TYPE_DAHUA, 33, 0},            {TZ_TYPE_GEOVISION, 12, 43200},
        {TZ_TYPE_GEOVISION, 13, -12600},   {TZ_TYPE_GEOVISION, 31, 34200},
        {TZ_TYPE_VIVOTEK, -281, -25200},   {TZ_TYPE_VIVOTEK, -282, 0},
        {TZ_TYPE_VIVOTEK, 83, 7200},       {TZ_TYPE_VIVOTEK, 230, 20700},
        {TZ_TYPE_VIVOTEK, 481, 43200},     {TZ_TYPE_SUNELL, 200, 19800},
        {TZ_TYPE_SUNELL, 201, 21600},      {TZ_TYPE_SUNELL, 6, 0},
        {TZ_TYPE_SUNELL, 300, 46800},      {TZ_TYPE_SAMSUNG, 70, 20700},
        {TZ_TYPE_SAMSUNG, 100, 46800},     {TZ_TYPE_SAMSUNG, 101, 0},
        {TZ_TYPE_VDI, 27, 20700},          {TZ_TYPE_VDI, 18, 3600},
        {static_cast<TIME_ZONE_TYPE>(7), 1, 0}, {static_cast<TIME_ZONE_TYPE>(-1), 1, 0},
    };
    const int64_t t = 1700000000;
    for (const Case& c : cases) {
        EXPECT_EQ(t + c.offset, GetTimeByTimeZone(c.type, c.index, t))
            << c.type << "/" << c.index;
    }
    // A shifted time beyond the range of `long` is held at its limit, not wrapped into the past
    // (on the 32-bit target that is January 2038).
    const long top = std::numeric_limits<long>::max() - 100;
    EXPECT_EQ(std::numeric_limits<long>::max(), GetTimeByTimeZone(TZ_TYPE_DLINK_NIPCA, 59, top));
    EXPECT_EQ(top - 43200, GetTimeByTimeZone(TZ_TYPE_DLINK_NIPCA, 1, top));
    const long bottom = std::numeric_limits<long>::min() + 100;
    EXPECT_EQ(std::numeric_limits<long>::min(), GetTimeByTimeZone(TZ_TYPE_DLINK_NIPCA, 1, bottom));
    EXPECT_EQ(-static_cast<double>(bottom) + static_cast<double>(top),
              GetTimeDiff(bottom, top));  // no overflow in the difference
    // The sparse tables hold exactly the listed numbers.
    auto count = [&](TIME_ZONE_TYPE type, int from, int to) {
        int known = 0;
        for (int i = from; i <= to; ++i) {
            // offset 0 entries are known too: tell them apart by a neighbouring lookup below
            known += GetTimeByTimeZone(type, i, t) != t ? 1 : 0;
        }
        return known;
    };
    EXPECT_EQ(46 - 1, count(TZ_TYPE_VIVOTEK, -600, 600));  // all but the 0 entry
    EXPECT_EQ(76 - 2, count(TZ_TYPE_SUNELL, -10, 400));    // all but the two 0 entries
}
