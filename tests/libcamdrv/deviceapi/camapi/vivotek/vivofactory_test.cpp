// The factory builds the older Vivotek drivers from the pack's capability catalogue, and the
// generation-7 v2 camera's row of the conformance table.
#include <gtest/gtest.h>

#include "conformance.h"
#include "deviceapi/camapi/vivotek/vivotek2api.h"
#include "deviceapi/camapi/vivotek/vivotek7v1api.h"
#include "deviceapi/camapi/vivotek/vivotek7v2api.h"
#include "deviceapi/camapi/vivotek/vivotekvsapi.h"
#include "deviceapi/factory/deviceapifactory.h"
#include "drivertest.h"
#include "tempdir.h"
#include "vivomodel.h"

namespace {

const char kVivoCatalog[] = "/var/packages/Ostwatch/target/device_pack/camera_support/Vivotek.conf";

TEST(VivotekFactory, CapabilityFilesNameTheDrivers)
{
    owtest::TempDir dir;
    dir.WriteFile(kVivoCatalog, owtest::DriverRig<Vivotek2API>::Fixture("vivotek/catalog.conf"));
    struct Case {
        const char* model;
        std::function<bool(DeviceAPI*)> is;
        std::string channel;
    };
    const Case cases[] = {
        {"IP3121", [](DeviceAPI* d) { return dynamic_cast<Vivotek2API*>(d) != nullptr; }, "1"},
        {"IP7137", [](DeviceAPI* d) { return dynamic_cast<Vivotek7v1API*>(d) != nullptr; }, "1"},
        {"VS7100", [](DeviceAPI* d) { return dynamic_cast<Vivotek7v2API*>(d) != nullptr; }, "1"},
        {"PZ7111", [](DeviceAPI* d) { return dynamic_cast<Vivotek7v2API*>(d) != nullptr; }, "1"},
        {"VS8401", [](DeviceAPI* d) { return dynamic_cast<VivotekVsAPI*>(d) != nullptr; }, "2"},
    };
    for (const Case& c : cases) {
        Json::Value o(Json::objectValue);
        o["vendor"] = "Vivotek";
        o["model"] = c.model;
        o["channel"] = "3";
        std::unique_ptr<DeviceAPI> api(NewSupportAPI(1, 0, "127.0.0.1", 80, "admin", "pass", o, ""));
        ASSERT_NE(nullptr, api) << c.model;
        EXPECT_TRUE(c.is(api.get())) << c.model;
        EXPECT_EQ(std::string(c.model) == "VS8401" ? "2" : "3", api->GetCH()) << c.model;
    }
}

// The camera model with the driver that talks to it.
struct Vivo7v2Camera {
    owtest::DriverRig<Vivotek7v2API> rig;
    owtest::VivoModel cam{rig.dev};
};

owtest::ConformanceRow Vivotek7v2Row()
{
    owtest::ConformanceRow row;
    row.maker = "Vivotek7v2";
    row.connectionFiles = {{"cgi-bin/admin/getparam.cgi", "system_hostname='cam7v2'\r\n"}};
    row.protectedFolder = "/cgi-bin/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<Vivotek7v2API>("127.0.0.1", c.port, c.user, c.password, "1",
                                               DeviceCap({{"api", "vivotek7v2"}, {"api_specific", c.apiSpecific}}));
    };
    row.mounts = {"/live.sdp", "/live2.sdp", "/live3.sdp"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<Vivo7v2Camera>();
        camera->rig.Cap({{"api", "vivotek7v2"}, {"mpeg4", "rtsp"}});
        camera->cam.Load(owtest::DriverRig<Vivotek7v2API>::Fixture("vivotek/7v2.params"));
        camera->cam.Set("network_rtsp_port", std::to_string(rtspPort));
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_MPEG4;
        p.StmType = STM_TYPE_RTSP;
        p.RecStm = {1, "640x480", "30", 1, 0, "3", 0, 0};
        p.LiveStm = {2, "320x240", "15", 1, 0, "2", 0, 0};
        p.MobileStm = {3, "176x144", "5", 1, 0, "1", 0, 0};
        EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
        // The profile was the camera's already: nothing written, and no path call writes.
        EXPECT_TRUE(camera->cam.Writes().empty());
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/live.sdp"}, {CAM_PROFILE_LIVE, "/live2.sdp"}, {CAM_PROFILE_MOBILE, "/live3.sdp"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Vivotek7v2, Vivotek7v2Row());
