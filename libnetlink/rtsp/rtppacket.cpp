#include "rtsp/rtppacket.h"

namespace DPNet {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v >> 16);
    Put16(out, v & 0xffff);
}

uint32_t Get16(const uint8_t* p) { return (static_cast<uint32_t>(p[0]) << 8) | p[1]; }
uint32_t Get32(const uint8_t* p) { return (Get16(p) << 16) | Get16(p + 2); }

}  // namespace

bool PackRtp(const RtpHeader& header, const uint8_t* extension, size_t extensionLength,
             const uint8_t* payload, size_t payloadLength, std::vector<uint8_t>& out)
{
    const size_t extWords = header.hasExtension ? (extensionLength + 3) / 4 : 0;
    const size_t total = 12 + (header.hasExtension ? 4 + extWords * 4 : 0) + payloadLength;
    if (total > kRtpMaxPacket || extWords > 0xffff) {
        return false;
    }
    out.reserve(out.size() + total);
    out.push_back(static_cast<uint8_t>(0x80 | (header.hasExtension ? 0x10 : 0)));
    out.push_back(static_cast<uint8_t>((header.marker ? 0x80 : 0) | (header.payloadType & 0x7f)));
    Put16(out, header.sequence);
    Put32(out, header.timestamp);
    Put32(out, header.ssrc);
    if (header.hasExtension) {
        Put16(out, header.extensionProfile);
        Put16(out, static_cast<uint32_t>(extWords));
        out.insert(out.end(), extension, extension + extensionLength);
        out.insert(out.end(), extWords * 4 - extensionLength, 0);
    }
    out.insert(out.end(), payload, payload + payloadLength);
    return true;
}

bool ParseRtp(const uint8_t* data, size_t length, RtpPacketView& out)
{
    out = RtpPacketView();
    if (length < 12 || (data[0] >> 6) != 2) {
        return false;
    }
    const bool padding = (data[0] & 0x20) != 0;
    const size_t csrcCount = data[0] & 0x0f;
    out.header.hasExtension = (data[0] & 0x10) != 0;
    out.header.marker = (data[1] & 0x80) != 0;
    out.header.payloadType = data[1] & 0x7f;
    out.header.sequence = static_cast<uint16_t>(Get16(data + 2));
    out.header.timestamp = Get32(data + 4);
    out.header.ssrc = Get32(data + 8);
    size_t pos = 12 + csrcCount * 4;
    if (pos > length) {
        return false;
    }
    if (out.header.hasExtension) {
        if (pos + 4 > length) {
            return false;
        }
        out.header.extensionProfile = static_cast<uint16_t>(Get16(data + pos));
        const size_t extLen = Get16(data + pos + 2) * 4;
        pos += 4;
        if (extLen > length - pos) {
            return false;
        }
        out.extension = data + pos;
        out.extensionLength = extLen;
        pos += extLen;
    }
    size_t end = length;
    if (padding) {
        const size_t pad = data[length - 1];
        if (pad == 0 || pad > end - pos) {
            return false;
        }
        end -= pad;
    }
    out.payload = data + pos;
    out.payloadLength = end - pos;
    return true;
}

}  // namespace DPNet
