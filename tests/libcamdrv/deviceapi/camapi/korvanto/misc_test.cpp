// Miscellaneous settings and the security resource.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "drivertest.h"
#include "korvmodel.h"
#include "logcapture.h"
#include "utils/dputils.h"

namespace {

using Rig = owtest::DriverRig<KorvantoAPI>;

const auto Parse = owtest::JsonOfText;

TEST(KorvantoMisc, GroupsInTheirOrder)
{
    Rig rig;
    owtest::KorvModel cam(rig.dev);
    cam.SetState("streaming/audio", Parse(R"({"mute":false,"volume":50,"codec":"G711U"})"));
    cam.SetState("date_time", Parse(R"({"dst":false,"time_zone":"UTC","utc_time":"x"})"));
    cam.SetState("security", Parse(R"({"info":{"name":"old"},"auto_block":{"enabled":false}})"));
    cam.MakeKeyPair();
    cam.SetPutReply("security/user", "Refused");
    rig.dev.On("DELETE", "/korv-api/security/connection").Reply(owtest::FakeReply::Ok("NG"));
    Json::Value setting = Parse(R"({"audio":{"volume":70},"date_time":{"dst":true,"time_zone":"UTC"},
        "endConnection":{"ip":"10.0.0.7\"x"},"changePassword":{"account":"admin","password":"N3wSecret"},
        "security":{"info":{"name":"lobby"}}})");
    owtest::LogCapture log;
    EXPECT_EQ(0, rig.api.SetMiscSetting(setting));
    EXPECT_EQ((std::vector<std::string>{"GET /korv-api/streaming/audio", "PUT /korv-api/streaming/audio",
                                        "GET /korv-api/date_time", "PUT /korv-api/date_time",
                                        "DELETE /korv-api/security/connection",
                                        "GET /korv-api/security/encryption_key", "PUT /korv-api/security/user",
                                        "GET /korv-api/security", "PUT /korv-api/security"}),
              rig.Targets());
    const auto puts = cam.Puts();
    EXPECT_EQ(R"({"codec":"G711U","mute":false,"volume":70})" "\n", puts[0].second);
    EXPECT_EQ(R"({"dst":true})" "\n", puts[1].second);
    EXPECT_EQ(R"({"info":{"name":"lobby"}})" "\n", puts[3].second);
    EXPECT_EQ("\"10.0.0.7\\\"x\"", rig.dev.Request(4).body);
    EXPECT_EQ(Parse(R"({"account":"admin","password":"N3wSecret"})"), cam.Decrypted("security/user"));
    EXPECT_EQ(0x10, setting["error"]["code"].asInt());
    EXPECT_EQ("Refused", setting["error"]["changePassword"].asString());
    EXPECT_FALSE(log.Contains("N3wSecret"));
    EXPECT_FALSE(log.Contains(cam.State("security/user")["_CIPHER"].asString()));
}

TEST(KorvantoMisc, IpFilterStopsAtTheFirstFailure)
{
    Rig rig;
    owtest::KorvModel cam(rig.dev);
    rig.dev.On("POST", "/korv-api/security/ip_filter/allow").Reply(owtest::FakeReply::Ok("OK"));
    rig.dev.On("DELETE", "/korv-api/security/ip_filter/deny").Reply(owtest::FakeReply::Ok("NG"));
    EXPECT_EQ(3, rig.api.SetIPFilter(Parse("[]")));
    EXPECT_EQ(3, rig.api.SetIPFilter(Parse("{}")));
    EXPECT_EQ(0, rig.api.SetIPFilter(Parse(R"([{"listName":"allow","ipFilterList":["10.0.0.1"],"blAdd":true}])")));
    EXPECT_EQ("[\"10.0.0.1\"]\n", rig.dev.LastRequest().body);
    EXPECT_EQ(3, rig.api.SetIPFilter(Parse(R"([{"listName":"deny","ipFilterList":["10.0.0.2"],"blAdd":false},
        {"listName":"allow","ipFilterList":["10.0.0.3"],"blAdd":true}])")));
    EXPECT_EQ("DELETE /korv-api/security/ip_filter/deny", rig.Targets().back());
}

TEST(KorvantoSecurity, NetworkChangesWaitAndSecretsStayOutOfTheLog)
{
    Rig rig(std::map<std::string, std::string>{{"network_interface", "wifi"}});
    owtest::KorvModel cam(rig.dev, "korvanto/wifi.json");
    cam.SetState("security", Parse(R"({"network":{"dhcp":true,"essid":"office","port":{"http":80}},
        "user":{"account":"admin"}})"));
    cam.MakeKeyPair();
    owtest::LogCapture log;
    const std::string longName(70, 'n');
    Json::Value in = Parse(R"({"network":{"key":"Wpa-Key-77","essid":"office","eap":{"identity":"eap-user","password":"Eap-Pw-9"},
        "port":{"http":8080}}})");
    in["info"]["name"] = longName;
    EXPECT_EQ(0, rig.api.SetSecuritySetting(in));
    ASSERT_EQ(1u, cam.Puts().size());
    const Json::Value put = Parse(cam.Puts()[0].second);
    EXPECT_EQ(std::string(64, 'n'), put["info"]["name"].asString());
    EXPECT_EQ(8080, put["network"]["port"]["http"].asInt());
    EXPECT_FALSE(put["network"].isMember("essid"));
    EXPECT_EQ("eap-user", put["network"]["eap"]["identity"].asString());
    EXPECT_EQ(std::vector<int64_t>{8000000}, rig.clock.Sleeps());
    for (const char* secret : {"Wpa-Key-77", "eap-user", "Eap-Pw-9"}) {
        EXPECT_FALSE(log.Contains(secret)) << secret;
    }
    EXPECT_FALSE(log.Contains(put["network"]["_CIPHER"].asString()));
}

}  // namespace
