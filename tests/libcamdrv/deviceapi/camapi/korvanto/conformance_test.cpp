// The own camera's row of the conformance table.
#include <gtest/gtest.h>
#include <json/json.h>

#include "conformance.h"
#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "drivertest.h"
#include "korvmodel.h"
#include "utils/dputils.h"

namespace {

using Rig = owtest::DriverRig<KorvantoAPI>;

const char kKorvConformanceFixture[] = "korvanto/wired.json";

// The camera model with the driver that talks to it.
struct KorvCamera {
    Rig rig;
    owtest::KorvModel cam{rig.dev, kKorvConformanceFixture};
};

// A resource of the fixture as the camera's JSON text.
std::string FixtureResource(const std::string& resource)
{
    owtest::FakeDevice dev;
    return JsonWrite(owtest::KorvModel(dev, kKorvConformanceFixture).State(resource));
}

owtest::ConformanceRow KorvantoRow()
{
    owtest::ConformanceRow row;
    row.maker = "Korvanto";
    row.connectionFiles = {{"korv-api/streaming", FixtureResource("streaming")},
                           {"korv-api/security/info", FixtureResource("security/info")}};
    row.protectedFolder = "/korv-api/";
    row.driverAt = [](const owtest::ConformanceConn& c) {
        return std::make_unique<KorvantoAPI>("127.0.0.1", c.port, c.user, c.password, "1",
                                             DeviceCap({{"api", "korvanto"}, {"api_specific", c.apiSpecific}}));
    };
    row.model = "KX200";
    row.mounts = {"/1", "/2", "/3"};
    row.camera = [](int rtspPort) {
        auto camera = std::make_shared<KorvCamera>();
        Json::Value ports = camera->cam.State("security/network/port");
        ports["rtsp"] = rtspPort;
        camera->cam.SetState("security/network/port", ports);
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.RecStm = {1, "1920x1080", "30", 1, 0, "4", 0, 0};
        p.LiveStm = {2, "640x360", "15", 2, 0, "3", 1024, 0};
        p.MobileStm = {3, "320x180", "10", 1, 0, "3", 0, 0};
        EXPECT_EQ(0, camera->rig.api.SetStmProfile(p));
        return std::shared_ptr<DeviceAPI>(camera, &camera->rig.api);
    };
    row.paths = {{CAM_PROFILE_REC, "/1"}, {CAM_PROFILE_LIVE, "/2"}, {CAM_PROFILE_MOBILE, "/3"}};
    return row;
}

}  // namespace

OW_CONFORMANCE_ROW(Korvanto, KorvantoRow());
