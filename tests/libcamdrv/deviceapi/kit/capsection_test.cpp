// The capability section writers (add, set, extend, a new section), the final removal of empty
// values, and the leading-integer reading of camera and capability texts.
#include <gtest/gtest.h>

#include <string>

#include "capfile/caplist.h"
#include "deviceapi/kit/capsection.h"
#include "utils/dputils.h"

namespace {

TEST(CapSection, AddKeepsTheFirstValueSetReplacesIt)
{
    kit::CapSection s;
    EXPECT_TRUE(kit::CapAdd(s, "h264", "rtsp"));
    EXPECT_FALSE(kit::CapAdd(s, "h264", "http"));
    EXPECT_FALSE(kit::CapAdd(s, "h264", ""));
    EXPECT_EQ("rtsp", s["h264"]);
    kit::CapSet(s, "h264", "http");
    EXPECT_EQ("http", s["h264"]);
    kit::CapSet(s, "multi_streams", "2");
    EXPECT_EQ((kit::CapSection{{"h264", "http"}, {"multi_streams", "2"}}), s);
}

TEST(CapSection, ExtendAppendsToACommaList)
{
    struct Case {
        const char* before;  // nullptr: key absent
        const char* item;
        const char* after;   // nullptr: key absent
    };
    const Case cases[] = {
        {nullptr, "per_di_detect", "per_di_detect"},
        {"", "per_di_detect", "per_di_detect"},
        {"per_di_detect", "do_set_normal", "per_di_detect,do_set_normal"},
        {"a,b", "c", "a,b,c"},
        {"a", "", "a"},
        {nullptr, "", nullptr},
    };
    for (const Case& c : cases) {
        kit::CapSection s;
        if (c.before) {
            s["io_configurable"] = c.before;
        }
        kit::CapExtend(s, "io_configurable", c.item);
        if (c.after) {
            EXPECT_EQ(c.after, s["io_configurable"]) << c.item;
        } else {
            EXPECT_EQ(0u, s.count("io_configurable")) << c.item;
        }
    }
}

TEST(CapSection, AppendedSectionsKeepOrderAndEmptyValuesGoAtTheEnd)
{
    kit::CapSectionList list;
    kit::CapSection& basic = kit::AppendCapSection(list, "BasicSettings");
    kit::CapAdd(basic, "api", "onvif");
    kit::CapAdd(basic, "media2_entry", "");
    kit::CapSection& s1 = kit::AppendCapSection(list, "stream_1");
    kit::CapSet(s1, "cbr_range_h264", "");
    kit::CapSet(s1, "resolutions_h264", "640x480");
    kit::AppendCapSection(list, "stream_2");
    // The reference to the first section stays valid while sections are appended.
    kit::CapAdd(basic, "multi_streams", "2");

    GetValidCapability(list);

    ASSERT_EQ(3u, list.size());
    auto it = list.begin();
    EXPECT_EQ((kit::CapSection{{"__sub_section_name", "BasicSettings"}, {"api", "onvif"}, {"multi_streams", "2"}}),
              *it++);
    EXPECT_EQ((kit::CapSection{{"__sub_section_name", "stream_1"}, {"resolutions_h264", "640x480"}}), *it++);
    EXPECT_EQ((kit::CapSection{{"__sub_section_name", "stream_2"}}), *it);
}

// Camera counts and capability values are read by their leading decimal integer; a text
// without one ("@UNKNOWN@", "") reads 0.
TEST(CapSection, LeadingIntegerOfAText)
{
    const std::pair<const char*, int> cases[] = {
        {"@UNKNOWN@", 0}, {"", 0}, {"8", 8}, {"  12 fps", 12}, {"-1", -1}, {"+7", 7},
        {"\t3", 3}, {"x5", 0}, {"- 5", 0}, {"2.9", 2}, {"007", 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.second, CapStr2Int(c.first)) << '"' << c.first << '"';
    }
}

}  // namespace
