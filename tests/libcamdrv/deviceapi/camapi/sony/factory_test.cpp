// The driver factory builds each Sony generation from a capability catalog, and the driver it
// builds speaks to the camera.
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>

#include "deviceapi/camapi/sony/sonygen2api.h"
#include "deviceapi/camapi/sony/sonygen3api.h"
#include "deviceapi/camapi/sony/sonygen4api.h"
#include "deviceapi/camapi/sony/sonygen5api.h"
#include "deviceapi/camapi/sony/sonygen6api.h"
#include "deviceapi/camapi/sony/sonygen7api.h"
#include "deviceapi/factory/deviceapifactory.h"
#include "drivertest.h"
#include "rig/sonymodel.h"
#include "tempdir.h"

namespace {

template <typename Driver>
bool SonyFactoryBuilds(const owtest::FakeDevice& dev, const std::string& model)
{
    Json::Value options;
    options["vendor"] = "Sony";
    options["model"] = model;
    std::unique_ptr<DeviceAPI> api(NewSupportAPI(1, 0, "127.0.0.1", dev.Port(), "admin", "pass", options, ""));
    return dynamic_cast<Driver*>(api.get()) != nullptr;
}

TEST(SonyFactory, EachGenerationFromTheCatalog)
{
    owtest::TempDir dir;
    owtest::FakeDevice dev;
    dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Sony.conf",
                  owtest::DriverRig<SONYAPI_GEN7>::Fixture("sony/catalog.conf"));
    EXPECT_TRUE(SonyFactoryBuilds<SONYAPI_GEN2>(dev, "SNC-GEN2"));
    EXPECT_TRUE(SonyFactoryBuilds<SONYAPI_GEN3>(dev, "SNC-GEN3"));
    EXPECT_TRUE(SonyFactoryBuilds<SONYAPI_GEN4>(dev, "SNC-GEN4"));
    EXPECT_TRUE(SonyFactoryBuilds<SONYAPI_GEN5>(dev, "SNC-GEN5"));
    EXPECT_TRUE(SonyFactoryBuilds<SONYAPI_GEN6>(dev, "SNC-GEN6"));
    EXPECT_TRUE(SonyFactoryBuilds<SONYAPI_GEN7>(dev, "SNC-GEN7"));

    owtest::SonyModel cam(dev);
    cam.Load(owtest::DriverRig<SONYAPI_GEN7>::Fixture("sony/gen7.params"));
    Json::Value options;
    options["vendor"] = "Sony";
    options["model"] = "SNC-GEN7";
    std::unique_ptr<DeviceAPI> api(NewSupportAPI(1, 0, "127.0.0.1", dev.Port(), "admin", "pass", options, ""));
    ASSERT_NE(nullptr, api);
    std::string model;
    EXPECT_EQ(0, api->GetModel(model));
    EXPECT_EQ("SNC-VB770", model);
    EXPECT_EQ("sonygen7", api->GetAPIName());
}

}  // namespace
