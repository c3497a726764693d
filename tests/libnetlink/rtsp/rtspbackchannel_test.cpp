// The client core against GStreamer's ONVIF RTSP server: the back channel receives exactly the
// bytes sent, with Basic and with Digest authentication, over UDP and interleaved TCP.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include "backchannelpeer.h"
#include "logcapture.h"
#include "rtsp/rtpaudiosender.h"
#include "rtsp/rtspclient.h"
#include "rtsp/rtsploop.h"
#include "tempdir.h"

using namespace DPNet;

namespace {

std::string Ulaw(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) {
        s[i] = static_cast<char>((i * 7 + i / 160) & 0xff);
    }
    return s;
}

}  // namespace

TEST(RtspBackChannelTest, DeliversByteIdenticalMuLaw)
{
    struct Case {
        const char* name;
        owtest::AuthMode auth;
        bool tcp;
    } cases[] = {
        {"basic udp", owtest::AuthMode::Basic, false},
        {"digest udp", owtest::AuthMode::Digest, false},
        {"digest tcp", owtest::AuthMode::Digest, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::TempDir dir;
        owtest::LogCapture logs;
        owtest::BackChannelPeer peer("/back", dir.Path() + "/got.ulaw", c.auth, "admin", "Pa55word");
        if (!peer.Start()) {
            GTEST_SKIP() << peer.Error();
        }
        RtspClient client;
        ASSERT_EQ(0, client.Open(peer.Url(), "admin", "Pa55word"));
        client.RequireBackChannel(true);
        std::string methods;
        ASSERT_EQ(0, client.Options(&methods));
        EXPECT_NE(std::string::npos, methods.find("DESCRIBE"));
        std::string sdp;
        ASSERT_EQ(0, client.Describe(sdp));
        SdpSession s;
        ASSERT_TRUE(ParseSdp(sdp, s)) << sdp;
        const SdpMedia* back = FindBackChannel(s);
        ASSERT_NE(nullptr, back) << sdp;
        EXPECT_EQ("PCMU", back->codec);
        ASSERT_EQ(0, client.Setup(*back, c.tcp));
        ASSERT_EQ(0, client.Play());

        const std::string audio = Ulaw(1600);  // 0.2 s
        std::mutex m;
        size_t offset = 0;
        RtpAudioFormat f;
        RtpAudioSender sender(client, 0, f, [&](uint8_t* buf, size_t most) {
            std::lock_guard<std::mutex> lock(m);
            const size_t n = std::min(most, audio.size() - offset);
            memcpy(buf, audio.data() + offset, n);
            offset += n;
            return n;
        }, 0x11223344);
        EXPECT_EQ(160u, sender.FrameBytes());
        RtspLoop loop;
        std::atomic<bool> stop{false};
        client.AttachTo(loop, [&] { stop = true; });
        sender.Start(loop);
        std::thread runner([&] { loop.Run([&] { return stop.load(); }); });
        const bool got = peer.WaitForBytes(audio.size());
        loop.Post([&] { client.Teardown(); stop = true; });
        runner.join();
        ASSERT_TRUE(got);
        EXPECT_TRUE(peer.WaitForTeardowns(1));
        EXPECT_EQ(audio, peer.Received());
        EXPECT_EQ(10u, sender.PacketsSent());
        // One talk spurt of 20 ms packets: consecutive sequence numbers, the timestamp counting
        // samples, the marker on the first packet only, one source.
        const std::vector<owtest::BackChannelPacket> packets = peer.Packets();
        ASSERT_EQ(10u, packets.size());
        for (size_t i = 0; i < packets.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(0x11223344u, packets[i].ssrc);
            EXPECT_EQ(160u, packets[i].payloadBytes);
            EXPECT_EQ(i == 0, packets[i].marker);
            EXPECT_EQ(static_cast<uint16_t>(packets[0].sequence + i), packets[i].sequence);
            EXPECT_EQ(static_cast<uint32_t>(packets[0].timestamp + 160 * i), packets[i].timestamp);
        }
        EXPECT_FALSE(logs.Contains("Pa55word"));
        EXPECT_FALSE(logs.Contains("Authorization"));
    }
}
