// Capability value conversions, fisheye types and the camera application catalog.
#include <gtest/gtest.h>

#include "cap_fixturepack.h"
#include "catalog/camappcatalog.h"
#include "capfile/caplist.h"
#include "capmodel/fisheye.h"
#include "logcapture.h"

namespace {

TEST(CapValues, ParseCapList)
{
    struct Case {
        unsigned type;
        const char* value;
        int mask;
        const char* log;  // expected unknown-token line, or null for none
    } const cases[] = {
        {0, "rtsp, http", 0x3, nullptr},
        {0, "hls,mobile", 0xc, nullptr},
        {0, "", 0, nullptr},
        {0, "rtsp,RTSP", 0x1, "Unknown streaming capability!(0, RTSP)(list=rtsp,RTSP)\n"},
        {4, "auto,udp", 0x19, nullptr},
        {2, "none", 0, nullptr},
        {2, "smart_264,h265", 0x30, nullptr},
        {1, "smart_264,smart_265", 0x14, nullptr},
        {11, "mjpeg", 0x1, nullptr},
        {5, "h264,foo", 0x4, "Unknown detection capability!(5, foo)(md=h264,foo)\n"},
        {3, "vbr,", 0x1, nullptr},
        {3, ",vbr", 0x1, "Unknown bitrate capability!(3, )(bitrate=,vbr)\n"},
        {3, "vbr,,cbr", 0x3, "Unknown bitrate capability!(3, )(bitrate=vbr,,cbr)\n"},
        {8, "zipstream-extreme,disable", 0x21, nullptr},
        {9, "https", 0x2, nullptr},
        {10, "lock, access", 0x14, nullptr},
        {10, "bell", 0, "Unknown intercom support capability!(10, bell)(intercom support=bell)\n"},
    };
    for (const Case& c : cases) {
        owtest::LogCapture log;
        EXPECT_EQ(c.mask, ParseCapList(c.type, c.value)) << c.type << " " << c.value;
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log)) << log.Text();
            ASSERT_EQ(1u, log.Records().size());
            EXPECT_EQ(OW_LOG, log.Records()[0].type);
            EXPECT_EQ("", log.Records()[0].level);
            EXPECT_EQ("ParseCapList", log.Records()[0].func);
        } else {
            EXPECT_TRUE(log.Records().empty()) << log.Text();
        }
    }
    owtest::LogCapture log;
    EXPECT_EQ(0, ParseCapList(12, "a,b"));
    ASSERT_EQ(2u, log.Records().size());
    EXPECT_EQ("Unknown parsing type (12).\n", log.Records()[1].message);
}

TEST(CapValues, KeywordsPairsAndPtzCommands)
{
    EXPECT_EQ(std::make_pair(1, 10), String2IntPair("1-10", "-"));
    EXPECT_EQ(std::make_pair(0, 0), String2IntPair("5", "-"));
    EXPECT_EQ(std::make_pair(0, 0), String2IntPair("1,2,3", " ,"));
    EXPECT_EQ(std::make_pair(9, 1), String2IntPair("9, 1", " ,"));

    EXPECT_EQ(LENS_CAP_NONE, GetLensCapType("Continuous"));
    EXPECT_EQ(LENS_CAP_CONTINUOUS, GetLensCapType("continuous"));
    EXPECT_EQ(LENS_CAP_STEP, GetLensCapType("preset"));
    EXPECT_EQ(LENS_CAP_STEP, GetLensCapType("step"));
    EXPECT_EQ(LENS_CAP_NONE, GetLensCapType(""));
    EXPECT_EQ(0, TvStandardStr2Type("PAL"));
    EXPECT_EQ(2, TvStandardStr2Type("pal"));
    EXPECT_EQ(4, BitrateCtrlStr2Type("smart"));
    EXPECT_EQ(0, BitrateCtrlStr2Type(""));
    EXPECT_EQ(3, AutoPanStr2Type("cam_once"));
    EXPECT_EQ(0, AutoPanStr2Type("OW"));
    EXPECT_EQ(0x80, GetEdgeStorageTrigModeBit("qrcode"));
    EXPECT_EQ(0, GetEdgeStorageTrigModeBit("Motion"));
    EXPECT_TRUE(IsValueInList(std::list<std::string>{"a", "b"}, std::string("b")));
    EXPECT_FALSE(IsValueInList(std::list<std::string>{}, std::string("b")));

    std::string fw, part;
    SplitSectionName("1.0::wide::x", fw, part);
    EXPECT_EQ("1.0", fw);
    EXPECT_EQ("wide::x", part);

    struct Case {
        int cmd;
        int mask;
        bool ok;
    } const cmds[] = {
        {1, 2, false}, {9, 2, true}, {2, 2, true},   {34, 2, false}, {45, 2, false},
        {1, 1, true},  {17, 1, true}, {5, 1, true},  {9, 1, false},  {25, 1, false},
        {33, 1, false}, {33, 8, true}, {35, 4, true}, {0, 1, false}, {44, 1, true}, {3, 0, false},
    };
    for (const Case& c : cmds) {
        EXPECT_EQ(c.ok, IsPTZCmdSupported(c.cmd, c.mask)) << c.cmd << " " << c.mask;
    }
    EXPECT_EQ(0, CapStr2Int("x7"));
    EXPECT_EQ(3, CapStr2Int(" 3 inputs"));
    EXPECT_EQ(-4, CapStr2Int("-4"));
    EXPECT_EQ(INT32_MAX, CapStr2Int("99999999999999"));
}

TEST(CapValues, FisheyeTypes)
{
    struct Case {
        const char* name;
        int type;
    } const cases[] = {
        {"vivotek", 1},          {"Vivotek", 0},          {"vivotek ", 0},        {"", 0},
        {"acti-b76", 39},        {"acti-b76a", 65},       {"3s-N9098-v1", 75},    {"3s-n9098-v1", 0},
        {"airlive-FE201DM", 26}, {"abus-tvip82900", 30},  {"sunell", 31},         {"dahua-v6", 61},
        {"dahua-ebw81242", 90},  {"vivotek-fe9180h-v2", 89}, {"korvanto-kx500", 85},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.type, Str2FisheyeType(c.name)) << c.name;
    }
}

TEST(CapAppCatalog, LoadsRecordsWithDefaults)
{
    captest::FixturePack pack;
    std::list<KeyValueMap> apps;
    ASSERT_EQ(0, GetAppConfList(apps, "axisv5"));
    ASSERT_EQ(3u, apps.size());
    const KeyValueMap first = GetAppInList(apps, 0);
    EXPECT_EQ("AXIS", first.at("vendor"));
    EXPECT_EQ("VMD4", first.at("application"));
    EXPECT_EQ("unknown", first.at("installed"));
    EXPECT_EQ("no", first.at("live_view_edit"));
    EXPECT_EQ("yes", first.at("supported"));
    const KeyValueMap fence = GetAppInList(apps, 1);
    EXPECT_EQ("AXIS", fence.at("vendor"));  // header without "*": vendor of the previous one
    EXPECT_EQ("Fence", fence.at("application"));
    EXPECT_EQ("tns1:RuleEngine/Fence", fence.at("topic_path"));
    EXPECT_EQ("Fence Guard", fence.at("name"));
    EXPECT_TRUE(GetAppInList(apps, 3).empty());
    EXPECT_EQ(0, GetAppIdxInList(apps, 3));
    EXPECT_EQ(4, GetAppIdxInList(apps, 2));
    EXPECT_EQ("Fence", GetAppByAppIdx(apps, 1).at("application"));
    EXPECT_TRUE(GetAppByAppIdx(apps, 7).empty());
    EXPECT_EQ((std::vector<int>{0, 1, 4}), GetAppIdxVector(apps));
    EXPECT_EQ((std::vector<int>{0, 4}), GetAppVMDIdxVector(apps));

    // Appends, never clears.
    ASSERT_EQ(0, LoadAppConf("dahua", apps));
    EXPECT_EQ(5u, apps.size());
}

TEST(CapAppCatalog, HeadersAndKeysLoseLineEndsAndTabs)
{
    captest::FixturePack pack;
    pack.Write("/var/packages/Ostwatch/target/device_pack/application_support/LilinSmartEvent.conf",
               "[V*A\t]\r\n"
               "topic_path\t = value \r\n"
               " = novalue\n"
               "[B]\n");
    std::list<KeyValueMap> apps;
    ASSERT_EQ(0, LoadAppConf("lilinv3", apps));
    ASSERT_EQ(2u, apps.size());
    const KeyValueMap a = GetAppInList(apps, 0);
    EXPECT_EQ("V", a.at("vendor"));
    EXPECT_EQ("A", a.at("application"));
    EXPECT_EQ("value", a.at("topic_path"));
    EXPECT_EQ(0u, a.count(""));
    const KeyValueMap b = GetAppInList(apps, 1);
    EXPECT_EQ("B", b.at("application"));
    EXPECT_EQ("V", b.at("vendor"));
}

TEST(CapAppCatalog, BracketedEqualsAndMissingFiles)
{
    captest::FixturePack pack;
    pack.Write("/var/packages/Ostwatch/target/device_pack/application_support/KorvSmartEvent.conf",
               "orphan = 1\n[K*One]\nrule[a=b] = v\nrule[c=d]\nplain line\n  \n");
    std::list<KeyValueMap> apps;
    ASSERT_EQ(0, LoadAppConf("korvanto", apps));
    ASSERT_EQ(1u, apps.size());
    const KeyValueMap& one = apps.front();
    EXPECT_EQ("v", one.at("rule[a=b]"));
    EXPECT_EQ(0u, one.count("rule[c"));
    EXPECT_EQ(0u, one.count("rule[c=d]"));
    EXPECT_EQ("plain line", one.at("plain line"));
    EXPECT_EQ(0u, one.count("orphan"));

    owtest::LogCapture log;
    EXPECT_EQ(-1, LoadAppConf("samsungv3", apps));
    EXPECT_TRUE(log.Contains(
        "Failed to open file. [/var/packages/Ostwatch/target/device_pack/application_support/SamsungAnalytics.conf]\n"));
    EXPECT_EQ(-1, LoadAppConf("unknownapi", apps));
    EXPECT_EQ(1u, apps.size());

    EXPECT_EQ(0, GetAppDetType("axisv5"));
    EXPECT_EQ(10, GetAppDetType("lilinv3"));
    EXPECT_EQ(-1, GetAppDetType("AXISV5"));
    EXPECT_TRUE(IsDiscreteDisplayApp("Korvanto", 5));
    EXPECT_FALSE(IsDiscreteDisplayApp("Korvanto", 6));
    EXPECT_FALSE(IsDiscreteDisplayApp("Korvanto", -1));
    EXPECT_TRUE(IsDiscreteDisplayApp("AXIS", 4));
    EXPECT_FALSE(IsAppVMD("Axis", 0));
}

}  // namespace
