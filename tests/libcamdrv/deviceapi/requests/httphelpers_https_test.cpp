// The HTTPS helpers against the fake device over TLS.
#include <gtest/gtest.h>

#include "deviceapi/deviceapi.h"
#include "fakedevice.h"
#include "logcapture.h"

using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

namespace {

// Generous: a verifying TLS handshake loads the system's CA store first, which takes seconds
// under the emulator of the target suite.
constexpr int kTimeout = 30;

class WireDriver : public DeviceAPI {
public:
    WireDriver(const std::string& host, int port) : DeviceAPI(host, port, "admin", "pa ss&1", "1", true, true) {}
};

int ClosedPort()
{
    FakeDevice dev;
    const int port = dev.Port();
    dev.Stop();
    return port;
}

}  // namespace

TEST(HttpHelpersWireTest, HttpsHelpers)
{
    owtest::FakeDeviceOptions tls;
    tls.tls = true;
    FakeDevice dev(tls);
    dev.SetAuth(FakeAuth::Digest("admin", "pa ss&1"));
    dev.On("GET", "/info.json").Reply(FakeReply::Ok("{\"model\":\"X\"}", "application/json"));
    dev.On("GET", "/bad.json").Reply(FakeReply::Ok("not json"));
    dev.On("POST", "/set.cgi").Reply(FakeReply::Ok("ok"));
    WireDriver drv(dev.Host(), dev.Port());
    Json::Value reply;
    EXPECT_EQ(0, drv.SendHttpsJsonGet("info.json", reply, false, kTimeout));
    EXPECT_EQ("X", reply["model"].asString());
    EXPECT_EQ(6, drv.SendHttpsJsonGet("bad.json", reply, false, kTimeout));
    EXPECT_EQ(5, drv.SendHttpsJsonGet("info.json", reply, true, kTimeout));  // self-signed certificate
    std::string path = "set.cgi";
    std::map<std::string, std::string> params = {{"b", "2"}, {"a", "1"}, {"c", ""}, {"name", "x&admin=1"}};
    owtest::LogCapture log;
    EXPECT_EQ(0, drv.SendHttpsPost(path, params, kTimeout, false));
    EXPECT_EQ("/set.cgi", path);
    EXPECT_EQ("POST", dev.LastRequest().method);
    EXPECT_EQ("a=1&b=2&name=x%26admin%3D1", dev.LastRequest().body);  // a value cannot add a parameter
    std::string empty;
    EXPECT_EQ(5, drv.SendHttpsPost(empty, params, kTimeout, true));
    EXPECT_EQ("/", empty);
    EXPECT_TRUE(log.Contains("Failed to send https post command."));
    EXPECT_FALSE(log.Contains("pa ss"));
    WireDriver refused("127.0.0.1", ClosedPort());
    EXPECT_EQ(4, refused.SendHttpsJsonGet("info.json", reply, false, kTimeout));
}
