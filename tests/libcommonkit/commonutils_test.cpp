#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "commonutils.h"
#include "fakeclock.h"
#include "logcapture.h"
#include "tempdir.h"

TEST(CommonUtilsTest, ResolutionHalves)
{
    struct Case {
        std::string reso;
        int width, height;
    };
    const Case cases[] = {
        {"1920x1080", 1920, 1080}, {"1920X1080", -1, -1}, {"x1080", -1, 1080},
        {"1920x", 1920, -1},       {"", -1, -1},          {"x", -1, -1},
        {"axb", 0, 0},             {"640x480x2", 640, 480},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.width, DPCommonUtils::GetResoWidth(c.reso)) << c.reso;
        EXPECT_EQ(c.height, DPCommonUtils::GetResoHeight(c.reso)) << c.reso;
    }
    EXPECT_EQ("480x2", DPCommonUtils::GetResoHeightStr("640x480x2"));
}

TEST(CommonUtilsTest, IntegerAndDigitChecks)
{
    EXPECT_FALSE(DPCommonUtils::IsIntegerString("007", false));
    EXPECT_TRUE(DPCommonUtils::IsIntegerString("007", true));
    EXPECT_TRUE(DPCommonUtils::IsIntegerString("0", false));
    EXPECT_FALSE(DPCommonUtils::IsIntegerString("-5", true));
    EXPECT_FALSE(DPCommonUtils::IsIntegerString("", true));
    EXPECT_FALSE(DPCommonUtils::IsIntegerString("1 ", true));
    EXPECT_TRUE(DPCommonUtils::IsAllDigit(""));
    EXPECT_FALSE(DPCommonUtils::IsAllDigit("12a"));
    EXPECT_TRUE(DPCommonUtils::OWIsDigit('9'));
    EXPECT_FALSE(DPCommonUtils::OWIsDigit('\xb9'));
}

TEST(CommonUtilsTest, UrlCoding)
{
    EXPECT_EQ("a%20b/c", DPCommonUtils::urlEncoding("a b/c", "/"));
    EXPECT_EQ("a%20b%2Fc", DPCommonUtils::urlEncoding("a b/c", ""));
    EXPECT_EQ("()*,-._~%20%20%3D%26%C3%A9", DPCommonUtils::urlEncoding("()*,-._~\t\n=&\xc3\xa9", ""));
    EXPECT_EQ("%00", DPCommonUtils::urlEncoding(std::string(1, '\0'), ""));

    struct Case {
        std::string text;
        bool plus;
        std::string want;
    };
    const Case cases[] = {
        {"a%41b", false, "aAb"}, {"a+b", true, "a b"}, {"a+b", false, "a+b"},
        {"abc%4", false, ""},    {"%", false, ""},     {"%4G", false, "\x04"},
        {"%G4x", false, std::string("\0x", 2)}, {"%e9", false, "\xe9"}, {"", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, DPCommonUtils::URLDecode(c.text, c.plus)) << c.text;
    }
}

TEST(CommonUtilsTest, Iso8601Times)
{
    const std::pair<std::string, int64_t> cases[] = {
        {"1577836800", 1577836800},
        {"2020-01-01T01:00:00+01:00", 1577836800},
        {"20200101T000000Z", 1577836800},
        {"2019-12-31T23:30:00-00:30", 1577836800},
        {"2020-01-01T00:00:00.250Z", 1577836800},
        {"20200101T053000+0530", 1577836800},
        {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.second, DPCommonUtils::GetISO8601TmSec(c.first)) << c.first;
    }
    // Without a zone the time is local.
    const char* old = getenv("TZ");
    const std::string saved = old ? old : "";
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    EXPECT_EQ(1577836800 - 9 * 3600, DPCommonUtils::GetISO8601TmSec("2020-01-01T00:00:00"));
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    // Truncated texts give a defined answer without reading past the end.
    DPCommonUtils::GetISO8601TmSec("T");
    DPCommonUtils::GetISO8601TmSec("2020-01-01T00:00:00+");
}

TEST(CommonUtilsTest, SafeSleepStepsThroughTheClock)
{
    owtest::FakeClock clock;
    int calls = 0;
    EXPECT_FALSE(DPCommonUtils::SafeSleep(3, [&] { ++calls; return false; }));
    EXPECT_EQ(3, calls);
    EXPECT_EQ(3000000, clock.SleptUs());

    calls = 0;
    EXPECT_TRUE(DPCommonUtils::SafeSleep(3, [&] { ++calls; return true; }));
    EXPECT_EQ(1, calls);
    EXPECT_EQ(4000000, clock.SleptUs());

    EXPECT_FALSE(DPCommonUtils::SafeSleep(0, [&] { return true; }));
    EXPECT_EQ(4000000, clock.SleptUs());
    EXPECT_THROW(DPCommonUtils::SafeSleep(1, std::function<bool()>()), std::bad_function_call);
}

TEST(CommonUtilsTest, VendorModelKey)
{
    std::string vendor = "v", model = "m";
    EXPECT_EQ(0, DPCommonUtils::GetVendorModel("[Axis*M3004]", vendor, model));
    EXPECT_EQ("Axis", vendor);
    EXPECT_EQ("M3004", model);
    for (const char* bad : {"Axis*M3004", "[Axis]M*3004", "[Axis*M3004", "[AxisM3004]", ""}) {
        vendor = "v";
        model = "m";
        EXPECT_EQ(-1, DPCommonUtils::GetVendorModel(bad, vendor, model)) << bad;
        EXPECT_EQ("v", vendor);
        EXPECT_EQ("m", model);
    }
    EXPECT_EQ(0, DPCommonUtils::GetVendorModel("[*]", vendor, model));
    EXPECT_EQ("", vendor);
    EXPECT_EQ("", model);
}

TEST(CommonUtilsTest, NasTimeZoneFromTheMachine)
{
    owtest::TempDir dir;
    owtest::LogCapture log;
    EXPECT_EQ("", DPCommonUtils::GetOWTimeZoneTZDB());
    EXPECT_TRUE(log.Contains("Failed to get time zone."));

    dir.WriteFile("/etc/timezone", "Europe/Berlin\n");
    EXPECT_EQ("Europe/Berlin", DPCommonUtils::GetOWTimeZoneTZDB());

    // Junk in the zone file: the localtime link answers.
    dir.WriteFile("/etc/timezone", "../../etc/passwd\n");
    ASSERT_EQ(0, symlink("/usr/share/zoneinfo/Canada/Pacific", dir.Under("/etc/localtime").c_str()));
    EXPECT_EQ("Canada/Pacific", DPCommonUtils::GetOWTimeZoneTZDB());
    EXPECT_EQ("US/Pacific", DPCommonUtils::GetKorvCamTimeZoneByNAS());
}
