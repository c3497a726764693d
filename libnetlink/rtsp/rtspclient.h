// RTSP 1.0 client (RFC 2326) over one TCP control connection: OPTIONS, DESCRIBE (with the
// ONVIF back-channel requirement when asked), SETUP of a track over UDP or interleaved TCP,
// PLAY, TEARDOWN and OPTIONS keep-alives, with CSeq and Session kept and a 401 answered once
// with Basic or Digest credentials. RTP and RTCP of the set-up tracks go to one packet
// handler, whether they came interleaved on the control connection or as UDP datagrams.
//
// Request calls are synchronous and must come from one thread at a time: before the event
// loop runs, the caller's; while it runs, the loop's (post them, RtspLoop::Post). Logs name
// the method, URL and status only: no header, credential or SDP line is logged here.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtsp/rtspmessage.h"
#include "rtsp/sdp.h"

#include "owexport.h"

namespace DPNet {

class RtspLoop;
class RtspTls;

// The requirement tag of the ONVIF audio back channel.
OW_EXPORT extern const char* const kRtspBackChannelTag;

struct RtspTrack {
    SdpMedia media;
    std::string controlUrl;
    bool tcp = false;
    int rtpChannel = -1;     // interleaved channels (TCP)
    int rtcpChannel = -1;
    int rtpFd = -1;          // UDP sockets
    int rtcpFd = -1;
    int clientRtpPort = 0;
    int serverRtpPort = 0;
    int serverRtcpPort = 0;
};

class OW_EXPORT RtspClient {
public:
    // (track index, RTCP rather than RTP, packet bytes, length)
    using PacketHandler = std::function<void(size_t, bool, const uint8_t*, size_t)>;

    explicit RtspClient(std::string userAgent = "OW RTSP Client");
    ~RtspClient();
    RtspClient(const RtspClient&) = delete;
    RtspClient& operator=(const RtspClient&) = delete;

    // Connects to the URL's host and port within `timeoutMs`. 0, or -1 (bad URL, no
    // connection). The credentials are kept for the challenges of the later requests.
    // `httpTunnelPort` above 0 tunnels RTSP over HTTP to that port (a GET connection for the
    // answers and data, a POST connection for the Base64-encoded requests); UDP tracks cannot
    // be set up through a tunnel. Each tunnel connection answers one 401 challenge (Digest, or
    // Basic) on a new connection; the POST goes with the credentials of the GET's challenge,
    // and a POST the camera refuses anyway is opened once more when the next request finds the
    // refusal. Basic goes with the first GET only to a camera the HTTP client's scheme memory
    // knows to ask for Basic; the scheme of every challenge is remembered there.
    int Open(const std::string& url, const std::string& user, const std::string& password,
             int timeoutMs = 10000, int httpTunnelPort = 0);
    // The HTTP tunnel of later Opens goes over TLS (HTTPS) through the pack's TLS socket, which
    // does not verify the camera's certificate (cameras ship self-signed ones).
    void UseTlsTunnel(bool on) { m_TlsTunnel = on; }
    // Closes the control connection and the UDP sockets (sends nothing).
    void Close();
    bool IsOpen() const { return m_Fd >= 0; }

    // Adds "Require: www.onvif.org/ver20/backchannel" to every later request.
    void RequireBackChannel(bool on) { m_BackChannel = on; }
    // Time-out of every later request's answer.
    void SetTimeoutMs(int ms) { m_TimeoutMs = ms; }

    // Each request returns 0 on a 2xx answer, the status of any other answer, or -1 when no
    // answer came (time-out, closed connection, malformed or oversized answer).
    int Options(std::string* publicMethods = nullptr);
    int Describe(std::string& sdp);
    // Sets up the track over UDP (client ports on the control connection's local address) or
    // interleaved TCP; the track's index is Tracks().size() - 1 after success.
    int Setup(const SdpMedia& media, bool tcp);
    int Play();
    int Teardown();
    // An OPTIONS with the session, to keep it alive.
    int KeepAlive();

    // The control connection's descriptor (-1 when closed).
    int ControlFd() const { return m_Fd; }
    // Watches the control connection and the UDP sockets on the loop: packets go to the
    // handler; the connection's end calls `onClosed`.
    void AttachTo(RtspLoop& loop, std::function<void()> onClosed);
    void DetachFrom(RtspLoop& loop);
    void SetPacketHandler(PacketHandler handler) { m_OnPacket = std::move(handler); }
    // Sends one RTP packet on the track (interleaved or to the server's RTP port). 0 or -1.
    int SendRtp(size_t track, const uint8_t* data, size_t length);

    const std::vector<RtspTrack>& Tracks() const { return m_Tracks; }
    const std::string& Url() const { return m_Url; }
    // Content-Base (or Content-Location, or the URL) of the DESCRIBE answer.
    const std::string& BaseUrl() const { return m_BaseUrl; }
    const std::string& SessionId() const { return m_Session; }
    // Session time-out the server announced, 60 when it named none.
    int SessionTimeoutSec() const { return m_SessionTimeout; }
    int LastStatus() const { return m_LastStatus; }
    // The answer's reason phrase, or why no answer came.
    const std::string& LastError() const { return m_LastError; }

private:
    int Request(const std::string& method, const std::string& url, const std::string& extra,
                RtspResponse& response);
    std::string AuthorizationFor(const std::string& method, const std::string& url) const;
    // A TCP connection to the URL's host (over TLS into `tls` when given). Its descriptor or -1.
    int ConnectTo(int port, int timeoutMs, std::unique_ptr<RtspTls>* tls = nullptr);
    bool RawWrite(int fd, const char* data, size_t length);
    // Writes on the control connection (Base64-encoded on the POST connection of a tunnel).
    bool WriteAll(const char* data, size_t length);
    // Reads until the answer of `cseq` is complete; interleaved frames met on the way go to
    // the handler. False on time-out, end of connection or a malformed answer.
    bool ReadAnswer(int cseq, RtspResponse& response);
    // Takes one complete message or frame out of m_In: 1 taken, 0 more bytes needed, -1 bad.
    int TakeMessage(RtspResponse& response, bool& isAnswer);
    bool FillIn(int waitMs);
    void OnControlReadable();
    // Hands every complete frame or message already read to its receiver.
    void TakeBuffered();
    void OnUdpReadable(size_t track, bool rtcp);
    bool OpenUdpPair(RtspTrack& track);
    void Fail(const std::string& why);
    // The tunnel's GET connection, answering one challenge: 0 or -1 (closed, reason in LastError).
    int OpenTunnelGet(int timeoutMs);
    // Connects the POST connection and sends its head: 0 or -1.
    int OpenTunnelPost(int timeoutMs);
    // "Authorization: ...\r\n" of a tunnel request, "" without a challenge to answer.
    std::string TunnelAuthorization(const std::string& method) const;
    // Whether the camera has answered the POST with a refusal that carries a challenge not yet
    // answered (then taken as the tunnel's challenge). Waits at most `waitMs` for it.
    bool PostRefused(int waitMs);
    // Opens the POST connection once more, answering the refusal's challenge. False when it
    // was reopened before or cannot be.
    bool ReopenPost();
    void ClosePost();

    int m_TunnelPort = 0;
    std::string m_TunnelCookie;
    std::string m_TunnelChallenge;  // the challenge the tunnel requests answer ("Basic": Basic first)
    bool m_TunnelDigest = false;
    bool m_PostReopened = false;
    bool m_PostRefusal = false;  // the last ReadAnswer ended on the POST's refusal
    std::string m_PostIn;  // what the camera sent on the POST connection (a refusal)

    std::string m_UserAgent;
    std::string m_Url;
    std::string m_BaseUrl;
    RtspUrl m_Parsed;
    std::string m_User;
    std::string m_Password;
    int m_Fd = -1;
    int m_PostFd = -1;  // the POST connection of an HTTP tunnel
    bool m_TlsTunnel = false;
    std::unique_ptr<RtspTls> m_Tls;      // TLS of m_Fd (HTTPS tunnel)
    std::unique_ptr<RtspTls> m_PostTls;  // TLS of m_PostFd
    sockaddr_storage m_Local{};
    sockaddr_storage m_Peer{};
    socklen_t m_PeerLen = 0;
    std::string m_In;
    int m_CSeq = 0;
    int m_TimeoutMs = 10000;
    bool m_BackChannel = false;
    std::string m_Session;
    int m_SessionTimeout = 60;
    std::string m_Challenge;  // the last WWW-Authenticate value answered
    bool m_Digest = false;
    int m_LastStatus = 0;
    std::string m_LastError;
    std::vector<RtspTrack> m_Tracks;
    PacketHandler m_OnPacket;
    std::function<void()> m_OnClosed;
};

}  // namespace DPNet
