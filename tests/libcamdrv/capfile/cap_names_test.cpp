// Capability-file names, folders and paths, and the vendor/model/API-name classes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "cap_fixturepack.h"
#include "capfile/capfilenames.h"
#include "logcapture.h"
#include "tempdir.h"

namespace {

TEST(CapNames, FileNames)
{
    EXPECT_EQ("AXIS_0_192_0_2_10_80_TTMwNDUtVg==", GetCapFileName("AXIS", "M3045-V", 0, "192.0.2.10", 80));
    EXPECT_EQ("ONVIF_1_192_0_2_3_554", GetCapFileName("ONVIF", "anything", 1, "192.0.2.3", 554));
    EXPECT_EQ("ONVIF_1_192_0_2_3_554", GetCapFileName("ONVIF", "", 1, "192.0.2.3", 554));
    EXPECT_EQ("Korvanto_1_192_0_2_3_554", GetCapFileName("Korvanto", "Zelvo", 1, "192.0.2.3", 554));
    EXPECT_EQ("Acme_2_cam-host_8080", GetCapFileName("Acme", "", 2, "cam-host", 8080));
    EXPECT_EQ("/tmp/RemoteCap.tmp_2_192_0_2_5_8080", GetTmpCapFilePath(2, "192.0.2.5", 8080));
    EXPECT_EQ("AXIS_P1435.conf", GetInteCapFileName("AXIS", "P1435*"));
    EXPECT_EQ("", GetInteCapFileName("AXIS", "P1435"));
}

TEST(CapNames, DeviceTextsNeverLeaveTheFolder)
{
    // Vendor, host and model come from devices and users; none may add a path component.
    struct Case {
        std::string name;
    } const cases[] = {
        {GetCapFileName("../../etc", "", 0, "h", 80)},
        {GetCapFileName("a/b", "", 0, "h", 80)},
        {GetCapFileName("v", "", 0, "../../x/y", 80)},
        {GetCapFileName(std::string("..\0x", 4), "", 0, "h", 80)},
        {GetCapFileName("v", "../../m/x", 0, "h", 80)},
        {GetInteCapFileName("../v", "../../etc/passwd*")},
        {GetInteCapFileName("v/w", "m*")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string::npos, c.name.find('/')) << c.name;
        EXPECT_EQ(std::string::npos, c.name.find('\0')) << c.name;
        EXPECT_NE("..", c.name);
    }
    EXPECT_EQ(".._.._etc_0_h_80", GetCapFileName("../../etc", "", 0, "h", 80));
    EXPECT_EQ("v_0_______x_y_80", GetCapFileName("v", "", 0, "../../x/y", 80));
    EXPECT_EQ(".._v_.._.._etc_passwd.conf", GetInteCapFileName("../v", "../../etc/passwd*"));

    owtest::TempDir dir;
    std::filesystem::create_directories(dir.Under("/var/packages/Ostwatch/target/@ostwatch"));
    const std::string path = GetCapFilePath("../..", "m/../..*", 0, "h", 80, "");
    EXPECT_EQ("/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/IntegrationSupported/.._.._m_.._...conf", path);
}

TEST(CapNames, FoldersAndPaths)
{
    owtest::TempDir dir;
    std::string folder = "unchanged";
    owtest::LogCapture log;
    EXPECT_EQ(-1, CheckAndMakeCapDir(folder));
    EXPECT_EQ("unchanged", folder);
    EXPECT_TRUE(log.Contains("OW service data link is not alive.\n"));
    // Without the data link the path is "/" and the name.
    EXPECT_EQ("/AXIS_0_h_80_TQ==", GetCapFilePath("AXIS", "M", 0, "h", 80, ""));

    std::filesystem::create_directories(dir.Under("/var/packages/Ostwatch/target/@ostwatch"));
    ASSERT_EQ(0, CheckAndMakeCapDir(folder));
    EXPECT_EQ(captest::kCapInfoDir, folder);
    struct stat st;
    ASSERT_EQ(0, stat(dir.Under(captest::kCapInfoDir).c_str(), &st));
    EXPECT_EQ(0755u, st.st_mode & 0777);
    EXPECT_EQ(0, CheckAndMakeCapDir(folder));  // present already

    EXPECT_EQ(0, CheckAndMakeInteSupDir(folder));
    EXPECT_EQ(std::string(captest::kCapInfoDir) + "/IntegrationSupported", folder);

    EXPECT_EQ(std::string(captest::kCapInfoDir) + "/AXIS_0_h_80_TQ==", GetCapFilePath("AXIS", "M", 0, "h", 80, ""));
    EXPECT_EQ("/other/AXIS_0_h_80_TQ==", GetCapFilePath("AXIS", "M", 0, "h", 80, "/other"));
    EXPECT_EQ(std::string(captest::kCapInfoDir) + "/IntegrationSupported/AXIS_P1435.conf",
              GetCapFilePath("AXIS", "P1435*", 0, "h", 80, "/other"));

    // A file where the folder should go: creation fails, the folder text is emptied.
    owtest::TempDir blocked;
    blocked.WriteFile("/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo", "not a folder");
    log.Clear();
    std::string out;
    EXPECT_EQ(0, CheckAndMakeCapDir(out));  // EEXIST counts as present
    out = "x";
    EXPECT_EQ(-1, CheckAndMakeInteSupDir(out));
    EXPECT_EQ("", out);
    EXPECT_TRUE(log.Contains("Failed to create /var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/IntegrationSupported "
                             "folder: error no = 20\n"));
    EXPECT_EQ("/AXIS_P1435.conf", GetCapFilePath("AXIS", "P1435*", 0, "h", 80, "/given"));
}

TEST(CapNames, RealPathPrefersTheCapabilityFile)
{
    captest::FixturePack pack;
    EXPECT_EQ("", GetRealCapFilePath("Acme", "AC-1", 0, "192.0.2.99", 80, ""));
    pack.Write("/tmp/RemoteCap.tmp_0_192_0_2_99_80", "");
    EXPECT_EQ("/tmp/RemoteCap.tmp_0_192_0_2_99_80", GetRealCapFilePath("Acme", "AC-1", 0, "192.0.2.99", 80, ""));
    const std::string real = GetCapFilePath("Acme", "AC-1", 0, "192.0.2.99", 80, "");
    pack.Write(real, "");
    EXPECT_EQ(real, GetRealCapFilePath("Acme", "AC-1", 0, "192.0.2.99", 80, ""));
}

TEST(CapNames, ReplaceNxId)
{
    owtest::LogCapture log;
    struct Case {
        const char* in;
        int id;
        int ret;
        const char* out;
    } const names[] = {
        {"AXIS_0_192_0_2_10_80", 5, 0, "AXIS_5_192_0_2_10_80"},
        {"AXIS_", 5, 0, "AXIS_5"},
        {"A__B", 7, 0, "A_7_B"},
        {"AXIS", 5, -1, "AXIS"},
        {"RemoteCap.tmp_0_h_80", 9, 0, "RemoteCap.tmp_9_h_80"},
    };
    for (const Case& c : names) {
        std::string name = c.in;
        EXPECT_EQ(c.ret, ReplaceNxIdInCapFileName(name, c.id)) << c.in;
        EXPECT_EQ(c.out, name);
    }
    EXPECT_TRUE(log.Contains("Wrong cap file name format. [AXIS]\n"));

    std::string path = "/a/b/AXIS_0_x_80";
    EXPECT_EQ(0, ReplaceNxIdInCapFilePath(path, 3));
    EXPECT_EQ("/a/b/AXIS_3_x_80", path);
    path = "AXIS_0_x_80";
    EXPECT_EQ(-1, ReplaceNxIdInCapFilePath(path, 3));
    EXPECT_EQ("AXIS_0_x_80", path);
    EXPECT_TRUE(log.Contains("Wrong cap file path format. [AXIS_0_x_80]\n"));
    path = "/a/AXIS";
    EXPECT_EQ(-1, ReplaceNxIdInCapFilePath(path, 3));
    EXPECT_EQ("/a/AXIS", path);
}

TEST(CapNames, VendorAndModelClasses)
{
    EXPECT_TRUE(IsGenericModel("ONVIF", "whatever"));
    EXPECT_TRUE(IsGenericModel("D-Link", "Generic_D-Link"));
    EXPECT_FALSE(IsGenericModel("AXIS", "Generic_BOSCH"));
    EXPECT_FALSE(IsGenericModel("TP-Link", "Generic_TP-Link"));
    EXPECT_TRUE(IsAutoGenericVendor("TP-Link"));
    EXPECT_FALSE(IsAutoGenericVendor("Axis"));
    EXPECT_TRUE(IsUserDefinedApi("User", "Define"));
    EXPECT_TRUE(IsGenericFisheyeDevice("User", "Define"));
    EXPECT_TRUE(IsZelvoApi("Korvanto", "Zelvo"));
    EXPECT_TRUE(IsKorvCamApi("Korvanto", "KX100"));
    EXPECT_FALSE(IsKorvCamApi("Korvanto", "KX100*"));
    EXPECT_TRUE(IsKorvCamKX400ZApi("Korvanto", "KX400Z"));
    EXPECT_TRUE(IsInteSupApi("x*"));
    EXPECT_FALSE(IsInteSupApi(""));
    EXPECT_TRUE(IsModeledAPICam("TRENDNet", "TV-IP512P"));
    EXPECT_TRUE(IsModeledAPICam("Hanwha", "SPE-420"));
    EXPECT_FALSE(IsModeledAPICam("Hanwha", "SPE-421"));
    EXPECT_TRUE(IsPasswordNeedEncrypt("Beseye"));
    EXPECT_FALSE(IsPasswordNeedEncrypt("beseye"));

    owtest::LogCapture log;
    EXPECT_TRUE(IsWifiKorvCam("Korvanto", "KX300W"));
    EXPECT_TRUE(IsWifiKorvCam("Korvanto", "KX300w"));
    EXPECT_TRUE(log.Contains("[Korvanto] [KX300W] Wifi: true\n"));
    EXPECT_FALSE(IsWifiKorvCam("Korvanto", "KX100"));
    EXPECT_TRUE(log.Contains("[Korvanto] [KX100] Wifi: false\n"));
    EXPECT_FALSE(IsWifiKorvCam("Korvanto", "Zelvo"));
    EXPECT_FALSE(IsWifiKorvCam("Korvanto", "KX300W*"));
    EXPECT_FALSE(IsWifiKorvCam("Other", "KX300W"));
    EXPECT_TRUE(IsWifiKorvCam("Korvanto", "Wave"));
    EXPECT_FALSE(IsWifiKorvCam("Korvanto", "Cube"));
}

TEST(CapNames, OverwriteReso)
{
    auto info = [](const char* vendor, const char* model, int vdoType, int w, int h) {
        Json::Value v(Json::objectValue);
        v["vendor"] = vendor;
        v["model"] = model;
        v["vdoType"] = vdoType;
        v["width"] = w;
        v["height"] = h;
        return v;
    };
    EXPECT_TRUE(IsOverwriteReso(info("D-Link", "x", 3, 1920, 1080)));
    EXPECT_FALSE(IsOverwriteReso(info("D-Link", "x", 1, 1920, 1080)));
    EXPECT_TRUE(IsOverwriteReso(info("SAMSUNG", "SNF-8010", 3, 1920, 1080)));
    EXPECT_FALSE(IsOverwriteReso(info("SAMSUNG", "SNF-8011", 3, 1920, 1080)));
    EXPECT_FALSE(IsOverwriteReso(info("MOBOTIX", "x", 3, 1920, 1080)));
    EXPECT_TRUE(IsOverwriteReso(info("MOBOTIX", "x", 5, 1920, 1080)));
    EXPECT_TRUE(IsOverwriteReso(info("Any", "x", 1, 0, 1080)));
    EXPECT_TRUE(IsOverwriteReso(Json::Value("not an object")));
    Json::Value wrongTypes(Json::objectValue);
    wrongTypes["width"] = "1920";
    wrongTypes["height"] = 4e12;
    EXPECT_TRUE(IsOverwriteReso(wrongTypes));
}

TEST(CapNames, GenericApiLoadsTheCatalog)
{
    captest::FixturePack pack;
    pack.Write("/var/packages/Ostwatch/target/device_pack/camera_support/DAHUA.conf",
               "[DAHUA*D-1]\n\tauto_generic = yes\n[DAHUA*D-2]\n\tauto_generic = no\n");
    EXPECT_TRUE(IsGenericApi("ONVIF", "x"));
    EXPECT_TRUE(IsGenericApi("DAHUA", "D-1"));
    EXPECT_FALSE(IsGenericApi("DAHUA", "D-2"));
    EXPECT_FALSE(IsGenericApi("DAHUA", "D-3"));
    EXPECT_FALSE(IsGenericApi("Acme", "AC-600AG"));  // not an auto-generic vendor
}

}  // namespace
