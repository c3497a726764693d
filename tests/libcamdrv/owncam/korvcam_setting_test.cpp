#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "owncam/korvcamutils.h"

TEST(KorvcamSettingTest, RetrieveSettingIndexes)
{
    const struct {
        std::string key;
        int want;
    } cases[] = {
        {"srtp_enabled", 0},    {"mac_address", 2},      {"day_night_mode", 19},
        {"osd_text", 27},       {"md_enabled", 43},      {"edge_recording_stream_no", 51},
        {"time_server", 54},    {"audio_out_gain", 60},  {"img_defog", 61},
        {"img_defogg", -1},     {"IMG_DEFOG", -1},       {"", -1},
        {" md_enabled", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.want, GetRetrieveSettingIdx(c.key)) << c.key;
    }
}

TEST(KorvcamSettingTest, ValidIndexLiesInsideTheFlags)
{
    EXPECT_TRUE(IsValidRetrieveSettingIdx("000", 0));
    EXPECT_TRUE(IsValidRetrieveSettingIdx("000", 2));
    EXPECT_FALSE(IsValidRetrieveSettingIdx("000", 3));
    EXPECT_FALSE(IsValidRetrieveSettingIdx("000", -1));
    EXPECT_FALSE(IsValidRetrieveSettingIdx("", 0));
}

TEST(KorvcamSettingTest, SetAndClearNeverGrowTheFlags)
{
    std::string flags(50, '0');
    SetRetrieveSettingIdx(flags, {"md_enabled", "bogus", "srtp_enabled"});
    std::string want(50, '0');
    want[43] = '1';
    want[0] = '1';
    EXPECT_EQ(want, flags);

    SetRetrieveSettingIdx(flags, {"img_defog"});
    EXPECT_EQ(want, flags);

    ClearRetrieveSettingIdx(flags, {"md_enabled", "img_defog", "nothing"});
    want[43] = '0';
    EXPECT_EQ(want, flags);

    std::string empty;
    SetRetrieveSettingIdx(empty, {"srtp_enabled"});
    EXPECT_EQ("", empty);
}

TEST(KorvcamSettingTest, DayNightThresholds)
{
    const struct {
        double in;
        double dayToNight;
        double nightToDay;
    } cases[] = {
        {0, 0.5, 1.5},        {-3, 0.5, 1.5},       {0.004, 0.01, 0.01},
        {0.01, 0.01, 0.01},   {0.015, 0.02, 0.02},  {1.236, 1.24, 1.24},
        {1.234, 1.23, 1.23},  {70000, 65536, 65536}, {65536, 65536, 65536},
        {2.5, 2.5, 2.5},      {std::nan(""), 0.5, 1.5},
        {std::numeric_limits<double>::infinity(), 65536, 65536},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.dayToNight, GetValidDayToNightThreshold(c.in)) << c.in;
        EXPECT_DOUBLE_EQ(c.nightToDay, GetValidNightToDayThreshold(c.in)) << c.in;
    }
}
