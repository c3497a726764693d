// The NIPCA generation 3 driver's requests: the challenge login and signed paths against the
// camera model, the one re-login, the connection test, the login handed to a detector's client,
// reboot, and snapshots.
#include <gtest/gtest.h>
#include <json/value.h>

#include <cstdlib>

#include "logcapture.h"
#include "nipca3rig.h"
#include "owhttp.h"

namespace {

using owtest::Nipca3Cam;
using owtest::Nipca3Flags;
using owtest::Nipca3Model;

const char kNipca3ChallengeFixture[] = "dlink/nipca3-challenge.txt";
const char kNipca3PlainFixture[] = "dlink/nipca3-plain.txt";

TEST(Nipca3Requests, ChallengeLoginThenEveryPathSignedWithTheMillisecondStamp)
{
    Nipca3Cam c(kNipca3ChallengeFixture, Nipca3Flags("LOGIN_BY_DLINK_AUTH"));
    c.rig.clock.SetRealtimeSec(1700000123);
    std::string model;
    ASSERT_EQ(0, c.api.GetModel(model));
    EXPECT_EQ("DCS-2330L", model);
    ASSERT_EQ(0, c.api.GetModel(model));
    EXPECT_EQ(1, c.cam.Logins());
    EXPECT_EQ(0, c.cam.Refusals());

    const std::vector<owtest::FakeRequest> reqs = c.rig.dev.Requests();
    ASSERT_EQ(4u, reqs.size());
    EXPECT_EQ("/common/authentication.cgi?act=request&username=admin", reqs[0].target);
    const std::string key = Nipca3Model::Hmac(std::string("PUBKEY77") + "pass", "CH4LL3NGE");
    EXPECT_EQ("/common/authentication.cgi?act=login&username=admin&loginpassword=" +
                  Nipca3Model::Hmac(key, "CH4LL3NGE"),
              reqs[1].target);
    EXPECT_EQ("C00K1E", reqs[1].Cookie("uid"));
    for (size_t i = 2; i < 4; ++i) {
        EXPECT_EQ("/common/info.cgi", reqs[i].path);
        EXPECT_EQ("1700000123000", reqs[i].Query("ts"));
        EXPECT_EQ(Nipca3Model::Hmac(key, "1700000123000/common/info.cgi"), reqs[i].Query("sid"));
        EXPECT_EQ("C00K1E", reqs[i].Cookie("uid"));
    }
}

TEST(Nipca3Requests, SignedPathKeepsTheQueryOutOfTheSignature)
{
    Nipca3Cam c(kNipca3ChallengeFixture, Nipca3Flags("LOGIN_BY_DLINK_AUTH"));
    c.rig.clock.SetRealtimeSec(1700000000);
    struct Row {
        const char* path;
        const char* signedPart;
        const char* kept;
    };
    const Row rows[] = {{"config/notify_stream.cgi?a=1&b=2", "/config/notify_stream.cgi", "&a=1&b=2"},
                        {"/config/motion.cgi?", "/config/motion.cgi", ""},
                        {"/config/motion.cgi", "/config/motion.cgi", ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        std::string path = row.path;
        ASSERT_EQ(0, c.api.GetDlinkAuthedPath(path, false));
        const std::string key = Nipca3Model::Hmac(std::string("PUBKEY77") + "pass", "CH4LL3NGE");
        EXPECT_EQ(std::string(row.signedPart) + "?sid=" +
                      Nipca3Model::Hmac(key, std::string("1700000000000") + row.signedPart) + "&ts=1700000000000" +
                      row.kept,
                  path);
    }
    EXPECT_EQ(1, c.cam.Logins());
}

TEST(Nipca3Requests, RefusedRequestLogsInOnceMoreAndRetriesOnce)
{
    Nipca3Cam c(kNipca3ChallengeFixture, Nipca3Flags("LOGIN_BY_DLINK_AUTH"));
    std::string reply;
    ASSERT_EQ(0, c.api.SendCgiGet("/config/network.cgi", reply));
    c.cam.ExpireLogin();
    reply.clear();
    EXPECT_EQ(0, c.api.SendCgiGet("/config/network.cgi", reply));
    EXPECT_NE(std::string::npos, reply.find("rtspport=554"));
    EXPECT_EQ(2, c.cam.Logins());
    EXPECT_EQ(1, c.cam.Refusals());

    // A camera that keeps refusing: one new login, one more try, and its answer.
    c.cam.RefuseSigned(true);
    c.rig.dev.ClearRequests();
    reply.clear();
    EXPECT_EQ(0, c.api.SendCgiGet("/config/network.cgi", reply));
    EXPECT_NE(std::string::npos, reply.find("unauthorized"));
    EXPECT_EQ(4u, c.rig.dev.RequestCount());
}

TEST(Nipca3Requests, ConnectionTestResults)
{
    struct Row {
        const char* fixture;
        const char* flags;
        const char* password;
        bool blRefuseSigned;
        int want;
    };
    const Row rows[] = {
        {kNipca3PlainFixture, "", "pass", false, 0},
        {kNipca3PlainFixture, "", "wrong", false, RET_CAMAPI_UNAUTHORIZED},
        {kNipca3ChallengeFixture, "LOGIN_BY_DLINK_AUTH", "pass", false, 0},
        {kNipca3ChallengeFixture, "LOGIN_BY_DLINK_AUTH", "wrong", false, RET_CAMAPI_UNAUTHORIZED},
        // Still "unauthorized" after a fresh login: the account is refused.
        {kNipca3ChallengeFixture, "LOGIN_BY_DLINK_AUTH", "pass", true, RET_CAMAPI_UNAUTHORIZED},
        // The camera's refusal in a reply that went through.
        {kNipca3ChallengeFixture, "", "pass", false, RET_CAMAPI_UNAUTHORIZED},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.fixture) + " " + row.flags + " " + row.password);
        owtest::Nipca3DriverRig rig([&row](const owtest::RigConn& conn) {
            return std::make_unique<owtest::Nipca3DriverRig::Api>(conn.host, conn.port, conn.user, row.password,
                                                                  conn.channel, DeviceCap(Nipca3Flags(row.flags)),
                                                                  false);
        });
        Nipca3Model cam(rig.dev, row.fixture);
        cam.RefuseSigned(row.blRefuseSigned);
        EXPECT_EQ(row.want, rig.api.TestConn());
    }
}

TEST(Nipca3Requests, DetectorClientGetsTheSignedPathAndCookieAndIsAccepted)
{
    Nipca3Cam c(kNipca3ChallengeFixture, Nipca3Flags("LOGIN_BY_DLINK_AUTH"));
    c.cam.SetValue("/config/notify_stream.cgi", "md1", "off");
    DPNet::OWHttpClient client(DeviceAPI::GetDeviceAPIHttpParam("127.0.0.1", c.rig.conn.port, "admin", "pass", false));
    Json::Value auth(Json::objectValue);
    auth["path"] = "config/notify_stream.cgi";
    ASSERT_EQ(0, c.api.UpdateConnAuth(client, auth));
    ASSERT_EQ(0, c.api.UpdateConnAuth(client, auth));
    EXPECT_EQ(2, c.cam.Logins());
    unsigned char* body = nullptr;
    int len = 0;
    ASSERT_EQ(0, client.SendReqGetContent(&body, &len));
    EXPECT_EQ("md1=off\n", std::string(reinterpret_cast<char*>(body), static_cast<size_t>(len)));
    free(body);
    EXPECT_EQ(0, c.cam.Refusals());

    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.api.UpdateConnAuth(client, Json::Value(Json::objectValue)));
    Nipca3Cam plain(kNipca3PlainFixture);
    EXPECT_EQ(0, plain.api.UpdateConnAuth(client, auth));
    EXPECT_EQ(0u, plain.rig.dev.RequestCount());
}

TEST(Nipca3Requests, CookieNeverReachesTheLog)
{
    owtest::LogCapture logs;
    Nipca3Cam c(kNipca3ChallengeFixture, Nipca3Flags("LOGIN_BY_DLINK_AUTH"));
    std::string model;
    ASSERT_EQ(0, c.api.GetModel(model));
    EXPECT_FALSE(logs.Contains("C00K1E")) << logs.Text();
    EXPECT_FALSE(logs.Contains("=pass"));
}

TEST(Nipca3Requests, SetRequestsAndRestart)
{
    Nipca3Cam c(kNipca3PlainFixture, Nipca3Flags("REBOOT_CMD_BY_WEB,SET_TIME_CONN_FAIL"));
    c.rig.dev.On("GET", "/vb.htm").Reply(owtest::FakeReply::Ok(""));
    EXPECT_EQ(0, c.api.SetParams("/config/sensor.cgi", {{"flip", ""}, {"mirror", ""}}));
    EXPECT_EQ(0, c.api.SetParams("/config/sensor.cgi", {{"mirror", "on"}, {"flicker", "2"}}));
    EXPECT_EQ(0, c.api.RestartCam());
    EXPECT_EQ((std::vector<std::string>{"GET /config/sensor.cgi", "GET /config/sensor.cgi",
                                        "GET /config/sensor.cgi?flicker=2&mirror=on",
                                        "GET /vb.htm?language=ie&setallreboot=1"}),
              c.rig.Targets());
    // A camera gone away: the time page counts as written only with the flag (the camera drops
    // the connection while it sets its clock).
    int deadPort = 0;
    {
        owtest::FakeDevice gone;
        deadPort = gone.Port();
    }
    for (const char* flags : {"SET_TIME_CONN_FAIL", ""}) {
        DLinkNIPCAAPI_V3 api("127.0.0.1", deadPort, "admin", "pass", "1", DeviceCap(Nipca3Flags(flags)), false);
        EXPECT_EQ(*flags ? 0 : RET_CAMAPI_CONNECT_FAIL, api.SetParam("/config/datetime.cgi", "method", "1"));
        EXPECT_EQ(RET_CAMAPI_CONNECT_FAIL, api.SetParam("/config/mic.cgi", "enable", "yes"));
    }
}

TEST(Nipca3Requests, SnapshotPathAndFetch)
{
    struct Row {
        const char* flags;
        const char* path;
        int type;
    };
    const Row rows[] = {{"", "/image/jpeg.cgi", 1},
                        {"GET_SNAPSHOT_WITH_AUTH", "/image/jpeg.cgi", 6},
                        {"SNAPSHOT_WITH_ONVIF", "dms?nowprofileid=1", 1}};
    for (const Row& row : rows) {
        Nipca3Cam c(kNipca3PlainFixture, Nipca3Flags(row.flags));
        std::string path;
        int port = 0;
        int type = 0;
        ASSERT_EQ(0, c.api.GetShotPathPort(path, port, type, 0));
        EXPECT_EQ(row.path, path);
        EXPECT_EQ(c.rig.conn.port, port);
        EXPECT_EQ(row.type, type);
    }
    Nipca3Cam c(kNipca3ChallengeFixture, Nipca3Flags("LOGIN_BY_DLINK_AUTH,GET_SNAPSHOT_WITH_AUTH"));
    const std::string cut("\xFF\xD8jpeg", 6);
    const std::string whole("\xFF\xD8jpeg\xFF\xD9", 8);
    for (const std::string& jpeg : {cut, whole}) {
        c.cam.SetSnapshot(jpeg);
        unsigned char* img = nullptr;
        int len = 0;
        ASSERT_EQ(0, c.api.GetImgByCustomize(&img, &len));
        EXPECT_EQ(whole, std::string(reinterpret_cast<char*>(img), static_cast<size_t>(len)));
        free(img);
    }
    EXPECT_EQ(0, c.cam.Refusals());
}

}  // namespace
