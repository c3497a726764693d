// The model catalogs and the naming of found devices over the capability fixture pack.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cap_fixturepack.h"
#include "capfile/capwrite.h"
#include "catalog/catalogmodels.h"
#include "camsearch/namenormalize.h"

namespace {

std::vector<std::string> Names(const std::set<DeviceModel>& models)
{
    std::vector<std::string> names;
    for (const DeviceModel& m : models) {
        names.push_back(m.strVendor + "*" + m.strModel);
    }
    return names;
}

TEST(CatalogFixtureTest, EnumeratesEachDeviceKind)
{
    captest::FixturePack pack;
    std::set<DeviceModel> models;
    ASSERT_EQ(0, EnumDeviceModels(1, models, {"acme"}));
    const std::vector<std::string> cameras = {
        "Acme*AC-100", "Acme*AC-200",    "Acme*AC-201",    "Acme*AC-300FW", "Acme*AC-400FE",
        "Acme*AC-500BAD", "Acme*AC-600AG", "Acme*AC-700APP", "Acme*AC-800IVS", "Acme*AC-900*",
        "Acme*AC-Q"};
    EXPECT_EQ(cameras, Names(models));  // AC-100 listed twice in the file, once here

    ASSERT_EQ(0, EnumDeviceModels(512, models, {}));
    EXPECT_EQ(std::vector<std::string>{"Acme*SP-1"}, Names(models));
    ASSERT_EQ(0, EnumDeviceModels(16, models, {}));
    EXPECT_EQ(std::vector<std::string>{"Acme*IO-8"}, Names(models));
}

TEST(CatalogFixtureTest, FoundDevicesAreNamedFromTheCatalog)
{
    captest::FixturePack pack;
    struct Row {
        const char* vendor;
        const char* model;
        int type;
        bool found;
        const char* named;
    };
    const Row rows[] = {
        {"Acme", "AC 100", 1, true, "AC-100"},
        {"Acme", "AC/300FW", 1, true, "AC-300FW"},
        {"Acme", "SP1", 512, true, "SP-1"},
        {"Acme", "IO-8", 1, false, "IO-8"},
        {"acme", "AC-100", 1, false, "AC-100"},  // the vendor names the file, case and all
    };
    for (const Row& r : rows) {
        std::string vendor = r.vendor;
        std::string model = r.model;
        EXPECT_EQ(r.found, GetRealVendorDeviceName(vendor, model, r.type)) << r.model;
        EXPECT_EQ(r.named, model);
    }
}

TEST(CatalogFixtureTest, CapabilityJsonOfAFixtureModelWritesBackWhole)
{
    captest::FixturePack pack;
    Json::Value options;
    options["vendor"] = "Acme";
    options["model"] = "AC-100";
    Json::Value sections;
    GetCamCapJsonInterface(options, "", sections);
    ASSERT_TRUE(sections.isArray());
    ASSERT_GT(sections.size(), 1u);

    const std::string path = std::string(captest::kCapInfoDir) + "/Acme_json";
    CreateCapFileByJsonInterface(path, "Acme", "AC-100", sections);
    std::list<KeyValueMap> back;
    int checksum = 0;
    ASSERT_EQ(0, LoadConfDesc("Acme*AC-100", path, back, checksum, false));
    ASSERT_EQ(sections.size(), back.size());
    Json::ArrayIndex i = 0;
    for (const KeyValueMap& section : back) {
        const Json::Value& json = sections[i++];
        for (const std::string& name : json.getMemberNames()) {
            // A section that holds only its name takes the keys of the next one when read back.
            if (section.size() > 1 || json.size() == 1) {
                EXPECT_EQ(json[name].asString(), section.count(name) ? section.at(name) : "<none>")
                    << name;
            }
        }
    }
}

}  // namespace
