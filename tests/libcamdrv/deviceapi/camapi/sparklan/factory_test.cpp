// The driver factory builds the SparkLAN driver from a capability catalog.
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>

#include "deviceapi/camapi/sparklan/sparklanapi.h"
#include "deviceapi/factory/deviceapifactory.h"
#include "drivertest.h"
#include "tempdir.h"

TEST(SparkLANFactory, FromTheCatalog)
{
    owtest::TempDir dir;
    dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/SparkLAN.conf",
                  owtest::DriverRig<SparkLANAPI>::Fixture("sparklan/catalog.conf"));
    Json::Value options;
    options["vendor"] = "SparkLAN";
    options["model"] = "FCS-1030";
    std::unique_ptr<DeviceAPI> api(NewSupportAPI(1, 0, "127.0.0.1", 80, "admin", "pass", options, ""));
    EXPECT_NE(nullptr, dynamic_cast<SparkLANAPI*>(api.get()));
}
