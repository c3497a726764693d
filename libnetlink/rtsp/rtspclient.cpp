#include "rtsp/rtspclient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <openssl/err.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "owdebuglog.h"
#include "owhttp_authmemo.h"
#include "owhttp_internal.h"
#include "owsocket.h"
#include "owutilcore.h"
#include "platform/owclock.h"
#include "rtsp/rtsploop.h"
#include "sslsocket.h"

namespace DPNet {

// A TLS connection of an HTTPS tunnel: the pack's TLS socket connects and shakes hands within
// the time-out and writes; reads go without blocking, as the event loop needs them.
class RtspTls : public SSLSocket {
public:
    RtspTls(const std::string& host, int port, int timeoutSec) : SSLSocket(host, port, timeoutSec, false) {}

    // Bytes read (> 0), none yet (-1), or the connection ended or failed (0).
    int ReadSome(char* buf, int len)
    {
        if (!m_pSSL) {
            return 0;
        }
        ERR_clear_error();
        const int n = SSL_read(m_pSSL, buf, len);
        if (n > 0) {
            return n;
        }
        const int code = SSL_get_error(m_pSSL, n);
        return code == SSL_ERROR_WANT_READ || code == SSL_ERROR_WANT_WRITE ? -1 : 0;
    }
    // Decrypted bytes are waiting that the descriptor no longer shows.
    bool Pending() const { return m_pSSL && SSL_pending(m_pSSL) > 0; }
};

const char* const kRtspBackChannelTag = "www.onvif.org/ver20/backchannel";

namespace {

// Longest session id kept; a longer one is refused as malformed.
const size_t kMaxSessionId = 256;

bool StartsNoCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && ContainsNoCase(text.substr(0, prefix.size()), prefix);
}

int PortOf(const sockaddr_storage& a)
{
    return a.ss_family == AF_INET6 ? ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port)
                                   : ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
}

void SetPort(sockaddr_storage& a, int port)
{
    if (a.ss_family == AF_INET6) {
        reinterpret_cast<sockaddr_in6&>(a).sin6_port = htons(static_cast<uint16_t>(port));
    } else {
        reinterpret_cast<sockaddr_in&>(a).sin_port = htons(static_cast<uint16_t>(port));
    }
}

bool SameHost(const sockaddr_storage& a, const sockaddr_storage& b)
{
    if (a.ss_family != b.ss_family) {
        return false;
    }
    if (a.ss_family == AF_INET6) {
        return memcmp(&reinterpret_cast<const sockaddr_in6&>(a).sin6_addr,
                      &reinterpret_cast<const sockaddr_in6&>(b).sin6_addr, 16) == 0;
    }
    return reinterpret_cast<const sockaddr_in&>(a).sin_addr.s_addr ==
           reinterpret_cast<const sockaddr_in&>(b).sin_addr.s_addr;
}

socklen_t LenOf(const sockaddr_storage& a)
{
    return a.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
}

// The challenge a 401 answer is answered with: its Digest one when it offers Digest, else its
// Basic one; "" when it offers neither.
std::string PickChallenge(const RtspResponse& r, bool& digest)
{
    std::string basic;
    for (const std::string& c : r.Headers("WWW-Authenticate")) {
        if (StartsNoCase(c, "Digest ")) {
            digest = true;
            return c;
        }
        if (StartsNoCase(c, "Basic") && basic.empty()) {
            basic = c;
        }
    }
    digest = false;
    return basic;
}

}  // namespace

RtspClient::RtspClient(std::string userAgent) : m_UserAgent(std::move(userAgent)) {}

RtspClient::~RtspClient() { Close(); }

void RtspClient::Fail(const std::string& why)
{
    m_LastError = why;
    OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO, "RTSP %s: %s\n", m_Url.c_str(), why.c_str());
}

int RtspClient::ConnectTo(int port, int timeoutMs, std::unique_ptr<RtspTls>* tls)
{
    if (tls) {
        std::unique_ptr<RtspTls> t(new RtspTls(m_Parsed.host, port, std::max(1, (timeoutMs + 999) / 1000)));
        t->SetServerName(m_Parsed.host);
        if (t->Connect() != 0) {
            Fail("TLS connection failed");
            return -1;
        }
        const int fd = t->GetSocketFd();
        socklen_t len = sizeof(m_Peer);
        getpeername(fd, reinterpret_cast<sockaddr*>(&m_Peer), &len);
        m_PeerLen = len;
        len = sizeof(m_Local);
        getsockname(fd, reinterpret_cast<sockaddr*>(&m_Local), &len);
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        *tls = std::move(t);
        return fd;
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(m_Parsed.host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
        Fail("host not found");
        return -1;
    }
    int connected = -1;
    for (addrinfo* a = found; a && connected < 0; a = a->ai_next) {
        const int fd = socket(a->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            continue;
        }
        if (ConnectWithTimeout(fd, a, (timeoutMs + 999) / 1000) == 0) {
            connected = fd;
            memcpy(&m_Peer, a->ai_addr, a->ai_addrlen);
            m_PeerLen = a->ai_addrlen;
        } else {
            close(fd);
        }
    }
    freeaddrinfo(found);
    if (connected < 0) {
        Fail("connection failed");
        return -1;
    }
    socklen_t len = sizeof(m_Local);
    getsockname(connected, reinterpret_cast<sockaddr*>(&m_Local), &len);
    fcntl(connected, F_SETFL, fcntl(connected, F_GETFL) | O_NONBLOCK);
    return connected;
}

int RtspClient::Open(const std::string& url, const std::string& user,
                     const std::string& password, int timeoutMs, int httpTunnelPort)
{
    Close();
    m_Url = url;
    m_BaseUrl = url;
    m_User = user;
    m_Password = password;
    m_TimeoutMs = timeoutMs;
    m_CSeq = 0;
    m_Session.clear();
    m_Challenge.clear();
    m_In.clear();
    m_LastStatus = 0;
    if (!ParseRtspUrl(url, m_Parsed)) {
        m_Url = "(bad URL)";
        Fail("not an RTSP URL");
        return -1;
    }
    if (httpTunnelPort <= 0) {
        m_Fd = ConnectTo(m_Parsed.port, timeoutMs);
        return m_Fd >= 0 ? 0 : -1;
    }
    if (httpTunnelPort > 65535) {
        Fail("bad tunnel port");
        return -1;
    }
    // RTSP over HTTP: answers and data come on a GET connection, requests go Base64-encoded
    // on a POST connection; one session cookie ties the two together.
    m_TunnelPort = httpTunnelPort;
    std::random_device rd;
    char cookie[33];
    snprintf(cookie, sizeof(cookie), "%08x%08x%08x%08x", rd(), rd(), rd(), rd());
    m_TunnelCookie = cookie;
    m_TunnelChallenge.clear();
    m_TunnelDigest = false;
    m_PostReopened = false;
    m_PostIn.clear();
    const bool credentials = !(m_User.empty() && m_Password.empty());
    if (credentials && KnownAuthScheme(m_Parsed.host, httpTunnelPort) == AuthScheme::BASIC) {
        m_TunnelChallenge = "Basic";
    }
    if (OpenTunnelGet(timeoutMs) != 0 || OpenTunnelPost(timeoutMs) != 0) {
        Close();
        return -1;
    }
    return 0;
}

std::string RtspClient::TunnelAuthorization(const std::string& method) const
{
    if (m_TunnelChallenge.empty()) {
        return "";
    }
    const std::string value = m_TunnelDigest ? DigestAuthValue(m_TunnelChallenge, m_User, m_Password, method,
                                                                m_Parsed.path, m_Parsed.path, "")
                                             : BasicAuthValue(m_User, m_Password);
    return value.empty() ? "" : "Authorization: " + value + "\r\n";
}

int RtspClient::OpenTunnelGet(int timeoutMs)
{
    const bool credentials = !(m_User.empty() && m_Password.empty());
    for (int attempt = 0;; ++attempt) {
        m_Fd = ConnectTo(m_TunnelPort, timeoutMs, m_TlsTunnel ? &m_Tls : nullptr);
        if (m_Fd < 0) {
            return -1;
        }
        m_In.clear();
        const std::string get = "GET " + m_Parsed.path + " HTTP/1.0\r\nUser-Agent: " + m_UserAgent +
                                "\r\nx-sessioncookie: " + m_TunnelCookie + "\r\n" + TunnelAuthorization("GET") +
                                "Accept: application/x-rtsp-tunnelled\r\nPragma: no-cache\r\n"
                                "Cache-Control: no-cache\r\n\r\n";
        if (!RawWrite(m_Fd, get.data(), get.size())) {
            Fail("tunnel GET not sent");
            return -1;
        }
        const int64_t deadline = OWClock::MonotonicMs() + timeoutMs;
        size_t headEnd = std::string::npos;
        while ((headEnd = m_In.find("\r\n\r\n")) == std::string::npos) {
            const int64_t left = deadline - OWClock::MonotonicMs();
            if (m_In.size() > kRtspMaxHead || left <= 0 ||
                !FillIn(static_cast<int>(std::min<int64_t>(left, 200)))) {
                Fail("no tunnel answer");
                return -1;
            }
        }
        const std::string status = m_In.substr(0, m_In.find("\r\n"));
        // The HTTP head read as an RTSP one (same form): its status and challenges.
        RtspResponse head;
        const size_t sp = status.find(' ');
        const bool parsed = status.compare(0, 5, "HTTP/") == 0 && sp != std::string::npos &&
                            ParseRtspHead("RTSP/1.0" + m_In.substr(sp, headEnd - sp), head);
        if (parsed && head.status == 200) {
            m_In.erase(0, headEnd + 4);
            return 0;
        }
        if (parsed && (head.status == 401 || head.status == 403)) {
            std::string offered;
            for (const std::string& c : head.Headers("WWW-Authenticate")) {
                offered += c + ",";
            }
            RememberAuthScheme(m_Parsed.host, m_TunnelPort, AuthSchemeOfChallenge(offered));
            bool digest = false;
            const std::string challenge = PickChallenge(head, digest);
            if (attempt == 0 && credentials && !challenge.empty()) {
                m_TunnelChallenge = challenge;
                m_TunnelDigest = digest;
                Close();
                continue;
            }
        }
        Fail("tunnel refused: " + status.substr(0, 64));
        return -1;
    }
}

int RtspClient::OpenTunnelPost(int timeoutMs)
{
    m_PostFd = ConnectTo(m_TunnelPort, timeoutMs, m_TlsTunnel ? &m_PostTls : nullptr);
    m_PostIn.clear();
    const std::string post = "POST " + m_Parsed.path + " HTTP/1.0\r\nUser-Agent: " + m_UserAgent +
                             "\r\nx-sessioncookie: " + m_TunnelCookie + "\r\n" + TunnelAuthorization("POST") +
                             "Content-Type: application/x-rtsp-tunnelled\r\nPragma: no-cache\r\n"
                             "Cache-Control: no-cache\r\nContent-Length: 32767\r\n"
                             "Expires: Sun, 9 Jan 1972 00:00:00 GMT\r\n\r\n";
    if (m_PostFd < 0 || !RawWrite(m_PostFd, post.data(), post.size())) {
        Fail("tunnel POST not sent");
        return -1;
    }
    return 0;
}

void RtspClient::ClosePost()
{
    if (m_PostTls) {
        m_PostTls->Disconnect();
        m_PostTls.reset();
    } else if (m_PostFd >= 0) {
        close(m_PostFd);
    }
    m_PostFd = -1;
}

bool RtspClient::PostRefused(int waitMs)
{
    if (m_PostFd < 0 || m_PostReopened) {
        return false;
    }
    // A camera answers the POST only to refuse it.
    const int64_t deadline = OWClock::MonotonicMs() + waitMs;
    size_t headEnd = std::string::npos;
    while ((headEnd = m_PostIn.find("\r\n\r\n")) == std::string::npos) {
        if (m_PostIn.size() > kRtspMaxHead) {
            return false;
        }
        const int64_t left = deadline - OWClock::MonotonicMs();
        if (!m_PostTls || !m_PostTls->Pending()) {
            pollfd p{m_PostFd, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(left, 200)))) <= 0) {
                if (left <= 0) {
                    return false;
                }
                continue;
            }
        }
        char buf[4096];
        ssize_t n;
        if (m_PostTls) {
            n = m_PostTls->ReadSome(buf, sizeof(buf));
            if (n < 0) {
                continue;
            }
        } else {
            n = recv(m_PostFd, buf, sizeof(buf), 0);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                continue;
            }
        }
        if (n <= 0) {
            return false;  // closed without a refusal we can answer
        }
        m_PostIn.append(buf, static_cast<size_t>(n));
    }
    const std::string status = m_PostIn.substr(0, m_PostIn.find("\r\n"));
    const size_t sp = status.find(' ');
    RtspResponse head;
    if (status.compare(0, 5, "HTTP/") != 0 || sp == std::string::npos ||
        !ParseRtspHead("RTSP/1.0" + m_PostIn.substr(sp, headEnd - sp), head) ||
        (head.status != 401 && head.status != 403) || (m_User.empty() && m_Password.empty())) {
        return false;
    }
    std::string offered;
    for (const std::string& c : head.Headers("WWW-Authenticate")) {
        offered += c + ",";
    }
    RememberAuthScheme(m_Parsed.host, m_TunnelPort, AuthSchemeOfChallenge(offered));
    bool digest = false;
    const std::string challenge = PickChallenge(head, digest);
    if (challenge.empty()) {
        return false;
    }
    m_TunnelChallenge = challenge;
    m_TunnelDigest = digest;
    return true;
}

bool RtspClient::ReopenPost()
{
    if (m_PostReopened) {
        return false;
    }
    m_PostReopened = true;
    ClosePost();
    return OpenTunnelPost(m_TimeoutMs) == 0;
}

void RtspClient::Close()
{
    // A TLS socket closes its own descriptor.
    if (m_Tls) {
        m_Tls->Disconnect();
        m_Tls.reset();
    } else if (m_Fd >= 0) {
        close(m_Fd);
    }
    m_Fd = -1;
    ClosePost();
    for (RtspTrack& t : m_Tracks) {
        if (t.rtpFd >= 0) {
            close(t.rtpFd);
        }
        if (t.rtcpFd >= 0) {
            close(t.rtcpFd);
        }
    }
    m_Tracks.clear();
}

std::string RtspClient::AuthorizationFor(const std::string& method, const std::string& url) const
{
    if (m_Challenge.empty()) {
        return "";
    }
    const std::string value = m_Digest
                                  ? DigestAuthValue(m_Challenge, m_User, m_Password, method, url,
                                                    url, "")
                                  : BasicAuthValue(m_User, m_Password);
    return value.empty() ? "" : "Authorization: " + value + "\r\n";
}

bool RtspClient::RawWrite(int fd, const char* data, size_t length)
{
    RtspTls* tls = fd == m_Fd ? m_Tls.get() : fd == m_PostFd ? m_PostTls.get() : nullptr;
    if (tls) {
        // Waits for room within the socket's time-out (the request's).
        return length <= 0x7fffffff && tls->_Write(data, static_cast<unsigned>(length)) == static_cast<int>(length);
    }
    const int64_t deadline = OWClock::MonotonicMs() + m_TimeoutMs;
    while (length > 0) {
        const ssize_t n = send(fd, data, length, MSG_NOSIGNAL);
        if (n > 0) {
            data += n;
            length -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            return false;
        }
        const int64_t left = deadline - OWClock::MonotonicMs();
        pollfd p{fd, POLLOUT, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(std::min<int64_t>(left, 1000))) < 0) {
            return false;
        }
    }
    return true;
}

bool RtspClient::WriteAll(const char* data, size_t length)
{
    if (m_PostFd >= 0) {
        const std::string encoded =
            OWUtilCore::Base64Encode(reinterpret_cast<const unsigned char*>(data), length, false);
        return RawWrite(m_PostFd, encoded.data(), encoded.size());
    }
    return RawWrite(m_Fd, data, length);
}

bool RtspClient::FillIn(int waitMs)
{
    char buf[16384];
    if (!m_Tls || !m_Tls->Pending()) {
        pollfd p{m_Fd, POLLIN, 0};
        const int r = poll(&p, 1, waitMs);
        if (r <= 0) {
            return r == 0;  // a time-out is no failure here: the caller checks its deadline
        }
    }
    if (m_Tls) {
        // What the record held beyond this read stays in the TLS layer, where no poll sees it.
        do {
            const int n = m_Tls->ReadSome(buf, sizeof(buf));
            if (n == 0) {
                return false;
            }
            if (n < 0) {
                return true;
            }
            m_In.append(buf, static_cast<size_t>(n));
        } while (m_Tls->Pending());
        return true;
    }
    const ssize_t n = recv(m_Fd, buf, sizeof(buf), 0);
    if (n == 0) {
        return false;
    }
    if (n < 0) {
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    }
    m_In.append(buf, static_cast<size_t>(n));
    return true;
}

int RtspClient::TakeMessage(RtspResponse& response, bool& isAnswer)
{
    isAnswer = false;
    if (m_In.empty()) {
        return 0;
    }
    if (m_In[0] == '$') {
        if (m_In.size() < 4) {
            return 0;
        }
        const size_t len = (static_cast<uint8_t>(m_In[2]) << 8) | static_cast<uint8_t>(m_In[3]);
        if (m_In.size() < 4 + len) {
            return 0;
        }
        const int channel = static_cast<uint8_t>(m_In[1]);
        const uint8_t* data = reinterpret_cast<const uint8_t*>(m_In.data()) + 4;
        for (size_t i = 0; i < m_Tracks.size(); ++i) {
            const RtspTrack& t = m_Tracks[i];
            if (t.tcp && (channel == t.rtpChannel || channel == t.rtcpChannel) && m_OnPacket) {
                m_OnPacket(i, channel == t.rtcpChannel, data, len);
                break;
            }
        }
        m_In.erase(0, 4 + len);
        return 1;
    }
    const size_t headEnd = m_In.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
        return m_In.size() > kRtspMaxHead ? -1 : 0;
    }
    if (headEnd > kRtspMaxHead || !ParseRtspHead(m_In.substr(0, headEnd), response)) {
        return -1;
    }
    const long body = RtspBodyLength(response);
    if (body < 0) {
        return -1;
    }
    if (m_In.size() < headEnd + 4 + static_cast<size_t>(body)) {
        return 0;
    }
    response.body = m_In.substr(headEnd + 4, static_cast<size_t>(body));
    m_In.erase(0, headEnd + 4 + static_cast<size_t>(body));
    isAnswer = response.status != 0;
    if (!isAnswer) {
        // The server's own request (a keep-alive probe): answered as not implemented.
        const std::string reply = "RTSP/1.0 501 Not Implemented\r\nCSeq: " +
                                  response.Header("CSeq").substr(0, 16) + "\r\n\r\n";
        WriteAll(reply.data(), reply.size());
    }
    return 1;
}

bool RtspClient::ReadAnswer(int cseq, RtspResponse& response)
{
    const int64_t deadline = OWClock::MonotonicMs() + m_TimeoutMs;
    for (;;) {
        bool isAnswer = false;
        const int took = TakeMessage(response, isAnswer);
        if (took < 0) {
            Fail("malformed or oversized answer");
            return false;
        }
        if (took > 0) {
            if (isAnswer && response.Header("CSeq") == std::to_string(cseq)) {
                return true;
            }
            continue;
        }
        const int64_t left = deadline - OWClock::MonotonicMs();
        if (m_PostFd >= 0 && PostRefused(0)) {
            m_PostRefusal = true;
            Fail("tunnel POST refused");
            return false;
        }
        if (left <= 0) {
            Fail("no answer in time");
            return false;
        }
        if (!FillIn(static_cast<int>(std::min<int64_t>(left, 200)))) {
            Fail("connection closed");
            return false;
        }
    }
}

int RtspClient::Request(const std::string& method, const std::string& url,
                        const std::string& extra, RtspResponse& response)
{
    if (m_Fd < 0) {
        m_LastError = "not connected";
        return -1;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int cseq = ++m_CSeq;
        std::string req = method + " " + url + " RTSP/1.0\r\n";
        req += "CSeq: " + std::to_string(cseq) + "\r\n";
        req += AuthorizationFor(method, url);
        req += "User-Agent: " + m_UserAgent + "\r\n";
        if (!m_Session.empty()) {
            req += "Session: " + m_Session + "\r\n";
        }
        if (m_BackChannel) {
            req += std::string("Require: ") + kRtspBackChannelTag + "\r\n";
        }
        req += extra;
        req += "\r\n";
        bool sent = WriteAll(req.data(), req.size());
        if (!sent && PostRefused(m_TimeoutMs) && ReopenPost()) {
            sent = WriteAll(req.data(), req.size());
        }
        if (!sent) {
            Fail(method + " not sent");
            return -1;
        }
        m_PostRefusal = false;
        if (!ReadAnswer(cseq, response)) {
            // A refused POST is opened once more with the credentials it asked for, and the
            // request sent again.
            if (!m_PostRefusal || !ReopenPost() || !WriteAll(req.data(), req.size()) ||
                !ReadAnswer(cseq, response)) {
                return -1;
            }
        }
        m_LastStatus = response.status;
        m_LastError = response.reason;
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_DEBUG, "RTSP %s %s: %d\n", method.c_str(),
              url.c_str(), response.status);
        if (response.status != 401 || attempt > 0 || (m_User.empty() && m_Password.empty())) {
            break;
        }
        bool digest = false;
        const std::string challenge = PickChallenge(response, digest);
        if (challenge.empty()) {
            break;
        }
        m_Challenge = challenge;
        m_Digest = digest;
    }
    const std::string session = response.Header("Session");
    if (!session.empty()) {
        const size_t semi = session.find(';');
        const std::string id = session.substr(0, semi);
        if (id.size() > kMaxSessionId) {
            Fail("session id too long");
            return -1;
        }
        m_Session = id;
        const std::string timeout = TransportParam(session.substr(semi == std::string::npos ? session.size() : semi), "timeout");
        const int t = atoi(timeout.c_str());
        m_SessionTimeout = t > 0 && t < 86400 ? t : 60;
    }
    return response.status >= 200 && response.status < 300 ? 0 : response.status;
}

int RtspClient::Options(std::string* publicMethods)
{
    RtspResponse r;
    const int ret = Request("OPTIONS", m_Url, "", r);
    if (ret == 0 && publicMethods) {
        *publicMethods = r.Header("Public");
    }
    return ret;
}

int RtspClient::Describe(std::string& sdp)
{
    RtspResponse r;
    const int ret = Request("DESCRIBE", m_Url, "Accept: application/sdp\r\n", r);
    if (ret != 0) {
        return ret;
    }
    sdp = r.body;
    std::string base = r.Header("Content-Base");
    if (base.empty()) {
        base = r.Header("Content-Location");
    }
    RtspUrl check;
    m_BaseUrl = !base.empty() && ParseRtspUrl(base, check) ? base : m_Url;
    return 0;
}

bool RtspClient::OpenUdpPair(RtspTrack& track)
{
    for (int tries = 0; tries < 16; ++tries) {
        sockaddr_storage a = m_Local;
        SetPort(a, 0);
        const int rtp = socket(a.ss_family, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (rtp < 0) {
            return false;
        }
        socklen_t len = LenOf(a);
        if (bind(rtp, reinterpret_cast<sockaddr*>(&a), len) != 0 ||
            getsockname(rtp, reinterpret_cast<sockaddr*>(&a), &len) != 0 || PortOf(a) % 2 != 0) {
            close(rtp);
            continue;
        }
        const int port = PortOf(a);
        SetPort(a, port + 1);
        const int rtcp = socket(a.ss_family, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (rtcp >= 0 && bind(rtcp, reinterpret_cast<sockaddr*>(&a), LenOf(a)) == 0) {
            track.rtpFd = rtp;
            track.rtcpFd = rtcp;
            track.clientRtpPort = port;
            return true;
        }
        if (rtcp >= 0) {
            close(rtcp);
        }
        close(rtp);
    }
    return false;
}

int RtspClient::Setup(const SdpMedia& media, bool tcp)
{
    RtspTrack track;
    track.media = media;
    track.controlUrl = ResolveControlUrl(m_BaseUrl, media.control);
    track.tcp = tcp;
    std::string transport;
    if (tcp) {
        track.rtpChannel = static_cast<int>(m_Tracks.size()) * 2;
        track.rtcpChannel = track.rtpChannel + 1;
        transport = "RTP/AVP/TCP;unicast;interleaved=" + std::to_string(track.rtpChannel) + "-" +
                    std::to_string(track.rtcpChannel);
    } else {
        if (!OpenUdpPair(track)) {
            Fail("no UDP ports");
            return -1;
        }
        transport = "RTP/AVP;unicast;client_port=" + std::to_string(track.clientRtpPort) + "-" +
                    std::to_string(track.clientRtpPort + 1);
    }
    RtspResponse r;
    const int ret = Request("SETUP", track.controlUrl, "Transport: " + transport + "\r\n", r);
    const std::string answer = r.Header("Transport");
    bool ok = ret == 0;
    if (ok && tcp) {
        const std::string ch = TransportParam(answer, "interleaved");
        int a = 0;
        int b = 0;
        if (!ch.empty()) {
            ok = ParsePortPair(ch, a, b) && a < 256 && b < 256;
            track.rtpChannel = a;
            track.rtcpChannel = b;
        }
    } else if (ok) {
        ok = ParsePortPair(TransportParam(answer, "server_port"), track.serverRtpPort,
                           track.serverRtcpPort);
    }
    if (!ok) {
        if (track.rtpFd >= 0) {
            close(track.rtpFd);
            close(track.rtcpFd);
        }
        if (ret == 0) {
            Fail("SETUP answer without a usable Transport");
            return -1;
        }
        return ret;
    }
    m_Tracks.push_back(track);
    return 0;
}

int RtspClient::Play()
{
    RtspResponse r;
    return Request("PLAY", m_BaseUrl, "Range: npt=0.000-\r\n", r);
}

int RtspClient::Teardown()
{
    RtspResponse r;
    const int ret = Request("TEARDOWN", m_BaseUrl, "", r);
    m_Session.clear();
    return ret;
}

int RtspClient::KeepAlive()
{
    RtspResponse r;
    return Request("OPTIONS", m_BaseUrl, "", r);
}

int RtspClient::SendRtp(size_t index, const uint8_t* data, size_t length)
{
    if (index >= m_Tracks.size() || length > 65535) {
        return -1;
    }
    const RtspTrack& t = m_Tracks[index];
    if (t.tcp) {
        std::string frame(4, '\0');
        frame[0] = '$';
        frame[1] = static_cast<char>(t.rtpChannel);
        frame[2] = static_cast<char>(length >> 8);
        frame[3] = static_cast<char>(length & 0xff);
        frame.append(reinterpret_cast<const char*>(data), length);
        return m_Fd >= 0 && WriteAll(frame.data(), frame.size()) ? 0 : -1;
    }
    sockaddr_storage to = m_Peer;
    SetPort(to, t.serverRtpPort);
    const ssize_t n =
        sendto(t.rtpFd, data, length, 0, reinterpret_cast<const sockaddr*>(&to), LenOf(to));
    return n == static_cast<ssize_t>(length) ? 0 : -1;
}

void RtspClient::OnControlReadable()
{
    if (!FillIn(0)) {
        if (m_OnClosed) {
            m_OnClosed();
        }
        return;
    }
    TakeBuffered();
}

void RtspClient::TakeBuffered()
{
    for (;;) {
        RtspResponse r;
        bool isAnswer = false;
        const int took = TakeMessage(r, isAnswer);
        if (took == 0) {
            return;
        }
        if (took < 0) {
            Fail("malformed data on the control connection");
            if (m_OnClosed) {
                m_OnClosed();
            }
            return;
        }
    }
}

void RtspClient::OnUdpReadable(size_t index, bool rtcp)
{
    const RtspTrack& t = m_Tracks[index];
    static thread_local uint8_t buf[65536];
    for (int i = 0; i < 64; ++i) {
        sockaddr_storage from{};
        socklen_t len = sizeof(from);
        const ssize_t n = recvfrom(rtcp ? t.rtcpFd : t.rtpFd, buf, sizeof(buf), 0,
                                   reinterpret_cast<sockaddr*>(&from), &len);
        if (n < 0) {
            return;
        }
        // Only the server's host may feed the track.
        if (SameHost(from, m_Peer) && m_OnPacket) {
            m_OnPacket(index, rtcp, buf, static_cast<size_t>(n));
        }
    }
}

void RtspClient::AttachTo(RtspLoop& loop, std::function<void()> onClosed)
{
    m_OnClosed = std::move(onClosed);
    if (m_Fd >= 0) {
        loop.Watch(m_Fd, [this] { OnControlReadable(); });
        // What came behind the last answer is already read.
        loop.Post([this] { TakeBuffered(); });
    }
    for (size_t i = 0; i < m_Tracks.size(); ++i) {
        if (!m_Tracks[i].tcp) {
            loop.Watch(m_Tracks[i].rtpFd, [this, i] { OnUdpReadable(i, false); });
            loop.Watch(m_Tracks[i].rtcpFd, [this, i] { OnUdpReadable(i, true); });
        }
    }
}

void RtspClient::DetachFrom(RtspLoop& loop)
{
    if (m_Fd >= 0) {
        loop.Unwatch(m_Fd);
    }
    for (const RtspTrack& t : m_Tracks) {
        if (!t.tcp) {
            loop.Unwatch(t.rtpFd);
            loop.Unwatch(t.rtcpFd);
        }
    }
    m_OnClosed = nullptr;
}

}  // namespace DPNet
