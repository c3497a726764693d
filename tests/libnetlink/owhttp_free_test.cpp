#include <dirent.h>
#include <gtest/gtest.h>

#include "fakedevice.h"
#include "logcapture.h"
#include "netpeers.h"
#include "owhttp.h"
#include "tempdir.h"

using namespace DPNet;
using owtest::FakeDevice;
using owtest::FakeReply;

namespace {

bool TmpIsEmpty(const owtest::TempDir& dir)
{
    DIR* d = opendir(dir.Under("/tmp").c_str());
    int count = 0;
    while (dirent* e = d ? readdir(d) : nullptr) {
        count += e->d_name[0] != '.';
    }
    if (d) {
        closedir(d);
    }
    return count == 0;
}

int ClosedPort()
{
    owtest::LoopbackListener probe;
    return probe.Port();
}

}  // namespace

TEST(CookiePostTest, LoginCatchesCookieAndRemovesJar)
{
    owtest::TempDir tmp;
    FakeDevice dev;
    dev.On("POST", "/cgi/login.cgi")
        .Reply(FakeReply::Ok("in").SetCookie("sid=0123456789abcdef0123456789abcdef; Path=/"));
    dev.On("POST", "/extend/logout.cgi").Reply(FakeReply::Status(302).Header("Location", "/"));

    OWHttpClient c("127.0.0.1", dev.Port(), "cgi/login.cgi?a=1&b=2", "admin", "pw", 5);
    Json::Value opts;
    opts["cookieType"] = 1;
    opts["cookieName"] = "sid";
    opts["cookieLength"] = 8;
    ASSERT_EQ(0, c.SendRequestByPostCookie(opts, false));
    EXPECT_EQ("/cgi/login.cgi", dev.LastRequest().target);
    EXPECT_EQ("a=1&b=2", dev.LastRequest().body);
    std::string cookie;
    c.GetCookie(cookie);
    EXPECT_EQ("sid=01234567", cookie);
    EXPECT_TRUE(TmpIsEmpty(tmp));

    // The cookie goes back; a 302 is reported, not followed.
    c.SetPath("extend/logout.cgi");
    Json::Value plain;
    EXPECT_EQ(OWH_PAGE_REDIRECT, c.SendRequestByPostCookie(plain, false));
    EXPECT_EQ("sid=01234567", dev.LastRequest().Header("Cookie"));
    EXPECT_EQ("", dev.LastRequest().body);

    // A failed request still leaves no jar behind.
    OWHttpClient gone("127.0.0.1", ClosedPort(), "x", "", "", 5);
    EXPECT_EQ(OWH_CONNECT_FAILED, gone.SendRequestByPostCookie(opts, false));
    EXPECT_TRUE(TmpIsEmpty(tmp));
}

TEST(FreeRequestTest, HttpGetJson)
{
    FakeDevice dev;
    dev.On("GET", "/ok").Reply(FakeReply::Ok("{\"success\":true,\"v\":3}").Close());
    dev.On("GET", "/nosuccess").Reply(FakeReply::Ok("{\"v\":3}").Close());
    dev.On("GET", "/empty").Reply(FakeReply::Ok("").Close());
    dev.On("GET", "/broken").Reply(FakeReply::Ok("{").Close());
    dev.On("GET", "/missing").Reply(FakeReply::Status(404));
    Json::Value result;
    EXPECT_EQ(0, SendHttpGet("127.0.0.1", dev.Port(), "ok", result, 5, true));
    EXPECT_EQ(3, result["v"].asInt());
    EXPECT_EQ(-2, SendHttpGet("127.0.0.1", dev.Port(), "nosuccess", result, 5, true));
    EXPECT_EQ(-2, SendHttpGet("127.0.0.1", dev.Port(), "broken", result, 5, true));
    owtest::LogCapture logs;
    EXPECT_EQ(-1, SendHttpGet("127.0.0.1", dev.Port(), "empty", result, 5, true));
    EXPECT_TRUE(logs.Contains("Read Buffer Error"));
    EXPECT_EQ(-1, SendHttpGet("127.0.0.1", dev.Port(), "missing", result, 5, true));
    EXPECT_EQ(-1, SendHttpGet("127.0.0.1", ClosedPort(), "ok", result, 5, true));
    EXPECT_EQ(0, SendHttpGet("127.0.0.1", dev.Port(), "o\nk", result, 5, false));
    EXPECT_EQ("/ok", dev.LastRequest().target);
}

TEST(FreeRequestTest, HttpPostForm)
{
    FakeDevice dev;
    dev.SetFallback(FakeReply::Status(500));
    owtest::LogCapture logs;
    EXPECT_EQ(0, SendHttpPost("127.0.0.1", dev.Port(), "set.cgi", "a=1", "", 5));
    EXPECT_TRUE(logs.Contains("[Warning] Cannot set balnk cookie"));
    EXPECT_EQ("a=1", dev.LastRequest().body);
    EXPECT_EQ(0, SendHttpPost("127.0.0.1", dev.Port(), "set.cgi", "a=2", "s=1;", 5));
    EXPECT_EQ("s=1;", dev.LastRequest().Header("Cookie"));
    EXPECT_EQ(-1, SendHttpPost("127.0.0.1", ClosedPort(), "set.cgi", "a=1", "", 5));
}

TEST(FreeRequestTest, HttpsRequests)
{
    owtest::FakeDeviceOptions opts;
    opts.tls = true;
    FakeDevice dev(opts);
    dev.On("GET", "/api").Reply(FakeReply::Ok("{\"success\":true,\"n\":1}"));
    dev.On("GET", "/empty").Reply(FakeReply::Ok(""));
    dev.On("POST", "/").Reply(FakeReply::Ok("posted").SetCookie("tok=9; Path=/"));
    dev.On("GET", "/bad").Reply(FakeReply::Ok("nope"));

    Json::Value result;
    EXPECT_EQ(0, SendHttpsGet("127.0.0.1", dev.Port(), "api", result, 5, false));
    EXPECT_EQ(1, result["n"].asInt());
    Json::Value untouched = "keep";
    EXPECT_EQ(0, SendHttpsGet("127.0.0.1", dev.Port(), "empty", untouched, 5, false));
    EXPECT_EQ("keep", untouched.asString());
    EXPECT_EQ(-3, SendHttpsGet("127.0.0.1", dev.Port(), "bad", result, 5, false));
    // Verifying loads the system's CA store, slow under the emulator: a generous time-out.
    EXPECT_EQ(-2, SendHttpsGet("127.0.0.1", dev.Port(), "api", result, 30, true));

    Json::Value req;
    req["hostName"] = "127.0.0.1";
    req["port"] = dev.Port();
    req["path"] = "a=1";
    std::string reply;
    EXPECT_EQ(-2, SendHttpsByMethod(OW_HTTP_METHOD_POST, req, reply));
    req["sslVerify"] = false;
    EXPECT_EQ(0, SendHttpsByMethod(OW_HTTP_METHOD_POST, req, reply));
    EXPECT_EQ("posted", reply);
    EXPECT_EQ("a=1", dev.LastRequest().body);
    req["path"] = "api";
    EXPECT_EQ(0, SendHttpsByMethod(OW_HTTP_METHOD_DELETE, req, reply));
    EXPECT_EQ("GET", dev.LastRequest().method);

    HttpClientParam param("127.0.0.1", dev.Port(), "", "", "", true);
    HttpCurlParam curl;
    curl.method = OW_HTTP_METHOD_POST;
    curl.sslVerify = false;
    curl.cookieType = 1;
    curl.cookieNames = {"tok"};
    curl.cookieLength = 1;
    curl.cookie = "unsent=1";
    EXPECT_EQ(0, SendHttpsByMethod(param, curl, reply));
    EXPECT_FALSE(dev.LastRequest().HasHeader("Cookie"));
    EXPECT_EQ("tok=9", curl.cookie);
    HttpCurlParam verifying;
    EXPECT_EQ(-2, SendHttpsByMethod(param, verifying, reply));
}
