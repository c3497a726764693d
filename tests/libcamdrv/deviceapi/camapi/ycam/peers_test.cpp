// The Y-cam drivers as the library builds them: the factory makes each class from a capability
// catalog, the connection test and the path calls run over Basic and over Digest, and the
// second generation's RTSP path is played by ffprobe on the RTSP server.
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>

#include "deviceapi/camapi/ycam/ycamapi.h"
#include "deviceapi/camapi/ycam/ycamv2api.h"
#include "deviceapi/camapi/ycam/ycamv3api.h"
#include "deviceapi/factory/deviceapifactory.h"
#include "drivertest.h"
#include "fakedevice.h"
#include "rtsppeer.h"
#include "tempdir.h"
#include "ycamformmodel.h"
#include "ycamv2model.h"

namespace {

const char kYcamPeersCatalog[] = "/var/packages/Ostwatch/target/device_pack/camera_support/Ycam.conf";

// One catalog entry per class; the model name tells the class.
const char kYcamPeersCatalogText[] =
    "[Ycam*YC-1]\n{BasicSettings}\n\tapi = ycam\n\tvendor = Ycam\n\tmodel = YC-1\n\th264 = rtsp\n\tmjpeg = http\n"
    "\tactivate_time = 0\n"
    "[Ycam*YC-2]\n{BasicSettings}\n\tapi = ycamv2\n\tvendor = Ycam\n\tmodel = YC-2\n\th264 = rtsp\n\tmjpeg = http\n"
    "\tactivate_time = 0\n"
    "[Ycam*YC-3]\n{BasicSettings}\n\tapi = ycamv3\n\tvendor = Ycam\n\tmodel = YC-3\n\th264 = rtsp\n\tmjpeg = http\n"
    "\tactivate_time = 0\n";

std::unique_ptr<DeviceAPI> YcamPeersMake(const std::string& model, int port, const std::string& password)
{
    Json::Value options(Json::objectValue);
    options["vendor"] = "Ycam";
    options["model"] = model;
    STM_PROFILE profile;
    profile.VdoType = VDO_TYPE_H264;
    profile.StmType = STM_TYPE_RTSP;
    profile.RecStm.StmNo = 1;
    profile.LiveStm.StmNo = 1;
    profile.MobileStm.StmNo = 1;
    return std::unique_ptr<DeviceAPI>(
        NewDeviceAPI(1, 0, "127.0.0.1", port, "admin", password, options, "", profile, ""));
}

std::string YcamPeersFixture(const std::string& name)
{
    return owtest::DriverRig<DeviceAPI>::Fixture("ycam/" + name);
}

}  // namespace

TEST(YcamPeers, FactoryBuildsEachClassFromTheCatalog)
{
    owtest::TempDir dir;
    dir.WriteFile(kYcamPeersCatalog, kYcamPeersCatalogText);
    const auto one = YcamPeersMake("YC-1", 80, "pass");
    const auto two = YcamPeersMake("YC-2", 80, "pass");
    const auto three = YcamPeersMake("YC-3", 80, "pass");
    EXPECT_NE(nullptr, dynamic_cast<YCAMAPI*>(one.get()));
    EXPECT_NE(nullptr, dynamic_cast<YCAMAPI_V2*>(two.get()));
    EXPECT_NE(nullptr, dynamic_cast<YCAMAPI_V3*>(three.get()));
    // The derived classes are no first-generation driver.
    EXPECT_EQ(nullptr, dynamic_cast<YCAMAPI_V2*>(one.get()));
    EXPECT_EQ(nullptr, dynamic_cast<YCAMAPI_V3*>(two.get()));
}

TEST(YcamPeers, ConnectionAndPathsOverBothAuthForms)
{
    owtest::TempDir dir;
    dir.WriteFile(kYcamPeersCatalog, kYcamPeersCatalogText);
    struct Row {
        const char* model;
        const char* fixture;
        const char* connTarget;
    };
    const Row rows[] = {
        {"YC-1", "ycam1.forms", "/form/getStream"},
        {"YC-2", "ycamv2.params", "/cgi-bin/param.cgi"},
        {"YC-3", "ycam3.forms", "/form/getStream"},
    };
    for (const Row& row : rows) {
        for (const owtest::FakeAuth& auth : {owtest::FakeAuth::Basic("admin", "pass"), owtest::FakeAuth::Digest("admin", "pass")}) {
            SCOPED_TRACE(std::string(row.model) + (auth.mode == owtest::AuthMode::Basic ? " basic" : " digest"));
            owtest::FakeDevice dev;
            std::unique_ptr<owtest::YcamFormModel> forms;
            std::unique_ptr<owtest::Ycam2Model> params;
            if (std::string(row.fixture) == "ycamv2.params") {
                params = std::make_unique<owtest::Ycam2Model>(dev, YcamPeersFixture(row.fixture));
            } else {
                forms = std::make_unique<owtest::YcamFormModel>(dev, YcamPeersFixture(row.fixture));
            }
            dev.SetAuth(auth);
            const auto api = YcamPeersMake(row.model, dev.Port(), "pass");
            ASSERT_TRUE(api);
            EXPECT_EQ(0, api->TestConn());
            std::string path;
            int port = -1;
            EXPECT_EQ(0, api->GetPathPort(path, port));
            EXPECT_FALSE(path.empty());
            EXPECT_EQ(0, api->GetLivePathPort(path, port));
            const auto wrong = YcamPeersMake(row.model, dev.Port(), "other");
            EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, wrong->TestConn());
            // Every request reached a page of the model and none changed it.
            ASSERT_FALSE(dev.Requests().empty());
            EXPECT_EQ(0u, dev.Requests().front().target.find(row.connTarget));
            if (params) {
                EXPECT_TRUE(params->Updates().empty());
            } else {
                EXPECT_TRUE(forms->Sets().empty());
            }
        }
    }
}

TEST(YcamPeers, SecondGenerationLivePathPlays)
{
    owtest::TempDir dir;
    dir.WriteFile(kYcamPeersCatalog, kYcamPeersCatalogText);
    owtest::RtspPeer rtsp({"/v01"});
    if (!rtsp.Start()) {
        GTEST_SKIP() << "RTSP path not played: " << rtsp.Error();
    }
    owtest::FakeDevice dev;
    owtest::Ycam2Model cam(dev, YcamPeersFixture("ycamv2.params"));
    cam.Set("rtsp.port", std::to_string(rtsp.Port()));
    dev.SetAuth(owtest::FakeAuth::Digest("admin", "pass"));
    const auto api = YcamPeersMake("YC-2", dev.Port(), "pass");
    ASSERT_TRUE(api);
    std::string path;
    int port = -1;
    ASSERT_EQ(0, api->GetLivePathPort(path, port));
    EXPECT_EQ("/v01", path);
    EXPECT_EQ(rtsp.Port(), port);
    EXPECT_EQ("mjpeg", owtest::FfprobeOpens("rtsp://127.0.0.1:" + std::to_string(port) + path));
    EXPECT_TRUE(cam.Updates().empty());
}
