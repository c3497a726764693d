// The 2N driver's own HTTP interface beside its ONVIF part: construction, doors, output and
// relay, their states, restart, snapshot and stream locations.
#include "fixturefile.h"
#include "intercomrig.h"
#include "lighttpdpeer.h"
#include "logcapture.h"

namespace {

using namespace zntest;

using owtest::FakeReply;

TEST(ZnIntercom, ConstructionAsksOnvifForTheDefaultProfile)
{
    IntercomRig rig;
    std::vector<std::string> ops = rig.cam.Ops();
    EXPECT_NE(ops.end(), std::find(ops.begin(), ops.end(), "GetProfiles"));
    EXPECT_TRUE(rig.Api().empty());
    IntercomRig named("Profile_1,Profile_2");
    EXPECT_TRUE(named.cam.Ops().empty());
}

TEST(ZnIntercom, DoorsOutputsAndRestart)
{
    IntercomRig rig;
    rig.Clear();
    struct Row {
        int door;
        int action;
        int result;
        const char* target;  // nullptr: no request
    } rows[] = {
        {1, 1, 0, "/api/io/ctrl?port=output1&action=on"},
        {2, 0, 0, "/api/io/ctrl?port=relay1&action=off"},
        {3, 1, 0, "/api/io/ctrl?port=relay1&action=on"},
        {1, 0, 0, "/api/io/ctrl?port=output1&action=off"},
        {1, 2, 2, nullptr},
        {1, 3, 0, nullptr},
        {2, -1, 0, nullptr},
    };
    for (const Row& r : rows) {
        rig.Clear();
        EXPECT_EQ(r.result, rig.api->ControlDoor(r.door, r.action, 7)) << r.door << " " << r.action;
        EXPECT_EQ(r.target ? Lines{std::string("GET ") + r.target} : Lines{}, rig.Api());
    }
    EXPECT_EQ("0", rig.intercom.PortState("output1"));
    EXPECT_EQ("1", rig.intercom.PortState("relay1"));
    std::map<int, int> states{{0, 5}, {1, 5}, {4, 5}};
    EXPECT_EQ(0, rig.api->GetDOCurrentState(states));
    EXPECT_EQ((std::map<int, int>{{0, 0}, {1, 1}, {4, 1}}), states);
    EXPECT_EQ(0, rig.api->TriggerDO(0, true));
    EXPECT_EQ(0, rig.api->RestartCam());
    EXPECT_EQ(1, rig.intercom.Restarts());
    EXPECT_EQ("1", rig.intercom.PortState("output1"));
    // Credentials go only in answer to the intercom's challenge.
    for (const auto& r : rig.cam.Soap().Device().Requests()) {
        EXPECT_EQ(r.replyStatus == 401, !r.HasHeader("Authorization")) << r.target;
    }

    IntercomRig wrong("Profile_1", "guess");
    EXPECT_EQ(5, wrong.api->ControlDoor(1, 1, 0));
    EXPECT_EQ(5, wrong.api->RestartCam());
    EXPECT_EQ(0, wrong.intercom.Restarts());
}

// The states from the JSON of "/api/io/status", by port name.
TEST(ZnIntercom, OutputStatesFromTheStatusReply)
{
    struct Row {
        const char* name;
        FakeReply reply;
        int result;
        std::map<int, int> states;
    } rows[] = {
        {"relay only", FakeReply::Ok(R"({"success":true,"result":{"ports":[{"port":"relay1","state":1}]}})"), 0,
         {{0, -1}, {1, 1}}},
        {"text states, the later wins", FakeReply::Ok(R"({"result":{"ports":[{"port":"output1","state":"1"},
            {"port":"relay1","state":"0"},{"port":"output1","state":"0"}]}})"), 0, {{0, 0}, {1, 0}}},
        {"other state", FakeReply::Ok(R"({"result":{"ports":[{"port":"output1","state":"2"}]}})"), 0, {{0, -1}, {1, -1}}},
        {"no ports", FakeReply::Ok(R"({"success":false})"), 0, {{0, -1}, {1, -1}}},
        {"not JSON", FakeReply::Ok("<html/>"), 6, {{0, 9}, {1, 9}}},
        {"refused", FakeReply::Status(401), 5, {{0, 9}, {1, 9}}},
    };
    for (const Row& r : rows) {
        owtest::FakeDevice dev;
        dev.On("GET", "/api/io/status").Reply(r.reply);
        ZNAPI api("127.0.0.1", dev.Port(), "admin", "secret", "a,b", IntercomCap());
        std::map<int, int> states{{0, 9}, {1, 9}};
        EXPECT_EQ(r.result, api.GetDOCurrentState(states)) << r.name;
        EXPECT_EQ(r.states, states) << r.name;
    }
}

TEST(ZnIntercom, SnapshotAndStreamLocations)
{
    IntercomRig rig;
    rig.Clear();
    std::string path;
    int port = 0;
    int kind = 0;
    EXPECT_EQ(0, rig.api->GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("/api/camera/snapshot?width=640&height=480", path);
    EXPECT_EQ(rig.cam.Port(), port);
    EXPECT_EQ(1, kind);
    rig.api->SetShotReso("1280x720");
    EXPECT_EQ(0, rig.api->GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("/api/camera/snapshot?width=1280&height=720", path);
    EXPECT_TRUE(rig.Api().empty());

    rig.intercom.SetValue("DeviceDatabase/RtspServer/Port", "8554");
    struct Row {
        int vdoType;
        int stmType;
        int result;
        const char* path;
    } rows[] = {
        {3, 1, 0, "/h264_stream"}, {2, 1, 0, "/mpeg4_stream"}, {1, 1, 0, "/mjpeg_stream"},
        {3, 2, 7, "unchanged"},    {6, 1, 7, "unchanged"},
    };
    for (const Row& r : rows) {
        rig.api->SetVdoStmType(r.vdoType, r.stmType);
        for (int profile : {CAM_PROFILE_REC, CAM_PROFILE_LIVE, CAM_PROFILE_MOBILE}) {
            path = "unchanged";
            port = 0;
            EXPECT_EQ(r.result, rig.api->GetPathPortByProfile(static_cast<CAM_PROFILE_TYPE>(profile), path, port));
            EXPECT_EQ(r.path, path);
            EXPECT_EQ(8554, port);
        }
    }
    rig.intercom.SetValue("DeviceDatabase/RtspServer/Port", "none");
    rig.api->SetVdoStmType(3, 1);
    EXPECT_EQ(0, rig.api->GetPathPort(path, port));
    EXPECT_EQ(0, port);
    IntercomRig wrong("1", "guess");
    EXPECT_EQ(5, wrong.api->GetPathPort(path, port));
}

// The configuration read against a real web server that protects "/api/" with Digest.
TEST(ZnIntercom, ConfigReadFromARealServerOverDigest)
{
    owtest::LighttpdPeer web;
    web.AddFile("api/config", owtest::ReadFixture("2n/config.xml"));
    web.AddUser("admin", "s3cret-2n");
    web.Protect("/api/", "digest");
    // Refused credentials are answered at once.
    web.AddConfig("server.feature-flags += ( \"auth.delay-invalid-creds\" => \"disable\" )");
    if (!web.Start()) {
        GTEST_SKIP() << web.ErrorLog();
    }
    owtest::LogCapture log;
    ZNAPI right("127.0.0.1", web.Port(), "admin", "s3cret-2n", "a,b", IntercomCap());
    ZNAPI wrong("127.0.0.1", web.Port(), "admin", "guess-2n", "a,b", IntercomCap());
    right.SetVdoStmType(3, 1);
    wrong.SetVdoStmType(3, 1);
    std::string path;
    int port = 0;
    EXPECT_EQ(0, right.GetPathPort(path, port));
    EXPECT_EQ("/h264_stream", path);
    EXPECT_EQ(554, port);
    EXPECT_EQ(5, wrong.GetPathPort(path, port));
    EXPECT_FALSE(log.Contains("s3cret-2n"));
    EXPECT_FALSE(log.Contains("guess-2n"));
}

}  // namespace
