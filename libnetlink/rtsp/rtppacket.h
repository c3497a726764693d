// RTP packets (RFC 3550): packing with an optional header extension, and reading a received
// packet with its CSRC list, header extension and padding checked against the packet's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "owexport.h"

namespace DPNet {

// Largest RTP packet the client builds or accepts (UDP datagram or interleaved frame).
const size_t kRtpMaxPacket = 65535;

struct RtpHeader {
    bool marker = false;
    uint8_t payloadType = 0;
    uint16_t sequence = 0;
    uint32_t timestamp = 0;
    uint32_t ssrc = 0;
    bool hasExtension = false;
    uint16_t extensionProfile = 0;  // the "defined by profile" field
};

// A received packet: the header and views into the caller's bytes.
struct RtpPacketView {
    RtpHeader header;
    const uint8_t* extension = nullptr;  // extension data (after its 4-byte header)
    size_t extensionLength = 0;          // in bytes (a multiple of 4)
    const uint8_t* payload = nullptr;
    size_t payloadLength = 0;
};

// Appends the packet to `out`; `extension` (when the header has one) is padded with zeros to
// a multiple of 4 bytes. False when the packet would exceed kRtpMaxPacket.
OW_EXPORT bool PackRtp(const RtpHeader& header, const uint8_t* extension, size_t extensionLength,
             const uint8_t* payload, size_t payloadLength, std::vector<uint8_t>& out);

// Reads a packet; false when it is no RTP version 2 packet or its fields point outside it.
OW_EXPORT bool ParseRtp(const uint8_t* data, size_t length, RtpPacketView& out);

}  // namespace DPNet
