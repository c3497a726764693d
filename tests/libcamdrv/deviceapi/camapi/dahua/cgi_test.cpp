// The Dahua driver's CGI helpers, connection test and the slow-camera rule, on the wire
// against the camera model.
#include <gtest/gtest.h>

#include "../../rig/drivertest.h"
#include "dahuatest.h"

namespace {

const char kSetPath[] = "/cgi-bin/configManager.cgi?action=setConfig";

TEST(DahuaCgi, ChannelIndexAndDefaultChannel)
{
    const std::pair<const char*, const char*> cases[] = {{"1", "0"}, {"3", "2"}, {"0", "0"}, {"abc", "abc"}, {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.second, DAHUAAPI::GetChannelIndex(c.first)) << c.first;
    }
    owtest::DriverRig<DahuaUnderTest> rig([](const owtest::RigConn& c) {
        return std::make_unique<owtest::RiggedDriver<DahuaUnderTest>>(c.host, c.port, c.user, c.password, "",
                                                                      DeviceCap(), false);
    });
    std::string path;
    int port = 0;
    int kind = 0;
    EXPECT_EQ(0, rig.api.GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("/cgi-bin/snapshot.cgi", path);  // the empty channel became "1"
    EXPECT_TRUE(rig.dev.Requests().empty());   // construction and paths of snapshots send nothing
}

TEST(DahuaCgi, SetParamsSendsNonEmptyPairsEncodedOnceAndTheModelAppliesThem)
{
    struct Case {
        std::map<std::string, std::string> pairs;
        std::string target;
        int ret;
        std::string reply;
    };
    const Case cases[] = {
        {{{"Encode[0].MainFormat[0].Video.FPS", "30"}, {"ChannelTitle[0].Name", "Back & yard=1"}, {"RTSP.Port", ""}},
         "GET /cgi-bin/configManager.cgi?action=setConfig&ChannelTitle[0].Name=Back%20%26%20yard%3D1"
         "&Encode[0].MainFormat[0].Video.FPS=30",
         0, "OK\r\n"},
        {{{"RTSP.Port", ""}}, "GET /cgi-bin/configManager.cgi?action=setConfig", 0, "OK\r\n"},
    };
    for (const Case& c : cases) {
        owtest::DriverRig<DahuaUnderTest> rig;
        owtest::DahuaModel cam(rig.dev, "dahua/single.json");
        std::string reply;
        EXPECT_EQ(c.ret, rig.api.SetParams(kSetPath, c.pairs, 30, reply));
        EXPECT_EQ(c.reply, reply);
        EXPECT_EQ(std::vector<std::string>{c.target}, rig.Targets());
    }
    owtest::DriverRig<DahuaUnderTest> rig;
    owtest::DahuaModel cam(rig.dev, "dahua/single.json");
    std::string reply;
    ASSERT_EQ(0, rig.api.SetParams(kSetPath,
                                   {{"Encode[0].MainFormat[0].Video.FPS", "30"}, {"ChannelTitle[0].Name", "Back & yard"}},
                                   30, reply));
    EXPECT_EQ(30, cam.Table("Encode")[0]["MainFormat"][0]["Video"]["FPS"].asInt());
    EXPECT_EQ("Back & yard", cam.Table("ChannelTitle")[0]["Name"].asString());
    // A key the camera does not have: refused whole, nothing changes.
    const Json::Value before = cam.Table("Encode");
    EXPECT_NE(0, rig.api.SetParams(kSetPath, {{"Encode[0].MainFormat[0].Video.FPS", "12"}, {"Encode[0].Nope", "1"}},
                                   30, reply));
    EXPECT_EQ(before, cam.Table("Encode"));
}

TEST(DahuaCgi, GetParamsReadsTheTableKeysAndEmptiesMissingOnes)
{
    owtest::DriverRig<DahuaUnderTest> rig;
    owtest::DahuaModel cam(rig.dev, "dahua/single.json");
    cam.SetLineEnd("\n");
    std::map<std::string, std::string> params{{"table.Encode[0].MainFormat[0].Video.FPS", "x"},
                                              {"table.Encode[0].ExtraFormat[0].Video.Width", ""},
                                              {"table.Encode[0].Missing", "stale"}};
    EXPECT_EQ(0, rig.api.GetParams("/cgi-bin/configManager.cgi?action=getConfig&name=Encode", params, false, 30, true));
    EXPECT_EQ("25", params["table.Encode[0].MainFormat[0].Video.FPS"]);
    EXPECT_EQ("704", params["table.Encode[0].ExtraFormat[0].Video.Width"]);
    EXPECT_EQ("", params["table.Encode[0].Missing"]);
    EXPECT_EQ(std::vector<std::string>{"GET /cgi-bin/configManager.cgi?action=getConfig&name=Encode"}, rig.Targets());

    std::map<std::string, std::string> none;
    EXPECT_EQ(0, rig.api.GetParams("/cgi-bin/configManager.cgi?action=getConfig&name=Encode", none, false, 30, true));
    EXPECT_EQ(1u, rig.dev.RequestCount());  // an empty map sends nothing
}

TEST(DahuaCgi, TestConnJudgesTheNetworkReply)
{
    struct Case {
        owtest::FakeReply reply;
        int ret;
    };
    const Case cases[] = {
        {owtest::FakeReply::Ok("table.Network.Hostname=IPC\r\n"), 0},
        {owtest::FakeReply::Ok(""), RET_CAMAPI_UNAUTHORIZED},
        {owtest::FakeReply::Ok("Error\r\nErrorID=1\r\n"), RET_CAMAPI_UNAUTHORIZED},
    };
    for (const Case& c : cases) {
        owtest::DriverRig<DahuaUnderTest> rig;
        rig.dev.On("GET", "/cgi-bin/configManager.cgi").Reply(c.reply);
        EXPECT_EQ(c.ret, rig.api.TestConn());
        EXPECT_EQ(std::vector<std::string>{"GET /cgi-bin/configManager.cgi?action=getConfig&name=Network"},
                  rig.Targets());
    }
    owtest::DriverRig<DahuaUnderTest> rig;
    rig.dev.Stop();
    EXPECT_EQ(RET_CAMAPI_CONNECT_FAIL, rig.api.TestConn());
}

TEST(DahuaCgi, ASlowConnectionTestSwitchesToCurlFromTwentySeconds)
{
    const std::pair<int, bool> cases[] = {{19, false}, {20, true}};
    for (const auto& c : cases) {
        owtest::DriverRig<DahuaUnderTest> rig;
        rig.dev.On("GET", "/cgi-bin/configManager.cgi").Handle([&rig, &c](const owtest::FakeRequest&) {
            rig.clock.Advance(int64_t(c.first) * 1000000);
            return owtest::FakeReply::Ok("table.Network.Hostname=IPC\r\n");
        });
        EXPECT_EQ(0, rig.api.TestConnTimed());
        EXPECT_EQ(c.second, rig.api.Cap().IsApiSpecified("GET_BY_CURL")) << c.first;
        EXPECT_TRUE(rig.clock.Sleeps().empty());
    }
}

}  // namespace
