// The recorder's RTSP receiver as the event detectors use it: RtspReceiver runs one RTSP
// session on the calling thread (DoRecvLoop) over the pack's RTSP client, and hands what
// arrives to a ReceiverCtrler: the choice of tracks, the RTP header-extension bytes through the
// track's RTP source handler, and the received units copied into the controller's buffer.
//
// Transport modes (RTSP_RECV_PARAM::nTransMode, the stream profile's RTSP protocol codes):
// 1 RTP over UDP, 2 RTP interleaved in the RTSP connection (TCP), 4 UDP then TCP when UDP
// cannot be set up, 5 TCP then UDP, 3 RTSP tunnelled over HTTP to nHttpPort (the RTSP port
// when 0; interleaved tracks), over HTTPS when blHttps is set (the camera's certificate is not
// verified, as with the pack's other HTTPS connections).
//
// Units: an "application" track (metadata) is reassembled up to the RTP marker bit into one
// document; an H.264 track is depacketised (single units, STAP-A, FU-A) into NAL units, each
// starting with its header byte, no start code before it (as the controllers look for SEI
// units: header type 6); any other track gives each packet's payload. A unit is copied
// into GetRecvBuf's buffer (at most its size minus one bytes, then a NUL); a unit that does
// not fit is dropped and logged, never cut. A controller without a buffer still gets
// RecvMetaData per unit (data null, the unit's length).
//
// Stop may be called from any thread: DoRecvLoop then returns at once (TEARDOWN is sent with
// a short time-out on the way out).
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "owexport.h"

// The header-extension handler of an RTP source: (unused, length, data, client data). The
// data is the whole extension: the 16-bit profile field, the 16-bit length in words and the
// extension words.
typedef void (*RtpHdrExtHandler)(void* unused, unsigned length, unsigned char* data, void* clientData);

class OW_EXPORT RTPSource {
public:
    void SetHdrExtHandler(RtpHdrExtHandler handler, void* clientData)
    {
        m_HdrExtHandler = handler;
        m_HdrExtClientData = clientData;
    }
    RtpHdrExtHandler HdrExtHandler() const { return m_HdrExtHandler; }
    void* HdrExtClientData() const { return m_HdrExtClientData; }

private:
    RtpHdrExtHandler m_HdrExtHandler = nullptr;
    void* m_HdrExtClientData = nullptr;
};

// One track of the session's description.
class OW_EXPORT MediaSubsession {
public:
    MediaSubsession(std::string medium, std::string codec) : m_Medium(std::move(medium)), m_Codec(std::move(codec)) {}
    const char* mediumName() const { return m_Medium.c_str(); }
    const char* codecName() const { return m_Codec.c_str(); }
    // Null until the track is set up.
    RTPSource* rtpSource() { return m_blSetUp ? &m_Source : nullptr; }
    void MarkSetUp() { m_blSetUp = true; }

private:
    std::string m_Medium;
    std::string m_Codec;
    RTPSource m_Source;
    bool m_blSetUp = false;
};

struct OW_EXPORT RECV_PARAM {
    std::string strHost;
    std::string strUser;
    std::string strPassword;
};

struct OW_EXPORT RTSP_RECV_PARAM : public RECV_PARAM {
    RTSP_RECV_PARAM() = default;
    ~RTSP_RECV_PARAM() { delete[] pBuf; }
    RTSP_RECV_PARAM(const RTSP_RECV_PARAM& o) { *this = o; }
    RTSP_RECV_PARAM& operator=(const RTSP_RECV_PARAM& o);

    int nRtspPort = 0;
    int nReserved1 = 0;
    std::string strRtspPath;
    std::string strUserAgent;
    int nReserved2[4] = {0, 0, 0, 0};
    int nHttpPort = 0;
    int nTimeoutSec = 0;     // answer time-out of each request (0: 10 s)
    int nStreamType = 0;
    int nTransMode = 0;      // 1 UDP, 2 TCP, 3 HTTP tunnel, 4 and 5 automatic
    int nRetry = 0;
    int nBufLen = 0;
    char* pBuf = nullptr;    // owned by the record
    int nReserved3[2] = {0, 0};
    bool blHttps = false;
    bool blMetaTransport = false;
    bool blMetadata = false;
};

class RtspReceiver;

class OW_EXPORT ReceiverCtrler {
public:
    virtual ~ReceiverCtrler() = default;
    virtual bool IsValidSubsession(MediaSubsession*) { return true; }
    virtual void AfterSetupSubsession(int, MediaSubsession*) {}
    // The session plays.
    virtual void OnSessionStart() {}
    // The buffer of track `index` and its size; null for none.
    virtual char* GetRecvBuf(int index, int& size) = 0;
    // One unit of track `index`: `complete` 1 when it ended at a marker bit, `payloadType` the
    // RTP payload type.
    virtual void RecvMetaData(int index, MediaSubsession* sub, char* data, unsigned length, int complete,
                              int payloadType) = 0;
    virtual int GetPollingInterval() { return 0; }
    virtual void PollingTask(RtspReceiver*) {}
    // The session ended.
    virtual void OnSessionEnd() {}
};

class OW_EXPORT RtspReceiver {
public:
    RtspReceiver() = default;
    virtual int Init(const RTSP_RECV_PARAM& param);
    // 0 when a session ran and ended (stopped or closed by the peer), -1 when none could start.
    virtual int DoRecvLoop(ReceiverCtrler* ctrler);
    // Ends the running (or the next) DoRecvLoop; `blByUser` true when the detector stops,
    // false when the controller's watchdog ends the session.
    virtual void Stop(bool blByUser);
    virtual ~RtspReceiver();

    bool StoppedByUser() const { return m_blByUser; }
    // Largest unit reassembled (a metadata document, an H.264 unit).
    static const size_t kMaxUnit = 4 * 1024 * 1024;

private:
    RTSP_RECV_PARAM m_Param;
    std::atomic<bool> m_blStop{false};
    std::atomic<bool> m_blByUser{false};
    std::mutex m_LoopMutex;  // guards m_pLoop against the loop's end
    void* m_pLoop = nullptr;  // the running session's event loop
};
