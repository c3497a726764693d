#include "rtsp/audiobackrtsp.h"

#include <atomic>
#include <map>
#include <mutex>

#include "owhttp_internal.h"
#include "platform/owclock.h"
#include "rtsp/rtpaudiosender.h"
#include "rtsp/rtspclient.h"
#include "rtsp/rtsploop.h"
#include "rtsp/sdp.h"

namespace DPNet {

namespace {

// Answer time of a request without a time-out of its own, and of a "short" one (0).
const int kRequestMs = 10000;
const int kShortMs = 2000;

class AudioBackRtspCore : public AudioBackRtsp {
public:
    bool CreateClient(const std::string& url, const std::string& appName) override
    {
        RtspUrl parsed;
        if (!ParseRtspUrl(url, parsed) || !m_Loop.Valid()) {
            return false;
        }
        m_Url = url;
        m_Client.reset(new RtspClient(appName));
        m_Client->RequireBackChannel(true);
        return true;
    }

    unsigned CreateEventTrigger(TriggerHandler handler) override
    {
        if (!handler) {
            return 0;
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Triggers[++m_LastTrigger] = handler;
        return m_LastTrigger;
    }

    void DeleteEventTrigger(unsigned id) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Triggers.erase(id);
    }

    void TriggerEvent(unsigned id, void* clientData) override
    {
        TriggerHandler h = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            auto it = m_Triggers.find(id);
            h = it == m_Triggers.end() ? nullptr : it->second;
        }
        if (h) {
            m_Loop.Post([h, clientData] { h(clientData); });
        }
    }

    bool SendOptions(const std::string& user, const std::string& password, int timeoutSec,
                     std::string& answer) override
    {
        if (!Connected(user, password)) {
            return false;
        }
        m_Client->SetTimeoutMs(timeoutSec < 0 ? kRequestMs : timeoutSec == 0 ? kShortMs : timeoutSec * 1000);
        const int ret = m_Client->Options(&answer);
        m_Client->SetTimeoutMs(kRequestMs);
        return ret == 0;
    }

    bool Describe(std::string& sdp, bool) override { return DescribeWithPassword("", "", sdp, true); }

    bool DescribeWithPassword(const std::string& user, const std::string& password, std::string& sdp,
                              bool) override
    {
        return Connected(user, password) && m_Client->Describe(sdp) == 0;
    }

    std::string ResultMsg() const override
    {
        if (!m_Client) {
            return "no client";
        }
        return m_Client->LastStatus() > 0 && m_Client->LastStatus() / 100 != 2
                   ? std::to_string(m_Client->LastStatus()) + " " + m_Client->LastError()
                   : m_Client->LastError();
    }

    bool CreateMediaSession(const std::string& sdp) override
    {
        SdpSession s;
        if (!ParseSdp(sdp, s)) {
            return false;
        }
        m_Session.reset(new SdpSession(s));
        const SdpMedia* back = FindBackChannel(*m_Session);
        m_Back = back ? *back : SdpMedia();
        m_HasBack = back != nullptr;
        return true;
    }

    void CloseMediaSession() override
    {
        m_Session.reset();
        m_HasBack = false;
    }

    bool HasBackSubsession() const override { return m_Session && m_HasBack; }
    std::string MediumName() const override { return m_Back.media; }
    std::string CodecName() const override { return m_Back.codec; }
    unsigned Channels() const override { return m_Back.channels; }
    unsigned ClientPort() const override
    {
        return m_Client && !m_Client->Tracks().empty()
                   ? static_cast<unsigned>(m_Client->Tracks()[0].clientRtpPort)
                   : 0;
    }

    bool InitiateAudioBackSubsession(const std::string& format, unsigned sampleRate,
                                     uint8_t bitsPerSample, uint8_t channels, unsigned frameSize,
                                     uint8_t setMarker, bool) override
    {
        if (!HasBackSubsession() || format != m_Back.codec || sampleRate == 0 || channels == 0 ||
            bitsPerSample == 0 || m_Back.payloadType < 0) {
            return false;
        }
        m_Format.payloadType = static_cast<uint8_t>(m_Back.payloadType);
        m_Format.sampleRate = sampleRate;
        m_Format.bitsPerSample = bitsPerSample;
        m_Format.channels = channels;
        m_Format.frameBytes = frameSize;
        m_Format.markEveryPacket = setMarker != 0;
        m_SenderMade = true;
        return true;
    }

    bool SetupBackSubsession(bool, bool streamUsingTcp, bool, bool) override
    {
        return HasBackSubsession() && m_Client && m_Client->Setup(m_Back, streamUsingTcp) == 0;
    }

    bool HasRtpSink() const override { return m_SenderMade && m_Client && !m_Client->Tracks().empty(); }

    bool PlayMediaSession(double, double, float, bool) override
    {
        return m_Client && m_Client->Play() == 0;
    }

    bool TeardownMediaSession(bool) override { return m_Client && m_Client->Teardown() == 0; }

    bool SetLiveSourceReader(ReadCallback callback, void* clientData) override
    {
        if (!m_SenderMade || !callback) {
            return false;
        }
        m_Read = callback;
        m_ReadData = clientData;
        return true;
    }

    bool PlayAudio() override
    {
        if (!HasRtpSink() || !m_Read) {
            return false;
        }
        ReadCallback read = m_Read;
        void* data = m_ReadData;
        const uint32_t ssrc = static_cast<uint32_t>(OWClock::MonotonicUs() ^ reinterpret_cast<uintptr_t>(this));
        m_Sender.reset(new RtpAudioSender(*m_Client, 0, m_Format,
                                          [read, data](uint8_t* buf, size_t most) {
                                              return static_cast<size_t>(
                                                  read(buf, static_cast<unsigned>(most), data));
                                          },
                                          ssrc));
        m_Sender->Start(m_Loop);
        return true;
    }

    void DoEventLoop(const std::function<bool()>& stopped) override
    {
        if (m_Client) {
            m_Client->AttachTo(m_Loop, [this] { m_Closed = true; });
        }
        m_Loop.Run([&] { return stopped() || m_Closed.load(); });
        m_Ended = true;
        if (m_Client) {
            m_Client->DetachFrom(m_Loop);
        }
    }

    void WakeEventLoop() override { m_Loop.Wake(); }

    bool Post(std::function<void()> task) override
    {
        // A loop that has not started yet runs the task when it starts (the sender thread may
        // still be on its way): only an ended loop refuses, and the caller then runs it itself.
        if (m_Ended) {
            return false;
        }
        m_Loop.Post(std::move(task));
        return true;
    }

private:
    // Opens the control connection at the first request, with these credentials.
    bool Connected(const std::string& user, const std::string& password)
    {
        if (!m_Client) {
            return false;
        }
        if (!m_Client->IsOpen() && m_Client->Open(m_Url, user, password, kRequestMs) != 0) {
            return false;
        }
        return true;
    }

    std::string m_Url;
    std::unique_ptr<RtspClient> m_Client;
    RtspLoop m_Loop;
    std::unique_ptr<SdpSession> m_Session;
    SdpMedia m_Back;
    bool m_HasBack = false;
    RtpAudioFormat m_Format;
    bool m_SenderMade = false;
    ReadCallback m_Read = nullptr;
    void* m_ReadData = nullptr;
    std::unique_ptr<RtpAudioSender> m_Sender;
    std::atomic<bool> m_Ended{false};  // the event loop has run and returned
    std::atomic<bool> m_Closed{false};
    std::mutex m_Mutex;  // guards the trigger table
    std::map<unsigned, TriggerHandler> m_Triggers;
    unsigned m_LastTrigger = 0;
};

}  // namespace

std::unique_ptr<AudioBackRtsp> NewAudioBackRtsp() { return std::unique_ptr<AudioBackRtsp>(new AudioBackRtspCore()); }

}  // namespace DPNet
