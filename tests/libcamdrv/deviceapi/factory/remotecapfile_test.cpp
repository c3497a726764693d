// Remote capability files: the driver's report written safely (MJPEG dropped, generic marking,
// result codes), device values that try to add lines, and the comparison with the camera.
#include <gtest/gtest.h>

#include <algorithm>

#include "deviceapi/remotecap/remotecapfile.h"
#include "logcapture.h"
#include "tempdir.h"
#include "testdrivers.h"

namespace {

using Sections = std::list<std::map<std::string, std::string>>;

struct RemoteScript {
    int capRet = 0;
    Sections sections;
    int infoRet = 0;
    std::map<std::string, std::string> info;
};
RemoteScript g_Script;

class RemoteDriver : public DeviceAPI {
public:
    RemoteDriver(const std::string& h, int p, const std::string& u, const std::string& pw, const std::string& ch,
                 const DeviceCap&)
        : DeviceAPI(h, p, u, pw, ch, true, false)
    {
    }
    int GetCapability(Sections& sections) override
    {
        sections = g_Script.sections;
        return g_Script.capRet;
    }
    int GetDeviceInfo(std::map<std::string, std::string>& info) override
    {
        info = g_Script.info;
        return g_Script.infoRet;
    }
};

const char* const kOut = "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/remote_cap";

class RemoteCap : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Script = RemoteScript();
        g_Script.sections = {{{"__sub_section_name", "BasicSettings"}, {"mjpeg", "http"}, {"h264", "rtsp"},
                              {"api", "remote"}}};
        for (const char* vendor : {"HIKVISION", "ONVIF", "Testo"}) {
            m_Dir.WriteFile(std::string("/var/packages/Ostwatch/target/device_pack/camera_support/") + vendor +
                                ".conf",
                            std::string("[") + vendor + "*DS-1]\n{BasicSettings}\n\tapi = remote\n\th264 = rtsp\n[" +
                                vendor + "*DS-2*]\n{BasicSettings}\n\tapi = remote\n\th264 = rtsp\n");
        }
        m_Dir.WriteFile("/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/.keep", "");
        m_Prev = InstallApiNameRegistry(&m_Registry);
    }
    void TearDown() override { InstallApiNameRegistry(m_Prev); }

    CamProfile Profile(const std::string& vendor, const std::string& model = "DS-1")
    {
        CamProfile p;
        p.host = "127.0.0.1";
        p.user = "admin";
        p.password = "pw";
        p.channel = "1";
        p.vendor = vendor;
        p.model = model;
        return p;
    }

    owtest::TempDir m_Dir;
    ApiNameRegistry m_Registry{{{"remote", &NewCommonForm<RemoteDriver>}}};
    const ApiNameRegistry* m_Prev = nullptr;
};

TEST_F(RemoteCap, DriverResultsMapToTheFileResults)
{
    const std::pair<int, int> cases[] = {{5, 4}, {8, 3}, {7, 3}, {6, 6}, {4, 2}, {1, 6}, {2, 6}, {3, 6}};
    for (const auto& c : cases) {
        g_Script.capRet = c.first;
        EXPECT_EQ(c.second, CreateRemoteCamCapFile(Profile("Testo"), kOut)) << c.first;
        EXPECT_FALSE(m_Dir.Exists(kOut));
    }
    // A file that cannot be written is no success.
    g_Script.capRet = 0;
    EXPECT_EQ(6, CreateRemoteCamCapFile(Profile("Testo"), "/var/packages/Ostwatch/target/nowhere/cap"));
    // No driver fits: the user-defined fallback reports nothing.
    EXPECT_EQ(6, CreateRemoteCamCapFile(Profile("Nobody"), kOut));
}

TEST_F(RemoteCap, WrittenWithoutMjpegAndWithTheGenericMarkingWhereItApplies)
{
    struct Case {
        const char* vendor;
        const char* model;
        bool blGeneric;
    } cases[] = {{"HIKVISION", "DS-1", true}, {"ONVIF", "DS-1", false}, {"Testo", "DS-1", false}};
    for (const Case& c : cases) {
        ASSERT_EQ(0, CreateRemoteCamCapFile(Profile(c.vendor, c.model), kOut)) << c.vendor;
        const std::string text = m_Dir.ReadFile(kOut);
        EXPECT_EQ(0u, text.find(std::string("[") + c.vendor + "*" + c.model + "]\n{BasicSettings}\n")) << text;
        EXPECT_EQ(std::string::npos, text.find("mjpeg")) << text;
        EXPECT_NE(std::string::npos, text.find("\th264 = rtsp\n")) << text;
        EXPECT_EQ(c.blGeneric, text.find("\tgeneric_conf = yes\n") != std::string::npos) << c.vendor << c.model;
    }
    // An MJPEG-only report keeps MJPEG.
    g_Script.sections = {{{"__sub_section_name", "BasicSettings"}, {"mjpeg", "http"}}};
    ASSERT_EQ(0, CreateRemoteCamCapFile(Profile("Testo"), kOut));
    EXPECT_NE(std::string::npos, m_Dir.ReadFile(kOut).find("\tmjpeg = http\n"));
}

TEST_F(RemoteCap, DeviceValuesCannotAddKeysOrSections)
{
    g_Script.sections = {{{"__sub_section_name", "BasicSettings"},
                          {"h264", "rtsp"},
                          {"model", "X\n[Evil*Y]\r\n{stream_9}\n\tapi = evil\n"}}};
    ASSERT_EQ(0, CreateRemoteCamCapFile(Profile("Testo"), kOut));
    const std::string text = m_Dir.ReadFile(kOut);
    EXPECT_EQ(4, std::count(text.begin(), text.end(), '\n')) << text;
    EXPECT_NE(std::string::npos, text.find("\tmodel = X[Evil*Y]{stream_9}\tapi = evil\n")) << text;
    EXPECT_EQ(std::string::npos, text.find("\n[Evil")) << text;
    // No temporary file is left beside it.
    EXPECT_TRUE(m_Dir.Exists(kOut));
}

TEST_F(RemoteCap, ComparisonWithTheCamera)
{
    m_Dir.WriteFile(kOut, "[Testo*DS-1]\n{BasicSettings}\n\tmodel = DS-1\n\tmac_address = 00:11:22:33:44:55\n"
                          "\tfirmware_version = 1.0\n");
    std::string path = kOut;
    CamProfile p = Profile("Testo");
    g_Script.info = {{"model", "  DS-1 \t"}, {"mac_address", "00:11:22:33:44:55"}, {"firmware_version", "1.0"}};
    EXPECT_EQ(0, CheckRemoteCapDiff(p, path));
    g_Script.info["firmware_version"] = "1.1";
    EXPECT_EQ(1, CheckRemoteCapDiff(p, path));
    g_Script.info = {{"mac_address", "00:11:22:33:44:66"}};  // no model: skipped
    EXPECT_EQ(1, CheckRemoteCapDiff(p, path));
    g_Script.info = {{"firmware_version", "1.0"}};
    EXPECT_EQ(0, CheckRemoteCapDiff(p, path));

    owtest::LogCapture log;
    m_Dir.WriteFile(kOut, "[Testo*DS-1]\n{BasicSettings}\n\tapi = remote\n");
    EXPECT_EQ(0, CheckRemoteCapDiff(p, path));
    EXPECT_TRUE(log.Contains("Key 'model' is not found. Skip it.\n"));
    EXPECT_TRUE(log.Contains("Key 'firmware_version' is not found. Skip it.\n"));

    std::string missing = "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/none";
    EXPECT_EQ(6, CheckRemoteCapDiff(p, missing));
    EXPECT_TRUE(log.Contains("Failed to VBASEFileGetKeyValue 'model'.\n"));
    g_Script.infoRet = RET_CAMAPI_CONNECT_FAIL;
    EXPECT_EQ(0, CheckRemoteCapDiff(p, missing));
}

}  // namespace
