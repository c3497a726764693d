// Stream and snapshot paths and ports on the wire: the URI cut into path and port, the RTSP port
// of the device, the protocols each media service can ask for, the retries, the recording
// profile chosen by the stream number; and a real RTSP server that ffprobe plays from the path
// and port the driver gives.
#include <gtest/gtest.h>

#include "rtsppeer.h"
#include "onvifrig.h"

namespace {

// A Media 1 answer naming this URI (for URIs the model does not make).
owtest::FakeReply UriReply(const std::string& op, const std::string& uri)
{
    return owtest::FakeReply::Ok(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
        "xmlns:tt=\"http://www.onvif.org/ver10/schema\" xmlns:trt=\"http://www.onvif.org/ver10/media/wsdl\">"
        "<env:Body><trt:" + op + "Response><trt:MediaUri><tt:Uri>" + uri + "</tt:Uri></trt:MediaUri></trt:" + op +
            "Response></env:Body></env:Envelope>",
        "application/soap+xml; charset=utf-8");
}

TEST(OnvifPathPort, StreamUriCutIntoPathAndPort)
{
    struct Case {
        const char* name;
        std::string uri;
        bool blProtocolsFail;
        std::string path;
        int port;
        bool blAskedPort;  // GetNetworkProtocols sent
    };
    const Case cases[] = {
        {"credentials, port and query", "rtsp://user:pw@127.0.0.1:8554/stream1?x=1", false, "/stream1?x=1", 8554,
         false},
        {"no port: the device's RTSP port", "rtsp://127.0.0.1/live", false, "/live", 8557, true},
        {"no port, protocols unknown", "rtsp://127.0.0.1/live", true, "/live", 554, true},
        {"bracketed IPv6 host", "rtsp://[fe80::1]:8600/v", false, "/v", 8600, false},
        {"no scheme: path kept", "127.0.0.1/other", false, "old", 8557, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(OnvifMediaForms::Media1, Auth::Digest, {}, "Profile_1,Profile_2");
        rig.api->RtspProtocol() = 2;
        rig.cam.SetRtspPort(8557);
        rig.cam.FailCall("GetStreamUri", UriReply("GetStreamUri", c.uri));
        if (c.blProtocolsFail) {
            rig.cam.FailCall("GetNetworkProtocols", ReceiverFault());
        }
        std::string path = "old";
        int port = -1;
        EXPECT_EQ(0, rig.api->GetLivePathPort(path, port));
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.port, port);
        EXPECT_EQ(c.blAskedPort, !rig.cam.Answered("GetNetworkProtocols").empty());
        const auto asked = rig.cam.Answered("GetStreamUri");
        ASSERT_EQ(1u, asked.size());
        EXPECT_NE(std::string::npos, asked[0].compact.find("Profile_2")) << asked[0].compact;
    }
}

TEST(OnvifPathPort, ProtocolsEachServiceCanAskFor)
{
    struct Case {
        const char* name;
        OnvifMediaForms forms;
        int protocol;
        int ret;
        std::string path;  // of the GetStreamUri answered; "" when none may be sent
    };
    const Case cases[] = {
        {"none", OnvifMediaForms::Both, 0, 7, ""},
        {"over HTTP without Media 2", OnvifMediaForms::Media1, 3, 7, ""},
        {"over HTTP with Media 2", OnvifMediaForms::Both, 3, 0, OnvifCameraModel::kMedia2Path},
        {"TCP, Media 1", OnvifMediaForms::Media1, 2, 0, OnvifCameraModel::kMediaPath},
        {"UDP, Media 2 only", OnvifMediaForms::Media2, 1, 0, OnvifCameraModel::kMedia2Path},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(c.forms, Auth::Token, {}, "Profile_1,Profile_2");
        rig.api->RtspProtocol() = c.protocol;
        std::string path;
        int port = 0;
        EXPECT_EQ(c.ret, rig.api->GetPathPort(path, port));
        const auto asked = rig.cam.Answered("GetStreamUri");
        if (c.path.empty()) {
            EXPECT_TRUE(asked.empty());
        } else {
            ASSERT_EQ(1u, asked.size());
            EXPECT_EQ(c.path, asked[0].path);
            EXPECT_EQ("/live/Profile_1", path);
            EXPECT_EQ(554, port);
        }
    }
}

TEST(OnvifPathPort, FiveAttemptsTwoSecondsApart)
{
    OnvifRig rig(OnvifMediaForms::Media1, Auth::Token, {}, "Profile_1,Profile_2");
    rig.api->RtspProtocol() = 2;
    rig.cam.FailCall("GetStreamUri", ReceiverFault(), 1, 0);
    std::string path = "old";
    int port = 7;
    EXPECT_EQ(1, rig.api->GetMobilePathPort(path, port));  // "@UNKNOWN@" asked as it is
    EXPECT_EQ("old", path);
    EXPECT_EQ(7, port);
    EXPECT_EQ(5u, rig.cam.Answered("GetStreamUri").size());
    EXPECT_EQ((std::vector<int64_t>{2, 2, 2, 2, 2}), rig.SleepSecs());

    // Failing twice, then answering.
    OnvifRig again(OnvifMediaForms::Both, Auth::Digest, {}, "Profile_1,Profile_2");
    again.api->RtspProtocol() = 5;
    again.cam.FailCall("GetStreamUri", ReceiverFault(), 1, 4);  // Media 2 and Media 1, twice
    EXPECT_EQ(0, again.api->GetLivePathPort(path, port));
    EXPECT_EQ("/live/Profile_2", path);
    EXPECT_EQ((std::vector<int64_t>{2, 2}), again.SleepSecs());
}

TEST(OnvifPathPort, RecordingProfileFollowsTheStreamNumber)
{
    struct Case {
        const char* name;
        int stmNo;
        std::string rec;
    };
    const Case cases[] = {{"second encoder: the last of its profiles", 2, "Profile_3"},
                          {"beyond the encoders: unchanged", 4, "Profile_1"},
                          {"no number: unchanged", 0, "Profile_1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(OnvifMediaForms::Both, Auth::Token, {}, "Profile_1,Profile_2");
        rig.AddProfile("Profile_3", "third", "VideoEncoder_2");
        rig.api->RtspProtocol() = 2;
        rig.api->RecStm().StmNo = c.stmNo;
        std::string path;
        int port = 0;
        EXPECT_EQ(0, rig.api->GetPathPort(path, port));
        EXPECT_EQ(c.rec, rig.api->Rec());
        EXPECT_EQ("/live/" + c.rec, path);
    }
}

TEST(OnvifPathPort, SnapshotPathAndPort)
{
    struct Case {
        const char* name;
        std::string uri;  // "" : the model's own
        std::string quirks;
        std::string path;
        bool blConnPort;
        int port;
    };
    const Case cases[] = {
        {"the model's", "", "", "/snapshot/Profile_1.jpg", true, 0},
        {"no port: the connection port", "http://127.0.0.1/snap.jpg", "", "/snap.jpg", true, 0},
        {"a port of its own", "http://127.0.0.1:8080/snap.jpg", "", "/snap.jpg", false, 8080},
        {"a port of its own, quirk", "http://127.0.0.1:8080/snap.jpg", "SNAPSHOT_HTTP_PORT", "/snap.jpg", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig rig(OnvifMediaForms::Media1, Auth::Token, {{"api_specific", c.quirks}});
        if (!c.uri.empty()) {
            rig.cam.FailCall("GetSnapshotUri", UriReply("GetSnapshotUri", c.uri));
        }
        std::string path;
        int port = 0;
        int kind = 0;
        EXPECT_EQ(0, rig.api->GetShotPathPort(path, port, kind, 3));
        EXPECT_EQ(c.path, path);
        EXPECT_EQ(c.blConnPort ? rig.api->ConnPort() : c.port, port);
        EXPECT_EQ(1, kind);
        EXPECT_EQ("Profile_1", rig.api->Live());
        // The live-view token found once stays.
        EXPECT_EQ(0, rig.api->GetShotPathPort(path, port, kind, 3));
        EXPECT_EQ((Ops{"GetProfiles", "GetSnapshotUri", "GetSnapshotUri"}), rig.cam.Ops());
    }
    // No snapshot from either service, or no profile at all: 1.
    OnvifRig both(OnvifMediaForms::Both, Auth::Digest);
    both.cam.FailCall("GetSnapshotUri", ReceiverFault(), 1, 0);
    std::string path;
    int port = 0;
    int kind = 0;
    EXPECT_EQ(1, both.api->GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ(2u, both.cam.Answered("GetSnapshotUri").size());
    EXPECT_EQ(0, kind);
    OnvifRig none(OnvifMediaForms::Media2, Auth::Digest);
    none.cam.SetProfiles({});
    EXPECT_EQ(1, none.api->GetShotPathPort(path, port, kind, 0));
    EXPECT_EQ("@UNKNOWN@", none.api->Live());
}

// A real stream: the model's GetStreamUri names a GStreamer RTSP server on loopback; after the
// stream profile is set, ffprobe plays what GetPathPort gives.
TEST(OnvifPathPort, FfprobePlaysTheRecordingStream)
{
    owtest::RtspPeer peer({"/camera/main"});
    if (!peer.Start()) {
        GTEST_SKIP() << peer.Error();
    }
    for (OnvifMediaForms forms : {OnvifMediaForms::Media1, OnvifMediaForms::Media2}) {
        SCOPED_TRACE(FormsName(forms));
        OnvifRig rig(forms, Auth::Digest,
                     {{"onvif_stream_encoders", "VideoEncoder_1,VideoEncoder_2"},
                      {"onvif_vdo_src_conf_token", "VideoSourceConfig_1"}});
        rig.cam.SetStreamHost("127.0.0.1", static_cast<uint16_t>(peer.Port()));
        rig.cam.SetDefaultMount("/camera/main");
        STM_PROFILE p;
        p.VdoType = VDO_TYPE_MJPEG;
        p.StmType = STM_TYPE_RTSP;
        p.RtspProtocol = 2;
        p.RecStm = {1, "640x360", "10", 1, 0, "3", 0, 0};
        p.LiveStm = {2, "640x360", "5", 1, 0, "3", 0, 0};
        p.MobileStm = p.LiveStm;
        ASSERT_EQ(0, rig.api->SetStmProfile(p));
        EXPECT_EQ("JPEG", rig.cam.Encoder("VideoEncoder_1").encoding);
        std::string path;
        int port = 0;
        ASSERT_EQ(0, rig.api->GetPathPort(path, port));
        EXPECT_EQ("/camera/main", path);
        EXPECT_EQ(peer.Port(), port);
        EXPECT_EQ("mjpeg", owtest::FfprobeOpens("rtsp://127.0.0.1:" + std::to_string(port) + path));
    }
}

}  // namespace
