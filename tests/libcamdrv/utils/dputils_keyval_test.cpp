#include <gtest/gtest.h>

#include "utils/dputils.h"
#include "logcapture.h"

namespace {

struct Case {
    const char* name;
    std::string text;
    std::string key;
    const char* kvSeps;
    const char* lineSep;
    bool exact;
    int want;
    std::string value;  // expected value (or the untouched "unset" when not found)
};

// A parameter page of a network camera, as its CGI answers.
const std::string kParamPage =
    "root.Image.I0.Appearance.Resolution=1920x1080\r\n"
    "root.Image.I0.Motion=yes\r\n"
    "root.Brand.ProdShortName=AXIS M3004\r\n"
    "name = 'Front door' \r\n"
    "k=\r\n";

}  // namespace

TEST(DpKeyValTest, FindKeyValTable)
{
    const Case cases[] = {
        {"crlf removed", "Motion=1\r\n", "Motion", "=", "\n", false, 0, "1"},
        {"suffix key", kParamPage, "Motion", "=", "\n", false, 0, "yes"},
        {"exact rejects suffix", kParamPage, "Motion", "=", "\n", true, -1, "unset"},
        {"quoted blanks", kParamPage, "name", "=", "\n", false, 0, "Front door"},
        {"empty value", kParamPage, "k", "=", "\n", true, 0, ""},
        {"value with blank", kParamPage, "ProdShortName", "=", "\n", false, 0, "AXIS M3004"},
        {"ampersand lines", "a=1&b=2", "b", "=", "&", false, 0, "2"},
        {"one line", "a=1&b=2", "b", "=", "\n", false, -1, "unset"},
        {"value only", "a=Motion", "Motion", "=", "\n", false, -1, "unset"},
        {"key twice in key part", "x.x=1", "x", "=", "\n", false, -1, "unset"},
        {"first match wins", "a=1\na=2", "a", "=", "\n", false, 0, "1"},
        {"first of set splits", "Status: on=off", "Status", ": ", "\n", false, 0, "on=off"},
        {"br lines", "temp=30<br>fan=on<br>", "fan", "=", "<br>", false, 0, "on"},
        {"semicolon", "var motion_0.status='1';var x='2';", "motion_0.status", "=", ";", false, 0,
         "1"},
        {"null kv seps", "a=1", "a", nullptr, "\n", false, -1, "unset"},
        {"null line sep", "a=1", "a", "=", nullptr, false, -1, "unset"},
        {"empty line sep is one line", "a=1", "a", "=", "", false, 0, "1"},
        {"no separator in line", "abc\nd=4", "abc", "=", "\n", false, -1, "unset"},
        {"empty text", "", "a", "=", "\n", false, -1, "unset"},
        {"tab is no blank", "a=\t1", "a", "=", "\n", false, 0, "\t1"},
    };
    for (const Case& c : cases) {
        std::string value = "unset";
        EXPECT_EQ(c.want, FindKeyVal(c.text, c.key, value, c.kvSeps, c.lineSep, c.exact)) << c.name;
        EXPECT_EQ(c.value, value) << c.name;
    }
}

TEST(DpKeyValTest, LastSeparatorVariant)
{
    std::string value;
    ASSERT_EQ(0, FindKeyVal("path=/x/y?a=b", "path", value, "=", "\n", false));
    EXPECT_EQ("/x/y?a=b", value);
    ASSERT_EQ(0, FindKeyValByLastSep("path=/x/y?a=b", "path=/x/y?a", value, "=", "\n", true));
    EXPECT_EQ("b", value);
    EXPECT_EQ(-1, FindKeyValByLastSep("path=/x/y?a=b", "path", value, "=", "\n", true));
}

TEST(DpKeyValTest, FillKeyValFillsEveryKey)
{
    owtest::LogCapture log;
    std::map<std::string, std::string> keys{{"Brightness", "x"}, {"Contrast", ""}, {"Gone", "x"}};
    FillKeyVal("Brightness=50\nContrast=40\n", keys, "\n");
    EXPECT_EQ("50", keys["Brightness"]);
    EXPECT_EQ("40", keys["Contrast"]);
    EXPECT_EQ("", keys["Gone"]);
    EXPECT_TRUE(log.Contains("[Gone] not found."));
    EXPECT_FALSE(log.Contains("[Contrast] not found."));
}

// The search skips to the line of the key's next occurrence: occurrences in values, across line
// separators or inside longer key parts must not hide a later matching line.
TEST(DpKeyValTest, KeyOccurrencesOutsideMatchingLines)
{
    const Case cases[] = {
        {"in a value first", "a=Motion\nMotion=1", "Motion", "=", "\n", false, 0, "1"},
        {"across LF", "Mo\ntion=2\nMotion=3", "Motion", "=", "\n", false, 0, "3"},
        {"across CR LF", "Mot\r\nion=1\r\nMotion=5\r\n", "Motion", "=", "\r\n", false, 0, "5"},
        {"in a CR LF value", "x=Motion\r\nMotion=6", "Motion", "=", "\r\n", true, 0, "6"},
        {"across br", "ke<br>y=1<br>key=7", "key", "=", "<br>", false, 0, "7"},
        {"twice in key part, then alone", "x.x=1\nx=8", "x", "=", "\n", false, 0, "8"},
        {"overlapping separator", "a=1  b=9", "b", "=", "  ", false, 0, "9"},
        {"overlapping separator, odd run", "c=0   b=1", "b", "=", "  ", true, 0, "1"},
        {"key holds the separator", "a=1&b&c=2", "b&c", "=", "&", false, -1, "unset"},
        {"only in the last value", "a=1\r\nb=Zoom", "Zoom", "=", "\r\n", false, -1, "unset"},
    };
    for (const Case& c : cases) {
        std::string value = "unset";
        EXPECT_EQ(c.want, FindKeyVal(c.text, c.key, value, c.kvSeps, c.lineSep, c.exact)) << c.name;
        EXPECT_EQ(c.value, value) << c.name;
    }
}
