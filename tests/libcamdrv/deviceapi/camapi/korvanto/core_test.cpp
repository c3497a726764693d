// The own-camera driver's request functions, firmware gate and change sets.
#include <gtest/gtest.h>
#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "deviceapi/kit/jsonchangeset.h"
#include "drivertest.h"
#include "korvmodel.h"
#include "logcapture.h"
#include "utils/dputils.h"

namespace {

using Rig = owtest::DriverRig<KorvantoAPI>;

struct GateCase {
    const char* cam;     // the camera's reply ("" for none)
    const char* target;
    bool expected;
};

TEST(KorvantoCore, FirmwareGateComparesBuildThenVersion)
{
    const GateCase cases[] = {
        {"\"1.1.0-0305\"\r\n", "1.1.0-0305", true},   {"1.2.0-0300", "1.1.0-0305", false},
        {"1.0.9-0400", "1.1.0-0305", false},           {"1.1-305", "1.1.0-0305", true},
        {"1.1-0305", "1.1.0.1-305", false},            {"1.1-0305", "1.1.0-305", true},
        {"1.0.4-0172", "1.0.4-0173", false},           {"1.0.4-0173", "1.0.4-0173", true},
        {"1.1.0-0219", "1.1.0-0220", false},           {"1.1.0-0220", "1.1.0-0220", true},
        {"1.1.0-0333", "1.1.0-0334", false},           {"1.1.0-0334", "1.1.0-0334", true},
        {"", "1.1.0-0305", false},                     {"1.1.0", "1.1.0-0305", false},
        {"1.1.0-03-05", "1.1.0-0305", false},
    };
    for (const GateCase& c : cases) {
        Rig rig;
        owtest::KorvModel cam(rig.dev);
        cam.SetText("maintenance/firmware/version", c.cam);
        EXPECT_EQ(c.expected, rig.api.IsFirmwareGreaterOrEqual(c.target)) << c.cam << " vs " << c.target;
        EXPECT_EQ(std::vector<std::string>{"GET /korv-api/maintenance/firmware/version"}, rig.Targets());
    }
    Rig rig;
    rig.dev.Stop();
    EXPECT_FALSE(rig.api.IsFirmwareGreaterOrEqual("1.0.0-0001"));
}

TEST(KorvantoCore, PutBodiesReachTheCameraByteForByte)
{
    Rig rig;
    owtest::KorvModel cam(rig.dev);
    Json::Value body;
    body["name"] = "a&b=c?d%20e \xc3\xa9\xe2\x82\xac";
    body["n"] = 5;
    EXPECT_EQ(0, rig.api.SendJsonPut("system/misc", body));
    ASSERT_EQ(1u, rig.dev.RequestCount());
    EXPECT_EQ("PUT /korv-api/system/misc", rig.dev.Request(0).requestLine.substr(0, 25));
    EXPECT_EQ("/korv-api/system/misc", rig.dev.Request(0).target);
    EXPECT_EQ(JsonWrite(body), rig.dev.Request(0).body);
    EXPECT_EQ("application/json", rig.dev.Request(0).Header("content-type"));
    EXPECT_EQ(body["name"], cam.State("system/misc")["name"]);

    // The empty PUT splits at the first "?": the rest, further "?" included, is the body (the
    // client ends every PUT body with a line feed).
    rig.dev.ClearRequests();
    EXPECT_EQ(0, rig.api.SendEmptyPut("activate?true?x"));
    EXPECT_EQ("/korv-api/activate", rig.dev.Request(0).target);
    EXPECT_EQ("true?x\n", rig.dev.Request(0).body);
    rig.dev.ClearRequests();
    EXPECT_EQ(0, rig.api.SendEmptyPut("recording/sd_card/format"));
    EXPECT_EQ("\n", rig.dev.Request(0).body);
}

TEST(KorvantoCore, PutLogsNoSecretAtAnyLevel)
{
    Rig rig;
    owtest::KorvModel cam(rig.dev);
    owtest::LogCapture log;
    Json::Value body;
    body["account"]["name"] = "recorder-acct";
    body["account"]["password"] = "S3cret!pw";
    body["wifi"]["eap"]["identity"] = "eap-ident";
    body["wifi"]["psk_key"] = "wpa-key-99";
    body["password_CIPHER"] = "Q2lwaGVyVGV4dA==";
    body["dhcp"] = true;
    EXPECT_EQ(0, rig.api.SendJsonPut("security/account", body));
    EXPECT_TRUE(log.Contains("strPath: [korv-api/security/account]"));
    EXPECT_TRUE(log.Contains("\"dhcp\":true"));
    for (const char* secret : {"recorder-acct", "S3cret!pw", "eap-ident", "wpa-key-99", "Q2lwaGVyVGV4dA=="}) {
        EXPECT_FALSE(log.Contains(secret)) << secret;
    }
    for (const OWLogRecord& r : log.Records()) {
        if (r.message.find("strPath") != std::string::npos) {
            EXPECT_EQ("deviceapi/camapi/camapi-korvanto", r.file);
        }
    }
}

TEST(KorvantoCore, ChangeSetHoldsOnlyDifferences)
{
    Json::Value current;
    current["0"]["fps"] = 30;
    current["0"]["codec"] = "H264";
    Json::Value out;
    EXPECT_EQ(0, kit::SetJsonIfUnequal(current, out, ".0.fps", 30));
    EXPECT_TRUE(out.isNull());
    EXPECT_EQ(1, kit::SetJsonIfUnequal(current, out, ".0.codec", "H265"));
    EXPECT_EQ(1, kit::SetJsonIfUnequal(current, out, ".1.fps", Json::Value()));
    EXPECT_EQ("{\"0\":{\"codec\":\"H265\"},\"1\":{\"fps\":null}}\n", JsonWrite(out));

    Json::Value source;
    source["0"]["fps"] = 25;
    Json::Value copied;
    EXPECT_EQ(0, kit::CopyJsonIfUnequal(current, source, copied, ".0.codec"));
    EXPECT_EQ(1, kit::CopyJsonIfUnequal(current, source, copied, ".0.fps"));
    EXPECT_EQ("{\"0\":{\"fps\":25}}\n", JsonWrite(copied));
}

TEST(KorvantoCore, StoringOverridesCannotFail)
{
    Rig rig;
    EXPECT_EQ(0, rig.api.SetMotion(5));
    EXPECT_EQ(0, rig.api.SetTamperingDet());
    EXPECT_EQ(0, rig.api.SetAudioDet());
    EXPECT_EQ(0, rig.api.SetKeyFrameInterval(0));
    EXPECT_EQ(0u, rig.dev.RequestCount());
}

TEST(KorvantoCore, FirmwareOnEachSideOfTheThresholds)
{
    std::vector<std::string> below;
    for (const std::string& t : owtest::KorvModel::FirmwareThresholds()) {
        const auto sides = owtest::KorvModel::AroundThreshold(t);
        EXPECT_EQ(t, sides.at);
        below.push_back(sides.below);
        Rig rig;
        owtest::KorvModel cam(rig.dev);
        cam.SetFirmware(sides.below);
        EXPECT_FALSE(rig.api.IsFirmwareGreaterOrEqual(t)) << t;
        cam.SetFirmware(sides.at);
        EXPECT_TRUE(rig.api.IsFirmwareGreaterOrEqual(t)) << t;
    }
    EXPECT_EQ((std::vector<std::string>{"1.0.4-0172", "1.1.0-0219", "1.1.0-0304", "1.1.0-0333"}), below);
}

}  // namespace
