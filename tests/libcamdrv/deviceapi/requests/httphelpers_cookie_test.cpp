// The cookie helpers on the wire: a form login that returns the device's cookie, a GET that
// takes the cookie even from a refusal, and a GET that carries one.
#include <gtest/gtest.h>

#include "deviceapi/deviceapi.h"
#include "fakedevice.h"
#include "tempdir.h"

namespace {

using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

class CookieDriver : public DeviceAPI {
public:
    explicit CookieDriver(int port) : DeviceAPI("127.0.0.1", port, "admin", "pw", "1", true, false) {}
};

TEST(HttpHelpersCookie, FormLoginReturnsTheDevicesCookie)
{
    owtest::TempDir dir;  // the client's cookie jar lives under /tmp
    FakeDevice dev;
    dev.On("POST", "/login.cgi").Reply(FakeReply::Ok("ok").SetCookie("SID=abc123; Path=/"));
    CookieDriver d(dev.Port());
    Json::Value o(Json::objectValue);
    o["cookieType"] = 1;
    o["cookieName"] = "SID";
    o["cookieLength"] = 6;
    std::string cookie = "old";
    EXPECT_EQ(0, d.SendHttpPostCookie("/login.cgi?user=admin&pass=pw", o, cookie));
    EXPECT_EQ("SID=abc123", cookie);
    EXPECT_EQ(10, o["timeOut"].asInt());  // written into the options
    ASSERT_TRUE(dev.WaitForRequests(1));
    EXPECT_EQ("POST", dev.Request(0).method);
    EXPECT_EQ("/login.cgi", dev.Request(0).target);
    EXPECT_EQ("user=admin&pass=pw", dev.Request(0).body);

    // cookieType 0: the cookie is sent and left as it was.
    Json::Value o0(Json::objectValue);
    o0["timeOut"] = 3;
    std::string mine = "SID=mine";
    EXPECT_EQ(0, d.SendHttpPostCookie("/login.cgi?x=1", o0, mine));
    EXPECT_EQ("SID=mine", mine);
    EXPECT_EQ(3, o0["timeOut"].asInt());
    ASSERT_TRUE(dev.WaitForRequests(2));
    EXPECT_EQ("mine", dev.Request(1).Cookie("SID"));
}

TEST(HttpHelpersCookie, GetCookieEvenFromARefusal)
{
    FakeDevice dev;
    dev.On("GET", "/cookie").Reply(FakeReply::Ok("").SetCookie("token=t1"));
    dev.On("GET", "/refused").Reply(FakeReply::Status(401, "").SetCookie("token=t2"));
    CookieDriver d(dev.Port());
    std::string cookie;
    EXPECT_EQ(0, d.SendHttpGetCookie("/cookie", cookie, 5));
    EXPECT_NE(std::string::npos, cookie.find("t1")) << cookie;
    std::string refused;
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, d.SendHttpGetCookie("/refused", refused, 5));
    EXPECT_NE(std::string::npos, refused.find("t2")) << refused;
}

TEST(HttpHelpersCookie, ByCookieSendsIt)
{
    FakeDevice dev;
    dev.On("GET", "/page").Reply(FakeReply::Ok("x"));
    CookieDriver d(dev.Port());
    EXPECT_EQ(0, d.SendHttpByCookie("/page?a=1", "session=s9", 5));
    ASSERT_TRUE(dev.WaitForRequests(1));
    EXPECT_EQ("s9", dev.Request(0).Cookie("session"));
    EXPECT_EQ("/page?a=1", dev.Request(0).target);
}

}  // namespace
