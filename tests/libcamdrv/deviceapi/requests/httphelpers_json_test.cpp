// The JSON request helpers on the wire: exact requests, replies parsed or refused, the method
// guard, and the JSON-in-the-address forms.
#include <gtest/gtest.h>

#include "deviceapi/deviceapi.h"
#include "fakedevice.h"
#include "logcapture.h"

namespace {

using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

class JsonDriver : public DeviceAPI {
public:
    JsonDriver(int port, const std::string& storedPath = "/stored")
        : DeviceAPI("127.0.0.1", port, "admin", "pw", "1", Param(port, storedPath), true, false)
    {
    }
    static DPNet::HttpClientParam Param(int port, const std::string& path)
    {
        DPNet::HttpClientParam p = GetDeviceAPIHttpParam("127.0.0.1", port, "admin", "pw", false);
        p.path = path;
        p.timeOut = 2;
        return p;
    }
};

Json::Value Req()
{
    Json::Value v(Json::objectValue);
    v["name"] = "cam 1";
    v["on"] = true;
    return v;
}

TEST(HttpHelpersJson, BodyMethodsSendCompactJsonAndParseTheReply)
{
    struct Case {
        DPNet::OW_HTTP_METHOD method;
        const char* verb;
    } cases[] = {{DPNet::OW_HTTP_METHOD_POST, "POST"},
                 {DPNet::OW_HTTP_METHOD_PUT, "PUT"},
                 {DPNet::OW_HTTP_METHOD_DELETE, "DELETE"}};
    for (const Case& c : cases) {
        FakeDevice dev;
        dev.On(c.verb, "/api/set").Reply(FakeReply::Ok("{\"ok\":1}", "application/json"));
        JsonDriver d(dev.Port());
        Json::Value reply;
        EXPECT_EQ(0, d.SendHttpJson(c.method, "/api/set", Req(), reply, 5)) << c.verb;
        EXPECT_EQ(1, reply["ok"].asInt());
        ASSERT_TRUE(dev.WaitForRequests(1));
        EXPECT_EQ("{\"name\":\"cam 1\",\"on\":true}\n", dev.Request(0).body) << c.verb;
        EXPECT_EQ("application/json", dev.Request(0).Header("content-type"));
        EXPECT_EQ(c.verb, dev.Request(0).method);
    }
}

TEST(HttpHelpersJson, GetIsRefusedWithoutARequest)
{
    FakeDevice dev;
    JsonDriver d(dev.Port());
    owtest::LogCapture log;
    std::string text;
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, d.SendHttpJson(DPNet::OW_HTTP_METHOD_GET, "/x", Req(), text, 5));
    EXPECT_TRUE(log.Contains("Http method not support.\n"));
    EXPECT_EQ(0u, dev.Requests().size());
}

TEST(HttpHelpersJson, FailuresAndUnparsableReplies)
{
    FakeDevice dev;
    dev.On("POST", "/bad").Reply(FakeReply::Ok("not json"));
    dev.On("PUT", "/denied").Auth(FakeAuth::Basic("admin", "other")).Reply(FakeReply::Ok("{}"));
    JsonDriver d(dev.Port());
    owtest::LogCapture log;
    Json::Value reply;
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, d.SendHttpJsonPost("/bad", Req(), reply, 5));
    EXPECT_TRUE(log.Contains("Failed to parse string. [not json]\n"));
    std::string text;
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, d.SendHttpJson(DPNet::OW_HTTP_METHOD_PUT, "/denied", Req(), reply, 5));
    EXPECT_TRUE(log.Contains("Failed to send http json post. [5]\n"));
}

TEST(HttpHelpersJson, JsonGetReadsAndParses)
{
    FakeDevice dev;
    dev.On("GET", "/info").Reply(FakeReply::Ok("{\"model\":\"X1\"}"));
    JsonDriver d(dev.Port());
    Json::Value reply;
    EXPECT_EQ(0, d.SendHttpJsonGet("/info", reply, 5, "sid=42"));
    EXPECT_EQ("X1", reply["model"].asString());
    ASSERT_TRUE(dev.WaitForRequests(1));
    EXPECT_EQ("42", dev.Request(0).Cookie("sid"));
}

TEST(HttpHelpersJson, PrefixFormPutsTheJsonInTheAddress)
{
    FakeDevice dev;
    dev.On("PUT", "/cgi/set").Reply(FakeReply::Ok(""));
    JsonDriver d(dev.Port());
    Json::Value req(Json::objectValue);
    req["a"] = "b";
    EXPECT_EQ(0, d.SendHttpJsonPut("/cgi/set", req, 5, "?", "", "application/json; charset=UTF-8"));
    ASSERT_TRUE(dev.WaitForRequests(1));
    // The client cuts the address at the prefix: the JSON text is the body of the PUT (the
    // client ends a PUT body with a line feed).
    EXPECT_EQ("/cgi/set", dev.Request(0).target);
    EXPECT_EQ("{\"a\":\"b\"}\n", dev.Request(0).body);
}

TEST(HttpHelpersJson, V2PutsOnTheStoredParameters)
{
    FakeDevice dev;
    dev.On("PUT", "/v2/set").Reply(FakeReply::Ok("{\"r\":2}"));
    dev.On("PUT", "/stored").Reply(FakeReply::Ok("plain"));
    JsonDriver d(dev.Port());
    Json::Value reply;
    EXPECT_EQ(0, d.SendHttpJsonPutV2("/v2/set", Json::Value(), reply));
    EXPECT_EQ(2, reply["r"].asInt());
    // An empty path keeps the stored one and drops the JSON; a reply that is not JSON gives 6.
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, d.SendHttpJsonPutV2("", Req(), reply));
    ASSERT_TRUE(dev.WaitForRequests(2));
    EXPECT_EQ("/v2/set", dev.Request(0).target);
    EXPECT_EQ("/stored", dev.Request(1).target);
}

// The reply copies in the log carry no password, token, secret or session value; the parsed
// reply itself is untouched.
TEST(HttpHelpersJson, LoggedRepliesHaveTheirSecretsMasked)
{
    const std::string secretReply = R"({"session":"S-77","params":{"token":"T-9","password":"pw","name":"c"}})";
    FakeDevice dev;
    dev.On("GET", "/login").Reply(FakeReply::Ok(secretReply));
    dev.On("POST", "/login").Reply(FakeReply::Ok(secretReply));
    dev.On("PUT", "/login").Reply(FakeReply::Ok(secretReply));
    dev.On("POST", "/broken").Reply(FakeReply::Ok(R"({"secret":"K-1","passwd":"K-2")"));
    JsonDriver d(dev.Port());
    owtest::LogCapture log;
    Json::Value reply;
    EXPECT_EQ(0, d.SendHttpJsonGet("/login", reply, 5));
    EXPECT_EQ("S-77", reply["session"].asString());
    EXPECT_EQ(0, d.SendHttpJsonPost("/login", Req(), reply, 5));
    EXPECT_EQ("T-9", reply["params"]["token"].asString());
    EXPECT_EQ(0, d.SendHttpJsonPutV2("/login", Json::Value(), reply));
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, d.SendHttpJsonPost("/broken", Req(), reply, 5));

    const std::string masked = R"({"params":{"name":"c","password":"********","token":"********"},"session":"********"})";
    EXPECT_TRUE(log.Contains("jsonObjRet: " + masked + "\n\n")) << log.Text();
    EXPECT_TRUE(log.Contains(
        R"(strJsonObjRet: {"session":"********","params":{"token":"********","password":"********","name":"c"}})"))
        << log.Text();
    EXPECT_TRUE(log.Contains(R"(Failed to parse string. [{"secret":"********","passwd":"********"])")) << log.Text();
    for (const char* leaked : {"S-77", "T-9", "K-1", "K-2", "\"pw\""}) {
        EXPECT_FALSE(log.Contains(leaked)) << leaked << "\n" << log.Text();
    }
}

}  // namespace
