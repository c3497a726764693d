#include <gtest/gtest.h>

#include "utils/dputils.h"
#include "logcapture.h"

namespace {
typedef std::map<std::string, std::string> Section;
const char* const kName = "__sub_section_name";
}  // namespace

TEST(HostCapListTest, BasicSettingsIsFirstEmptyOrBasicName)
{
    std::list<Section> named{{{kName, "Stream1"}, {"a", "1"}},
                             {{kName, "BasicSettings"}, {"b", "2"}},
                             {{kName, ""}, {"c", "3"}}};
    auto it = GetBasicSettingsMapIter(named);
    ASSERT_NE(named.end(), it);
    EXPECT_EQ("2", (*it)["b"]);

    std::list<Section> emptyName{{{kName, "Stream1"}}, {{kName, ""}, {"c", "3"}}};
    it = GetBasicSettingsMapIter(emptyName);
    ASSERT_NE(emptyName.end(), it);
    EXPECT_EQ("3", (*it)["c"]);
}

TEST(HostCapListTest, SectionWithoutNameCountsAndGetsTheKey)
{
    std::list<Section> list{{{"model", "X1"}}, {{kName, "BasicSettings"}}};
    auto it = GetBasicSettingsMapIter(list);
    ASSERT_EQ(list.begin(), it);
    ASSERT_EQ(1u, it->count(kName));
    EXPECT_EQ("", it->at(kName));
}

TEST(HostCapListTest, NoBasicSectionGivesTheFirstAndEmptyListEnd)
{
    std::list<Section> list{{{kName, "Stream1"}}, {{kName, "Stream2"}}};
    EXPECT_EQ(list.begin(), GetBasicSettingsMapIter(list));
    std::list<Section> none;
    EXPECT_EQ(none.end(), GetBasicSettingsMapIter(none));
}

TEST(HostCapListTest, ValidCapabilityDropsEmptyValuesEverywhere)
{
    owtest::LogCapture log;
    std::list<Section> list{{{kName, ""}, {"a", "1"}, {"b", ""}},
                            {{kName, "Stream1"}, {"fps", ""}, {"codec", "H264"}},
                            {}};
    GetValidCapability(list);
    const std::list<Section> want{{{"a", "1"}}, {{kName, "Stream1"}, {"codec", "H264"}}, {}};
    EXPECT_EQ(want, list);
    EXPECT_TRUE(log.Contains("Conf Key [b] has empty value."));
    EXPECT_TRUE(log.Contains("Conf Key [fps] has empty value."));
    EXPECT_TRUE(log.Contains("Conf Key [__sub_section_name] has empty value."));
    EXPECT_FALSE(log.Contains("[a]"));
}
