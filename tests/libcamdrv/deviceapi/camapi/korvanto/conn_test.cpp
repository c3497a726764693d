// Connection test, model, stream and snapshot locations, outputs and diagnostic data.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "drivertest.h"
#include "korvmodel.h"
#include "utils/dputils.h"

namespace {

using Rig = owtest::DriverRig<KorvantoAPI>;

std::unique_ptr<Rig::Api> MakeWithUser(const owtest::RigConn& c, const std::string& user)
{
    return std::make_unique<Rig::Api>(c.host, c.port, user, c.password, c.channel, DeviceCap());
}

TEST(KorvantoConn, TestConnByAccount)
{
    struct Case {
        const char* user;
        bool reachable;
        int status;  // of the resource asked, 0: served
        int expected;
        const char* target;
    };
    const Case cases[] = {
        {"admin", true, 0, 0, "GET /korv-api/streaming"},
        {"admin", true, 401, 5, "GET /korv-api/streaming"},
        {"", true, 0, 5, "GET /korv-api/security/info/serial_number"},
        {"", false, 0, 4, nullptr},
    };
    for (const Case& c : cases) {
        Rig rig([&](const owtest::RigConn& conn) { return MakeWithUser(conn, c.user); });
        owtest::KorvModel cam(rig.dev, "korvanto/wired.json");
        if (c.status != 0) {
            cam.SetStatus("streaming", c.status);
        }
        if (!c.reachable) {
            rig.dev.Stop();
        }
        EXPECT_EQ(c.expected, rig.api.TestConn()) << c.user;
        if (c.target) {
            EXPECT_EQ(std::vector<std::string>{c.target}, rig.Targets());
        }
    }
}

TEST(KorvantoConn, ModelAndStreamPorts)
{
    Rig rig;
    owtest::KorvModel cam(rig.dev, "korvanto/wifi.json");
    std::string model = "old";
    EXPECT_EQ(0, rig.api.GetModel(model));
    EXPECT_EQ("KX300W", model);

    // Before a profile is stored: stream 0; the SRTP port without one in the reply is 0.
    EXPECT_EQ((std::pair<std::string, int>{"/0", 8554}), PathPort(rig.api));
    rig.api.SetEnableSRTP(true);
    EXPECT_EQ((std::pair<std::string, int>{"/0", 0}), PathPort(rig.api));

    STM_PROFILE profile;
    profile.RecStm.StmNo = 1;
    profile.LiveStm.StmNo = 2;
    profile.MobileStm.StmNo = 3;
    rig.api.SaveStmProfileParams(profile);
    std::string path;
    int port = -1;
    cam.SetStatus("security/network/port", 500);
    EXPECT_EQ(6, rig.api.GetMobilePathPort(path, port));
    EXPECT_EQ("/3", path);
    EXPECT_EQ(-1, port);
    EXPECT_EQ(6, rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/2", path);

    cam.SetStatus("security/info", 500);
    model = "kept";
    EXPECT_NE(0, rig.api.GetModel(model));
    EXPECT_EQ("kept", model);
}

TEST(KorvantoConn, SnapshotPathByFirmware)
{
    struct Case {
        const char* fw;
        int stream;
        const char* path;
        size_t requests;
    };
    const Case cases[] = {
        {"1.0.4-0173", 2, "korv-api/snapshot/2", 1},
        {"1.0.4-0172", 2, "korv-api/snapshot", 1},
        {"1.0.4-0173", -1, "korv-api/snapshot", 0},
        {"", 1, "korv-api/snapshot", 1},
    };
    for (const Case& c : cases) {
        Rig rig;
        owtest::KorvModel cam(rig.dev);
        if (*c.fw) {
            cam.SetFirmware(c.fw);
        }
        std::string path;
        int port = 0, type = 0;
        EXPECT_EQ(0, rig.api.GetShotPathPort(path, port, type, c.stream));
        EXPECT_EQ(c.path, path) << c.fw;
        EXPECT_EQ(rig.conn.port, port);
        EXPECT_EQ(3, type);
        EXPECT_EQ(c.requests, rig.dev.RequestCount());
    }
}

TEST(KorvantoConn, TriggerOutput)
{
    struct Case {
        const char* reply;
        int expected;
    };
    const Case cases[] = {{"OK", 0}, {"OK\r\n", 3}, {"Failed", 3}};
    for (const Case& c : cases) {
        Rig rig;
        owtest::KorvModel cam(rig.dev);
        cam.SetPutReply("do/trigger/2/on", c.reply);
        EXPECT_EQ(c.expected, rig.api.TriggerDO(2, true)) << c.reply;
        EXPECT_EQ(std::vector<std::string>{"PUT /korv-api/do/trigger/2/on"}, rig.Targets());
        EXPECT_EQ("null\n", rig.dev.Request(0).body);
    }
    Rig rig;
    owtest::KorvModel cam(rig.dev);
    cam.SetStatus("do/trigger/0/off", 401);
    EXPECT_EQ(5, rig.api.TriggerDO(0, false));
}

TEST(KorvantoConn, InfoFromCamReportsPerItem)
{
    Rig rig;
    owtest::KorvModel cam(rig.dev, "korvanto/wired.json");
    const std::string report(50000, 'r');
    cam.SetText("maintenance/system/report?ReportItem=allItem", report);
    Json::Value result;
    EXPECT_EQ(0, rig.api.GetInfoFromCam(result, 3));
    EXPECT_EQ(0, result["failed"].asInt());
    EXPECT_EQ(cam.State("wifi/scan_result"), result["wifi_list"]);
    EXPECT_EQ(report, result["systemReport"].asString());
    EXPECT_EQ((std::vector<std::string>{"GET /korv-api/wifi/scan_result",
                                        "GET /korv-api/maintenance/system/report?ReportItem=allItem"}),
              rig.Targets());

    Json::Value none;
    rig.dev.ClearRequests();
    EXPECT_EQ(0, rig.api.GetInfoFromCam(none, 0));
    EXPECT_EQ("{\"failed\":0}\n", JsonWrite(none));
    EXPECT_EQ(0u, rig.dev.RequestCount());

    rig.dev.Stop();
    Json::Value failed;
    EXPECT_EQ(0, rig.api.GetInfoFromCam(failed, 3));
    EXPECT_EQ(3, failed["failed"].asInt());
    EXPECT_EQ(Json::Value(Json::arrayValue), failed["wifi_list"]);
    EXPECT_FALSE(failed.isMember("systemReport"));
}

}  // namespace
