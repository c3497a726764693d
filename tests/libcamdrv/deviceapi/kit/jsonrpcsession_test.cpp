// The kit's JSON-RPC session with a vendor of its own (other paths, methods and answer than
// any camera driver's): login, table edit written only when changed, logout.
#include <gtest/gtest.h>

#include "deviceapi/deviceapi.h"
#include "deviceapi/kit/jsonrpcsession.h"
#include "fakeclock.h"
#include "fakedevice.h"
#include "jsonrpcpeer.h"

namespace {

class AcmeVendor : public kit::JsonRpcVendor {
public:
    std::string LoginPath() const override { return "/api/login"; }
    std::string CallPath() const override { return "/api/call"; }
    Json::Value FirstLogin() const override
    {
        Json::Value r;
        r["method"] = "session.login";
        r["params"]["user"] = "admin";
        return r;
    }
    bool SecondLogin(const Json::Value& challenge, Json::Value& request) const override
    {
        if (!challenge["params"]["random"].isString()) {
            return false;
        }
        request["params"]["answer"] = "ok:" + challenge["params"]["random"].asString();
        return true;
    }
    Json::Value Logout() const override
    {
        Json::Value r;
        r["method"] = "session.logout";
        return r;
    }
    Json::Value ReadTable(const std::string& name) const override
    {
        Json::Value r;
        r["method"] = "config.get";
        r["params"]["name"] = name;
        return r;
    }
    Json::Value WriteTable(const std::string& name, const Json::Value& table) const override
    {
        Json::Value r;
        r["method"] = "config.set";
        r["params"]["name"] = name;
        r["params"]["table"] = table;
        return r;
    }
    bool InvalidSession(const std::string& body) const override
    {
        return body.find("Invalid session") != std::string::npos;
    }
};

struct SessionRig {
    SessionRig() : rpc(dev, Options()), api(dev.Host(), dev.Port(), "admin", "pw", "1", false, false)
    {
        rpc.Method("config.get", [this](const Json::Value& p, Json::Value& out) {
            if (p["name"].asString() != "Video") {
                return false;
            }
            out["table"] = video;
            return true;
        });
        rpc.Method("config.set", [this](const Json::Value& p, Json::Value&) {
            video = p["table"];
            ++writes;
            return true;
        });
    }
    static owtest::JsonRpcPeer::Options Options()
    {
        owtest::JsonRpcPeer::Options o;
        o.loginPath = "/api/login";
        o.callPath = "/api/call";
        o.loginMethod = "session.login";
        o.logoutMethod = "session.logout";
        o.userMember = "user";
        o.answerMember = "answer";
        o.answer = [](const std::string&, const std::string&, const std::string& random) { return "ok:" + random; };
        return o;
    }
    owtest::FakeDevice dev;
    owtest::FakeClock clock;
    owtest::JsonRpcPeer rpc;
    DeviceAPI api;
    AcmeVendor vendor;
    Json::Value video = [] {
        Json::Value v;
        v["fps"] = 25;
        v["codec"] = "H.264";
        return v;
    }();
    int writes = 0;
};

TEST(JsonRpcSession, EditWritesTheTableOnlyWhenTheEditChangedIt)
{
    struct Case {
        const char* name;
        std::string table;
        int fps;
        int ret;
        bool written;
        int fpsAfter;
    };
    const Case cases[] = {
        {"unchanged", "Video", 25, 0, false, 25},
        {"changed", "Video", 30, 0, true, 30},
        {"refused read", "Audio", 30, 1, false, 25},
    };
    for (const Case& c : cases) {
        SessionRig r;
        kit::JsonRpcSession session(r.api, r.vendor, "deviceapi/kit/test.cpp");
        bool written = true;
        EXPECT_EQ(c.ret, session.EditTable(c.table, [&c](Json::Value& t) { t["fps"] = c.fps; }, &written)) << c.name;
        EXPECT_EQ(c.written, written) << c.name;
        EXPECT_EQ(c.written ? 1 : 0, r.writes) << c.name;
        EXPECT_EQ(c.fpsAfter, r.video["fps"].asInt()) << c.name;
        EXPECT_EQ(kit::JsonRpcSession::LoggedIn, session.State());
        session.Logout();
        EXPECT_EQ(1, r.rpc.Logouts());
        const std::vector<Json::Value> bodies = r.rpc.Bodies();
        ASSERT_GE(bodies.size(), 4u);
        EXPECT_EQ("ok:" + r.rpc.Randoms().at(0), bodies[1]["params"]["answer"].asString());
        EXPECT_EQ("session.logout", bodies.back()["method"].asString());
        EXPECT_EQ(static_cast<int>(bodies.size()), bodies.back()["id"].asInt());  // one id per request
        EXPECT_EQ(kit::JsonRpcSession::NotLoggedIn, session.State());
        session.Logout();  // the session is gone: nothing more is sent
        EXPECT_EQ(1, r.rpc.Logouts());
        EXPECT_EQ(bodies.size(), r.rpc.Bodies().size());
    }
}

TEST(JsonRpcSession, LogTextLeavesOutPasswordAndSessionAtEveryDepth)
{
    Json::Value v;
    v["session"] = 1234;
    v["params"]["password"] = "x";
    v["params"]["list"][0]["session"] = "abc";
    v["params"]["name"] = "n";
    EXPECT_EQ("{\"params\":{\"list\":[{}],\"name\":\"n\"}}", kit::RpcLogText(v));
}

}  // namespace
