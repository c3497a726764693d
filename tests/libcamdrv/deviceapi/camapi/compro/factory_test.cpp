// The driver factory builds each Compro class from a capability catalog with the model's
// flags; per catalog entry a second identical stream profile writes nothing.
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>

#include "comprorig.h"
#include "deviceapi/camapi/compro/comproip530api.h"
#include "deviceapi/factory/deviceapifactory.h"
#include "tempdir.h"

namespace {

struct ComproCatalogCase {
    const char* model;
    const char* api;
    const char* flag;  // the one api_specific flag of the entry, or ""
};

const ComproCatalogCase kComproCatalog[] = {
    {"IP540", "compro", ""},
    {"IP570P", "compro", "GET_PUSH_MJPEG"},
    {"IP60", "compro", "SET_FOV_TURBO_MODE"},
    {"IP530", "comproip530", ""},
};

TEST(ComproFactory, EachClassFromTheCatalog)
{
    owtest::TempDir dir;
    owtest::FakeDevice dev;
    dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Compro.conf",
                  owtest::DriverRig<COMPROAPI>::Fixture("compro/catalog.conf"));
    for (const ComproCatalogCase& c : kComproCatalog) {
        SCOPED_TRACE(c.model);
        Json::Value options;
        options["vendor"] = "Compro";
        options["model"] = c.model;
        std::unique_ptr<DeviceAPI> api(NewSupportAPI(1, 0, "127.0.0.1", dev.Port(), "admin", "pass", options, ""));
        ASSERT_NE(nullptr, api);
        EXPECT_EQ(c.api, api->GetAPIName());
        if (std::string(c.api) == "compro") {
            EXPECT_NE(nullptr, dynamic_cast<COMPROAPI*>(api.get()));
        } else {
            EXPECT_NE(nullptr, dynamic_cast<COMPROIP530API*>(api.get()));
        }
    }
}

TEST(ComproFactory, RepeatedProfileWritesNothingPerCatalogEntry)
{
    for (const ComproCatalogCase& c : kComproCatalog) {
        if (std::string(c.api) != "compro") {
            continue;  // the IP530 camera has a test program part of its own
        }
        SCOPED_TRACE(c.model);
        ComproRig cam({{"api", "compro"}, {"api_specific", c.flag}});
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.StmType = STM_TYPE_RTSP;
        p.Fov = "Turbo Picture (Max. 15FPS)";
        p.RecStm = {1, "640x480", "15", 1, 0, "3", 0, 0};
        p.LiveStm = p.RecStm;
        p.MobileStm = p.RecStm;
        ASSERT_EQ(0, cam.rig.api.SetStmProfile(p));
        const size_t firstWrites = cam.Updates().size();
        EXPECT_LT(0u, firstWrites);
        ASSERT_EQ(0, cam.rig.api.SetStmProfile(p));
        EXPECT_EQ(firstWrites, cam.Updates().size());
    }
}

}  // namespace
