// The ACTi URL-command exchange on the wire: the read and write queries (keys in byte order,
// a leading CHANNEL kept first, empty values left out, values encoded once with "," kept), the
// KEY='value' reply rules, missing keys, failed requests and the read-compare-write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deviceapi/camapi/acti/actiexchange.h"
#include "drivertest.h"

namespace {

using owtest::FakeReply;
using ExRig = owtest::DriverRig<DeviceAPI>;

const acti::Target kExEncoder{acti::kCmdEncoder};

TEST(ActiExchange, QueriesOfReadsAndWrites)
{
    struct Case {
        const char* name;
        std::function<int(DeviceAPI&)> call;
        std::string target;
    };
    const Case cases[] = {
        {"several keys in byte order",
         [](DeviceAPI& a) {
             acti::KeyValues keys{{"VIDEO_RESOLUTION", ""}, {"MOTION_ENABLED", ""}, {"MOTION_CONFIG", ""}};
             return acti::ReadKeys(a, kExEncoder, keys);
         },
         "GET /cgi-bin/cmd/encoder?MOTION_CONFIG&MOTION_ENABLED&VIDEO_RESOLUTION"},
        {"one key", [](DeviceAPI& a) { std::string v; return acti::ReadKey(a, {acti::kCmdSystem}, "V2_PORT_RTSP", v); },
         "GET /cgi-bin/cmd/system?V2_PORT_RTSP"},
        {"empty value left out",
         [](DeviceAPI& a) {
             return acti::SetKeys(a, kExEncoder, {{"VIDEO_GOP", ""}, {"VIDEO_FPS_NUM", "15"}, {"VIDEO_ENCODER", "MPEG4"}});
         },
         "GET /cgi-bin/cmd/encoder?VIDEO_ENCODER=MPEG4&VIDEO_FPS_NUM=15"},
        {"all values empty: the bare path",
         [](DeviceAPI& a) { return acti::SetKeys(a, kExEncoder, {{"VIDEO_GOP", ""}}); }, "GET /cgi-bin/cmd/encoder"},
        {"ordered set after the channel, empty pair dropped",
         [](DeviceAPI& a) {
             return acti::SetKeysInOrder(a, {acti::ChannelPath(acti::kCmdEncoder, 2)},
                                         {{"VIDEO_FPS_NUM", "15"}, {"VIDEO_GOP", ""}, {"VIDEO_ENCODER", "H264"}});
         },
         "GET /cgi-bin/cmd/encoder?CHANNEL=2&VIDEO_FPS_NUM=15&VIDEO_ENCODER=H264"},
        {"channel read", [](DeviceAPI& a) {
             acti::KeyValues keys{{"VIDEO_FPS_NUM", ""}, {"VIDEO_ENCODER", ""}};
             return acti::ReadKeys(a, {acti::ChannelPath(acti::kCmdEncoder, 3)}, keys);
         },
         "GET /cgi-bin/cmd/encoder?CHANNEL=3&VIDEO_ENCODER&VIDEO_FPS_NUM"},
        {"value encoded once, comma kept",
         [](DeviceAPI& a) { return acti::SetKey(a, kExEncoder, "PTZ_PRESET_SET", "3,1,0,10,Gate &PWD=x"); },
         "GET /cgi-bin/cmd/encoder?PTZ_PRESET_SET=3,1,0,10,Gate%20%26PWD%3Dx"},
        {"command", [](DeviceAPI& a) { return acti::Command(a, "/cgi-bin/cmd/system?SAVE_REBOOT"); },
         "GET /cgi-bin/cmd/system?SAVE_REBOOT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExRig rig;
        rig.dev.OnPrefix("GET", "/cgi-bin/cmd/").Reply(FakeReply::Ok("OK\n"));
        EXPECT_EQ(0, c.call(rig.api));
        EXPECT_EQ(std::vector<std::string>{c.target}, rig.Targets());
    }
}

// Basic credentials go before the challenge only to a camera that asked for Basic before.
TEST(ActiExchange, BasicCredentialsFirstOnceTheCameraAskedForThem)
{
    ExRig rig;
    rig.dev.SetAuth(owtest::FakeAuth::Basic("admin", "pass"));
    rig.dev.OnPrefix("GET", "/cgi-bin/cmd/").Reply(FakeReply::Ok("V2_PORT_RTSP='7070'\n"));
    std::string port;
    EXPECT_EQ(0, acti::ReadKey(rig.api, {acti::kCmdSystem}, "V2_PORT_RTSP", port));
    EXPECT_EQ("7070", port);
    const size_t first = rig.dev.Requests().size();
    EXPECT_EQ(0, acti::SetKey(rig.api, {acti::kCmdSystem}, "RTP_B2", "1"));
    ASSERT_EQ(first + 1, rig.dev.Requests().size());
    EXPECT_EQ("Basic ", rig.dev.LastRequest().Header("authorization").substr(0, 6));
}

TEST(ActiExchange, RepliesCutIntoKeysAndValues)
{
    struct Case {
        const char* name;
        std::string reply;
        std::string key;
        std::string value;
    };
    const Case cases[] = {
        {"quotes and blanks", "VIDEO_ENCODER='H264'\nVIDEO_FPS_NUM = '15'\n", "VIDEO_FPS_NUM", "15"},
        {"carriage returns", "VIDEO_ENCODER='H264'\r\nVIDEO_FPS_NUM='15'\r\n", "VIDEO_FPS_NUM", "15"},
        {"longer key ending in the key, earlier, wins", "V2_VIDEO_FPS_NUM='5'\nVIDEO_FPS_NUM='15'\n", "VIDEO_FPS_NUM",
         "5"},
        {"key continuing after the wanted one is never taken", "VIDEO_FPS_NUM_MAX='30'\nVIDEO_FPS_NUM='15'\n",
         "VIDEO_FPS_NUM", "15"},
        {"empty value", "VIDEO_FPS_NUM=''\n", "VIDEO_FPS_NUM", ""},
        {"missing key reads as empty", "ERROR: VIDEO_FPS_NUM\n", "VIDEO_FPS_NUM", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExRig rig;
        rig.dev.OnPrefix("GET", "/cgi-bin/cmd/").Reply(FakeReply::Ok(c.reply));
        acti::KeyValues keys{{c.key, "old"}};
        EXPECT_EQ(0, acti::ReadKeys(rig.api, kExEncoder, keys));
        EXPECT_EQ(c.value, keys[c.key]);
        std::string one = "old";
        EXPECT_EQ(0, acti::ReadKey(rig.api, kExEncoder, c.key, one));
        EXPECT_EQ(c.reply.find("ERROR") == 0 ? "old" : c.value, one) << "one-key read leaves a missing key alone";
    }
}

TEST(ActiExchange, FailedRequestsAndReadCompareWrite)
{
    {
        SCOPED_TRACE("failed read and write give the request's result");
        ExRig rig;
        rig.dev.OnPrefix("GET", "/cgi-bin/cmd/").Reply(FakeReply::Status(401));
        acti::KeyValues keys{{"A", ""}};
        EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, acti::ReadKeys(rig.api, kExEncoder, keys));
        std::string v = "old";
        EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, acti::ReadKey(rig.api, kExEncoder, "A", v));
        EXPECT_EQ("old", v);
        EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, acti::SetKey(rig.api, kExEncoder, "A", "1"));
    }
    struct Case {
        const char* name;
        acti::KeyPairs wants;
        bool inOrder;
        bool changed;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"nothing differs: one read", {{"VIDEO_GOP", "0"}, {"VIDEO_FPS_NUM", "30"}}, false, false,
         {"GET /cgi-bin/cmd/encoder?VIDEO_FPS_NUM&VIDEO_GOP"}},
        {"changed keys in byte order, empty wants left out",
         {{"VIDEO_GOP", "0"}, {"VIDEO_FPS_NUM", "15"}, {"VIDEO_ENCODER", "H264"}, {"VIDEO_MAX_BITRATE", ""}}, false,
         true,
         {"GET /cgi-bin/cmd/encoder?VIDEO_ENCODER&VIDEO_FPS_NUM&VIDEO_GOP",
          "GET /cgi-bin/cmd/encoder?VIDEO_ENCODER=H264&VIDEO_FPS_NUM=15"}},
        {"in the wanted order", {{"VIDEO_FPS_NUM", "15"}, {"VIDEO_ENCODER", "H264"}}, true, true,
         {"GET /cgi-bin/cmd/encoder?VIDEO_FPS_NUM&VIDEO_ENCODER",
          "GET /cgi-bin/cmd/encoder?VIDEO_FPS_NUM=15&VIDEO_ENCODER=H264"}},
        {"a key the camera lacks is written", {{"VIDEO_CROP", "1"}}, false, true,
         {"GET /cgi-bin/cmd/encoder?VIDEO_CROP", "GET /cgi-bin/cmd/encoder?VIDEO_CROP=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExRig rig;
        rig.dev.OnPrefix("GET", "/cgi-bin/cmd/")
            .Reply(FakeReply::Ok("VIDEO_ENCODER='MPEG4'\nVIDEO_FPS_NUM='30'\nVIDEO_GOP='0'\n"));
        bool changed = !c.changed;
        EXPECT_EQ(0, acti::EditKeys(rig.api, kExEncoder, c.wants, changed, c.inOrder));
        EXPECT_EQ(c.changed, changed);
        EXPECT_EQ(c.targets, rig.Targets());
    }
}

}  // namespace
