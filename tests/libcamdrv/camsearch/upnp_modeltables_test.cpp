#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "camsearch/upnpmodeltables.h"

namespace {

using Case = std::pair<std::string, std::string>;

TEST(UpnpModelTablesTest, DynaColorCodesMatchExactly)
{
    for (const char* code : {"Q2V6-J Flex", "R3V6-0L", "W3S1-J", "830Z4SH-T4", "T2V8-F", "Z4SF-D"}) {
        EXPECT_TRUE(IsDynaColorModel(code)) << code;
    }
    for (const char* code : {"q2v6-j flex", "r3v6-0l", "Z4SF-5 ", " Z4SF-5", "", "Q2V6-J Fle",
                             "Z4SA-D"}) {
        EXPECT_FALSE(IsDynaColorModel(code)) << code;
    }
}

TEST(UpnpModelTablesTest, NexcomNumbersGiveNames)
{
    const std::vector<Case> cases = {
        {"320001", "NCi-211-R"}, {"320002", "NCi-211"},     {"130001", "NCm-301-V"},
        {"530010", "NCr-304-VHR"}, {"999999", "999999"},    {"", ""},
        {"32000", "32000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.second, GetNexcomModelName(c.first)) << c.first;
    }
}

TEST(UpnpModelTablesTest, LilinShortModelsGiveCatalogModels)
{
    const std::vector<Case> cases = {
        {"ZR6122", "ZR6122EX3"}, {"IPR6122", "IPR6122ESX3.6"}, {"IPDxxxES", "SG1122E"},
        {"IPDXXXES", "IPDXXXES"}, {"ZR7428", "ZR7428EX3"},     {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.second, GetLilinModelName(c.first)) << c.first;
    }
}

TEST(UpnpModelTablesTest, AvtechCutsAtPrefixAndDashThenLooksUp)
{
    const std::vector<Case> cases = {
        {"AVM459-XYZ", "AVM459A"},         // cut at the "-", then the table
        {"XXDGM2443SV", "DGM2443SVSE"},    // prefix not at the start, no "-"
        {"MS-AV100", "AV100"},             // "-" before the prefix: cut to the end
        {"NOPREFIX-1", "NOPREFIX-1"},      // no prefix: whole text to the table
        {"AVM400A", "AVM400B"},
        {"YG12-DG34", "DG34"},             // prefixes in order: "DG" wins over an earlier "YG"
        {"", ""},
        {"AV", "AV"},
        {"-", "-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.second, GetAvtechModelName(c.first)) << c.first;
    }
}

TEST(UpnpModelTablesTest, DlinkPicksSourceAndRewrites)
{
    struct Row {
        const char* name;
        const char* number;
        const char* expected;
    };
    const Row rows[] = {
        {"DCS-F4X04", "ignored", "DCS-F4704"},
        {"Camera", "HLC_79K_OV4689", "DCS-D4740M"},
        {"DCS-F series Full HD camera", "x", "DCS-F4712"},
        {"Camera", "DCS-930L_Rev_B", "DCS-930LB1"},
        {"Camera", "A_Rev_B_Rev_B", "AB1_Rev_B"},
        {"DCS-F1000_Rev_B", "x", "DCS-F1000B1"},
        {"Camera", "DCS-2130", "DCS-2130"},
        {"", "", ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.expected, GetDlinkModelName(r.name, r.number)) << r.name << "/" << r.number;
    }
}

TEST(UpnpModelTablesTest, DahuaSuffixRulesInOrder)
{
    const std::vector<Case> cases = {
        {"IPC-HDW1230N-S2", "IPC-HDW1230N"},  // rule 3 before rule 5 ("N-S")
        {"SD49225EP-Z-S2", "SD49225E-Z"},    // rule 1
        {"SD49225EN-Z-S2", "SD49225E-Z"},    // rule 2
        {"SD1A203EP-Z", "SD1A203E-Z"},       // rule 6
        {"IPC-HFW2431SP-S", "IPC-HFW2431S-S"},   // rule 4
        {"IPC-HFW4431EN-S", "IPC-HFW4431E-S"},   // rule 5
        {"SD6CE230UN-HNI", "SD6CE230U-HNI"},     // rule 8
        {"SD6CE230UP-HNI", "SD6CE230U-HNI"},     // rule 9
        {"SD6CE230UX-HNI", "SD6CE230UX-HNI"},    // no rule
        {"IPC-HDW5231R-ZE", "IPC-HDW5231R-ZE"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.second, GetDahuaModelName(c.first)) << c.first;
    }
}

}  // namespace
