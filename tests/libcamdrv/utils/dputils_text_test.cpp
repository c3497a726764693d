#include <gtest/gtest.h>

#include <cstring>

#include "utils/dputils.h"
#include "logcapture.h"

using Strs = std::vector<std::string>;

template <typename C>
static Strs ToVec(const C& c)
{
    return Strs(c.begin(), c.end());
}

TEST(DpTextTest, SplitsAtRunsOfSeparatorCharacters)
{
    struct Case {
        std::string text, seps;
        Strs want;
    };
    const Case cases[] = {
        {",,a,,b,", ",", {"a", "b"}},
        {"a b;c", " ;", {"a", "b", "c"}},
        {"", ",", {}},
        {"a,b", "", {}},
        {"abc", ",", {"abc"}},
        {",,,", ",", {}},
        // a typical capability line of a CGI page
        {"1920x1080,1280x720,640x480", ",", {"1920x1080", "1280x720", "640x480"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, ToVec(String2StrList(c.text, c.seps))) << c.text;
    }
    EXPECT_EQ((Strs{"a", "b", "c"}), ToVec(String2StrSet("c,a,b,a", ",")));
    EXPECT_EQ((std::vector<int>{1, -2, 0, 7}), String2IntVector("1, -2,x,7z", ","));
    EXPECT_EQ((std::list<int>{10, 20}), String2IntList("10|20|", "|"));
}

TEST(DpTextTest, StrVectorKeepsEmptyFieldsAndPairSplitsOnce)
{
    EXPECT_EQ((Strs{"a", "", "b"}), String2StrVector("a,,b", ","));
    EXPECT_EQ((Strs{"", "a", ""}), String2StrVector(",a,", ","));
    EXPECT_EQ((Strs{"a", "b"}), String2StrVector("a::b", "::"));
    EXPECT_EQ((Strs{"abc"}), String2StrVector("abc", ","));
    EXPECT_EQ((Strs{""}), String2StrVector("", ","));
    EXPECT_EQ((Strs{"a,b"}), String2StrVector("a,b", ""));

    EXPECT_EQ(std::make_pair(std::string("k"), std::string("v=w")), String2StrPair("k=v=w", "="));
    EXPECT_EQ(std::make_pair(std::string(), std::string()), String2StrPair("kv", "="));
    EXPECT_EQ(std::make_pair(std::string(), std::string()), String2StrPair("", "="));
    EXPECT_EQ(std::make_pair(std::string(), std::string()), String2StrPair("k=v", ""));
}

TEST(DpTextTest, ParseStrNumberExpandsRanges)
{
    EXPECT_EQ((std::list<int>{1, 3, 5, 6, 7, 8}), ParseStrNumber("1,3,5-8"));
    EXPECT_EQ(std::list<int>{}, ParseStrNumber("8-5"));
    EXPECT_EQ((std::list<int>{2, 2}), ParseStrNumber("2,2"));
    EXPECT_EQ(std::list<int>{}, ParseStrNumber(""));
    // A huge range from a device is bounded instead of exhausting memory.
    const std::list<int> big = ParseStrNumber("1-2147483647");
    EXPECT_EQ(65536u, big.size());
    EXPECT_EQ(65536, big.back());
}

TEST(DpTextTest, JoinsLists)
{
    EXPECT_EQ("a", StrList2String({"", "a"}, ","));
    EXPECT_EQ("a,,b", StrList2String({"a", "", "b"}, ","));
    EXPECT_EQ("", StrList2String({}, ","));
    EXPECT_EQ("x--y", StrVector2String({"x", "y"}, "--"));
    EXPECT_EQ("1,-2,3", IntList2String({1, -2, 3}, ","));
    EXPECT_EQ("", IntList2String({}, ","));
    std::list<int> plain{7, 8};
    EXPECT_EQ("7 8", IntList2String(plain, " "));  // the plain-reference form
    const Strs v{"a", "b", "c"};
    EXPECT_EQ("a/b/c", Iter2String(v.begin(), v.end(), "/"));
    const std::vector<int> n{4, 5};
    EXPECT_EQ("4 5", Iter2String(n.begin(), n.end(), " "));
    EXPECT_EQ("", Iter2String(n.end(), n.end(), " "));
    Strs m{"x", "y"};
    std::string sep = "+";
    EXPECT_EQ("x+y", Iter2String(m.begin(), m.end(), sep));  // the plain-reference separator
    EXPECT_TRUE(IsValueInVector(v, std::string("b")));
    EXPECT_FALSE(IsValueInVector(v, std::string("d")));
}

TEST(DpTextTest, SearchingAndEditing)
{
    EXPECT_TRUE(FindSubStrInList({"abc", "def"}, "ef"));
    EXPECT_FALSE(FindSubStrInList({"abc"}, "x"));
    EXPECT_TRUE(FindSubStrInList({"abc"}, ""));
    EXPECT_EQ("ab", GetFirstSubStr("ab;cd,e", ",;"));
    EXPECT_EQ("abc", GetFirstSubStr("abc", ";"));

    struct TrimCase {
        std::string text;
        const char* chars;
        std::string want;
    };
    const TrimCase trims[] = {
        {"--a-b--", "-", "a-b"}, {"---", "-", ""}, {" x ", nullptr, " x "},
        {"\r\n v \n", " \r\n", "v"}, {"", " ", ""},
    };
    for (const TrimCase& c : trims) {
        EXPECT_EQ(c.want, Trim(c.text, c.chars)) << c.text;
    }

    const std::pair<std::string, std::string> strips[] = {
        {" 'x' ", "x"}, {"\"a b\"", "a b"}, {"'\"x\"'", "x"}, {"'x", "'x"},
        {"'", ""}, {"\"", ""}, {"\tx ", "\tx"}, {"", ""},
    };
    for (const auto& c : strips) {
        std::string s = c.first;
        EXPECT_EQ(0, StripStr(s));
        EXPECT_EQ(c.second, s) << c.first;
    }

    std::string r = "a.b.c";
    EXPECT_EQ(-1, ReplaceSubstr(r, ".", ".."));
    EXPECT_EQ("a..b..c", r);
    r = "xx";
    ReplaceSubstr(r, "", "y");  // nothing to look for: unchanged, no endless loop
    EXPECT_EQ("xx", r);

    std::string e = "1,2,,3";
    StringEraseCharacter(e, ',');
    EXPECT_EQ("123", e);

    std::string u = "aB\xe9z";
    EXPECT_EQ("AB\xe9Z", StringToUpperCase(u));
    EXPECT_EQ("ab\xe9z", StringToLowerCase(u));
}

TEST(DpTextTest, StrncpyAlwaysTerminates)
{
    char buf[4];
    memset(buf, 'X', sizeof(buf));
    EXPECT_EQ(buf, Strncpy(buf, "abcdef", sizeof(buf)));
    EXPECT_STREQ("abc", buf);
    memset(buf, 'X', sizeof(buf));
    Strncpy(buf, std::string("a"), sizeof(buf));
    EXPECT_EQ(0, memcmp(buf, "a\0\0\0", 4));  // zero fill
    Strncpy(buf, static_cast<const char*>(nullptr), sizeof(buf));
    EXPECT_STREQ("", buf);
    memset(buf, 'X', sizeof(buf));
    Strncpy(buf, "abc", 0);
    EXPECT_EQ('X', buf[0]);
    EXPECT_EQ(nullptr, Strncpy(nullptr, "abc", 4));
}

TEST(DpTextTest, NearestValue)
{
    EXPECT_EQ(10, FindNearestValInIntVec({10, 20}, 15));
    EXPECT_EQ(20, FindNearestValInIntVec({10, 20}, 16));
    EXPECT_EQ(INT32_MIN, FindNearestValInIntVec({INT32_MIN, INT32_MAX}, -5));
    owtest::LogCapture log;
    EXPECT_EQ(7, FindNearestValInIntVec({}, 7));
    EXPECT_TRUE(log.Contains("Find nearest val failed, since input vector is empty."));
}

TEST(DpTextTest, NumbersAndTruthValues)
{
    EXPECT_EQ("-42", itos(-42));
    EXPECT_EQ("9223372036854775807", itos(INT64_MAX));
    EXPECT_EQ("0.5", ftos(0.5));
    EXPECT_EQ("2", ftos(2.0));
    EXPECT_EQ("1.23457e+06", ftos(1234567.0));
    EXPECT_EQ("ff", Dec2HexString(255));
    EXPECT_EQ("0", Dec2HexString(0));
    EXPECT_EQ("0", Dec2HexString(-1));
    EXPECT_EQ(31, StringHex2Decimal("1fz", 3));
    EXPECT_EQ(15, StringHex2Decimal("ff", 1));
    EXPECT_EQ(255, StringHex2Decimal("FF", 10));  // stops at the terminator
    EXPECT_EQ(0, StringHex2Decimal("zz", 2));
    EXPECT_EQ(0, StringHex2Decimal(nullptr, 2));
    EXPECT_EQ(-1, StringHex2Decimal("ffffffff", 8));
    EXPECT_EQ("true", Bool2String(true, true));
    EXPECT_EQ("0", Bool2String(false, false));
    EXPECT_TRUE(String2Bool("True", true));
    EXPECT_FALSE(String2Bool("false", true));
    EXPECT_TRUE(String2Bool("true", false));
    EXPECT_FALSE(String2Bool("1", false));
}

TEST(DpTextTest, ByteOrder)
{
    char buf[6] = {};
    CopyULtoBuf(buf + 1, ULToLittleEndian(0x11223344u));  // unaligned
    EXPECT_EQ(0, memcmp(buf + 1, "\x44\x33\x22\x11", 4));
    CopyUStoBuf(buf, USToLittleEndian(0xAABB));
    EXPECT_EQ(0, memcmp(buf, "\xBB\xAA", 2));
    // Only the low 32 bits of an unsigned long count, also where it is 64 bits wide.
    const unsigned long wide = static_cast<unsigned long>(~0ULL << 32 | 0x55667788u);
    char out[6] = {};
    CopyULtoBuf(out + 1, ULToLittleEndian(wide));
    EXPECT_EQ(0, memcmp(out, "\x00\x88\x77\x66\x55\x00", 6));
    EXPECT_EQ(0x55667788ul, ULToLittleEndian(wide));
}

TEST(DpTextTest, MarkdownTable)
{
    std::string out = "old";
    convertToMarkdownTable({{"Name", "Value"}, {"fps", ""}}, out);
    EXPECT_EQ("| Name | Value |\n| --- | --- |\n| fps | - |\n", out);
    convertToMarkdownTable({{"a"}, {"b", "c"}}, out);
    EXPECT_EQ("| a |\n| --- |\n| b | c |\n", out);
    convertToMarkdownTable({}, out);
    EXPECT_EQ("", out);
}
