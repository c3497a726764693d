// The RTSP client of the ONVIF two-way audio, as one interface shaped like the calls the
// driver's session makes (client and event trigger, OPTIONS, DESCRIBE with and without
// credentials, the media session with its audio back-channel subsession, the back-channel
// sender with its read callback, SETUP, PLAY, TEARDOWN and the event loop with its watch), so
// that another RTSP stack could stand behind the session. NewAudioBackRtsp gives the pack's
// own, over RtspClient, RtspLoop and RtpAudioSender.
//
// The flag that DESCRIBE, SETUP, PLAY and TEARDOWN take is kept for that shape; the pack's
// client ignores it. The calls come from one thread at a time: the session's caller before the
// loop runs; while it runs, only Trigger, Post and Wake come from other threads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "owexport.h"

namespace DPNet {

class OW_EXPORT AudioBackRtsp {
public:
    // (buffer, most bytes, client data) -> bytes delivered
    using ReadCallback = unsigned (*)(unsigned char*, unsigned, void*);
    using TriggerHandler = void (*)(void*);

    virtual ~AudioBackRtsp() = default;

    // The client of `url` (no connection yet). False when the URL is unusable.
    virtual bool CreateClient(const std::string& url, const std::string& appName) = 0;
    // An event trigger running `handler` on the loop's thread; 0 when none could be made.
    virtual unsigned CreateEventTrigger(TriggerHandler handler) = 0;
    virtual void DeleteEventTrigger(unsigned id) = 0;
    // Thread-safe: runs the trigger's handler with `clientData` on the loop's thread.
    virtual void TriggerEvent(unsigned id, void* clientData) = 0;

    // OPTIONS with the credentials; the answer's Public list in `answer`. `timeoutSec` -1
    // waits the client's default, 0 only a short while. False when no 2xx answer came.
    virtual bool SendOptions(const std::string& user, const std::string& password, int timeoutSec,
                             std::string& answer) = 0;
    // DESCRIBE asking for the back channel, without or with credentials; the SDP in `sdp`.
    virtual bool Describe(std::string& sdp, bool flag) = 0;
    virtual bool DescribeWithPassword(const std::string& user, const std::string& password,
                                      std::string& sdp, bool flag) = 0;
    // Why the last request failed (the answer's status and reason, or the transport's).
    virtual std::string ResultMsg() const = 0;

    // The media session of an SDP; false when the text is no usable SDP.
    virtual bool CreateMediaSession(const std::string& sdp) = 0;
    virtual void CloseMediaSession() = 0;
    // The media session's audio back-channel subsession and what it exposes.
    virtual bool HasBackSubsession() const = 0;
    virtual std::string MediumName() const = 0;
    virtual std::string CodecName() const = 0;
    virtual unsigned Channels() const = 0;
    virtual unsigned ClientPort() const = 0;

    // The back-channel sender (RTP sink and live audio source).
    virtual bool InitiateAudioBackSubsession(const std::string& format, unsigned sampleRate,
                                             uint8_t bitsPerSample, uint8_t channels,
                                             unsigned frameSize, uint8_t setMarker,
                                             bool skipReadSrcAddr) = 0;
    virtual bool SetupBackSubsession(bool streamOutgoing, bool streamUsingTcp, bool forceMulticast,
                                     bool flag) = 0;
    virtual bool HasRtpSink() const = 0;
    virtual bool PlayMediaSession(double start, double end, float scale, bool flag) = 0;
    virtual bool TeardownMediaSession(bool flag) = 0;
    // The live source's read callback; false without a sender.
    virtual bool SetLiveSourceReader(ReadCallback callback, void* clientData) = 0;
    // Starts sending; takes effect in the event loop.
    virtual bool PlayAudio() = 0;

    // Runs the event loop until `stopped` returns true (asked after every wake).
    virtual void DoEventLoop(const std::function<bool()>& stopped) = 0;
    // Thread-safe: wakes the loop so that it asks again.
    virtual void WakeEventLoop() = 0;
    // Thread-safe: runs `task` on the loop's thread (a loop about to start runs it first);
    // false (task dropped) once the loop has ended.
    virtual bool Post(std::function<void()> task) = 0;
};

OW_EXPORT std::unique_ptr<AudioBackRtsp> NewAudioBackRtsp();

}  // namespace DPNet
