// The ONVIF two-way audio session: the back-channel stream of a media profile that carries an
// audio output and an audio decoder configuration, an RTSP session to it through the RTSP
// client seam (DPNet::AudioBackRtsp), and a byte queue between the recorder's thread, which
// fills it, and the sender thread, which runs the client's event loop and empties it.
//
// The session calls only the seam, never the RTSP core directly. The queue and the stop flag
// are shared with the sender thread under m_Mutex, held only while bytes are copied or a size
// or the flag is read or written.
#pragma once

#include <pthread.h>

#include <cstdint>
#include <ctime>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "capmodel/devicecap.h"
#include "onvif/media/onvifmedia2service.h"
#include "onvif/media/onvifmediaservice.h"
#include "rtsp/audiobackrtsp.h"

// The record the shutdown trigger hands to ShutdownHandler.
struct AudioOutShutdownArg {
    DPNet::AudioBackRtsp* pRtsp = nullptr;  // the RTSP client
    bool blMediaSession = false;            // a media session is open
};

class OnvifAudioOutSession {
public:
    OnvifAudioOutSession(DeviceCap* pDeviceCap, const std::string& format, int sampleRate, int bitsPerSample,
                         int channels);
    ~OnvifAudioOutSession();
    OnvifAudioOutSession(const OnvifAudioOutSession&) = delete;
    OnvifAudioOutSession& operator=(const OnvifAudioOutSession&) = delete;

    int GetAudioOutStmUri(OnvifMedia2Service& media2, OnvifMediaService& media, const std::string& host, int rtspPort);
    bool IsDecoderSupported(OnvifMedia2Service& media2, OnvifMediaService& media, const std::string& decConfTok);
    int GetAudioOutputConf(OnvifMedia2Service& media2, OnvifMediaService& media, const std::string& profTok,
                           std::string& outConfTok);

    int InitRTSPClient();
    int VerifyRTSPConn(const std::string& user, const std::string& password);
    int GetSdpDescription(const std::string& user, const std::string& password);
    int CreateMediaSession(unsigned frameSize, bool blSetMarker, bool blSkipReadSrcAddr);
    int SetLiveSourceCallBackFunc(DPNet::AudioBackRtsp::ReadCallback callback, void* clientData);

    int RTSPConnTest(OnvifMedia2Service& media2, OnvifMediaService& media, const std::string& host, int rtspPort,
                     const std::string& user, const std::string& password, const std::string& format,
                     const std::string& sampleRate, std::string& channels);
    // Removes the audio output and decoder configurations that the camera's profiles carry now
    // but did not carry in `before` (matched by profile token).
    void RemoveAddedAudioConfs(OnvifMedia2Service& media2, OnvifMediaService& media,
                               const std::list<OVF_MED_PROFILE>& before);

    // Queue. A chunk longer than the queue's limit is queued in pieces of at most the limit.
    int EnqueueData(const char* data, int length);
    unsigned ReadQueue(unsigned char* buf, unsigned maxBytes);
    bool WouldOverflow(size_t length);
    bool IsQueueEmpty();
    // Waits (bounded) until the queue is empty and the audio last read from it has had its
    // playing time: the sender reads a packet's bytes when that packet is due, so a TEARDOWN
    // right after the last read would cut the last packet at a camera that plays as it receives.
    void WaitQueueDrained();
    void StopEventLoop();
    // Sends an OPTIONS keep-alive when 55 s have passed since the last answered one: on the
    // sender thread's loop, or on the caller's once that loop has ended.
    void SendKeepAlive(const std::string& user, const std::string& password);
    void TeardownSession();
    void TriggerShutdown();
    // The sender thread's work: playAudio, then the event loop until the stop flag is set.
    int RunSender();
    bool IsStopped();

    unsigned GetMaxQueueBytes() const { return m_nMaxQueueBytes; }
    const std::string& GetUrl() const { return m_strUrl; }
    const std::string& GetSdp() const { return m_strSdp; }
    DPNet::AudioBackRtsp* GetRtsp() { return m_pRtsp.get(); }

private:
    unsigned m_nMaxQueueBytes;
    std::unique_ptr<DPNet::AudioBackRtsp> m_pRtsp;  // scheduler, environment and client
    bool m_blMediaSession = false;                   // media session playing
    bool m_blBackSubsession = false;
    std::string m_strSdp;
    std::string m_strUrl;
    time_t m_tLastOptions;
    std::string m_strFormat;
    int m_nSampleRate;
    int m_nBitsPerSample;
    int m_nChannels;
    std::vector<char> m_Queue;
    std::mutex m_Mutex;
    char m_cStop = 0;
    unsigned m_ShutdownTrigger = 0;
    AudioOutShutdownArg* m_pShutdownArg = nullptr;
    DeviceCap* m_pDeviceCap;
    bool m_blKeepAlivePending = false;  // guarded by m_Mutex
    int64_t m_PlayedUntilUs = 0;         // when the audio read so far has played; guarded by m_Mutex
};

// The shutdown trigger's handler (runs in the event loop): TEARDOWN of the media session.
void ShutdownHandler(void* clientData);
// The live source's read callback; the client data is the session.
unsigned AudioOutReadCallback(unsigned char* buf, unsigned maxBytes, void* clientData);
// The sender thread's entry; the argument is the session.
void* AudioOutThreadMain(void* arg);
