// Paced RTP audio sender of a set-up track: on the loop's timer it pulls one frame of bytes
// through a read callback, packs it and sends it, timing each packet by the audio it carries
// on the pack's clock. An empty pull sends nothing and asks again one frame later.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "owexport.h"

namespace DPNet {

class RtspClient;
class RtspLoop;

struct RtpAudioFormat {
    uint8_t payloadType = 0;
    unsigned sampleRate = 8000;
    unsigned bitsPerSample = 8;
    unsigned channels = 1;
    // Bytes per packet; 0 gives 20 ms of audio.
    unsigned frameBytes = 0;
    // Sets the marker bit on every packet (cameras that play nothing otherwise); without it
    // only the first packet of each talk spurt carries it.
    bool markEveryPacket = false;
};

class OW_EXPORT RtpAudioSender {
public:
    // (buffer, most bytes) -> bytes delivered
    using Pull = std::function<size_t(uint8_t*, size_t)>;

    RtpAudioSender(RtspClient& client, size_t track, const RtpAudioFormat& format, Pull pull,
                   uint32_t ssrc);
    // Installs the sender as the loop's timer; the first packet is due at once.
    void Start(RtspLoop& loop);
    unsigned FrameBytes() const { return m_FrameBytes; }
    uint32_t PacketsSent() const { return m_Packets; }

private:
    void SendOne();

    RtspClient& m_Client;
    size_t m_Track;
    RtpAudioFormat m_Format;
    Pull m_Pull;
    uint32_t m_Ssrc;
    unsigned m_FrameBytes;
    unsigned m_BytesPerSampleFrame;
    uint16_t m_Sequence = 0;
    uint32_t m_Timestamp = 0;
    bool m_InSpurt = false;
    int64_t m_NextUs = -1;
    uint32_t m_Packets = 0;
    std::vector<uint8_t> m_Buf;
    std::vector<uint8_t> m_Packet;
};

}  // namespace DPNet
