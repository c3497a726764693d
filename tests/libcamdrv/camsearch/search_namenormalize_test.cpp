#include <gtest/gtest.h>

#include <string>

#include "camsearch/namenormalize.h"
#include "tempdir.h"

namespace {

struct RuleCase {
    const char* vendor;
    const char* model;
    const char* wantVendor;
    const char* wantModel;
    bool lookUp;
};

// The vendor and model rules, one row per rule or model rewrite that matters.
const RuleCase kRuleCases[] = {
    // 1 Panasonic
    {"Panasonic", "WV", "Panasonic", "WV", false},
    {"PANASONIC corp", "DG-SP304A", "i-Pro (Panasonic)", "DG-SP304", true},
    {"Panasonic", "WV-SP105A", "i-Pro (Panasonic)", "WV-SP105A", true},
    {"Panasonic", "WV-S1511LD", "i-Pro (Panasonic)", "WV-S1511LDN", true},
    {"Panasonic", "BB-HCM581CE", "i-Pro (Panasonic)", "BB-HCM581", true},
    {"Panasonic", "BB-HCM581CN", "i-Pro (Panasonic)", "BB-HCM581", true},
    {"Panasonic", "BB-HCMXCE", "i-Pro (Panasonic)", "BB-HCMXCE", true},
    {"Panasonic", "BBA", "i-Pro (Panasonic)", "BBA", true},
    {"Panasonic", "1CE", "i-Pro (Panasonic)", "1", true},
    {"Panasonic", "WJ-NT304A", "i-Pro (Panasonic)", "WJ-NT304A", true},
    // 2 LevelOne
    {"Digital Data level one", "FCS-1010-V2", "LevelOne", "FCS-1010", true},
    {"LevelOne", "FCS-1030", "LevelOne", "FCS-1030(Ver2)", true},
    {"LevelOne", "WCS-2030", "LevelOne", "WCS-2030(Ver3)", true},
    {"LevelOne", "FCS-1030(Ver2)", "LevelOne", "FCS-1030", true},
    {"LevelOne", "FCS-3071-V", "LevelOne", "FCS-3071-V", true},
    {"LevelOne", "FCS-101", "LevelOne", "FCS-101", true},
    {"LevelOne", "XFCS-1234", "LevelOne", "XFCS-123", true},
    // 3, 4, 5: the first rule that holds wins
    {"Vivotek", "FE8171", "Vivotek", "FE8171V", true},
    {"vivotek axis", "IP8337H", "Vivotek", "IP8337H-C", true},
    {"Axis Communications", "M3024-L", "AXIS", "M3024-LVE", true},
    {"axisacti", "c1410", "AXIS", "C1410", true},
    {"AXIS", "M3024-LVE", "AXIS", "M3024-LVE", true},
    {"ACTi Corporation", "KCM5611-T", "ACTi", "KCM-5611", true},
    {"acti", "E32-1", "ACTi", "E32", true},
    {"acti", "B21AB7", "ACTi", "B21AB", true},
    {"acti", "-KCM", "ACTi", "", true},
    {"acti", "XXACD12", "ACTi", "XXA-CD12", true},
    // 6-12
    {"Linksys", "WVC54GCA", "LINKSYS", "WVC54GCA", true},
    {"TRENDnet", "TV-IP110", "TRENDnet", "TV-IP110", true},
    {"AMTK", "AM321M", "AVIPC", "323B", true},
    {"IQinVision", "IQD61N", "IQinVision", "IQD61NI", true},
    {"AirLive", "OD-325HD", "Airlive", "OD-325HD", true},
    {"Hikvision Digital", "DS-2CD2032", "HIKVISION", "DS-2CD2032", true},
    {"Compro", "IP550(P)", "COMPRO", "IP550", true},
    // 13 Etrovision
    {"Etrovision", "N57", "ETROVISION", "N57Y", true},
    {"Etrovision", "EV8781U-2", "ETROVISION", "EV8781U", true},
    {"Etrovision", "EV8781U", "ETROVISION", "EV8781U", true},
    // 14-24
    {"TP-LINK", "NC200", "TP-Link", "NC200", true},
    {"Cisco Systems", "WVC80N", "CISCO", "WVC80N", true},
    {"IPUX", "ICS1300", "iPUX", "ICS1300", true},
    {"Brickcom", "OB-100Ae", "Brickcom", "OB-100Ae", true},
    {"Alinking", "ALC-9153", "A-LINKING", "ALC-9153", true},
    {"A-Linking", "ALC-9153", "A-LINKING", "ALC-9153", true},
    {"HOEM", "DEVICE_0A", "Hunt", "HLC-79AD", true},
    {"hoem", "device_6e", "Hunt", "HLC-79BD/H", true},
    {"hoem", "device_ff", "Hunt", "", true},
    {"ITX Security", "M1", "ITX", "M1", true},
    {"Zavio", "F3100", "Zavio", "F3100", true},
    {"NetworkCamera", "M1", "Forenix", "M1", true},
    {"D-Link", "DCS-930L", "D-Link", "DCS-930L", true},
    {"3S Vision", "N5071", "3S", "N5071", true},
    // 25, 26 Y-cam
    {"Y-cam Solutions", "BULLETHD", "Y-cam Solutions", "BULLET HD", true},
    {"Generic", "Y-CAM:BULLETHD1080", "Y-cam", "BULLET HD 1080", true},
    {"Generic", "Y-CAM:BULLETHD720", "Generic", "Y-CAM:BULLETHD720", true},
    // 27-32
    {"iMege", "B1", "iMege", "B1", true},
    {"Beward", "N100", "Beward", "N100", true},
    {"Afidus", "AM2131M-A5F1BWO", "Afidus", "TM-110F5", true},
    {"Sony Corporation", "SNC-CH110", "Sony", "SNC-CH110", true},
    {"Sony", "SNC-CH110", "Sony", "SNC-CH110", true},  // no rule: "sony corporation" only
    {"Sentry360", "NH820-20N5", "Sentry360", "IS-DM240-V", true},
    {"Lupus Electronics", "LE200", "LUPUS", "LE200", true},
    // 33 UPnP
    {"UPnP", "I13D", "MicroView", "I13D", true},
    {"upnp", "TVIP82900", "ABUS", "TVIP82900", true},
    {"UPNP", "CMIP7432-28M", "LTS", "CMIP7432-28M", true},
    {"upnp", "N5430-E(S)", "3S", "N5430-E(S)", true},
    {"upnp", "IN-BLM813Z-P", "iCatch", "IN-BLM813Z-P", true},
    {"upnp", "Anything", "TRENDnet", "Anything", true},
    {"upnp device", "I13D", "upnp device", "I13D", true},
    // no rule
    {"Nobody", "M-1 /x", "Nobody", "M-1 /x", true},
    {"", "", "", "", true},
};

TEST(SearchNameNormalizeTest, VendorAndModelRulesTable)
{
    for (const RuleCase& c : kRuleCases) {
        std::string vendor = c.vendor;
        std::string model = c.model;
        EXPECT_EQ(c.lookUp, NormalizeVendorModel(vendor, model)) << c.vendor << " / " << c.model;
        EXPECT_EQ(c.wantVendor, vendor) << c.vendor << " / " << c.model;
        EXPECT_EQ(c.wantModel, model) << c.vendor << " / " << c.model;
    }
}

TEST(SearchNameNormalizeTest, CatalogLookupGivesTheCatalogWriting)
{
    owtest::TempDir dir;
    const std::string cam = "/var/packages/Ostwatch/target/device_pack/camera_support";
    dir.WriteFile(cam + "/AXIS.conf", "[AXIS*M3024-LVE]\n[AXIS*C1004-E]\n");
    dir.WriteFile(cam + "/i-Pro (Panasonic).conf", "[i-Pro (Panasonic)*DG-SP304]\n");
    dir.WriteFile(cam + "/Hunt.conf", "[Hunt*]\n");
    dir.WriteFile("/var/packages/Ostwatch/target/device_pack/speaker_support/AXIS.conf",
                  "[AXIS*C1004-E]\n");

    struct Row {
        const char* vendor;
        const char* model;
        int type;
        bool found;
        const char* wantVendor;
        const char* wantModel;
    };
    const Row rows[] = {
        {"axis", "M3024-L", 1, true, "AXIS", "M3024-LVE"},
        {"AXIS", "M 3024/LVE", 1, true, "AXIS", "M3024-LVE"},
        {"Panasonic", "DG-SP304A", 1, true, "i-Pro (Panasonic)", "DG-SP304"},
        {"Panasonic", "DG", 1, false, "Panasonic", "DG"},
        {"AXIS", "P9999", 1, false, "AXIS", "P9999"},
        {"axis", "c1004-e", 512, true, "AXIS", "C1004-E"},
        {"Unknown", "X1", 1, false, "Unknown", "X1"},
        // an unknown Hunt id gives the empty model; a header without a model is no match
        {"hoem", "device_zz", 1, false, "Hunt", ""},
    };
    for (const Row& r : rows) {
        std::string vendor = r.vendor;
        std::string model = r.model;
        EXPECT_EQ(r.found, GetRealVendorDeviceName(vendor, model, r.type)) << r.vendor << "/" << r.model;
        EXPECT_EQ(r.wantVendor, vendor);
        EXPECT_EQ(r.wantModel, model);
    }
}

TEST(SearchNameNormalizeTest, AmcrestPrefixes)
{
    for (const char* model : {"IP4M-1026B", "AD110", "ASH41", "IPM-721", "IP2M-841", "IP3M",
                              "IP5M-T1179E", "IP8M-2496E"}) {
        EXPECT_TRUE(IsAmcrestDevice(model)) << model;
    }
    for (const char* model : {"ip4m-1026b", "ad110", "A", "", "IP6M-1", "IP", "XAD"}) {
        EXPECT_FALSE(IsAmcrestDevice(model)) << model;
    }
}

}  // namespace
