// The RTSP peer of the kit: a real server on loopback that ffprobe plays at the mount paths the
// test named, and only there; the camera model's stream URIs name it.
#include "rtsppeer.h"

#include <gtest/gtest.h>

#include "onvifcammodel.h"

TEST(RtspPeer, FfprobePlaysTheMountsTheModelNames)
{
    owtest::RtspPeer peer({"/live/Profile_1", "/live/Profile_2"});
    if (!peer.Start()) {
        GTEST_SKIP() << peer.Error();
    }
    ASSERT_GT(peer.Port(), 0);
    owtest::OnvifCameraModel cam;
    cam.SetStreamHost("127.0.0.1", static_cast<uint16_t>(peer.Port()));
    EXPECT_EQ(peer.Url("/live/Profile_2"), cam.StreamUri("Profile_2"));
    EXPECT_EQ("mjpeg", owtest::FfprobeOpens(cam.StreamUri("Profile_2")));
    // A mount the peer does not serve, and a stopped peer, play nothing.
    EXPECT_EQ("", owtest::FfprobeOpens(peer.Url("/live/Profile_3")));
    const std::string url = peer.Url("/live/Profile_1");
    peer.Stop();
    EXPECT_EQ("", owtest::FfprobeOpens(url));
}

TEST(RtspPeer, AMountWithAQueryServesThatQueryOnly)
{
    owtest::RtspPeer peer({"/cam/realmonitor?channel=1&subtype=1", "/any"});
    if (!peer.Start()) {
        GTEST_SKIP() << peer.Error();
    }
    EXPECT_EQ("mjpeg", owtest::FfprobeOpens(peer.Url("/cam/realmonitor?channel=1&subtype=1")));
    EXPECT_EQ("", owtest::FfprobeOpens(peer.Url("/cam/realmonitor?channel=1&subtype=0")));
    EXPECT_EQ("mjpeg", owtest::FfprobeOpens(peer.Url("/any?a=1")));  // a plain mount takes every query
}
