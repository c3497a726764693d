#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>
#include <vector>

#include "catalog/catalogmodels.h"
#include "logcapture.h"
#include "tempdir.h"

namespace {

const std::string kCameraDir = "/var/packages/Ostwatch/target/device_pack/camera_support";
const std::string kSpeakerDir = "/var/packages/Ostwatch/target/device_pack/speaker_support";
const std::string kIoDir = "/var/packages/Ostwatch/target/device_pack/iomodule_support";
const std::string kInteDir =
    "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/IntegrationSupported";

struct Listed {
    std::string vendor;
    std::string model;
    bool autoGeneric;
};

std::vector<Listed> AsList(const std::set<DeviceModel>& models)
{
    std::vector<Listed> out;
    for (const DeviceModel& m : models) {
        out.push_back({m.strVendor, m.strModel, m.blAutoGeneric});
    }
    return out;
}

void ExpectModels(const std::vector<Listed>& want, const std::set<DeviceModel>& got)
{
    const std::vector<Listed> list = AsList(got);
    ASSERT_EQ(want.size(), list.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].vendor + "*" + want[i].model);
        EXPECT_EQ(want[i].vendor, list[i].vendor);
        EXPECT_EQ(want[i].model, list[i].model);
        EXPECT_EQ(want[i].autoGeneric, list[i].autoGeneric);
    }
}

class CatalogModelsTest : public ::testing::Test {
protected:
    owtest::TempDir m_Dir;
};

TEST_F(CatalogModelsTest, AutoGenericOnlyForLeadingHeadersOfAutoGenericVendors)
{
    m_Dir.WriteFile(kCameraDir + "/AXIS.conf",
                    "[AXIS*Generic_AXIS]\n[AXIS*Generic_AXIS2]\n{}\n\tapi = axisv5\n"
                    "[AXIS*M1065-L]\n\tapi = axisv5\n");
    m_Dir.WriteFile(kCameraDir + "/Vivotek.conf", "[Vivotek*IP8364-C]\n");
    std::set<DeviceModel> models;
    ASSERT_EQ(0, EnumSupportedModels(1, models, "", {}));
    ExpectModels({{"AXIS", "Generic_AXIS", true},
                  {"AXIS", "Generic_AXIS2", true},
                  {"AXIS", "M1065-L", false},
                  {"Vivotek", "IP8364-C", false}},
                 models);

    m_Dir.WriteFile(kCameraDir + "/AXIS.conf", "\n[AXIS*Generic_AXIS]\n[AXIS*M1065-L]\n");
    models.clear();
    ASSERT_EQ(0, EnumSupportedModels(1, models, "", {"axis"}));
    ExpectModels({{"AXIS", "Generic_AXIS", false}, {"AXIS", "M1065-L", false}}, models);
}

TEST_F(CatalogModelsTest, FileNamesHeadersAndDuplicates)
{
    m_Dir.WriteFile(kCameraDir + "/AXIS.conf.bak", "[AXIS*P1346]\n");
    m_Dir.WriteFile(kCameraDir + "/readme.txt", "[Readme*Nothing]\n");
    m_Dir.WriteFile(kCameraDir + "/Sony.conf",
                    "[Sony*SNC-CH110]\r\n"   // CR LF: read as the header it is
                    "[No star here]\n"
                    "[Dup*M1]\n[Dup*M1]\n"
                    "[Short*]\n"             // "*" right before the last character
                    "[X*\n"                  // "*" is the last character
                    "[*]\n"
                    "[Inte*Cam*]\n");
    std::set<DeviceModel> models;
    ASSERT_EQ(0, EnumSupportedModels(1, models, "", {}));
    ExpectModels({{"", "", false},
                  {"AXIS", "P1346", true},
                  {"Dup", "M1", false},
                  {"Inte", "Cam*", false},
                  {"Short", "", false},
                  {"Sony", "SNC-CH110", false},
                  {"X", "", false}},
                 models);
}

// A description file with CR LF line ends lists and finds its models as its LF twin does: the
// CR ends the line, it is not part of the model's name.
TEST_F(CatalogModelsTest, CrLfFileReadsAsItsLfTwin)
{
    const std::string lf = "[AXIS*Generic_AXIS]\n\n[AXIS*M1065-L]\n\tapi = axisv5\n[AXIS*P1346]\n";
    std::string crlf;
    for (char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    std::set<DeviceModel> fromLf;
    std::set<DeviceModel> fromCrLf;
    m_Dir.WriteFile(kCameraDir + "/AXIS.conf", lf);
    ASSERT_EQ(0, EnumSupportedModels(1, fromLf, "", {}));
    m_Dir.WriteFile(kCameraDir + "/AXIS.conf", crlf);
    ASSERT_EQ(0, EnumSupportedModels(1, fromCrLf, "", {}));
    ExpectModels({{"AXIS", "Generic_AXIS", true}, {"AXIS", "M1065-L", false}, {"AXIS", "P1346", false}}, fromCrLf);
    ExpectModels(AsList(fromLf), fromCrLf);
    EXPECT_EQ("M1065-L", GetDeviceNameInConf(1, "AXIS", "M1065L"));
    EXPECT_EQ("P1346", GetDeviceNameInConf(1, "AXIS", "P 1346"));
}

TEST_F(CatalogModelsTest, VendorListFiltersIgnoringCase)
{
    m_Dir.WriteFile(kCameraDir + "/AXIS.conf", "[AXIS*M1]\n");
    m_Dir.WriteFile(kCameraDir + "/Sony.conf", "[Sony*S1]\n");
    std::set<DeviceModel> models;
    ASSERT_EQ(0, EnumSupportedModels(1, models, "", {"SONY", "nobody"}));
    ExpectModels({{"Sony", "S1", false}}, models);
    EXPECT_TRUE(IsVendorInList("axis", {"x", "AXIS"}));
    EXPECT_FALSE(IsVendorInList("axis", {}));
    EXPECT_FALSE(IsVendorInList("axi", {"AXIS"}));
}

TEST_F(CatalogModelsTest, EnumDeviceModelsAddsIntegrationFolderForCamerasOnly)
{
    m_Dir.WriteFile(kCameraDir + "/AXIS.conf", "[AXIS*M1]\n");
    m_Dir.WriteFile(kInteDir + "/AXIS_Cam.conf", "[AXIS*Cam*]\n");
    m_Dir.WriteFile(kIoDir + "/Moxa.conf", "[Moxa*E1214]\n");
    std::set<DeviceModel> models = {{"Old", "Entry", false}};
    ASSERT_EQ(0, EnumDeviceModels(1, models, {"nobody"}));  // the list does not filter it
    ExpectModels({{"AXIS", "Cam*", false}}, models);  // vendor part "AXIS_Cam"

    ASSERT_EQ(0, EnumDeviceModels(1, models, {}));
    ExpectModels({{"AXIS", "Cam*", false}, {"AXIS", "M1", true}}, models);

    ASSERT_EQ(0, EnumDeviceModels(16, models, {}));
    ExpectModels({{"Moxa", "E1214", false}}, models);
}

TEST_F(CatalogModelsTest, MissingFolders)
{
    owtest::LogCapture log;
    std::set<DeviceModel> models = {{"Old", "Entry", false}};
    EXPECT_EQ(-1, EnumDeviceModels(512, models, {}));
    EXPECT_TRUE(models.empty());
    EXPECT_TRUE(log.Contains("Failed to open camera support dir."));

    m_Dir.WriteFile(kCameraDir + "/AXIS.conf", "[AXIS*M1]\n");
    log.Clear();
    EXPECT_EQ(0, EnumDeviceModels(1, models, {}));  // no integration folder
    ExpectModels({{"AXIS", "M1", true}}, models);
    EXPECT_TRUE(log.Contains("Integration Supported directory doesn't exist"));
    EXPECT_EQ(-1, EnumInteSupportCamera(models));
}

TEST_F(CatalogModelsTest, DeviceNameInConfComparesWithoutBlanksHyphensSlashes)
{
    m_Dir.WriteFile(kCameraDir + "/AXIS.conf",
                    "\tapi = x\n[AXIS*M1065-L]\n[AXIS*M3024-LVE]\n\tkey = [AXIS*M3024-LVE]\n");
    m_Dir.WriteFile(kCameraDir + "/Sony.conf", "[Sony*SNC-CH110]\r\n");
    m_Dir.WriteFile(kSpeakerDir + "/AXIS.conf", "[AXIS*C1004-E]\n");
    struct Row {
        int type;
        const char* vendor;
        const char* model;
        const char* expected;
    };
    const Row rows[] = {
        {1, "AXIS", "M 3024/LVE", "M3024-LVE"},
        {1, "AXIS", "M3024LVE", "M3024-LVE"},
        {1, "AXIS", "m3024-lve", ""},      // case-sensitive
        {1, "A XIS", "M1065L", ""},        // the vendor names the file as it is
        {1, "Sony", "SNC-CH110", "SNC-CH110"},  // a CR LF header matches as with LF
        {1, "Nobody", "M1", ""},
        {512, "AXIS", "C1004-E", "C1004-E"},
        {1, "AXIS", "C1004-E", ""},
        {1, "AXIS", "", ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.expected, GetDeviceNameInConf(r.type, r.vendor, r.model))
            << r.type << " " << r.vendor << "*" << r.model;
    }
}

TEST_F(CatalogModelsTest, DeviceNameInConfRefusesPathsOutsideTheCatalog)
{
    m_Dir.WriteFile("/var/packages/Ostwatch/target/device_pack/Evil.conf", "[../Evil*M1]\n");
    m_Dir.WriteFile(kCameraDir + "/AXIS.conf", "[AXIS*M1]\n");
    owtest::LogCapture log;
    EXPECT_EQ("", GetDeviceNameInConf(1, "../Evil", "M1"));
    EXPECT_TRUE(log.Contains("Invalid file path"));
    EXPECT_EQ("", GetDeviceNameInConf(1, std::string("AXIS\0", 5), "M1"));
    log.Clear();
    EXPECT_EQ("", GetDeviceNameInConf(1, "Nobody", "M1"));
    EXPECT_FALSE(log.Contains("Invalid file path"));
}

}  // namespace
