// The Dahua driver's stream and snapshot locations against the camera model.
#include <gtest/gtest.h>

#include "../../rig/drivertest.h"
#include "dahuatest.h"

namespace {

std::unique_ptr<owtest::RiggedDriver<DahuaUnderTest>> OnChannel(const owtest::RigConn& c, const std::string& channel)
{
    return std::make_unique<owtest::RiggedDriver<DahuaUnderTest>>(c.host, c.port, c.user, c.password, channel,
                                                                  DeviceCap(), false);
}

TEST(DahuaStream, RtspPathOfTheChannelAndSubtypeWithThePortOfTheRtspTable)
{
    struct Case {
        std::string channel;
        int stmNo;
        std::string path;
    };
    const Case cases[] = {
        {"1", 1, "/cam/realmonitor?channel=1&subtype=0"},
        {"1", 2, "/cam/realmonitor?channel=1&subtype=1"},
        {"2", 1, "/cam/realmonitor?channel=2&subtype=0"},
        {"3", 3, "/cam/realmonitor?channel=3&subtype=2"},
    };
    for (const Case& c : cases) {
        owtest::DriverRig<DahuaUnderTest> rig([&c](const owtest::RigConn& conn) { return OnChannel(conn, c.channel); });
        owtest::DahuaModel cam(rig.dev, "dahua/single.json");
        Json::Value rtsp = cam.Table("RTSP");
        rtsp["Port"] = 8554;
        cam.SetTable("RTSP", rtsp);
        std::string path;
        int port = -1;
        EXPECT_EQ(0, rig.api.GetStmPathPort(path, port, c.stmNo));
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(8554, port);
        EXPECT_EQ(std::vector<std::string>{"GET /cgi-bin/configManager.cgi?action=getConfig&name=RTSP"},
                  rig.Targets());
    }
}

TEST(DahuaStream, PortZeroWithoutTheKeyAndUntouchedOnAFailedRead)
{
    owtest::DriverRig<DahuaUnderTest> rig;
    owtest::DahuaModel cam(rig.dev, "dahua/single.json");
    cam.SetTable("RTSP", Json::Value(Json::objectValue));
    std::string path;
    int port = -1;
    EXPECT_EQ(0, rig.api.GetStmPathPort(path, port, 1));
    EXPECT_EQ(0, port);

    cam.SetStatus("RTSP", 500);
    path.clear();
    port = -1;
    EXPECT_NE(0, rig.api.GetStmPathPort(path, port, 2));
    EXPECT_EQ("/cam/realmonitor?channel=1&subtype=1", path);  // set before the request
    EXPECT_EQ(-1, port);
}

TEST(DahuaStream, SnapshotPathByQuirkFlagAndChannel)
{
    struct Case {
        std::string channel;
        std::string flags;
        std::string path;
        int kind;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"1", "", "/cgi-bin/snapshot.cgi", 1, {}},
        {"2", "", "/cgi-bin/snapshot.cgi?channel=2", 1, {}},
        {"2", "SNAPSHOT_WITH_ONVIF", "/onvifsnapshot/media_service/snapshot?channel=1&subtype=0", 1, {}},
        {"2", "SNAPSHOT_ITC,SNAPSHOT_WITH_ONVIF",
         "/cgi-bin/snapManager.cgi?action=attachFileProc&Flags[0]=Event&Events=[All]&heartbeat=5", 2,
         {"GET /cgi-bin/trafficSnap.cgi?action=manSnap&channel=1"}},
    };
    for (const Case& c : cases) {
        owtest::DriverRig<DahuaUnderTest> rig([&c](const owtest::RigConn& conn) { return OnChannel(conn, c.channel); });
        rig.Cap({{"api", "dahua"}, {"api_specific", c.flags}});
        rig.dev.On("GET", "/cgi-bin/trafficSnap.cgi").Reply(owtest::FakeReply::Ok("OK\r\n"));
        std::string path;
        int port = -1;
        int kind = 0;
        EXPECT_EQ(0, rig.api.GetShotPathPort(path, port, kind, 0));
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.kind, kind);
        EXPECT_EQ(rig.dev.Port(), port);
        EXPECT_EQ(c.targets, rig.Targets());
    }
}

}  // namespace
