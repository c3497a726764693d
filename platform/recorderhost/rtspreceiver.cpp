#include "rtspreceiver.h"

#include <cstring>
#include <memory>
#include <vector>

#include "owdebuglog.h"
#include "platform/owclock.h"
#include "rtsp/rtppacket.h"
#include "rtsp/rtspclient.h"
#include "rtsp/rtsploop.h"
#include "rtsp/sdp.h"

using DPNet::RtpPacketView;
using DPNet::RtspClient;
using DPNet::RtspLoop;

namespace {

const int kDefaultTimeoutMs = 10000;
const int kTeardownMs = 500;

#define RECVLOG(level, ...) OWLOG(OW_LOG, LOG_CATEG_DEVICE_DETECTOR, level, __VA_ARGS__)

// One set-up track: its subsession and the unit being reassembled.
struct Track {
    std::unique_ptr<MediaSubsession> sub;
    int index = 0;         // the subsession's index in the description
    bool h264 = false;
    bool metadata = false;
    std::string unit;      // metadata document or fragmented NAL unit so far
    bool overflow = false; // the unit outgrew its bound: dropped up to the next marker
};

class Session {
public:
    Session(RtspReceiver* receiver, ReceiverCtrler* ctrler) : m_Receiver(receiver), m_Ctrler(ctrler) {}

    std::vector<Track> tracks;  // by client track index

    void OnPacket(size_t t, bool rtcp, const uint8_t* data, size_t len)
    {
        if (rtcp || t >= tracks.size()) {
            return;
        }
        Track& tr = tracks[t];
        RtpPacketView v;
        if (!DPNet::ParseRtp(data, len, v)) {
            return;
        }
        RTPSource* src = tr.sub->rtpSource();
        if (v.header.hasExtension && src && src->HdrExtHandler()) {
            // The whole extension: profile, length and the words.
            std::vector<unsigned char> ext(v.extension - 4, v.extension + v.extensionLength);
            src->HdrExtHandler()(nullptr, static_cast<unsigned>(ext.size()), ext.data(), src->HdrExtClientData());
        }
        const int pt = v.header.payloadType;
        if (tr.metadata) {
            Append(tr, v.payload, v.payloadLength);
            if (v.header.marker) {
                Finish(tr, pt);
            }
        } else if (tr.h264) {
            Depacketise(tr, v, pt);
        } else {
            Deliver(tr, reinterpret_cast<const char*>(v.payload), v.payloadLength, v.header.marker ? 1 : 0, pt);
        }
    }

private:
    void Append(Track& tr, const uint8_t* p, size_t n)
    {
        if (tr.overflow) {
            return;
        }
        if (tr.unit.size() + n > RtspReceiver::kMaxUnit) {
            RECVLOG(LOG_LEVEL_NOTICE, "Unit of track %d over %zu bytes: dropped.\n", tr.index, RtspReceiver::kMaxUnit);
            tr.unit.clear();
            tr.overflow = true;
            return;
        }
        tr.unit.append(reinterpret_cast<const char*>(p), n);
    }

    void Finish(Track& tr, int pt)
    {
        if (!tr.overflow) {
            Deliver(tr, tr.unit.data(), tr.unit.size(), 1, pt);
        }
        tr.unit.clear();
        tr.overflow = false;
    }

    void Depacketise(Track& tr, const RtpPacketView& v, int pt)
    {
        // NAL units as they are, without a start code: a controller tells an SEI unit by its
        // first byte (the unit's header).
        const uint8_t* p = v.payload;
        const size_t n = v.payloadLength;
        if (n < 1) {
            return;
        }
        const int type = p[0] & 0x1f;
        if (type >= 1 && type <= 23) {
            Deliver(tr, reinterpret_cast<const char*>(p), n, v.header.marker ? 1 : 0, pt);
        } else if (type == 24) {  // STAP-A
            size_t off = 1;
            while (off + 2 <= n) {
                const size_t len = (static_cast<size_t>(p[off]) << 8) | p[off + 1];
                off += 2;
                if (len == 0 || len > n - off) {
                    break;
                }
                Deliver(tr, reinterpret_cast<const char*>(p + off), len, 0, pt);
                off += len;
            }
        } else if (type == 28 && n >= 2) {  // FU-A
            const bool start = (p[1] & 0x80) != 0;
            const bool end = (p[1] & 0x40) != 0;
            if (start) {
                tr.unit.assign(1, static_cast<char>((p[0] & 0xe0) | (p[1] & 0x1f)));
                tr.overflow = false;
            } else if (tr.unit.empty()) {
                return;  // a unit whose start was lost
            }
            Append(tr, p + 2, n - 2);
            if (end) {
                Finish(tr, pt);
            }
        }
    }

    void Deliver(Track& tr, const char* data, size_t len, int complete, int pt)
    {
        int size = 0;
        char* buf = m_Ctrler->GetRecvBuf(tr.index, size);
        if (!buf) {
            m_Ctrler->RecvMetaData(tr.index, tr.sub.get(), nullptr, static_cast<unsigned>(len), complete, pt);
            return;
        }
        if (size <= 0 || len > static_cast<size_t>(size) - 1) {
            RECVLOG(LOG_LEVEL_NOTICE, "Unit of %zu bytes does not fit the buffer of track %d (%d): dropped.\n", len,
                    tr.index, size);
            return;
        }
        memcpy(buf, data, len);
        buf[len] = '\0';
        m_Ctrler->RecvMetaData(tr.index, tr.sub.get(), buf, static_cast<unsigned>(len), complete, pt);
    }

    RtspReceiver* m_Receiver;
    ReceiverCtrler* m_Ctrler;
};

// SETUP of the track over the mode's transport; modes 4 and 5 try the other one second.
int SetupTrack(RtspClient& client, const DPNet::SdpMedia& m, int mode)
{
    const bool tcpFirst = mode == 2 || mode == 3 || mode == 5;
    int ret = client.Setup(m, tcpFirst);
    if (ret != 0 && (mode == 4 || mode == 5)) {
        ret = client.Setup(m, !tcpFirst);
    }
    return ret;
}

}  // namespace

RTSP_RECV_PARAM& RTSP_RECV_PARAM::operator=(const RTSP_RECV_PARAM& o)
{
    if (this == &o) {
        return *this;
    }
    RECV_PARAM::operator=(o);
    nRtspPort = o.nRtspPort;
    nReserved1 = o.nReserved1;
    strRtspPath = o.strRtspPath;
    strUserAgent = o.strUserAgent;
    memcpy(nReserved2, o.nReserved2, sizeof(nReserved2));
    nHttpPort = o.nHttpPort;
    nTimeoutSec = o.nTimeoutSec;
    nStreamType = o.nStreamType;
    nTransMode = o.nTransMode;
    nRetry = o.nRetry;
    delete[] pBuf;
    pBuf = nullptr;
    nBufLen = 0;
    if (o.pBuf && o.nBufLen > 0) {
        pBuf = new char[o.nBufLen];
        memcpy(pBuf, o.pBuf, static_cast<size_t>(o.nBufLen));
        nBufLen = o.nBufLen;
    }
    memcpy(nReserved3, o.nReserved3, sizeof(nReserved3));
    blHttps = o.blHttps;
    blMetaTransport = o.blMetaTransport;
    blMetadata = o.blMetadata;
    return *this;
}

RtspReceiver::~RtspReceiver() = default;

int RtspReceiver::Init(const RTSP_RECV_PARAM& param)
{
    m_Param = param;
    return 0;
}

void RtspReceiver::Stop(bool blByUser)
{
    m_blByUser = blByUser;
    m_blStop = true;
    std::lock_guard<std::mutex> lock(m_LoopMutex);
    if (m_pLoop) {
        static_cast<RtspLoop*>(m_pLoop)->Wake();
    }
}

int RtspReceiver::DoRecvLoop(ReceiverCtrler* ctrler)
{
    if (!ctrler || m_blStop) {
        return -1;
    }
    const int mode = m_Param.nTransMode;
    std::string path = m_Param.strRtspPath;
    if (path.empty() || path[0] != '/') {
        path = "/" + path;
    }
    const std::string url = "rtsp://" + m_Param.strHost + ":" + std::to_string(m_Param.nRtspPort > 0 ? m_Param.nRtspPort : 554) + path;
    RtspClient client(m_Param.strUserAgent.empty() ? "OW RTSP Receiver" : m_Param.strUserAgent);
    const int timeoutMs = m_Param.nTimeoutSec > 0 ? m_Param.nTimeoutSec * 1000 : kDefaultTimeoutMs;
    const int tunnelPort = mode != 3 ? 0 : m_Param.nHttpPort > 0 ? m_Param.nHttpPort : m_Param.nRtspPort;
    // The HTTPS flag matters to the tunnel only: plain RTSP has no TLS form here.
    client.UseTlsTunnel(mode == 3 && m_Param.blHttps);
    if (client.Open(url, m_Param.strUser, m_Param.strPassword, timeoutMs, tunnelPort) != 0) {
        return -1;
    }
    std::string sdp;
    DPNet::SdpSession desc;
    if (client.Describe(sdp) != 0 || !DPNet::ParseSdp(sdp, desc)) {
        RECVLOG(LOG_LEVEL_INFO, "No usable description of %s.\n", url.c_str());
        return -1;
    }
    Session session(this, ctrler);
    for (size_t i = 0; i < desc.media.size() && !m_blStop; ++i) {
        const DPNet::SdpMedia& m = desc.media[i];
        if (m.direction == DPNet::SdpDirection::SendOnly) {
            continue;  // an ONVIF back channel: the receiver sends nothing
        }
        Track tr;
        tr.sub.reset(new MediaSubsession(m.media, m.codec));
        tr.index = static_cast<int>(i);
        tr.h264 = m.codec == "H264";
        tr.metadata = m.media == "application";
        if (!ctrler->IsValidSubsession(tr.sub.get())) {
            continue;
        }
        if (SetupTrack(client, m, mode) != 0) {
            RECVLOG(LOG_LEVEL_INFO, "Failed to set up track %zu of %s.\n", i, url.c_str());
            continue;
        }
        tr.sub->MarkSetUp();
        ctrler->AfterSetupSubsession(tr.index, tr.sub.get());
        session.tracks.push_back(std::move(tr));
    }
    if (session.tracks.empty() || m_blStop) {
        client.SetTimeoutMs(kTeardownMs);
        client.Teardown();
        return -1;
    }
    client.SetPacketHandler([&session](size_t t, bool rtcp, const uint8_t* d, size_t n) { session.OnPacket(t, rtcp, d, n); });
    if (client.Play() != 0) {
        client.SetTimeoutMs(kTeardownMs);
        client.Teardown();
        return -1;
    }
    RtspLoop loop;
    bool closed = false;
    client.AttachTo(loop, [&closed] { closed = true; });
    const int64_t pollUs = static_cast<int64_t>(ctrler->GetPollingInterval()) * 1000000;
    const int64_t keepUs = static_cast<int64_t>(client.SessionTimeoutSec()) * 1000000 / 2;
    int64_t nextPoll = pollUs > 0 ? OWClock::MonotonicUs() + pollUs : -1;
    int64_t nextKeep = OWClock::MonotonicUs() + keepUs;
    ctrler->OnSessionStart();
    loop.SetTimer([&] { return nextPoll >= 0 && nextPoll < nextKeep ? nextPoll : nextKeep; },
                  [&] {
                      const int64_t now = OWClock::MonotonicUs();
                      if (nextPoll >= 0 && now >= nextPoll) {
                          nextPoll = now + pollUs;
                          ctrler->PollingTask(this);
                      }
                      if (now >= nextKeep) {
                          nextKeep = now + keepUs;
                          client.KeepAlive();
                      }
                  });
    {
        std::lock_guard<std::mutex> lock(m_LoopMutex);
        m_pLoop = &loop;
    }
    loop.Run([&] { return m_blStop.load() || closed; });
    {
        std::lock_guard<std::mutex> lock(m_LoopMutex);
        m_pLoop = nullptr;
    }
    client.DetachFrom(loop);
    if (!closed) {
        client.SetTimeoutMs(kTeardownMs);
        client.Teardown();
    }
    ctrler->OnSessionEnd();
    if (!m_blByUser) {
        m_blStop = false;  // the watchdog ended this session; the next may run
    }
    return 0;
}
