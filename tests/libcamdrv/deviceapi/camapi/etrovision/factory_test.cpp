// The driver factory builds each Etrovision class from a capability catalog; the megapixel
// generation-2 camera's crop mode takes its offset from the catalog's stream section.
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>

#include "deviceapi/camapi/etrovision/etrovisionapi.h"
#include "deviceapi/camapi/etrovision/etrovisionmpv2api.h"
#include "deviceapi/factory/deviceapifactory.h"
#include "drivertest.h"
#include "tempdir.h"

namespace {

using owtest::FakeReply;
using EtroCatalogRig = owtest::DriverRig<ETROVISIONAPI_MP_V2>;

std::unique_ptr<DeviceAPI> EtroFromCatalog(const owtest::FakeDevice& dev, const std::string& model)
{
    Json::Value options;
    options["vendor"] = "Etrovision";
    options["model"] = model;
    return std::unique_ptr<DeviceAPI>(NewSupportAPI(1, 0, "127.0.0.1", dev.Port(), "admin", "pass", options, ""));
}

std::vector<std::string> EtroTargets(const owtest::FakeDevice& dev)
{
    std::vector<std::string> out;
    for (const owtest::FakeRequest& r : dev.Requests()) {
        out.push_back(r.method + " " + r.target);
    }
    return out;
}

TEST(EtrovisionFactory, EachClassFromTheCatalog)
{
    owtest::TempDir dir;
    owtest::FakeDevice dev;
    dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Etrovision.conf",
                  EtroCatalogRig::Fixture("etrovision/catalog.conf"));
    const auto gen1 = EtroFromCatalog(dev, "EV3151");
    const auto gen2 = EtroFromCatalog(dev, "EV3251");
    const auto mpv2 = EtroFromCatalog(dev, "EV8180U");
    EXPECT_NE(nullptr, dynamic_cast<ETROVISIONAPI*>(gen1.get()));
    EXPECT_NE(nullptr, dynamic_cast<ETROVISION_V2API*>(gen2.get()));
    EXPECT_NE(nullptr, dynamic_cast<ETROVISIONAPI_MP_V2*>(mpv2.get()));
}

TEST(EtrovisionFactory, CropModeOffsetFromTheStreamSection)
{
    struct Case {
        const char* name;
        const char* fov;
        const char* reso;
        std::string write;
    };
    const Case cases[] = {
        {"720p cut from the middle of 1080p", "Crop Mode 720P", "1280x720",
         "GET /config/video.cgi?cropmode_p1=Enable&cropstartx_p1=320&cropstarty_p1=180&height_p1=720&width_p1=1280"},
        {"the full picture the camera holds: nothing written", "1080P", "1920x1080", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::TempDir dir;
        owtest::FakeDevice dev;
        dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Etrovision.conf",
                      EtroCatalogRig::Fixture("etrovision/catalog.conf"));
        dev.On("GET", "/config/video.cgi").WithQueryString("").Reply(
            FakeReply::Ok(EtroCatalogRig::Fixture("etrovision/mpv2_video.json"), "application/json"));
        dev.On("GET", "/config/video.cgi").Reply(FakeReply::Ok("OK"));
        const auto api = EtroFromCatalog(dev, "EV8180U");
        ASSERT_NE(nullptr, api);
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_H264;
        p.StmType = STM_TYPE_RTSP;
        p.Fov = c.fov;
        p.RecStm = {1, c.reso, "30", 1, 0, "3", 0, 0};
        p.LiveStm = p.RecStm;
        p.MobileStm = p.RecStm;
        EXPECT_EQ(0, api->SetStmProfile(p));
        std::vector<std::string> expected{"GET /config/video.cgi"};
        if (!c.write.empty()) {
            expected.push_back(c.write);
        }
        EXPECT_EQ(expected, EtroTargets(dev));
    }
}

}  // namespace
