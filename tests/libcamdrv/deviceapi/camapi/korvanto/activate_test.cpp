// Activation with the recorder's account (decrypted here with the model's private key), and
// network settings by REST or, for an unreachable camera, by broadcast.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "drivertest.h"
#include "korvmodel.h"
#include "logcapture.h"
#include "netns.h"
#include "utils/dputils.h"

namespace {

using Rig = owtest::DriverRig<KorvantoAPI>;

const auto Parse = owtest::JsonOfText;

TEST(KorvantoActivate, FreshCameraGetsClockAndAccountOnce)
{
    Rig rig;
    owtest::KorvModel cam(rig.dev);
    cam.SetActivation(false, "\r\n");
    cam.MakeKeyPair();
    owtest::LogCapture log;
    Json::Value options;
    EXPECT_EQ(0, rig.api.ActivateCam(options));
    EXPECT_EQ((std::vector<std::string>{"GET /korv-api/activate", "PUT /korv-api/date_time",
                                        "GET /korv-api/security/encryption_key", "PUT /korv-api/security/user",
                                        "PUT /korv-api/activate"}),
              rig.Targets());
    EXPECT_TRUE(cam.Activated());
    EXPECT_EQ("2023/11/14 22:13:20", cam.State("date_time")["utc_time"].asString());
    EXPECT_EQ("admin", cam.State("security/user")["account"].asString());
    EXPECT_EQ(Parse(R"({"password":"pass"})"), cam.Decrypted("security/user"));
    for (const OWLogRecord& r : log.Records()) {
        EXPECT_EQ(std::string::npos, r.message.find(cam.State("security/user")["_CIPHER"].asString())) << r.message;
        EXPECT_EQ(std::string::npos, r.message.find("\"pass\"")) << r.message;
    }

    // Activated now ("true" and a line end): nothing more is sent.
    rig.dev.ClearRequests();
    EXPECT_EQ(0, rig.api.ActivateCam(options));
    EXPECT_EQ(std::vector<std::string>{"GET /korv-api/activate"}, rig.Targets());
    bool activated = false;
    EXPECT_EQ(0, rig.api.GetActivateStatus(activated));
    EXPECT_TRUE(activated);
}

TEST(KorvantoActivate, KeyFailureStopsAfterTheClock)
{
    Rig rig;
    owtest::KorvModel cam(rig.dev);
    cam.SetActivation(false);
    Json::Value options;
    EXPECT_NE(0, rig.api.ActivateCam(options));
    EXPECT_EQ((std::vector<std::string>{"GET /korv-api/activate", "PUT /korv-api/date_time",
                                        "GET /korv-api/security/encryption_key"}),
              rig.Targets());
    EXPECT_FALSE(cam.Activated());
}

TEST(KorvantoNetwork, ChangeSetAndWait)
{
    struct Case {
        const char* setting;
        const char* body;  // "" for none
    };
    const Case cases[] = {
        {R"({"network":{"dhcp":true,"ipv4":{"ip":"10.1.1.9"}}})", R"({"dhcp":true})"},
        {R"({"network":{"dhcp":false,"ipv4":{"gateway":"10.1.1.254"}}})",
         R"({"ipv4":{"gateway":"10.1.1.254","ip":"10.1.1.5","subnet_mask":"255.255.255.0"}})"},
        {R"({"network":{"dhcp":false,"ipv4":{"ip":"10.1.1.5"}}})", ""},
    };
    for (const Case& c : cases) {
        Rig rig;
        owtest::KorvModel cam(rig.dev);
        cam.SetState("security/network",
                     Parse(R"({"dhcp":false,"ipv4":{"ip":"10.1.1.5","subnet_mask":"255.255.255.0","gateway":"10.1.1.1"}})"));
        EXPECT_EQ(0, rig.api.SetNetworkSetting(Parse(c.setting))) << c.setting;
        if (*c.body == '\0') {
            EXPECT_TRUE(cam.Puts().empty());
            EXPECT_TRUE(rig.clock.Sleeps().empty());
        } else {
            ASSERT_EQ(1u, cam.Puts().size());
            EXPECT_EQ(std::string(c.body) + "\n", cam.Puts()[0].second);
            EXPECT_EQ(std::vector<int64_t>{8000000}, rig.clock.Sleeps());
        }
    }
    Rig rig;
    EXPECT_EQ(3, rig.api.SetNetworkSetting(Parse(R"({"network":{"ipv4":{}}})")));
    EXPECT_EQ(0u, rig.dev.RequestCount());
}

// What the driver's network change sends on the wire of the veth pair when the camera's REST
// port is closed (4) or refuses the login (5).
std::string NetworkOnTheWire(bool refuse, const char* serial)
{
    const int capture = hosttest::CaptureOn("ha");
    if (capture < 0) {
        return "no capture socket";
    }
    owtest::FakeClock clock;
    owtest::FakeDevice dev;
    int port = dev.Port();
    if (refuse) {
        // The camera serves the resource and refuses the login.
        dev.SetAuth(owtest::FakeAuth::Basic("admin", "other"));
        dev.On("GET", "/korv-api/security/network").Reply(owtest::FakeReply::Ok("{}", "application/json"));
        dev.On("PUT", "/korv-api/security/network").Reply(owtest::FakeReply::Ok("{}", "application/json"));
    } else {
        dev.Stop();  // the port is closed now
    }
    KorvantoAPI api("127.0.0.1", port, "admin", "pass", "1", DeviceCap());
    Json::Value setting = Parse(R"({"network":{"dhcp":false,"ipv4":{"ip":"10.1.1.9","gateway":"10.1.1.1"}}})");
    if (serial) {
        setting["serialNumber"] = serial;
    }
    const int ret = api.SetNetworkSetting(setting);
    return "ret=" + std::to_string(ret) + " sleeps=" + std::to_string(clock.Sleeps().size()) + "\n" +
           hosttest::FirstUdpPacket(capture);
}

TEST(KorvantoNetwork, BroadcastOnlyForAnUnreachableCamera)
{
    RUN_OR_SKIP(run, hosttest::VethPairSetup(), [] { return NetworkOnTheWire(false, "KV200A000123"); });
    EXPECT_EQ("ret=0 sleeps=1\nsrc=10.8.0.1:19991 dst=255.255.255.255:19998 broadcast=1 payload="
              R"({"DNSServer1":"","DNSServer2":"","DhcpEnabled":false,"Gateway":"10.1.1.1","IPAddress":"10.1.1.9",)"
              R"("SubnetMask":"","TargetSN":"KV200A000123"}\n\0)",
              run.output);

    RUN_OR_SKIP(refused, hosttest::VethPairSetup(), [] { return NetworkOnTheWire(true, "KV200A000123"); });
    // The camera answered: its refusal of the login is the unauthorised result, no broadcast.
    EXPECT_EQ("ret=5 sleeps=0\nno packet", refused.output);

    RUN_OR_SKIP(noSerial, hosttest::VethPairSetup(), [] { return NetworkOnTheWire(false, nullptr); });
    EXPECT_EQ("ret=3 sleeps=0\nno packet", noSerial.output);
}

}  // namespace
