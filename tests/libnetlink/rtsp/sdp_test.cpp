#include "rtsp/sdp.h"

#include <gtest/gtest.h>

using namespace DPNet;

namespace {

const char* kBackChannelSdp =
    "v=0\r\n"
    "o=- 1 1 IN IP4 127.0.0.1\r\n"
    "s=Session\r\n"
    "t=0 0\r\n"
    "a=control:*\r\n"
    "m=video 0 RTP/AVP 96\r\n"
    "a=rtpmap:96 H264/90000\r\n"
    "a=fmtp:96 packetization-mode=1\r\n"
    "a=control:stream=0\r\n"
    "a=recvonly\r\n"
    "m=audio 0 RTP/AVP 0\r\n"
    "a=control:stream=1\r\n"
    "a=sendonly\r\n";

}  // namespace

TEST(SdpTest, ReadsMediaAndFindsTheBackChannel)
{
    SdpSession s;
    ASSERT_TRUE(ParseSdp(kBackChannelSdp, s));
    EXPECT_EQ("*", s.control);
    ASSERT_EQ(2u, s.media.size());
    EXPECT_EQ("video", s.media[0].media);
    EXPECT_EQ("H264", s.media[0].codec);
    EXPECT_EQ(90000u, s.media[0].clockRate);
    EXPECT_EQ("packetization-mode=1", s.media[0].fmtp);
    EXPECT_EQ(SdpDirection::RecvOnly, s.media[0].direction);
    const SdpMedia* back = FindBackChannel(s);
    ASSERT_NE(nullptr, back);
    EXPECT_EQ("PCMU", back->codec);  // the static payload type names it
    EXPECT_EQ(8000u, back->clockRate);
    EXPECT_EQ(1u, back->channels);
    EXPECT_EQ("stream=1", back->control);
}

TEST(SdpTest, BackChannelFormatsAndRefusals)
{
    struct Case {
        const char* sdp;
        bool ok;
        bool back;
        const char* codec;
        unsigned channels;
    } cases[] = {
        // PCMA only.
        {"v=0\nm=audio 0 RTP/AVP 8\na=sendonly\n", true, true, "PCMA", 1},
        // Two channels by rtpmap.
        {"v=0\nm=audio 0 RTP/AVP 97\na=rtpmap:97 PCMU/8000/2\na=sendonly\n", true, true, "PCMU", 2},
        // Session-level direction reaches the media.
        {"v=0\na=sendonly\nm=audio 0 RTP/AVP 0\n", true, true, "PCMU", 1},
        // No back channel: audio the server sends.
        {"v=0\nm=audio 0 RTP/AVP 0\na=recvonly\n", true, false, "", 0},
        // Channels out of range fall back to 1.
        {"v=0\nm=audio 0 RTP/AVP 97\na=rtpmap:97 PCMU/8000/999\na=sendonly\n", true, true, "PCMU", 1},
        // Not SDP, no media, malformed m= line.
        {"<html>", false, false, "", 0},
        {"v=0\ns=x\n", false, false, "", 0},
        {"v=0\nm=audio\n", false, false, "", 0},
    };
    for (const Case& c : cases) {
        SdpSession s;
        EXPECT_EQ(c.ok, ParseSdp(c.sdp, s)) << c.sdp;
        const SdpMedia* back = FindBackChannel(s);
        EXPECT_EQ(c.back, back != nullptr) << c.sdp;
        if (back) {
            EXPECT_EQ(c.codec, back->codec) << c.sdp;
            EXPECT_EQ(c.channels, back->channels) << c.sdp;
        }
    }
}

TEST(SdpTest, PeerSizesAreBounded)
{
    std::string many = "v=0\n";
    for (size_t i = 0; i <= kSdpMaxMedia; ++i) {
        many += "m=video 0 RTP/AVP 96\n";
    }
    SdpSession s;
    EXPECT_FALSE(ParseSdp(many, s));
    std::string lines = "v=0\nm=video 0 RTP/AVP 96\n";
    for (size_t i = 0; i <= kSdpMaxLines; ++i) {
        lines += "a=x\n";
    }
    EXPECT_FALSE(ParseSdp(lines, s));
}
