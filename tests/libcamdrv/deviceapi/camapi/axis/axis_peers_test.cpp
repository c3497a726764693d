// The AXIS generation-5 driver against real servers on loopback: lighttpd with Digest serving
// static listings for the connection test and the model, and GStreamer's RTSP server at the
// stream paths the driver gives, played by ffprobe.
#include "axisrig.h"
#include "cap_fixturepack.h"
#include "lighttpdpeer.h"
#include "rtsppeer.h"
#include "tempdir.h"

namespace {

using axistest::AxisRig;

TEST(AxisPeers, ConnectionTestAndModelOverDigest)
{
    owtest::TempDir dir;
    dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/AXIS.conf",
                  "[AXIS*P1455-LE]\n{BasicSettings}\n\tapi = axisv5\n\th264 = rtsp\n");
    owtest::LighttpdPeer http;
    http.AddFile("axis-cgi/param.cgi", axistest::Rig::Fixture("axis/status.txt"));
    http.AddFile("axis-cgi/admin/param.cgi", axistest::Rig::Fixture("axis/status.txt"));
    http.AddUser("root", "secret");
    http.Protect("/axis-cgi/", "digest");
    ASSERT_TRUE(http.Start()) << http.ErrorLog();
    DeviceCap cap;
    AXISAPI_V5 api("127.0.0.1", http.Port(), "root", "secret", "1", cap, false);
    EXPECT_EQ(0, api.TestConn());
    std::string model;
    EXPECT_EQ(0, api.GetModel(model));
    EXPECT_EQ("P1455-LE", model);
    AXISAPI_V5 wrong("127.0.0.1", http.Port(), "root", "nope", "1", cap, false);
    EXPECT_EQ(5, wrong.TestConn());
    // The camera answers, but the catalogue does not know its product number.
    http.AddFile("axis-cgi/admin/param.cgi", "root.Brand.ProdNbr=X9999\n");
    model.clear();
    EXPECT_EQ(8, api.GetModel(model));
}

TEST(AxisPeers, StreamPathsPlayOnTheRtspServer)
{
    owtest::RtspPeer peer({"/axis-media/media.amp", "/mpeg4/1/media.amp"});
    if (!peer.Start()) {
        GTEST_SKIP() << peer.Error();
    }
    struct Row {
        int vdoType;
        CAM_PROFILE_TYPE type;
        const char* mount;
    } rows[] = {
        {3, CAM_PROFILE_REC, "/axis-media/media.amp"},
        {6, CAM_PROFILE_LIVE, "/axis-media/media.amp"},
        {2, CAM_PROFILE_MOBILE, "/mpeg4/1/media.amp"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mount);
        AxisRig a;
        a.cam.Set("root.Network.RTSP.Port", std::to_string(peer.Port()));
        STM_PROFILE p = axistest::Rig::Profile(r.vdoType, "1280x720", "10", "3");
        p.StmType = 1;
        p.RecStm.BitrateCtrl = 1;
        p.LiveStm = p.RecStm;
        p.MobileStm = p.RecStm;
        ASSERT_EQ(0, a.rig.api.SetStmProfile(p));
        std::string path;
        int port = 0;
        ASSERT_EQ(0, a.rig.api.GetPathPortByProfile(r.type, path, port));
        EXPECT_EQ(peer.Port(), port);
        EXPECT_EQ(0u, path.find(std::string(r.mount) + "?")) << path;
        EXPECT_EQ("mjpeg", owtest::FfprobeOpens("rtsp://127.0.0.1:" + std::to_string(port) + path)) << path;
    }
}

}  // namespace
