#include <gtest/gtest.h>

#include <string>

#include "logcapture.h"
#include "tempdir.h"
#include "camsearch/upnpresult.h"

namespace {

struct RuleCase {
    const char* manufacturer;
    const char* modelName;
    const char* modelNumber;
    const char* friendly;
    const char* deviceId;
    const char* wantVendor;  // "=" keeps the manufacturer
    const char* wantModel;   // "<caller>" keeps the caller's model
};

const char* const kCaller = "<caller>";

// One row per vendor rule (and per branch that matters), in rule order.
const RuleCase kRuleCases[] = {
    {"TRENDnet", "Camera", "TV-IP110", "", "", "=", "TV-IP110"},
    {"TRENDNET Inc", "TV-IP551W", "v1", "", "", "=", "TV-IP551W"},
    {"IQinVision", "IQ732N", "n", "", "", "=", "IQ732N"},
    {"Level One", " FCS-5059", "n", "", "", "=", "FCS-5059"},
    {"NetworkCamera", "NC1", "n", "", "", "=", "NC1"},
    {"iPUX Ltd", "ICS2330", "n", "", "", "=", "ICS2330"},
    {"LevelOne", "FCS-3072 cam", "FCS-0000", "", "", "=", "FCS-3072 cam"},
    {"LevelOne", "Camera", "FCS-1010", "", "", "=", "FCS-1010"},
    {"Hikvision", "HIKVISION DS-2CD2032", "n", "", "", "=", "DS-2CD2032"},
    {"hikvision", "HIKVISION", "n", "", "", "=", ""},            // cut past the end
    {"Hikvision dahua", "CS-C1C", "n", "", "", "Ezviz", "CS-C1C"},  // rule 4 before 20
    {"Hikvision", "IPC-T240H CS-", "n", "", "", "HiLook", "IPC-T240H CS-"},
    {"Brickcom", "x", "n", "OB-300Np-FB", "", "=", "OB-300Np"},
    {"Brickcom", "MD-H600Np-360", "n", "f", "", "=", "MD-H600Np-360 DN"},
    {"Brickcom", "x", "n", "OSD-200Np-1", "", "=", "OSD-200Np 30X"},
    {"Brickcom", "x", "n", "NoDash", "", "=", "NoDash"},
    {"3S Vision", "N5071 Camera", "n", "", "", "=", "N5071"},
    {"A-Linking", "m", "n", "ALC-9153 Cam", "", "=", "ALC-9153"},
    {"Ingrasys", "B1", "n", "", "", "iMege", "B1"},
    {"ABUS", "m", "n", "ABUS TVIP31001", "", "ABUS", "TVIP31001"},
    {"ABUS Security", "TVIP41550", "Cam", "", "", "ABUS", "TVIP41550"},
    {"ABUS", "TVIP41550", "TVIP41551", "", "", "ABUS", "TVIP41551"},
    {"AVTECH", "m", "AVM459-XYZ", "", "", "AVTECH", "AVM459A"},
    {"Edimax", "IC3140W Camera", "n", "", "", "EDIMAX", "IC-3140W"},
    {"Edimax", "IC-3140W", "n", "", "", "EDIMAX", "IC-3140W"},
    {"Edimax", "I3140", "n", "", "", "EDIMAX", "I3140"},          // digit at position 1
    {"Edimax", "", "n", "", "", "EDIMAX", ""},
    {"Skywatch", "m", "SW01 cam", "", "", "=", "SW01"},
    {"VIVOTEK", "m", "TC5333", "", "", "Skywatch", "HomeCam"},
    {"VIVOTEK", "m", "IP8364-C", "", "", "=", "IP8364-C"},
    {"AMTK", "AM321M-X", "n", "", "", "A-MTK", "AM321M"},
    {"Messoa", "NDZ760", "-1", "", "", "Messoa", "NDZ760"},
    {"Messoa", "NDZ760", "NDZ760-HD", "", "", "Messoa", "NDZ760"},
    {"Grandstream", "  GXV3610 ", "n", "", "", "Grandstream", "GXV3610"},
    {"GENERIC", "m", "PL-1000", "", "", "PIXORD", "PL-1000"},
    {"Bosch", "FLEXIDOME", "n", "", "", "BOSCH", "FLEXIDOME"},
    {"General", "DH-IPC-HDW1230", "n", "", "uuid:dahua-1", "DAHUA", "IPC-HDW1230"},
    {"General", "IPC-HDW1230", "n", "", "uuid:x", "=", kCaller},
    {"Dahua", "DH-SD49225EP-Z-S2", "n", "", "", "DAHUA", "SD49225E-Z"},
    {"Dahua", "IPC-HFW4431EN-S", "n", "", "", "DAHUA", "IPC-HFW4431E-S"},
    {"LILIN", "ZR6122-X", "n", "", "", "=", "ZR6122EX3"},
    {"LILIN", "ZR6122", "n", "", "", "=", "ZR6122"},
    {"Acme", "Y-cam Bullet HD720", "n", "", "", "Y-cam", "BULLET HD 720 V2"},
    {"Acme", "Y-cam Bullet HD1080", "n", "", "", "Y-cam", "BULLET HD 1080 V2"},
    {"Acme", "Y-cam Cube HD720 White", "n", "", "", "Y-cam", "Cube HD720"},
    {"Acme", "Y-cam Other", "n", "", "", "Y-cam", kCaller},
    {"Shany", "SNC-1", "n", "", "", "SHANY", "SNC-1"},
    {"GeoVision", "GV-BX1300/KV", "n", "", "", "GeoVision", "GV-BX1300"},
    {"Acme", "m", "n", "Edimax PT-112E", "", "EDIMAX", "PT-112E"},
    {"Acumen", "AiP-B24-X1", "n", "", "", "Acumen", "AiP-B24N"},
    {"Acumen", "AiP-Y34", "n", "", "", "Acumen", "AiP-Y34H"},
    {"Acumen", "AiP-Z1-A-B", "n", "", "", "Acumen", "AiP-Z1"},
    {"IP_CAMERA", "m", "320001", "", "", "Nexcom", "NCi-211-R"},
    {"Hi Sharp", "m", "HS-T1", "", "", "HI-SHARP", "HS-T1"},
    {"Sharp", "YK-1", "n", "", "", "SHARP", "YK-1"},
    {"Sentry", "m", "FS-1", "", "", "Sentry360", "FS-1"},
    {"HJT", "ICF52", "n", "", "", "HJT", "ICF520"},
    {"HJT", "x", "n", "ICF610 cam", "", "HJT", "ICF610"},
    {"HJT", "network camera", "N1", "", "", "HJT", "N1"},
    {"HJT", "H1", "n", "", "", "HJT", "H1"},
    {"ENEO", "PXB-1", "n", "", "", "Eneo", "PXB-1"},
    {"Truen", "m", "  TN-B220 ", "", "", "Truen", "TN-B220"},
    {"JSW", "m", "SF-1", "", "", "SecuFirst", "SF-1"},
    {"Siqura", "m", "n", "Q2V6-J Flex", "", "DynaColor", "Q2V6-J Flex"},
    {"Siqura", "m", "n", "Other", "", "=", "n"},                   // falls to rule 55
    {"Milesight", "MS-C2963", "n", "", "", "Milesight", "MS-C2963"},
    {"DivioTec", "Network Camera", "DT-100-X", "", "", "DivioTec", "DT"},
    {"DivioTec", "DT-200", "n", "", "", "DivioTec", "DT-200"},
    {"Alphafinity", "AF-1", "n", "", "", "Alphafinity", "AF-1"},
    {"D-Link", "DCS-F4X04", "n", "", "", "=", "DCS-F4704"},
    {"D-Link", "Camera", "HLC_79K_OV4689", "", "", "=", "DCS-D4740M"},
    {"ASSMANN Electronic GmbH", "DN_16040", "n", "", "", "DIGITUS", "16040"},
    {"SMAX", "S1", "n", "", "", "SMAX", "S1"},
    {"Customer", "9543E2", "n", "", "", "TVT", "TD-9543E2"},
    {"AVer", "FD1020", "n", "", "", "AVer", "FD1020"},
    {"HANWHA Techwin", "m", "XNO-6080R", "", "", "Hanwha", "XNO-6080R"},
    // the model-name rule 22 comes before the empty-manufacturer rule
    {"", "Y-cam Cube", "n", "", "", "Y-cam", kCaller},
    {"", "SMC-1", "n", "", "", "SMC", "SMC-1"},
    {"", "TV-VS1", "n", "", "", "TRENDnet", "TV-VS1"},
    {"", "RS-NCI1", "n", "", "", "RetailSupport", "RS-NCI1"},
    {"", "SNC-L214M", "n", "", "", "SHANY", "SNC-L214M"},
    {"", "Q2V6-5", "n", "", "", "DynaColor", "Q2V6-5"},
    {"", "m", "Z4SF-5", "", "", "DynaColor", "Z4SF-5"},
    {"", "NH820-20N5", "n", "", "", "Sentry360", "NH820-20N5"},
    {"", "ycbhd6", "n", "", "", "Y-cam", "Cube HD1080"},
    {"", "YCBHD6", "n", "", "", "Y-cam", "Cube HD1080"},
    {"", "Unknown", "n", "", "", "", "Unknown"},
    {"Speco Inc", "O3FDP9", "n", "", "", "Speco", "O3FDP9"},
    {"Oncam", "EVO-180WxD", "n", "", "", "OncamGrandeye", "EVO-180WID"},
    {"Mobotix AG", "MOVE VD1A-4-IR", "n", "", "", "MOBOTIX", "Mx-VD1A-4-IR"},
    {"IPC", "m", "600111002-IPC-H1102", "", "", "Chunda", "ISCDIPB550-MV"},
    {"IPC", "HV-400G232G", "n", "", "", "HVIEW", "HV-500G2"},
    {"IPC", "GW-5071IP", "n", "", "", "GWSecurity", "5071IP"},
    {"IPC", "GW", "n", "", "", "=", "n"},
    {"QCTek", "Q1", "n", "", "", "QCTek", "Q1"},
    {"Forenix", "Device_4b", "n", "", "", "NSS", "NIPB-2065BM-M"},
    {"Unknown Maker", "Name", "Number", "", "", "=", "Number"},
};

TEST(UpnpResultTest, VendorRulesTable)
{
    for (const RuleCase& c : kRuleCases) {
        CAM_UPNP_RESULT upnp;
        upnp.strManufacturer = c.manufacturer;
        upnp.strModelName = c.modelName;
        upnp.strModelNumber = c.modelNumber;
        upnp.strFriendlyName = c.friendly;
        upnp.strDeviceId = c.deviceId;
        CAM_SEARCH_INFO info;
        info.strCamVendor = c.manufacturer;
        info.strCamModel = kCaller;
        ApplyUpnpVendorRules(info, upnp);
        const std::string wantVendor =
            std::string(c.wantVendor) == "=" ? c.manufacturer : c.wantVendor;
        EXPECT_EQ(wantVendor, info.strCamVendor) << c.manufacturer << " / " << c.modelName;
        EXPECT_EQ(c.wantModel, info.strCamModel) << c.manufacturer << " / " << c.modelName;
    }
}

const std::string kCameraDir = "/var/packages/Ostwatch/target/device_pack/camera_support";

class UpnpConversionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Dir.WriteFile(kCameraDir + "/TRENDnet.conf", "[TRENDnet*TV-IP110]\n");
        m_Dir.WriteFile(kCameraDir + "/Vivotek.conf", "[Vivotek*IP8364-C]\n");
        m_Dir.WriteFile(kCameraDir + "/HIKVISION.conf", "[HIKVISION*DS-2CD2032]\n");
        m_Dir.WriteFile(kCameraDir + "/Korvanto.conf", "[Korvanto*KX400Z]\n");
        m_Dir.WriteFile(kCameraDir + "/Y-cam.conf", "[Y-cam*Cube HD1080]\n");
        m_Dir.WriteFile("/var/packages/Ostwatch/target/device_pack/iomodule_support/TRENDnet.conf",
                        "[TRENDnet*TV-IP110]\n");
    }

    static CAM_UPNP_RESULT Trendnet()
    {
        CAM_UPNP_RESULT upnp;
        upnp.strManufacturer = "TRENDnet";
        upnp.strModelName = "Camera";
        upnp.strModelNumber = "TV-IP110";
        upnp.strDeviceId = "uuid:Upnp-TV-IP110-1_0-0011AABBCCDD-0";
        upnp.strPresentationURL = "http://192.168.1.30:8080/index.html";
        upnp.strSerialNum = "SER1";
        upnp.blActivated = true;
        return upnp;
    }

    owtest::TempDir m_Dir;
};

TEST_F(UpnpConversionTest, KnownCameraFillsEverything)
{
    CAM_UPNP_RESULT upnp = Trendnet();
    CAM_SEARCH_INFO info;
    EXPECT_EQ(0, GenCamInfoByUpnpResult(info, upnp));
    EXPECT_EQ("TRENDnet", info.strCamVendor);
    EXPECT_EQ("TV-IP110", info.strCamModel);
    EXPECT_TRUE(info.blFound);
    EXPECT_TRUE(info.blActivated);
    EXPECT_EQ("SER1", info.strSerialNum);
    EXPECT_EQ("00:11:AA:BB:CC:DD", info.strMac);
    EXPECT_EQ("uuid:Upnp-TV-IP110-1_0-0011AABBCCDD", upnp.strDeviceId);
    EXPECT_EQ("192.168.1.30", info.strIP);
    EXPECT_EQ(8080, info.nPort);
    EXPECT_FALSE(info.blHttps);

    CAM_UPNP_RESULT again = Trendnet();
    CAM_SEARCH_INFO viaDevice;
    EXPECT_EQ(0, GenDeviceInfoByUpnpResult(viaDevice, again, 1));
    EXPECT_EQ(info.strMac, viaDevice.strMac);
    EXPECT_EQ(info.strCamModel, viaDevice.strCamModel);
    EXPECT_EQ(info.nPort, viaDevice.nPort);
}

TEST_F(UpnpConversionTest, MacAddressCases)
{
    struct Row {
        const char* manufacturer;
        const char* modelNumber;
        const char* deviceId;
        const char* friendly;
        const char* serial;
        const char* wantMac;
    };
    const Row rows[] = {
        {"TRENDnet", "TV-IP110", "uuid:abcdef012345", "", "", "AB:CD:EF:01:23:45"},
        {"TRENDnet", "TV-IP110", "uuid:abcdef01234G", "", "", "N/A"},
        {"TRENDnet", "TV-IP110", "short", "", "", "CALLER-MAC"},
        {"TRENDnet", "TV-IP110", "0011aabbcc-0", "", "", "N/A"},   // 12 with "-0", 10 left
        {"TRENDnet", "TV-IP110", "a0011aabbccdd-0", "", "", "00:11:AA:BB:CC:DD"},
        {"VIVOTEK", "IP8364-C", "uuid:0011aabbccdd", "", "", "N/A"},
        {"", "n", "uuid:x", "", "", "CALLER-MAC"},
    };
    for (const Row& r : rows) {
        CAM_UPNP_RESULT upnp = Trendnet();
        upnp.strManufacturer = r.manufacturer;
        upnp.strModelNumber = r.modelNumber;
        upnp.strDeviceId = r.deviceId;
        upnp.strFriendlyName = r.friendly;
        upnp.strSerialNum = r.serial;
        upnp.strModelName = "YCBHD6";  // known through the alias table for the empty maker
        CAM_SEARCH_INFO info;
        info.strMac = "caller-mac";
        EXPECT_EQ(0, GenCamInfoByUpnpResult(info, upnp)) << r.deviceId;
        EXPECT_EQ(r.wantMac, info.strMac) << r.deviceId;
    }
}

TEST_F(UpnpConversionTest, GenericIntegrationVendors)
{
    owtest::LogCapture log;
    CAM_UPNP_RESULT upnp = Trendnet();
    upnp.strManufacturer = "Acme";
    upnp.strModelName = "IPC";
    upnp.strModelNumber = "IPC";
    upnp.strFriendlyName = "AMC000_XX";
    upnp.strSerialNum = "AMC0123";
    CAM_SEARCH_INFO info;
    EXPECT_EQ(0, GenCamInfoByUpnpResult(info, upnp));
    EXPECT_EQ("AMCREST", info.strCamVendor);
    EXPECT_EQ("Unknown", info.strCamModel);
    EXPECT_FALSE(info.blFound);
    EXPECT_EQ("AMC0123", info.strMac);
    EXPECT_TRUE(log.Contains("check for Generic integration."));
    EXPECT_TRUE(log.Contains("Camera: [Vendor:AMCREST, Model:Unknown], support by Generic"));

    CAM_UPNP_RESULT io = Trendnet();
    io.strManufacturer = "Acme";
    io.strModelName = "IPC";
    io.strModelNumber = "IPC";
    CAM_SEARCH_INFO ioInfo;
    EXPECT_EQ(-1, GenDeviceInfoByUpnpResult(ioInfo, io, 16));
    EXPECT_EQ("DAHUA", ioInfo.strCamVendor);

    CAM_UPNP_RESULT ioKnown = Trendnet();
    CAM_SEARCH_INFO ioKnownInfo;
    EXPECT_EQ(0, GenDeviceInfoByUpnpResult(ioKnownInfo, ioKnown, 16));
    EXPECT_TRUE(ioKnownInfo.blFound);

    for (const char* desc : {"AXIS Network Camera", "AXIS Video Encoder"}) {
        CAM_UPNP_RESULT axis = Trendnet();
        axis.strManufacturer = "AXIS";
        axis.strModelNumber = "P9999";
        axis.strModelDesc = desc;
        CAM_SEARCH_INFO axisInfo;
        EXPECT_EQ(std::string(desc) == "AXIS Network Camera" ? 0 : -1,
                  GenCamInfoByUpnpResult(axisInfo, axis))
            << desc;
    }

    CAM_UPNP_RESULT other = Trendnet();
    other.strManufacturer = "Acme";
    CAM_SEARCH_INFO otherInfo;
    EXPECT_EQ(-1, GenCamInfoByUpnpResult(otherInfo, other));
}

TEST_F(UpnpConversionTest, PresentationUrls)
{
    struct Row {
        const char* manufacturer;
        const char* url;
        const char* friendly;
        const char* address;
        int result;
        const char* wantIp;
        int wantPort;
        bool wantHttps;
    };
    const Row rows[] = {
        {"TRENDnet", "http://10.1.1.1:8080/path", "", "", 0, "10.1.1.1", 8080, false},
        {"TRENDnet", "https://10.1.1.1/", "", "", 0, "10.1.1.1", 80, true},
        {"TRENDnet", "http://10.1.1.1", "", "", 0, "10.1.1.1", 80, false},
        {"TRENDnet", "https://10.1.1.1:8443", "", "", 0, "10.1.1.1", 8443, true},
        {"TRENDnet", "http://10.1.1.1/cgi?a=b:c", "", "", 0, "10.1.1.1", 80, false},
        {"TRENDnet", "http://10.1.1.1:/x", "", "", 0, "10.1.1.1", 0, false},
        {"TRENDnet", "http://10.1.1.1:99999999999/", "", "", 0, "10.1.1.1", 0, false},
        {"TRENDnet", "http://", "", "", 0, "", 80, false},
        {"TRENDnet", "https:/", "", "", -1, "caller-ip", 1, false},
        {"TRENDnet", "ftp://10.1.1.1", "", "", -1, "caller-ip", 1, false},
        {"TRENDnet", "", "", "", -1, "caller-ip", 1, false},
        {"TRENDnet", "/", "", "http://10.9.9.9", -1, "caller-ip", 1, false},
        {"Hikvision", "/", "DS-2CD2032 10.2.2.2", "", 0, "10.2.2.2", 80, false},
        {"Hikvision", "/", "NoBlank", "", -1, "caller-ip", 1, false},
        {"Hikvision", "/", "A ", "", 0, "", 80, false},
    };
    for (const Row& r : rows) {
        CAM_UPNP_RESULT upnp = Trendnet();
        upnp.strManufacturer = r.manufacturer;
        upnp.strModelName = "HIKVISION DS-2CD2032";
        upnp.strPresentationURL = r.url;
        upnp.strFriendlyName = r.friendly;
        upnp.szIP = r.address;
        CAM_SEARCH_INFO info;
        info.strIP = "caller-ip";
        info.nPort = 1;
        EXPECT_EQ(r.result, GenCamInfoByUpnpResult(info, upnp)) << r.url;
        EXPECT_EQ(r.wantIp, info.strIP) << r.url;
        EXPECT_EQ(r.wantPort, info.nPort) << r.url;
        EXPECT_EQ(r.wantHttps, info.blHttps) << r.url;
    }
}

TEST_F(UpnpConversionTest, AddressTextReplacesUrlForSomeVendorsAndNullIsEmpty)
{
    m_Dir.WriteFile(kCameraDir + "/Milesight.conf", "[Milesight*MS-C2963]\n");
    CAM_UPNP_RESULT upnp = Trendnet();
    upnp.strManufacturer = "Milesight";
    upnp.strModelName = "MS-C2963";
    upnp.strPresentationURL = "/";
    upnp.szIP = "http://10.3.3.3:81/";
    CAM_SEARCH_INFO info;
    EXPECT_EQ(0, GenCamInfoByUpnpResult(info, upnp));
    EXPECT_EQ("http://10.3.3.3:81/", upnp.strPresentationURL);
    EXPECT_EQ("10.3.3.3", info.strIP);
    EXPECT_EQ(81, info.nPort);

    upnp.strPresentationURL = "/";
    upnp.szIP = nullptr;
    EXPECT_EQ(-1, GenCamInfoByUpnpResult(info, upnp));
    EXPECT_EQ("", upnp.strPresentationURL);
}

TEST_F(UpnpConversionTest, OwnCameraNeedsOperationMode)
{
    owtest::LogCapture log;
    m_Dir.WriteFile(kCameraDir + "/Korvanto.conf", "[Korvanto*KX400Z]\n");
    CAM_UPNP_RESULT upnp = Trendnet();
    upnp.strManufacturer = "Korvanto";
    upnp.strModelNumber = "KX400Z";
    upnp.strWifiSSID = "Home";
    CAM_SEARCH_INFO info;
    EXPECT_EQ(-1, GenCamInfoByUpnpResult(info, upnp));
    EXPECT_EQ("192.168.1.30", info.strIP);
    EXPECT_EQ(8080, info.nPort);
    EXPECT_TRUE(log.Contains("Invalid cam info of Korvanto [KX400Z]"));

    upnp.strOperationMode = "Station";
    CAM_SEARCH_INFO ok;
    EXPECT_EQ(0, GenCamInfoByUpnpResult(ok, upnp));
    EXPECT_EQ("Station", ok.strOperationMode);
    EXPECT_EQ("Home", ok.strWifiSSID);
}

TEST_F(UpnpConversionTest, HostileDescriptionsStayInBounds)
{
    const std::string big(100000, 'Z');
    const char* const texts[] = {"", "-", "-0", "/", ":", "HIKVISION", "Y-cam", "DH-", "GW-",
                                 "http://", "https://"};
    const char* const makers[] = {"Hikvision", "", "iMege", "Ingrasys", "ITX", "Y-CAM", "IPC",
                                  "Brickcom", "Acumen", "Edimax", "AVTECH", "D-Link", "General"};
    for (const char* maker : makers) {
        for (const char* text : texts) {
            CAM_UPNP_RESULT upnp;
            upnp.strManufacturer = maker;
            upnp.strModelName = text;
            upnp.strModelNumber = text;
            upnp.strFriendlyName = text;
            upnp.strDeviceId = std::string(text) + "-0";
            upnp.strPresentationURL = text;
            upnp.szIP = text;
            CAM_SEARCH_INFO info;
            EXPECT_NO_THROW(GenCamInfoByUpnpResult(info, upnp)) << maker << " " << text;
        }
        CAM_UPNP_RESULT upnp;
        upnp.strManufacturer = maker;
        upnp.strModelName = big;
        upnp.strModelNumber = big;
        upnp.strFriendlyName = big;
        upnp.strDeviceId = big;
        upnp.strPresentationURL = "http://" + big;
        CAM_SEARCH_INFO info;
        EXPECT_NO_THROW(GenCamInfoByUpnpResult(info, upnp)) << maker;
    }
    // iMege: the MAC from a friendly name shorter than 6 characters.
    CAM_UPNP_RESULT imege;
    imege.strManufacturer = "Ingrasys";
    imege.strModelName = "B1";
    imege.strFriendlyName = "abc";
    imege.strDeviceId = "0123456789";
    imege.strPresentationURL = "http://1.2.3.4";
    CAM_SEARCH_INFO info;
    info.strMac = "x";
    GenCamInfoByUpnpResult(info, imege);
    EXPECT_EQ("iMege", info.strCamVendor);
}

}  // namespace
