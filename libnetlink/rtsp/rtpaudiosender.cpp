#include "rtsp/rtpaudiosender.h"

#include "platform/owclock.h"
#include "rtsp/rtppacket.h"
#include "rtsp/rtspclient.h"
#include "rtsp/rtsploop.h"

namespace DPNet {

namespace {

// A sender more than this late starts a fresh pace instead of sending a burst.
const int64_t kMaxLagUs = 200000;

}  // namespace

RtpAudioSender::RtpAudioSender(RtspClient& client, size_t track, const RtpAudioFormat& format,
                               Pull pull, uint32_t ssrc)
    : m_Client(client), m_Track(track), m_Format(format), m_Pull(std::move(pull)), m_Ssrc(ssrc)
{
    m_BytesPerSampleFrame = (format.bitsPerSample * format.channels + 7) / 8;
    if (m_BytesPerSampleFrame == 0) {
        m_BytesPerSampleFrame = 1;
    }
    if (m_Format.sampleRate == 0) {
        m_Format.sampleRate = 8000;
    }
    m_FrameBytes = format.frameBytes;
    if (m_FrameBytes == 0) {
        m_FrameBytes = m_Format.sampleRate / 50 * m_BytesPerSampleFrame;
    }
    // Whole sample frames, within one packet.
    m_FrameBytes -= m_FrameBytes % m_BytesPerSampleFrame;
    if (m_FrameBytes == 0) {
        m_FrameBytes = m_BytesPerSampleFrame;
    }
    if (m_FrameBytes > kRtpMaxPacket - 12) {
        m_FrameBytes = static_cast<unsigned>((kRtpMaxPacket - 12) -
                                             (kRtpMaxPacket - 12) % m_BytesPerSampleFrame);
    }
    m_Buf.resize(m_FrameBytes);
    m_Sequence = static_cast<uint16_t>(ssrc >> 7);
    m_Timestamp = ssrc * 2654435761u;
}

void RtpAudioSender::Start(RtspLoop& loop)
{
    m_NextUs = OWClock::MonotonicUs();
    loop.SetTimer([this] { return m_NextUs; }, [this] { SendOne(); });
}

void RtpAudioSender::SendOne()
{
    const size_t n = m_Pull(m_Buf.data(), m_Buf.size());
    const int64_t now = OWClock::MonotonicUs();
    if (m_NextUs < now - kMaxLagUs) {
        m_NextUs = now;
    }
    const size_t whole = n - n % m_BytesPerSampleFrame;
    const uint32_t samples = static_cast<uint32_t>(whole / m_BytesPerSampleFrame);
    const int64_t frameUs =
        static_cast<int64_t>(m_FrameBytes / m_BytesPerSampleFrame) * 1000000 / m_Format.sampleRate;
    if (samples == 0) {
        m_InSpurt = false;
        m_NextUs = now + frameUs;
        return;
    }
    RtpHeader h;
    h.payloadType = m_Format.payloadType;
    h.marker = m_Format.markEveryPacket || !m_InSpurt;
    h.sequence = m_Sequence++;
    h.timestamp = m_Timestamp;
    h.ssrc = m_Ssrc;
    m_Packet.clear();
    PackRtp(h, nullptr, 0, m_Buf.data(), whole, m_Packet);
    m_Client.SendRtp(m_Track, m_Packet.data(), m_Packet.size());
    ++m_Packets;
    m_InSpurt = true;
    m_Timestamp += samples;
    m_NextUs += static_cast<int64_t>(samples) * 1000000 / m_Format.sampleRate;
}

}  // namespace DPNet
