#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "deviceapi/kit/driverhelpers.h"
#include "logcapture.h"
#include "tempdir.h"
#include "vbaseutf8.h"

TEST(DriverHelpersTest, PresetNumberFromName)
{
    struct Case { const char* name; bool ok; int no; };
    const Case cases[] = {
        {"korv12", true, 12}, {"Home korv 3", true, 3}, {"korv05x", true, 5},
        {"korvA", false, -1}, {"korv", false, -1}, {"korv-1", false, -1},
        {"preset 5", false, -1}, {"korv7korv8", true, 7}, {"Korv2", false, -1},
        {"korv99999999999999", false, -1},
    };
    for (const Case& c : cases) {
        int no = 42;
        EXPECT_EQ(c.ok, GetPresetNoFromName(c.name, no)) << c.name;
        EXPECT_EQ(c.no, no) << c.name;
    }
}

TEST(DriverHelpersTest, TextLists)
{
    EXPECT_EQ("", JoinStrList({}, ","));
    EXPECT_EQ("a,,b", JoinStrList({"a", "", "b"}, ","));
    EXPECT_EQ("a", JoinStrList({"a"}, "--"));
    struct Case { const char* text; const char* seps; std::list<std::string> out; };
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}}, {",a", ",", {"", "a"}}, {"a,b,", ",", {"a", "b"}},
        {"", ",", {}}, {"a;b c", "; ", {"a", "b", "c"}}, {"a,b", "", {"a,b"}},
    };
    for (const Case& c : cases) {
        std::list<std::string> out{"keep"};
        SplitStrToList(c.text, out, c.seps);
        std::list<std::string> want = c.out;
        want.push_front("keep");
        EXPECT_EQ(want, out) << c.text;
    }
}

TEST(DriverHelpersTest, ResolutionTexts)
{
    std::string w = "w", h = "h";
    EXPECT_EQ(-1, SplitResoStr("1920X1080", w, h));
    EXPECT_EQ("w", w);
    EXPECT_EQ(0, SplitResoStr("x480", w, h));
    EXPECT_EQ("", w);
    EXPECT_EQ("480", h);
    for (const char* r : {"0x480", "x480", "640x", "640x-1", "640", ""}) {
        EXPECT_FALSE(IsValidResoStr(r)) << r;
    }
    EXPECT_TRUE(IsValidResoStr("1920x1080"));
    std::vector<std::string> list{"1280x720", "640x720", "640x480"};
    std::sort(list.begin(), list.end(), IsResoStrLess);
    EXPECT_EQ((std::vector<std::string>{"640x480", "640x720", "1280x720"}), list);
    EXPECT_FALSE(IsResoStrLess("640x480", "640x480"));
}

TEST(DriverHelpersTest, PtzGeometry)
{
    struct Case { int dir; int x; int y; };
    for (const Case& c : {Case{1, 5, 0}, Case{9, 0, 5}, Case{17, -5, 0}, Case{25, 0, -5}, Case{5, 4, 4}}) {
        int x = 0, y = 0;
        GetPTZVectorByDirection(c.dir, 5, x, y);
        EXPECT_EQ(c.x, x) << c.dir;
        EXPECT_EQ(c.y, y) << c.dir;
    }
    int x = 0, y = 0;
    GetPTZPointByDirection(1, x, y);
    ToFrameCoord(x, y);
    EXPECT_EQ(640, x);
    EXPECT_EQ(240, y);
    GetPTZPointByDirection(9, x, y);
    ToFrameCoord(x, y);
    EXPECT_EQ(320, x);
    EXPECT_EQ(0, y);
    ToCenterOffset(x, y);
    EXPECT_EQ(0, x);
    EXPECT_EQ(-240, y);
}

TEST(DriverHelpersTest, ScalingAndPresetNumbers)
{
    EXPECT_EQ(0, MapValueToRange(5, {0, 0}, {1, 100}));
    EXPECT_EQ(3, MapValueToRange(50, {0, 100}, {1, 5}));
    EXPECT_EQ(50, GetSpeedBySpeedLevel(3, {1, 100}));
    EXPECT_EQ(1, GetSpeedBySpeedLevel(1, {1, 100}));
    EXPECT_EQ(100, GetSpeedBySpeedLevel(5, {1, 100}));
    owtest::LogCapture log;
    EXPECT_EQ(7, CheckPresetNo(0, 0));
    EXPECT_TRUE(log.Contains("No preset cabability"));
    EXPECT_EQ(3, CheckPresetNo(4, 4));
    EXPECT_EQ(3, CheckPresetNo(-1, 4));
    EXPECT_TRUE(log.Contains("Invalid preset position number"));
    EXPECT_EQ(0, CheckPresetNo(3, 4));
}

TEST(DriverHelpersTest, CodecListsAndCorners)
{
    struct Case { const char* in; const char* out; };
    for (const Case& c : {Case{"G726,AAC,PCM", "AAC,G726"}, Case{"G711,G711,aac", "G711"},
                          Case{"PCM", ""}, Case{"", ""}, Case{"G711,AAC,G726", "AAC,G711,G726"}}) {
        std::string list = c.in;
        SortAdoCodecList(list);
        EXPECT_EQ(c.out, list) << c.in;
    }
    const int cw[][2] = {{2, 4}, {3, 2}, {4, 5}, {5, 3}, {6, 0}, {1, 0}};
    for (const auto& c : cw) {
        EXPECT_EQ(c[1], RotateCornerPos(c[0], true));
        if (c[1]) {
            EXPECT_EQ(c[0], RotateCornerPos(c[1], false));
        }
    }
    EXPECT_EQ(0, RotateCornerPos(6, false));
}

TEST(DriverHelpersTest, Utf8Check)
{
    EXPECT_TRUE(VBASEUnicodeIsUTF8("korv1"));
    EXPECT_TRUE(VBASEUnicodeIsUTF8("Tor \xc3\xa4 \xe2\x82\xac \xf0\x9f\x98\x80"));
    for (const char* bad : {"\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "a\xffz"}) {
        EXPECT_FALSE(VBASEUnicodeIsUTF8(bad));
    }
    EXPECT_FALSE(VBASEUnicodeIsUTF8(nullptr));
}

// The platform gives the zone's name but no POSIX text here, so the process offset answers.
TEST(DriverHelpersTest, SystemTimeZoneFallsBackToTheProcessOffset)
{
    owtest::TempDir root;  // no zone files: the machine's own do not answer
    const char* old = getenv("TZ");
    const std::string saved = old ? old : "";
    struct Row { const char* tz; const char* want; };
    for (const Row& r : {Row{"CST-8", "CST-8"}, Row{"EST5", "CST5"}, Row{"IST-5:30", "CST-5"}, Row{"UTC0", "CST0"}}) {
        setenv("TZ", r.tz, 1);
        owtest::LogCapture log;
        EXPECT_EQ(r.want, GetSysTimeZone()) << r.tz;
        EXPECT_TRUE(log.Contains("failed to get timezone from VBLib"));
    }
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}
