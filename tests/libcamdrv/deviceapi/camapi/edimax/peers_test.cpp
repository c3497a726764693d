// The Edimax drivers as the library builds them: the factory makes each class from a capability
// catalog (the VP entry is the fixture capability file), the connection test and the path calls
// run over Basic and over Digest, and the IC-3010's MPEG-4 RTSP path is played by ffprobe.
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>

#include "deviceapi/camapi/edimax/edimaxv1api.h"
#include "deviceapi/camapi/edimax/edimaxv2api.h"
#include "deviceapi/camapi/edimax/edimaxv3api.h"
#include "deviceapi/camapi/edimax/edimaxvpapi.h"
#include "deviceapi/factory/deviceapifactory.h"
#include "drivertest.h"
#include "edimaxv3model.h"
#include "edimaxvpmodel.h"
#include "fakedevice.h"
#include "paramtree.h"
#include "rtsppeer.h"
#include "tempdir.h"

namespace {

const char kEdimaxPeersCatalog[] = "/var/packages/Ostwatch/target/device_pack/camera_support/Edimax.conf";

std::string EdimaxPeersFixture(const std::string& name)
{
    return owtest::DriverRig<DeviceAPI>::Fixture("edimax/" + name);
}

// The three older generations in the catalog's own form, then the VP fixture with its class.
std::string EdimaxPeersCatalogText()
{
    std::string vp = EdimaxPeersFixture("vp-ic9110.conf");
    vp.replace(vp.find("@FLAGS@"), 7, "");
    vp.insert(vp.find('\n') + 1, "\tapi = edimaxvp\n\tvendor = Edimax\n\tmodel = IC-9110W\n");
    return "[Edimax*IC-1000]\n{BasicSettings}\n\tapi = edimaxv1\n\tvendor = Edimax\n\tmodel = IC-1000\n"
           "\tmjpeg = http\n\tactivate_time = 0\n"
           "[Edimax*IC-3010]\n{BasicSettings}\n\tapi = edimaxv2\n\tvendor = Edimax\n\tmodel = IC-3010\n"
           "\tmpeg4 = rtsp\n\th264 = rtsp\n\tmjpeg = http\n\tactivate_time = 0\n"
           "[Edimax*IC-7000]\n{BasicSettings}\n\tapi = edimaxv3\n\tvendor = Edimax\n\tmodel = IC-7000\n"
           "\th264 = rtsp\n\tmjpeg = http\n\tactivate_time = 0\n" +
           vp;
}

std::unique_ptr<DeviceAPI> EdimaxPeersMake(const std::string& model, int port, const std::string& password, int vdoType,
                                           int stmType)
{
    Json::Value options(Json::objectValue);
    options["vendor"] = "Edimax";
    options["model"] = model;
    STM_PROFILE profile;
    profile.VdoType = vdoType;
    profile.StmType = stmType;
    profile.RecStm.StmNo = 1;
    profile.LiveStm.StmNo = 1;
    profile.MobileStm.StmNo = 1;
    return std::unique_ptr<DeviceAPI>(
        NewDeviceAPI(1, 0, "127.0.0.1", port, "admin", password, options, "", profile, ""));
}

owtest::ParamDialect EdimaxPeersDialect()
{
    owtest::ParamDialect d = owtest::ParamDialect::Axis();
    d.paths = {"/camera-cgi/admin/param.cgi"};
    return d;
}

// A camera of each class on the fake device.
struct EdimaxPeersCam {
    EdimaxPeersCam(owtest::FakeDevice& dev, const std::string& model)
    {
        if (model == "IC-1000" || model == "IC-3010") {
            tree = std::make_unique<owtest::ParamTreeModel>(dev, EdimaxPeersDialect());
            tree->Load(EdimaxPeersFixture(model == "IC-1000" ? "v1-ic3010.params" : "v2-ic3010.params"));
        } else if (model == "IC-7000") {
            v3 = std::make_unique<owtest::Edimax3Model>(
                dev, std::map<std::string, std::string>{{"Video", EdimaxPeersFixture("v3-profiles-video.xml")},
                                                        {"RTSP", EdimaxPeersFixture("v3-profiles-rtsp.xml")},
                                                        {"MD1.Config", "<MD1><Config>x</Config></MD1>"}});
        } else {
            vp = std::make_unique<owtest::EdimaxVpModel>(dev, EdimaxPeersFixture("vp-ic9110.params"));
        }
    }
    bool Unchanged() const
    {
        return (!tree || tree->Updates().empty()) && (!vp || vp->Updates().empty());
    }
    std::unique_ptr<owtest::ParamTreeModel> tree;
    std::unique_ptr<owtest::Edimax3Model> v3;
    std::unique_ptr<owtest::EdimaxVpModel> vp;
};

}  // namespace

TEST(EdimaxPeers, FactoryBuildsEachClassFromTheCatalog)
{
    owtest::TempDir dir;
    dir.WriteFile(kEdimaxPeersCatalog, EdimaxPeersCatalogText());
    const auto v1 = EdimaxPeersMake("IC-1000", 80, "pass", VDO_TYPE_MJPEG, STM_TYPE_HTTP);
    const auto v2 = EdimaxPeersMake("IC-3010", 80, "pass", VDO_TYPE_H264, STM_TYPE_RTSP);
    const auto v3 = EdimaxPeersMake("IC-7000", 80, "pass", VDO_TYPE_H264, STM_TYPE_RTSP);
    const auto vp = EdimaxPeersMake("IC-9110W", 80, "pass", VDO_TYPE_H264, STM_TYPE_RTSP);
    EXPECT_NE(nullptr, dynamic_cast<EDIMAXAPI_V1*>(v1.get()));
    EXPECT_NE(nullptr, dynamic_cast<EDIMAXAPI_V2*>(v2.get()));
    EXPECT_NE(nullptr, dynamic_cast<EDIMAXAPI_V3*>(v3.get()));
    EXPECT_NE(nullptr, dynamic_cast<EDIMAXAPI_VP*>(vp.get()));
}

TEST(EdimaxPeers, ConnectionAndPathsOverBothAuthForms)
{
    owtest::TempDir dir;
    dir.WriteFile(kEdimaxPeersCatalog, EdimaxPeersCatalogText());
    struct Row {
        const char* model;
        int vdo;
        int stm;
        const char* path;
    };
    const Row rows[] = {
        {"IC-1000", VDO_TYPE_MJPEG, STM_TYPE_HTTP, nullptr},
        {"IC-3010", VDO_TYPE_H264, STM_TYPE_RTSP, "/ipcam_h264.sdp"},
        {"IC-7000", VDO_TYPE_H264, STM_TYPE_RTSP, nullptr},
        {"IC-9110W", VDO_TYPE_H264, STM_TYPE_RTSP, "/stream1"},
    };
    for (const Row& row : rows) {
        for (const owtest::FakeAuth& auth : {owtest::FakeAuth::Basic("admin", "pass"), owtest::FakeAuth::Digest("admin", "pass")}) {
            SCOPED_TRACE(std::string(row.model) + (auth.mode == owtest::AuthMode::Basic ? " basic" : " digest"));
            owtest::FakeDevice dev;
            EdimaxPeersCam cam(dev, row.model);
            dev.SetAuth(auth);
            const auto api = EdimaxPeersMake(row.model, dev.Port(), "pass", row.vdo, row.stm);
            ASSERT_TRUE(api);
            EXPECT_EQ(0, api->TestConn());
            std::string path;
            int port = -1;
            EXPECT_EQ(0, api->GetPathPort(path, port));
            EXPECT_FALSE(path.empty());
            if (row.path) {
                EXPECT_EQ(row.path, path);
            }
            const auto wrong = EdimaxPeersMake(row.model, dev.Port(), "other", row.vdo, row.stm);
            EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, wrong->TestConn());
            EXPECT_FALSE(dev.Requests().empty());
            EXPECT_TRUE(cam.Unchanged());
        }
    }
}

TEST(EdimaxPeers, Ic3010Mpeg4PathPlays)
{
    owtest::TempDir dir;
    dir.WriteFile(kEdimaxPeersCatalog, EdimaxPeersCatalogText());
    owtest::RtspPeer rtsp({"/KorvStream.sdp"});
    if (!rtsp.Start()) {
        GTEST_SKIP() << "RTSP path not played: " << rtsp.Error();
    }
    owtest::FakeDevice dev;
    EdimaxPeersCam cam(dev, "IC-3010");
    cam.tree->Set("root.Network.RTSP.Port", std::to_string(rtsp.Port()));
    const size_t before = cam.tree->Updates().size();
    dev.SetAuth(owtest::FakeAuth::Digest("admin", "pass"));
    const auto api = EdimaxPeersMake("IC-3010", dev.Port(), "pass", VDO_TYPE_MPEG4, STM_TYPE_RTSP);
    ASSERT_TRUE(api);
    std::string path;
    int port = -1;
    ASSERT_EQ(0, api->GetPathPort(path, port));
    EXPECT_EQ("/KorvStream.sdp", path);
    EXPECT_EQ(rtsp.Port(), port);
    EXPECT_EQ("mjpeg", owtest::FfprobeOpens("rtsp://127.0.0.1:" + std::to_string(port) + path));
    EXPECT_EQ(before, cam.tree->Updates().size());
}
