#include "rtsp/rtppacket.h"

#include <gtest/gtest.h>

#include <string>

using namespace DPNet;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

}  // namespace

TEST(RtpPacketTest, PacksByteExactWithAndWithoutExtension)
{
    RtpHeader h;
    h.marker = true;
    h.payloadType = 0;
    h.sequence = 0x1234;
    h.timestamp = 0xA0B0C0D0;
    h.ssrc = 0x01020304;
    const uint8_t payload[] = {0xff, 0x7f};
    std::vector<uint8_t> out;
    ASSERT_TRUE(PackRtp(h, nullptr, 0, payload, 2, out));
    EXPECT_EQ(Bytes(std::string("\x80\x80\x12\x34\xA0\xB0\xC0\xD0\x01\x02\x03\x04\xff\x7f", 14)), out);

    h.hasExtension = true;
    h.extensionProfile = 0xABAC;
    const uint8_t ext[] = {1, 2, 3, 4, 5};
    out.clear();
    ASSERT_TRUE(PackRtp(h, ext, 5, payload, 2, out));
    EXPECT_EQ(Bytes(std::string("\x90\x80\x12\x34\xA0\xB0\xC0\xD0\x01\x02\x03\x04"
                                "\xAB\xAC\x00\x02\x01\x02\x03\x04\x05\x00\x00\x00\xff\x7f",
                                26)),
              out);

    RtpPacketView v;
    ASSERT_TRUE(ParseRtp(out.data(), out.size(), v));
    EXPECT_TRUE(v.header.marker);
    EXPECT_EQ(0x1234, v.header.sequence);
    EXPECT_EQ(0xA0B0C0D0u, v.header.timestamp);
    EXPECT_EQ(0xABAC, v.header.extensionProfile);
    ASSERT_EQ(8u, v.extensionLength);
    EXPECT_EQ(5, v.extension[4]);
    ASSERT_EQ(2u, v.payloadLength);
    EXPECT_EQ(0x7f, v.payload[1]);

    std::vector<uint8_t> big(kRtpMaxPacket, 0);
    EXPECT_FALSE(PackRtp(RtpHeader(), nullptr, 0, big.data(), big.size(), out));
}

TEST(RtpPacketTest, ReadsCsrcAndPaddingAndRefusesWhatPointsOutside)
{
    struct Case {
        std::string bytes;
        bool ok;
        size_t payload;
    } cases[] = {
        // One CSRC, two bytes payload.
        {std::string("\x81\x60\x00\x01\x00\x00\x00\x01\x00\x00\x00\x02\x00\x00\x00\x09\xAA\xBB", 18), true, 2},
        // Padding of 2 (the last byte counts itself).
        {std::string("\xA0\x60\x00\x01\x00\x00\x00\x01\x00\x00\x00\x02\xAA\x00\x02", 15), true, 1},
        // Padding larger than the payload.
        {std::string("\xA0\x60\x00\x01\x00\x00\x00\x01\x00\x00\x00\x02\xAA\x09", 14), false, 0},
        // CSRC count beyond the packet.
        {std::string("\x8F\x60\x00\x01\x00\x00\x00\x01\x00\x00\x00\x02", 12), false, 0},
        // Extension length beyond the packet.
        {std::string("\x90\x60\x00\x01\x00\x00\x00\x01\x00\x00\x00\x02\xAB\xAC\xFF\xFF\x00", 17), false, 0},
        // Extension header cut.
        {std::string("\x90\x60\x00\x01\x00\x00\x00\x01\x00\x00\x00\x02\xAB", 13), false, 0},
        // Version 1, too short.
        {std::string("\x40\x60\x00\x01\x00\x00\x00\x01\x00\x00\x00\x02", 12), false, 0},
        {std::string("\x80\x60\x00", 3), false, 0},
    };
    for (const Case& c : cases) {
        RtpPacketView v;
        const auto b = Bytes(c.bytes);
        EXPECT_EQ(c.ok, ParseRtp(b.data(), b.size(), v)) << testing::PrintToString(b);
        if (c.ok) {
            EXPECT_EQ(c.payload, v.payloadLength);
        }
    }
}
