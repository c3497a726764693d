// The Dahua RPC2 session on the wire against the camera model: the login with its answer,
// the envelopes, the resend after an expired session, the logout, and what the log shows.
#include <gtest/gtest.h>

#include "../../rig/drivertest.h"
#include "dahuatest.h"
#include "logcapture.h"

namespace {

const char kPassword[] = "Pw-s3cr3t!";

struct RpcRig {
    explicit RpcRig(owtest::JsonRpcPeer::Options options = DahuaRpcOptions(kPassword))
        : cam(dev, "dahua/single.json"), rpc(cam.EnableRpc(std::move(options)))
    {
    }
    std::unique_ptr<DahuaUnderTest> Driver(const std::string& password = kPassword)
    {
        return std::make_unique<DahuaUnderTest>(dev.Host(), dev.Port(), "admin", password, "1", DeviceCap(), false);
    }
    std::string Answer(size_t login) const
    {
        return options.answer("admin", "Login to 1A2B3C4D", rpc.Randoms().at(login));
    }
    owtest::FakeDevice dev;
    owtest::FakeClock clock;
    owtest::DahuaModel cam;
    owtest::JsonRpcPeer& rpc;
    owtest::JsonRpcPeer::Options options = DahuaRpcOptions(kPassword);
};

std::vector<std::string> Targets(const owtest::FakeDevice& dev)
{
    std::vector<std::string> out;
    for (const auto& r : dev.Requests()) {
        out.push_back(r.method + " " + r.target);
    }
    return out;
}

Json::Value Login1(int id)
{
    Json::Value v;
    v["method"] = "global.login";
    v["params"]["clientType"] = "Web3.0";
    v["params"]["loginType"] = "Direct";
    v["params"]["password"] = "";
    v["params"]["userName"] = "admin";
    v["id"] = id;
    return v;
}

Json::Value Login2(int id, const std::string& session, const std::string& answer)
{
    Json::Value v = Login1(id);
    v["params"]["password"] = answer;
    v["params"]["authorityType"] = "Default";
    v["session"] = session;
    return v;
}

Json::Value Call(int id, const std::string& session, const std::string& method, const Json::Value& params)
{
    Json::Value v;
    v["method"] = method;
    v["params"] = params;
    v["id"] = id;
    v["session"] = session;
    return v;
}

Json::Value Named(const std::string& name)
{
    Json::Value p;
    p["name"] = name;
    return p;
}

TEST(DahuaRpc, FirstCallLogsInWithTheAnswerThenReadsAndWritesTheTable)
{
    RpcRig r;
    {
        auto api = r.Driver();
        Json::Value encode;
        ASSERT_EQ(0, api->GetSettingsArr("Encode", encode));
        EXPECT_EQ(r.cam.Table("Encode"), encode);
        EXPECT_EQ(0, api->LoginResult());

        encode[0]["MainFormat"][0]["Video"]["FPS"] = 30;
        EXPECT_EQ(0, api->SetConfigByWeb("Encode", encode));
        EXPECT_EQ(30, r.cam.Table("Encode")[0]["MainFormat"][0]["Video"]["FPS"].asInt());

        Json::Value params;
        params["name"] = "Encode";
        params["table"] = encode;
        const std::vector<Json::Value> want = {Login1(1), Login2(2, "S1x7f", r.Answer(0)),
                                               Call(3, "S1x7f", "configManager.getConfig", Named("Encode")),
                                               Call(4, "S1x7f", "configManager.setConfig", params)};
        EXPECT_EQ(want, r.rpc.Bodies());
        EXPECT_EQ(1, r.rpc.Logins());
    }
    // Destruction logs out of the session it holds.
    const std::vector<Json::Value> bodies = r.rpc.Bodies();
    ASSERT_EQ(5u, bodies.size());
    EXPECT_EQ(Call(5, "S1x7f", "global.logout", Json::Value(Json::objectValue)), bodies[4]);
    EXPECT_EQ(1, r.rpc.Logouts());
    EXPECT_FALSE(r.rpc.SessionActive("S1x7f"));
    EXPECT_EQ((std::vector<std::string>{"POST /RPC2_Login", "POST /RPC2_Login", "POST /RPC2", "POST /RPC2",
                                        "POST /RPC2"}),
              Targets(r.dev));
}

TEST(DahuaRpc, AnExpiredSessionLogsInAgainWithANewAnswerAndResendsOnce)
{
    RpcRig r;
    auto api = r.Driver();
    Json::Value table;
    ASSERT_EQ(0, api->GetSettingsArr("RTSP", table));
    r.rpc.ExpireSessions();
    ASSERT_EQ(0, api->GetSettingsArr("RTSP", table));
    EXPECT_EQ(554, table["Port"].asInt());
    const std::vector<Json::Value> bodies = r.rpc.Bodies();
    ASSERT_EQ(7u, bodies.size());
    EXPECT_EQ(Call(4, "S1x7f", "configManager.getConfig", Named("RTSP")), bodies[3]);  // refused
    EXPECT_EQ(Login1(1), bodies[4]);
    EXPECT_EQ(Login2(2, "S2x7f", r.Answer(1)), bodies[5]);
    EXPECT_NE(r.Answer(0), r.Answer(1));
    EXPECT_EQ(Call(3, "S2x7f", "configManager.getConfig", Named("RTSP")), bodies[6]);
    EXPECT_EQ(2, r.rpc.Logins());
}

TEST(DahuaRpc, AStaleReplyIsResentOnlyOnceAndOnlyWhenAsked)
{
    const std::pair<bool, size_t> cases[] = {{true, 6u}, {false, 3u}};
    for (const auto& c : cases) {
        RpcRig r;
        r.rpc.Method("test.stale", [](const Json::Value&, Json::Value& out) {
            out["message"] = "Invalid session";
            return false;
        });
        auto api = r.Driver();
        Json::Value request;
        request["method"] = "test.stale";
        request["params"] = Json::Value::null;
        Json::Value reply;
        EXPECT_EQ(0, api->SendDahuaHttpJsonPost("RPC2", request, reply, c.first));
        EXPECT_EQ("Invalid session", reply["params"]["message"].asString());
        EXPECT_EQ(c.second, r.rpc.Bodies().size()) << c.first;
    }
}

TEST(DahuaRpc, FailedLoginsSendNoRequestAndNoLogout)
{
    struct Case {
        const char* name;
        std::string password;
        std::set<std::string> omits;
        size_t bodies;
    };
    const Case cases[] = {
        {"wrong password", "other", {}, 2u},
        {"challenge without random", kPassword, {"random"}, 1u},
        {"challenge without realm", kPassword, {"realm"}, 1u},
        {"challenge without session", kPassword, {"session"}, 1u},
    };
    for (const Case& c : cases) {
        owtest::JsonRpcPeer::Options o = DahuaRpcOptions(kPassword);
        o.challengeOmits = c.omits;
        RpcRig r(o);
        {
            auto api = r.Driver(c.password);
            Json::Value table;
            EXPECT_EQ(1, api->GetSettingsArr("Encode", table)) << c.name;
            EXPECT_EQ(-1, api->LoginResult()) << c.name;
            Json::Value request;
            request["method"] = "configManager.getConfig";
            Json::Value reply;
            EXPECT_EQ(4, api->SendDahuaHttpJsonPost("RPC2", request, reply, true)) << c.name;
        }
        // Two login attempts, each cut where the camera's reply stopped it; no call, no logout.
        EXPECT_EQ(2 * c.bodies, r.rpc.Bodies().size()) << c.name;
        EXPECT_EQ(0, r.rpc.Logouts());
        for (const auto& t : Targets(r.dev)) {
            EXPECT_EQ("POST /RPC2_Login", t) << c.name;
        }
    }
}

TEST(DahuaRpc, AChallengeWithoutEncryptionStillLogsIn)
{
    owtest::JsonRpcPeer::Options o = DahuaRpcOptions(kPassword);
    o.challengeOmits = {"encryption"};
    RpcRig r(o);
    auto api = r.Driver();
    Json::Value table;
    EXPECT_EQ(0, api->GetSettingsArr("RTSP", table));
    EXPECT_EQ(Json::Value(Json::objectValue), r.rpc.Bodies().at(1)["params"]["authorityType"]);
}

TEST(DahuaRpc, TableReplyWithoutTheTableAndRefusedReads)
{
    RpcRig r;
    r.rpc.Method("configManager.getConfig", [](const Json::Value& p, Json::Value& out) {
        if (p["name"].asString() == "Empty") {
            out = Json::Value(Json::objectValue);
            out["other"] = 1;
            return true;
        }
        return false;
    });
    auto api = r.Driver();
    Json::Value table;
    EXPECT_EQ(6, api->GetSettingsArr("Empty", table));
    EXPECT_EQ(1, table["other"].asInt());  // the deepest part of the path the reply has
    EXPECT_EQ(1, api->GetSettingsArr("Refused", table));
    EXPECT_EQ(1, api->SetConfigByWeb("NoSuchTable", Json::Value(Json::objectValue)));
}

TEST(DahuaRpc, TheLogShowsNeitherPasswordNorAnswerNorSession)
{
    RpcRig r;
    owtest::LogCapture log;
    {
        auto api = r.Driver();
        Json::Value table;
        ASSERT_EQ(0, api->GetSettingsArr("Encode", table));
        r.rpc.ExpireSessions();
        ASSERT_EQ(0, api->GetSettingsArr("Encode", table));
    }
    ASSERT_TRUE(log.Contains("Send json:"));
    ASSERT_TRUE(log.Contains("Logout Success"));
    for (const std::string& secret : {std::string(kPassword), r.Answer(0), r.Answer(1), std::string("S1x7f"),
                                      std::string("S2x7f")}) {
        EXPECT_FALSE(log.Contains(secret)) << secret;
    }
}

}  // namespace
