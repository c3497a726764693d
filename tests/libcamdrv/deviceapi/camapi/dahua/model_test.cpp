// The Dahua driver's model query and restart on the wire.
#include <gtest/gtest.h>

#include "../../rig/drivertest.h"
#include "dahuatest.h"

namespace {

TEST(DahuaModelQuery, DeviceTypeThenSerialAndTheVendorCheck)
{
    struct Case {
        const char* name;
        std::string vendor;
        owtest::FakeReply deviceType;
        owtest::FakeReply systemInfo;
        int ret;
        std::string model;
        size_t requests;
    };
    const Case cases[] = {
        {"device type", "DAHUA", owtest::FakeReply::Ok("type=IPC-HDW5231R-ZE\n"), owtest::FakeReply::Ok(""), 0,
         "IPC-HDW5231R-ZE", 1},
        {"generic type, serial", "DAHUA", owtest::FakeReply::Ok("type=IP Camera\n"),
         owtest::FakeReply::Ok("updateSerial=IPC-HFW2431S\n"), 0, "IPC-HFW2431S", 2},
        {"Amcrest model under Dahua", "DAHUA", owtest::FakeReply::Ok("type=IPM-721S\n"), owtest::FakeReply::Ok(""),
         RET_CAMAPI_INVALID_PARAM, "IPM-721S", 1},
        {"Dahua model under Amcrest", "AMCREST", owtest::FakeReply::Ok("type=IPC-HDW5231R-ZE\n"),
         owtest::FakeReply::Ok(""), RET_CAMAPI_INVALID_PARAM, "IPC-HDW5231R-ZE", 1},
        {"no model anywhere", "DAHUA", owtest::FakeReply::Status(404), owtest::FakeReply::Ok("serialNumber=1\n"),
         RET_CAMAPI_KEY_NOT_FOUND, "", 2},
    };
    for (const Case& c : cases) {
        owtest::DriverRig<DahuaUnderTest> rig;
        rig.Cap({{"api", "dahua"}, {"vendor", c.vendor}});
        rig.dev.On("GET", "/cgi-bin/magicBox.cgi").WithQuery("action", "getDeviceType").Reply(c.deviceType);
        rig.dev.On("GET", "/cgi-bin/magicBox.cgi").WithQuery("action", "getSystemInfo").Reply(c.systemInfo);
        std::string model;
        EXPECT_EQ(c.ret, rig.api.GetModel(model)) << c.name;
        EXPECT_EQ(c.model, model) << c.name;
        const std::vector<std::string> all = {"GET /cgi-bin/magicBox.cgi?action=getDeviceType",
                                              "GET /cgi-bin/magicBox.cgi?action=getSystemInfo"};
        EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + c.requests), rig.Targets()) << c.name;
    }
}

TEST(DahuaModelQuery, RestartTestsTheConnectionThenReboots)
{
    const std::pair<owtest::FakeReply, bool> cases[] = {{owtest::FakeReply::Ok("OK\r\n"), true},
                                                        {owtest::FakeReply::Status(500), false}};
    for (const auto& c : cases) {
        owtest::DriverRig<DahuaUnderTest> rig;
        owtest::DahuaModel cam(rig.dev, "dahua/single.json");
        rig.dev.On("GET", "/cgi-bin/magicBox.cgi").Reply(c.first);
        EXPECT_EQ(c.second, rig.api.RestartCam() == 0);
        EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/configManager.cgi?action=getConfig&name=Network",
                                            "GET /cgi-bin/magicBox.cgi?action=reboot"}),
                  rig.Targets());
    }
}

}  // namespace
