// The Dahua driver against real servers on loopback: lighttpd with Digest serving the camera's
// Network table as a static file at its CGI path for the connection test, and GStreamer's RTSP
// server at the stream paths the driver gives, played by ffprobe.
#include <gtest/gtest.h>

#include "encodetest.h"
#include "lighttpdpeer.h"
#include "logcapture.h"
#include "rtsppeer.h"
#include "tempdir.h"

namespace {

TEST(DahuaPeers, ConnectionTestOverDigestOnBothTransports)
{
    owtest::TempDir dir;
    owtest::LogCapture logs;
    std::string network;
    {
        owtest::FakeDevice dev;
        network = owtest::DahuaModel(dev, "dahua/single.json").CgiText("Network");
    }
    ASSERT_NE(std::string::npos, network.find("table.Network.Hostname=IPC\r\n"));
    owtest::LighttpdPeer http;
    http.AddFile("cgi-bin/configManager.cgi", network);
    http.AddUser("admin", "Secret-4711");
    http.Protect("/cgi-bin/", "digest");
    // Refused credentials are answered at once, not after lighttpd's default pause.
    http.AddConfig("server.feature-flags += ( \"auth.delay-invalid-creds\" => \"disable\" )");
    ASSERT_TRUE(http.Start()) << http.ErrorLog();
    struct Case {
        const char* flags;
        const char* password;
        int ret;
    };
    const Case cases[] = {
        {"", "Secret-4711", 0},
        {"", "Wrong-0815", RET_CAMAPI_UNAUTHORIZED},
        {"GET_BY_CURL", "Secret-4711", 0},
        {"GET_BY_CURL", "Wrong-0815", RET_CAMAPI_UNAUTHORIZED},
    };
    for (const Case& c : cases) {
        const DeviceCap cap({{"api", "dahua"}, {"api_specific", c.flags}});
        DAHUAAPI api("127.0.0.1", http.Port(), "admin", c.password, "1", cap, false);
        EXPECT_EQ(c.ret, api.TestConn()) << c.flags << " " << c.password;
    }
    // The camera's refusal in a successful reply.
    http.AddFile("cgi-bin/configManager.cgi", "Error\r\nErrorID=1\r\n");
    DAHUAAPI api("127.0.0.1", http.Port(), "admin", "Secret-4711", "1", DeviceCap(), false);
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, api.TestConn());
    EXPECT_FALSE(logs.Contains("Secret-4711"));
    EXPECT_FALSE(logs.Contains("Wrong-0815"));
}

TEST(DahuaPeers, StreamPathsPlayOnTheRtspServer)
{
    // Only these three queries play; another subtype or channel is "404 Not Found".
    const std::vector<std::string> mounts = {"/cam/realmonitor?channel=1&subtype=0",
                                             "/cam/realmonitor?channel=1&subtype=1",
                                             "/cam/realmonitor?channel=1&subtype=2"};
    owtest::RtspPeer peer(mounts);
    if (!peer.Start()) {
        GTEST_SKIP() << peer.Error();
    }
    EncodeRig r;
    r.cam.ServeEncodeCaps();
    Json::Value rtsp = r.cam.Table("RTSP");
    rtsp["Port"] = peer.Port();
    r.cam.SetTable("RTSP", rtsp);

    // The streams the driver reports: main, sub and third.
    ASSERT_EQ(0, r.api.GetStmSettings());
    for (int stmNo = 1; stmNo <= 3; ++stmNo) {
        EXPECT_EQ(1u, r.api.Sections().count("stream_" + std::to_string(stmNo))) << stmNo;
    }
    STM_PROFILE p;
    p.VdoType = VDO_TYPE_H264;
    p.RecStm = ProfileStream(1, "1280x720", "20", 1024);
    p.LiveStm = ProfileStream(2, "704x480", "10", 512);
    p.MobileStm = ProfileStream(3, "1280x720", "10", 1024);
    ASSERT_EQ(0, r.api.SetStmProfile(p));
    const std::pair<CAM_PROFILE_TYPE, int> rows[] = {
        {CAM_PROFILE_REC, 1}, {CAM_PROFILE_LIVE, 2}, {CAM_PROFILE_MOBILE, 3}};
    for (const auto& row : rows) {
        std::string path;
        int port = 0;
        ASSERT_EQ(0, r.api.GetPathPortByProfile(row.first, path, port));
        EXPECT_EQ(mounts[row.second - 1], path);
        EXPECT_EQ(peer.Port(), port);
        std::string stmPath;
        int stmPort = 0;
        ASSERT_EQ(0, r.api.GetStmPathPort(stmPath, stmPort, row.second));
        EXPECT_EQ(path, stmPath);
        EXPECT_EQ(port, stmPort);
        EXPECT_EQ("mjpeg", owtest::FfprobeOpens("rtsp://127.0.0.1:" + std::to_string(port) + path)) << path;
    }
}

}  // namespace
