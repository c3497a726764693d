// The Hikvision ISAPI driver against real servers on loopback: lighttpd with Digest serving a
// static device-information document for the connection test and the model, and GStreamer's
// RTSP server at the stream paths the driver gives, played by ffprobe.
#include "hikrig.h"
#include "lighttpdpeer.h"
#include "rtsppeer.h"

namespace {

using hiktest::HikRig;

TEST(HikPeers, ConnectionTestAndModelOverDigest)
{
    owtest::TempDir dir;
    owtest::LighttpdPeer http;
    http.AddFile("ISAPI/System/deviceInfo",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DeviceInfo version=\"2.0\" "
                 "xmlns=\"http://www.hikvision.com/ver20/XMLSchema\">\n<deviceName>Gate</deviceName>\n"
                 "<model>DS-2CD2143G2-I</model>\n<firmwareVersion>V5.7.3</firmwareVersion>\n</DeviceInfo>\n");
    http.AddUser("admin", "secret");
    http.Protect("/ISAPI/", "digest");
    ASSERT_TRUE(http.Start()) << http.ErrorLog();
    DeviceCap cap;
    HIKVISIONV3API api("127.0.0.1", http.Port(), "admin", "secret", "1", cap, false);
    EXPECT_EQ(0, api.TestConn());
    std::string model;
    EXPECT_EQ(0, api.GetModel(model));
    EXPECT_EQ("DS-2CD2143G2-I", model);
    EXPECT_TRUE(api.IsFirmwareGreaterOrEqual(5, 7, 0));
    HIKVISIONV3API wrong("127.0.0.1", http.Port(), "admin", "nope", "1", cap, false);
    EXPECT_EQ(5, wrong.TestConn());
}

TEST(HikPeers, StreamPathsPlayOnTheRtspServer)
{
    owtest::RtspPeer peer({"/Streaming/channels/101", "/Streaming/channels/102"});
    if (!peer.Start()) {
        GTEST_SKIP() << peer.Error();
    }
    HikRig h;
    std::string access = h.cam.Doc("/ISAPI/Security/adminAccesses");
    access.replace(access.find("<portNo>554</portNo>"), 20, "<portNo>" + std::to_string(peer.Port()) + "</portNo>");
    h.cam.SetDoc("/ISAPI/Security/adminAccesses", access);
    STM_PROFILE p = hiktest::Profile(1, 2, 2, "640x480", "10", 1024);
    ASSERT_EQ(0, h.rig.api.SetStmProfile(p));
    for (CAM_PROFILE_TYPE type : {CAM_PROFILE_REC, CAM_PROFILE_LIVE, CAM_PROFILE_MOBILE}) {
        std::string path;
        int port = 0;
        ASSERT_EQ(0, h.rig.api.GetPathPortByProfile(type, path, port));
        EXPECT_EQ(peer.Port(), port);
        EXPECT_EQ(type == CAM_PROFILE_REC ? "/Streaming/channels/101" : "/Streaming/channels/102", path);
        EXPECT_EQ("mjpeg", owtest::FfprobeOpens("rtsp://127.0.0.1:" + std::to_string(port) + path)) << path;
    }
}

}  // namespace
