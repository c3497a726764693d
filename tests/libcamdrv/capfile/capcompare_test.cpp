#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "capfile/capcompare.h"
#include "tempdir.h"

namespace {

const std::string kFirst = "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/first";
const std::string kSecond = "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/second";

TEST(CapCompareTest, LineByLineTable)
{
    owtest::TempDir dir;
    struct Row {
        const char* first;   // null: the file is missing
        const char* second;
        int expected;
    };
    const Row rows[] = {
        {"[V*M]\n{}\n\ta = 1\n", "[V*M]\n{}\n\ta = 1\n", 0},
        {"[V*M]\n\ta = 1\n", "[V*M]\n\ta = 1", 0},       // final line feed only
        {"[V*M]\n", "[V*M]\n\ta = 1\n", 1},              // first is a leading part
        {"[V*M]\n\ta = 1\n", "[V*M]\n", 1},
        {"", "", 0},
        {"", "x\n", 1},
        {"\n", "", 1},                                   // one empty line against none
        {nullptr, "x\n", 1},
        {"x\n", nullptr, 1},
        {nullptr, nullptr, 1},
        {"\ta = 1\r\n", "\ta = 1\n", 1},
        {"\ta = 1 \n", "\ta = 1\n", 1},
        {"\ta = 1\n\tb = 2\n", "\tb = 2\n\ta = 1\n", 1},
        {"\ta = 1\n", "\ta =  1\n", 1},
        {"a\0b\n", "a\0c\n", 0},                         // C texts: both are "a"
    };
    for (const Row& r : rows) {
        std::string first = kFirst;
        std::string second = kSecond;
        std::remove(dir.Under(first).c_str());
        std::remove(dir.Under(second).c_str());
        if (r.first) {
            dir.WriteFile(first, r.first);
        }
        if (r.second) {
            dir.WriteFile(second, r.second);
        }
        const std::string firstBefore = first;
        EXPECT_EQ(r.expected, CheckCapDiff(first, second))
            << (r.first ? r.first : "(missing)") << " | " << (r.second ? r.second : "(missing)");
        EXPECT_EQ(firstBefore, first);
    }
}

TEST(CapCompareTest, NulBytesInsideLinesCount)
{
    owtest::TempDir dir;
    std::string a = kFirst;
    std::string b = kSecond;
    dir.WriteFile(a, std::string("x\0y\n", 4));
    dir.WriteFile(b, std::string("x\0z\n", 4));
    EXPECT_EQ(1, CheckCapDiff(a, b));
}

}  // namespace
