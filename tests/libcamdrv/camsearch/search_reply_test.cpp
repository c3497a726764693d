#include <gtest/gtest.h>

#include <string>

#include "camsearch/camsearchreply.h"
#include "logcapture.h"
#include "tempdir.h"

namespace {

const std::string kCameraDir = "/var/packages/Ostwatch/target/device_pack/camera_support";

class SearchReplyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Dir.WriteFile(kCameraDir + "/Eminent.conf", "[Eminent*EM6220]\n\tapi = x\n");
        m_Dir.WriteFile(kCameraDir + "/ACTi.conf", "[ACTi*KCM-5611]\n");
        m_Dir.WriteFile(kCameraDir + "/Beseye.conf", "[Beseye*BeseyeCam]\n[Beseye*BES-X1]\n");
        m_Dir.WriteFile(kCameraDir + "/ABUS.conf", "[ABUS*TVIP21560]\n");
        m_Dir.WriteFile(kCameraDir + "/Korvanto.conf", "[Korvanto*KX400Z]\n");
    }

    owtest::TempDir m_Dir;
};

// ---- HDS text replies ----

TEST_F(SearchReplyTest, HdsReplyWithCrLfOrLfLines)
{
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        const std::string e = eol;
        const std::string reply = "HDS/1.0 200 OK" + e + "C_Vendor=EN" + e + "Device-Name=EM 6220" +
                                  e + "IP=192.168.1.20" + e + "MAC=00:11:22:33:44:55" + e +
                                  "Http-Port=8080" + e + "C_Vendor=Other" + e;
        CAM_SEARCH_INFO info;
        EXPECT_EQ(0, GenCamInfoByUDPRecvData(info, reply, 1)) << "eol " << e.size();
        EXPECT_EQ("Eminent", info.strCamVendor);
        EXPECT_EQ("EM6220", info.strCamModel);   // the catalog's writing
        EXPECT_EQ("192.168.1.20", info.strIP);
        EXPECT_EQ("00:11:22:33:44:55", info.strMac);
        EXPECT_EQ(8080, info.nPort);
        EXPECT_TRUE(info.blFound);
    }
}

TEST_F(SearchReplyTest, HdsReplyMissingAndOddFields)
{
    CAM_SEARCH_INFO info;
    info.strSerialNum = "kept";
    info.nPort = 55;
    EXPECT_EQ(0, GenCamInfoByUDPRecvData(info, "C_Vendor=Eminent\nDevice-Name=EM6220\n", 1));
    EXPECT_EQ(0, info.nPort);  // no Http-Port
    EXPECT_EQ("", info.strIP);
    EXPECT_EQ("kept", info.strSerialNum);

    struct Row {
        const char* port;
        int expected;
    };
    const Row ports[] = {{"80abc", 80}, {"abc", 0}, {"", 0}, {"99999999999999999999", 0},
                         {" 81", 81}, {"4294967377", 0}};
    for (const Row& r : ports) {
        CAM_SEARCH_INFO portInfo;
        GenCamInfoByUDPRecvData(portInfo, std::string("C_Vendor=EN\nHttp-Port=") + r.port, 1);
        EXPECT_EQ(r.expected, portInfo.nPort) << r.port;
    }
}

TEST_F(SearchReplyTest, HdsReplyIsNamedOnceSoNonIdempotentRulesHold)
{
    CAM_SEARCH_INFO info;
    EXPECT_EQ(0, GenCamInfoByUDPRecvData(info, "C_Vendor=ACTi Corp\nDevice-Name=KCM5611-T\n", 1));
    EXPECT_EQ("ACTi", info.strCamVendor);
    EXPECT_EQ("KCM-5611", info.strCamModel);
}

TEST_F(SearchReplyTest, HdsHostileReplies)
{
    owtest::LogCapture log;
    const std::string replies[] = {
        "",
        "=",
        "==\r\n=\r\n\r\n",
        "C_Vendor",                       // no "="
        "C_Vendor=Emin",                  // cut short
        std::string("C_Vendor=EN\0Device-Name=EM6220", 30),
        std::string(70000, '='),
        std::string(70000, 'A') + "=" + std::string(70000, 'B'),
        "\xff\xfe=\x01\x02\nDevice-Name=\x80\x81",
    };
    for (const std::string& reply : replies) {
        CAM_SEARCH_INFO info;
        EXPECT_EQ(-1, GenCamInfoByUDPRecvData(info, reply, 1)) << reply.substr(0, 40);
        EXPECT_TRUE(info.blFound);
    }
    EXPECT_TRUE(log.Contains("Find not support camera: [CamInfo.strCamVendor: Emin, "
                             "CamInfo.strCamModel ]."));
}

// ---- JSON MAC replies ----

TEST_F(SearchReplyTest, JsonMacReplyBeseyeAndAbus)
{
    CAM_SEARCH_INFO info;
    EXPECT_EQ(0, GenCamInfoByUDPRecvData(
                     info,
                     "{\"data\":{\"model\":\"BES-ES2\",\"ip\":\"10.0.0.5\",\"http_port\":81},"
                     "\"source\":{\"mac\":\"a0b1c2d3e4f5\"}}",
                     0));
    EXPECT_EQ("Beseye", info.strCamVendor);
    EXPECT_EQ("BeseyeCam", info.strCamModel);
    EXPECT_EQ("10.0.0.5", info.strIP);
    EXPECT_EQ("a0:b1:c2:d3:e4:f5", info.strMac);
    EXPECT_EQ(81, info.nPort);
    EXPECT_TRUE(info.blFound);

    CAM_SEARCH_INFO abus;
    EXPECT_EQ(0, GenCamInfoByUDPRecvData(
                     abus,
                     "{\"success\":false,\"data\":{\"model\":\"TVIP21560\",\"ip\":\"10.0.0.6\","
                     "\"http_port\":\"8080\"},\"source\":{\"mac\":\"A0:B1:C2:D3:E4:F5\"}}",
                     0));
    EXPECT_EQ("ABUS", abus.strCamVendor);
    EXPECT_EQ("A0:B1:C2:D3:E4:F5", abus.strMac);
    EXPECT_EQ(8080, abus.nPort);
}

TEST_F(SearchReplyTest, JsonMacReplyModelsBeforeNaming)
{
    struct Row {
        const char* model;
        const char* vendor;
        const char* named;
        int result;
    };
    const Row rows[] = {
        {"BES-PRO-S", "Beseye", "BeseyeCam-Next", -1},  // not in this catalog
        {"BES-X1", "Beseye", "BES-X1", 0},
        {"TVIP99", "ABUS", "TVIP99", -1},
        {"Other", "", "Other", -1},
    };
    for (const Row& r : rows) {
        CAM_SEARCH_INFO info;
        const std::string reply = std::string("{\"data\":{\"model\":\"") + r.model +
                                  "\",\"ip\":\"1.2.3.4\",\"http_port\":80},\"source\":{\"mac\":\"\"}}";
        EXPECT_EQ(r.result, GenCamInfoByUDPRecvData(info, reply, 0)) << r.model;
        EXPECT_EQ(r.vendor, info.strCamVendor);
        EXPECT_EQ(r.named, info.strCamModel);
        EXPECT_TRUE(info.blFound);
    }
}

TEST_F(SearchReplyTest, JsonMacHostileReplies)
{
    owtest::LogCapture log;
    struct Row {
        std::string reply;
        const char* logLine;
    };
    const Row rows[] = {
        {"", "Parse UDP recv data to json failed."},
        {"{\"data\":{\"model\":\"BES-ES2\",\"ip\":\"1.2", "Parse UDP recv data to json failed."},
        {"not json", "Parse UDP recv data to json failed."},
        {"[1,2,3]", "Does not contain required cam info."},
        {"\"text\"", "Does not contain required cam info."},
        {"{\"data\":[],\"source\":{\"mac\":\"x\"}}", "Does not contain required cam info."},
        {"{\"data\":{\"model\":\"BES-ES2\",\"ip\":\"1\"},\"source\":{\"mac\":\"x\"}}",
         "Does not contain required cam info."},
        {"{\"data\":{\"model\":\"BES-ES2\",\"ip\":\"1\",\"http_port\":1},\"source\":\"mac\"}",
         "Does not contain required cam info."},
        {"{\"data\":{\"model\":{\"a\":1},\"ip\":[1],\"http_port\":1e30},\"source\":{\"mac\":[]}}",
         "Find not support camera"},
        {"{\"data\":{\"model\":\"BES-ES2\",\"ip\":null,\"http_port\":true},\"source\":{\"mac\":7}}",
         nullptr},
        {std::string(5000, '[') + std::string(5000, ']'), "Parse UDP recv data to json failed."},
        {"{\"data\":{\"model\":\"" + std::string(100000, 'x') + "\",\"ip\":\"1\",\"http_port\":1},"
         "\"source\":{\"mac\":\"m\"}}", "Find not support camera"},
    };
    for (const Row& r : rows) {
        log.Clear();
        CAM_SEARCH_INFO info;
        const int ret = GenCamInfoByUDPRecvData(info, r.reply, 0);
        if (r.logLine) {
            EXPECT_EQ(-1, ret) << r.reply.substr(0, 60);
            EXPECT_TRUE(log.Contains(r.logLine)) << r.reply.substr(0, 60);
        }
    }
    CAM_SEARCH_INFO odd;
    EXPECT_EQ(0, GenCamInfoByUDPRecvData(odd,
                                         "{\"data\":{\"model\":\"BES-ES2\",\"ip\":null,"
                                         "\"http_port\":true},\"source\":{\"mac\":7}}",
                                         0));
    EXPECT_EQ("", odd.strIP);
    EXPECT_EQ("7", odd.strMac);
    EXPECT_EQ(0, odd.nPort);
}

// ---- own-camera replies ----

std::string KorvcamJson(const std::string& extra, bool withMode = true)
{
    return "{\"Model\":\"KX400Z\",\"SN\":\"SN123\",\"MAC\":\"00:11:22:AA:BB:CC\","
           "\"HttpPort\":80,\"HttpsPort\":443," +
           extra + (withMode ? "\"OperationMode\":\"AP\"," : "") + "\"blActivated\":true}";
}

TEST_F(SearchReplyTest, KorvcamRepliesWithEitherMarker)
{
    for (const char* marker : {"ActivatedKorvcam:", "Korvcam:"}) {
        CAM_SEARCH_INFO info;
        const std::string reply =
            marker + KorvcamJson("\"HttpsEnabled\":true,\"HttpsCA\":true,\"WiFiSSID\":\"Home\",");
        EXPECT_EQ(0, GenCamInfoByUDPRecvData(info, reply, 2)) << marker;
        EXPECT_EQ("Korvanto", info.strCamVendor);
        EXPECT_EQ("KX400Z", info.strCamModel);
        EXPECT_EQ("SN123", info.strSerialNum);
        EXPECT_EQ("00:11:22:AA:BB:CC", info.strMac);
        EXPECT_TRUE(info.blHttps);
        EXPECT_EQ(443, info.nPort);
        EXPECT_TRUE(info.blActivated);
        EXPECT_TRUE(info.blFound);
        EXPECT_EQ("Home", info.strWifiSSID);
        EXPECT_EQ("AP", info.strOperationMode);
    }
}

TEST_F(SearchReplyTest, KorvcamHttpsNeedsBothFlags)
{
    CAM_SEARCH_INFO info;
    info.blHttps = true;
    info.strWifiSSID = "old";
    EXPECT_EQ(0, GenCamInfoByUDPRecvData(
                     info, "Korvcam:" + KorvcamJson("\"HttpsEnabled\":true,\"HttpsCA\":false,"), 2));
    EXPECT_FALSE(info.blHttps);
    EXPECT_EQ(80, info.nPort);
    EXPECT_EQ("", info.strWifiSSID);
}

TEST_F(SearchReplyTest, KorvcamRejectedReplies)
{
    owtest::LogCapture log;
    struct Row {
        std::string reply;
        const char* logLine;
    };
    const Row rows[] = {
        {KorvcamJson("\"HttpsEnabled\":1,\"HttpsCA\":1,"), "Recv data not from korvcam."},
        {"", "Recv data not from korvcam."},
        {"Korvcam", "Recv data not from korvcam."},
        {"Korvcam:", "Parse Korvcam UDP recv data to json failed."},
        {"Korvcam:{\"Model\":", "Parse Korvcam UDP recv data to json failed."},
        {"Korvcam:" + KorvcamJson("\"HttpsEnabled\":1,\"HttpsCA\":1,", false),
         "Does not contain required cam info."},
        {"Korvcam:[]", "Does not contain required cam info."},
        {"ActivatedKorvcam:", "Parse Korvcam UDP recv data to json failed."},
        {"Korvcam:" + std::string(5000, '{'), "Parse Korvcam UDP recv data to json failed."},
        {"Korvcam:" + std::string(5000, '[') + std::string(5000, ']'),
         "Parse Korvcam UDP recv data to json failed."},
    };
    for (const Row& r : rows) {
        log.Clear();
        CAM_SEARCH_INFO info;
        EXPECT_EQ(-1, GenCamInfoByUDPRecvData(info, r.reply, 2)) << r.reply;
        EXPECT_TRUE(log.Contains(r.logLine)) << r.reply;
    }
}

TEST_F(SearchReplyTest, KorvcamOddMemberTypesDoNotThrow)
{
    CAM_SEARCH_INFO info;
    const std::string reply =
        "Korvcam:{\"Model\":\"KX400Z\",\"SN\":[1],\"MAC\":{},\"HttpPort\":\"x\",\"HttpsPort\":[],"
        "\"HttpsEnabled\":\"yes\",\"HttpsCA\":null,\"OperationMode\":{},\"blActivated\":2,"
        "\"WiFiSSID\":12}";
    EXPECT_EQ(0, GenCamInfoByUDPRecvData(info, reply, 2));
    EXPECT_EQ("", info.strSerialNum);
    EXPECT_EQ("", info.strMac);
    EXPECT_FALSE(info.blHttps);
    EXPECT_EQ(0, info.nPort);
    EXPECT_TRUE(info.blActivated);
    EXPECT_EQ("12", info.strWifiSSID);
    EXPECT_EQ("", info.strOperationMode);
}

// ---- other kinds ----

TEST_F(SearchReplyTest, UnknownKindIsRejectedEvenForAKnownRecord)
{
    CAM_SEARCH_INFO info;
    info.strCamVendor = "ABUS";
    info.strCamModel = "TVIP21560";
    EXPECT_EQ(-1, GenCamInfoByUDPRecvData(info, "C_Vendor=EN\nDevice-Name=EM6220", 7));
    EXPECT_EQ(-1, GenCamInfoByUDPRecvData(info, "", -1));
    EXPECT_FALSE(info.blFound);
}

}  // namespace
