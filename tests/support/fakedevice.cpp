#include "fakedevice.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include <gtest/gtest.h>

#include "faketls.h"
#include "lighttpdpeer.h"
#include "netns.h"

namespace owtest {

namespace {

constexpr size_t kMaxHead = 1024 * 1024;        // larger heads get 431
constexpr size_t kMaxBody = 64 * 1024 * 1024;   // larger bodies get 413

// A listening socket on 127.0.0.1:`port`; -1 with errno set on failure.
int ListenOnFixedLoopbackPort(uint16_t port, int backlog)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || listen(fd, backlog) != 0) {
        const int err = errno;
        close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

std::string Lower(std::string s)
{
    for (auto& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

bool HasToken(const std::string& headerValue, const std::string& token)
{
    return Lower(headerValue).find(token) != std::string::npos;
}

}  // namespace

struct FakeDevice::Conn {
    int fd = -1;
    SSL* ssl = nullptr;
    int number = 0;
    std::string buf;
    std::string sni;
    bool reset = false;    // close with SO_LINGER 0
    bool graceful = true;  // TLS: send close_notify on close
    std::atomic<bool> done{false};
};

// ---- FakeRoute ----

FakeRoute::FakeRoute(FakeDevice* device, std::string method, Match match, std::string pattern)
    : m_Device(device), m_Method(std::move(method)), m_Match(match), m_Pattern(std::move(pattern))
{
    if (m_Match == Match::Regex) {
        m_Regex = std::regex(m_Pattern);
    }
}

FakeRoute& FakeRoute::Reply(const FakeReply& reply)
{
    std::lock_guard<std::mutex> lock(m_Device->m_Mutex);
    m_Script.push_back(reply);
    return *this;
}

FakeRoute& FakeRoute::Replies(const std::vector<FakeReply>& replies)
{
    std::lock_guard<std::mutex> lock(m_Device->m_Mutex);
    m_Script.insert(m_Script.end(), replies.begin(), replies.end());
    return *this;
}

FakeRoute& FakeRoute::Handle(FakeHandler handler)
{
    std::lock_guard<std::mutex> lock(m_Device->m_Mutex);
    m_Handler = std::move(handler);
    m_Script.clear();
    return *this;
}

FakeRoute& FakeRoute::TakeOver(FakeSessionFn session)
{
    std::lock_guard<std::mutex> lock(m_Device->m_Mutex);
    m_Session = std::move(session);
    return *this;
}

FakeRoute& FakeRoute::WithQuery(const std::string& name, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Device->m_Mutex);
    m_Query.emplace_back(name, value);
    return *this;
}

FakeRoute& FakeRoute::WithQueryString(const std::string& queryString)
{
    std::lock_guard<std::mutex> lock(m_Device->m_Mutex);
    m_HasQueryString = true;
    m_QueryString = queryString;
    return *this;
}

FakeRoute& FakeRoute::Auth(const FakeAuth& auth)
{
    std::lock_guard<std::mutex> lock(m_Device->m_Mutex);
    m_HasAuth = true;
    m_Auth = auth;
    m_AuthSeen = false;
    return *this;
}

FakeRoute& FakeRoute::RequireCookie(const std::string& name, const std::string& value, int status)
{
    std::lock_guard<std::mutex> lock(m_Device->m_Mutex);
    m_CookieName = name;
    m_CookieValue = value;
    m_CookieStatus = status;
    return *this;
}

int FakeRoute::Hits() const
{
    std::lock_guard<std::mutex> lock(m_Device->m_Mutex);
    return m_Hits;
}

int FakeRoute::Served() const
{
    std::lock_guard<std::mutex> lock(m_Device->m_Mutex);
    return m_Served;
}

bool FakeRoute::Matches(const FakeRequest& req) const
{
    if (!m_Method.empty() && m_Method != "*" && m_Method != req.method) {
        return false;
    }
    switch (m_Match) {
    case Match::Exact:
        if (req.path != m_Pattern) return false;
        break;
    case Match::Prefix:
        if (req.path.compare(0, m_Pattern.size(), m_Pattern) != 0) return false;
        break;
    case Match::Regex:
        if (!std::regex_match(req.path, m_Regex)) return false;
        break;
    }
    if (m_HasQueryString && req.queryString != m_QueryString) {
        return false;
    }
    for (const auto& q : m_Query) {
        auto it = req.query.find(q.first);
        if (it == req.query.end() || it->second != q.second) {
            return false;
        }
    }
    return true;
}

// ---- FakeDevice: set-up ----

FakeDevice::FakeDevice(const FakeDeviceOptions& options) : m_Options(options)
{
    m_Fallback = FakeReply::Status(404, "Not Found");
    if (m_Options.start) {
        Start();
    }
}

FakeDevice::~FakeDevice() { Stop(); }

void FakeDevice::Start()
{
    if (m_Started) {
        return;
    }
    if (m_Options.tls) {
        m_SslCtx = NewTestServerContext(m_Options.tlsMinVersion, m_Options.tlsMaxVersion);
        if (m_SslCtx == nullptr) {
            throw std::runtime_error("fake device: no TLS context");
        }
    }
    if (m_Options.fixedPort != 0) {
        if (!hosttest::InTestNetns()) {
            throw std::runtime_error("fake device: a fixed port is served only inside hosttest::RunInNetns");
        }
        m_ListenFd = ListenOnFixedLoopbackPort(m_Options.fixedPort, 64);
        m_Port = m_Options.fixedPort;
    } else {
        m_Listener.reset(new LoopbackListener(64));
        m_ListenFd = m_Listener->Fd();
        m_Port = static_cast<uint16_t>(m_Listener->Port());
    }
    if (m_ListenFd < 0 || pipe2(m_WakePipe, O_CLOEXEC) != 0) {
        const std::string reason = std::strerror(errno);
        if (!m_Listener && m_ListenFd >= 0) {
            close(m_ListenFd);
        }
        m_Listener.reset();
        m_ListenFd = -1;
        throw std::runtime_error("fake device: cannot listen: " + reason);
    }
    m_Started = true;
    m_AcceptThread = std::thread(&FakeDevice::AcceptLoop, this);
}

void FakeDevice::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Started || m_Stopping) {
            return;
        }
        m_Stopping = true;
        for (const auto& c : m_Conns) {
            shutdown(c->fd, SHUT_RDWR);  // wakes reads, writes and handshakes
        }
    }
    m_Cond.notify_all();  // releases stalled replies
    char x = 'x';
    if (write(m_WakePipe[1], &x, 1) < 0) {
        // The accept loop also ends when the listening socket is shut down below.
        shutdown(m_ListenFd, SHUT_RDWR);
    }
    m_AcceptThread.join();
    std::vector<std::pair<std::thread, std::shared_ptr<Conn>>> threads;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        threads.swap(m_ConnThreads);
    }
    for (auto& t : threads) {
        t.first.join();
    }
    if (!m_Listener && m_ListenFd >= 0) {
        close(m_ListenFd);  // the fixed port's own socket
    }
    m_Listener.reset();
    close(m_WakePipe[0]);
    close(m_WakePipe[1]);
    m_ListenFd = m_WakePipe[0] = m_WakePipe[1] = -1;
    if (m_SslCtx != nullptr) {
        SSL_CTX_free(m_SslCtx);
        m_SslCtx = nullptr;
    }
}

std::string FakeDevice::Url(const std::string& path) const
{
    return std::string(m_Options.tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_Port) + path;
}

FakeRoute& FakeDevice::AddRoute(const std::string& method, FakeRoute::Match match, const std::string& pattern)
{
    std::unique_ptr<FakeRoute> route(new FakeRoute(this, method, match, pattern));
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Routes.push_back(std::move(route));
    return *m_Routes.back();
}

FakeRoute& FakeDevice::On(const std::string& method, const std::string& path)
{
    return AddRoute(method, FakeRoute::Match::Exact, path);
}

FakeRoute& FakeDevice::OnPrefix(const std::string& method, const std::string& prefix)
{
    return AddRoute(method, FakeRoute::Match::Prefix, prefix);
}

FakeRoute& FakeDevice::OnRegex(const std::string& method, const std::string& regex)
{
    return AddRoute(method, FakeRoute::Match::Regex, regex);
}

void FakeDevice::SetFallback(const FakeReply& reply)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Fallback = reply;
}

void FakeDevice::SetAuth(const FakeAuth& auth)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Auth = auth;
    m_AuthSeen = false;
}

// ---- FakeDevice: captures ----

uint64_t FakeDevice::Capture(const FakeRequest& req)
{
    uint64_t id;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        id = ++m_LastRequestId;
        m_Requests.push_back(req);
        m_Requests.back().id = id;
    }
    m_Cond.notify_all();
    return id;
}

void FakeDevice::AppendStreamed(uint64_t id, const std::string& bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (auto it = m_Requests.rbegin(); it != m_Requests.rend(); ++it) {
            if (it->id == id) {
                it->body += bytes;
                it->raw += bytes;
                break;
            }
        }
    }
    m_Cond.notify_all();
}

bool FakeDevice::WaitForBody(size_t i, size_t n, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Cond.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return i < m_Requests.size() && m_Requests[i].body.size() >= n; });
}

std::vector<FakeRequest> FakeDevice::Requests() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

FakeRequest FakeDevice::Request(size_t i) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (i >= m_Requests.size()) {
        ADD_FAILURE() << "fake device: no request #" << i << " (" << m_Requests.size() << " captured)";
        return FakeRequest();
    }
    return m_Requests[i];
}

FakeRequest FakeDevice::LastRequest() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Requests.empty()) {
        ADD_FAILURE() << "fake device: no request captured";
        return FakeRequest();
    }
    return m_Requests.back();
}

size_t FakeDevice::RequestCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests.size();
}

void FakeDevice::ClearRequests()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Requests.clear();
}

bool FakeDevice::WaitForRequests(size_t n, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Cond.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return m_Requests.size() >= n; });
}

int FakeDevice::ConnectionCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ConnCount;
}

bool FakeDevice::WaitForConnections(int n, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_ConnCount >= n; });
}

int FakeDevice::TlsHandshakeFailures() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_TlsFailures;
}

std::string FakeDevice::LastSni() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LastSni;
}

// ---- FakeDevice: serving ----

void FakeDevice::AcceptLoop()
{
    // Writes to a vanished peer must give EPIPE, not kill the test (TLS writes use write()).
    // Blocking the signal here covers the connection threads, which inherit the mask.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);

    for (;;) {
        pollfd fds[2] = {{m_ListenFd, POLLIN, 0}, {m_WakePipe[0], POLLIN, 0}};
        int n = poll(fds, 2, -1);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents != 0) {
            return;
        }
        if ((fds[0].revents & POLLIN) == 0) {
            if (fds[0].revents != 0) return;
            continue;
        }
        int fd = accept4(m_ListenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED || errno == EAGAIN) continue;
            return;
        }
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        auto conn = std::make_shared<Conn>();
        conn->fd = fd;
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Stopping) {
            close(fd);
            return;
        }
        // Join the threads of connections that ended, so long tests do not pile them up.
        for (auto it = m_ConnThreads.begin(); it != m_ConnThreads.end();) {
            if (it->second->done) {
                it->first.join();
                it = m_ConnThreads.erase(it);
            } else {
                ++it;
            }
        }
        conn->number = ++m_ConnCount;
        m_Conns.insert(conn);
        m_ConnThreads.emplace_back(std::thread(&FakeDevice::Serve, this, conn), conn);
        m_Cond.notify_all();
    }
}

bool FakeDevice::ReadMore(Conn& conn)
{
    char chunk[16384];
    for (;;) {
        int n;
        if (conn.ssl != nullptr) {
            n = SSL_read(conn.ssl, chunk, sizeof(chunk));
            if (n <= 0) return false;
        } else {
            ssize_t r = recv(conn.fd, chunk, sizeof(chunk), 0);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return false;
            n = static_cast<int>(r);
        }
        conn.buf.append(chunk, static_cast<size_t>(n));
        return true;
    }
}

bool FakeDevice::SendAll(Conn& conn, const char* data, size_t len)
{
    size_t sent = 0;
    while (sent < len) {
        if (conn.ssl != nullptr) {
            int n = SSL_write(conn.ssl, data + sent, static_cast<int>(std::min<size_t>(len - sent, 1 << 30)));
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        } else {
            ssize_t n = send(conn.fd, data + sent, len - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
    }
    return true;
}

void FakeDevice::WaitForStop()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Cond.wait(lock, [this] { return m_Stopping; });
}

// Answers a malformed request (400/413/431) and captures it as far as it was parsed; the
// connection then ends.
bool FakeDevice::RefuseRequest(Conn& conn, FakeRequest& req, int status)
{
    req.raw = conn.buf;
    req.replyStatus = status;
    Capture(req);
    FakeReply r = FakeReply::Status(status, ReasonPhrase(status));
    r.closeAfter = true;
    std::string head, body;
    SerializeReply(r, true, false, head, body);
    head += body;
    SendAll(conn, head.data(), head.size());
    return false;
}

// Reads and parses the head of the next request; it stays in the buffer (`headLen` bytes).
// Returns false at the end of the connection or after refusing a malformed head.
bool FakeDevice::ReadHead(Conn& conn, FakeRequest& req, size_t& headLen)
{
    size_t headEnd;
    while ((headEnd = conn.buf.find("\r\n\r\n")) == std::string::npos) {
        if (conn.buf.size() > kMaxHead) {
            return RefuseRequest(conn, req, 431);
        }
        if (!ReadMore(conn)) {
            return false;  // end of connection (a partial request is dropped)
        }
    }
    headLen = headEnd + 4;
    if (headLen > kMaxHead) {
        return RefuseRequest(conn, req, 431);
    }
    if (!ParseRequestHead(conn.buf.substr(0, headLen), req)) {
        return RefuseRequest(conn, req, 400);
    }
    return true;
}

// Reads the body after a head of `headLen` bytes and consumes the request from the buffer.
bool FakeDevice::ReadBody(Conn& conn, FakeRequest& req, size_t headLen)
{
    bool chunked = HasToken(req.Header("Transfer-Encoding"), "chunked");
    size_t contentLength = 0;
    if (!chunked && req.HasHeader("Content-Length")) {
        const std::string v = req.Header("Content-Length");
        if (v.empty() || v.size() > 12 || v.find_first_not_of("0123456789") != std::string::npos) {
            return RefuseRequest(conn, req, 400);
        }
        contentLength = static_cast<size_t>(std::stoull(v));
        if (contentLength > kMaxBody) {
            return RefuseRequest(conn, req, 413);
        }
    }
    bool expectsBody = chunked || contentLength > 0;
    if (expectsBody && HasToken(req.Header("Expect"), "100-continue") && conn.buf.size() == headLen) {
        static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
        SendAll(conn, kContinue, sizeof(kContinue) - 1);
    }

    size_t pos = headLen;
    if (chunked) {
        req.chunkedBody = true;
        for (;;) {
            size_t lineEnd;
            while ((lineEnd = conn.buf.find("\r\n", pos)) == std::string::npos) {
                if (conn.buf.size() - pos > 1024) {
                    return RefuseRequest(conn, req, 400);
                }
                if (!ReadMore(conn)) {
                    return false;
                }
            }
            std::string sizeText = conn.buf.substr(pos, lineEnd - pos);
            sizeText = TrimBlanks(sizeText.substr(0, sizeText.find(';')));
            if (sizeText.empty() || sizeText.size() > 8 ||
                sizeText.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
                return RefuseRequest(conn, req, 400);
            }
            size_t size = std::stoul(sizeText, nullptr, 16);
            pos = lineEnd + 2;
            if (size == 0) {
                // Trailer lines up to the empty line.
                for (;;) {
                    while ((lineEnd = conn.buf.find("\r\n", pos)) == std::string::npos) {
                        if (!ReadMore(conn)) return false;
                    }
                    bool last = lineEnd == pos;
                    pos = lineEnd + 2;
                    if (last) break;
                }
                break;
            }
            if (req.body.size() + size > kMaxBody) {
                return RefuseRequest(conn, req, 413);
            }
            while (conn.buf.size() < pos + size + 2) {
                if (!ReadMore(conn)) return false;
            }
            req.body.append(conn.buf, pos, size);
            pos += size + 2;
        }
    } else {
        while (conn.buf.size() < headLen + contentLength) {
            if (!ReadMore(conn)) return false;
        }
        req.body = conn.buf.substr(headLen, contentLength);
        pos = headLen + contentLength;
    }
    req.raw = conn.buf.substr(0, pos);
    conn.buf.erase(0, pos);
    return true;
}

FakeRoute* FakeDevice::FindRoute(const FakeRequest& req) const
{
    for (const auto& r : m_Routes) {
        if (r->Matches(req)) {
            return r.get();
        }
    }
    return nullptr;
}

FakeSessionFn FakeDevice::SessionFor(const FakeRequest& req) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    FakeRoute* route = FindRoute(req);
    return route != nullptr ? route->m_Session : FakeSessionFn();
}

FakeReply FakeDevice::Decide(FakeRequest& req, bool* refused)
{
    *refused = false;
    std::unique_lock<std::mutex> lock(m_Mutex);
    FakeRoute* route = FindRoute(req);
    if (route == nullptr) {
        return m_Fallback;
    }
    ++route->m_Hits;

    const FakeAuth& auth = route->m_HasAuth ? route->m_Auth : m_Auth;
    bool& seen = route->m_HasAuth ? route->m_AuthSeen : m_AuthSeen;
    if (auth.mode != AuthMode::None) {
        req.auth = CheckAuthorization(auth, req, [this](const std::string& n) { return m_Nonces.count(n) > 0; });
        if (auth.challengeFirst && !seen) {
            req.auth = AuthOutcome::ChallengedFirst;
        }
        seen = true;
        if (req.auth != AuthOutcome::Accepted) {
            FakeReply refusal = FakeReply::Status(auth.refuseStatus, ReasonPhrase(auth.refuseStatus));
            std::string nonce = MakeNonce();
            if (auth.mode == AuthMode::Digest) {
                m_Nonces.insert(nonce);
            }
            refusal.Header("WWW-Authenticate", ChallengeValue(auth, nonce));
            for (const auto& extra : auth.extraChallenges) {
                refusal.Header("WWW-Authenticate", extra);
            }
            *refused = true;
            return refusal;
        }
    }

    if (!route->m_CookieName.empty()) {
        bool ok = req.HasCookie(route->m_CookieName) &&
                  (route->m_CookieValue.empty() || req.Cookie(route->m_CookieName) == route->m_CookieValue);
        if (!ok) {
            *refused = true;
            return FakeReply::Status(route->m_CookieStatus);
        }
    }

    ++route->m_Served;
    if (route->m_Handler) {
        FakeHandler handler = route->m_Handler;
        lock.unlock();
        try {
            return handler(req);
        } catch (const std::exception& e) {
            return FakeReply::Status(500, std::string("handler threw: ") + e.what());
        }
    }
    if (route->m_Script.empty()) {
        return FakeReply::Ok();
    }
    size_t idx = std::min(static_cast<size_t>(route->m_Served - 1), route->m_Script.size() - 1);
    return route->m_Script[idx];
}

// Sends the reply; returns whether the connection stays open for another request.
bool FakeDevice::SendReply(Conn& conn, const FakeRequest& req, const FakeReply& reply)
{
    const std::string connection = req.Header("Connection");
    bool clientClose = req.version == "HTTP/1.0" ? !HasToken(connection, "keep-alive")
                                                 : HasToken(connection, "close");
    bool closing = clientClose || reply.closeAfter || reply.framing == Framing::CloseDelimited ||
                   reply.framing == Framing::Abrupt || (reply.framing == Framing::Raw && !reply.keepOpen) ||
                   reply.cut != Cut::None;
    bool keepAliveHeader = req.version == "HTTP/1.0" && !closing;

    if (reply.framing == Framing::Abrupt) {
        conn.reset = reply.cut == Cut::Reset;
        conn.graceful = false;
        return false;
    }
    std::string head, body;
    SerializeReply(reply, closing, keepAliveHeader, head, body);
    if (req.method == "HEAD") {
        body.clear();
    }
    std::string wire = head + body;
    size_t limit = wire.size();
    if (reply.cut != Cut::None) {
        limit = std::min(wire.size(), reply.cutFromStart ? reply.cutAt : head.size() + reply.cutAt);
    }
    if (!SendAll(conn, wire.data(), limit)) {
        return false;
    }
    switch (reply.cut) {
    case Cut::None:
        return !closing;
    case Cut::Stall:
        WaitForStop();
        conn.graceful = false;
        return false;
    case Cut::Reset:
        conn.reset = true;
        conn.graceful = false;
        return false;
    case Cut::Close:
        conn.graceful = false;
        return false;
    }
    return false;
}

// A route that takes the connection over: the reply goes out right after the head, then the
// route's session owns the connection until it returns; the connection closes afterwards.
void FakeDevice::ServeSession(Conn& conn, FakeRequest& req, const FakeSessionFn& session)
{
    req.streamed = true;
    bool refused = false;
    FakeReply reply = Decide(req, &refused);
    req.replyStatus = reply.framing == Framing::Abrupt || reply.framing == Framing::Raw ? 0 : reply.status;
    uint64_t id = Capture(req);
    if (refused) {
        // The body (maybe endless) is not read: refuse and close, the client retries anew.
        reply.closeAfter = true;
        SendReply(conn, req, reply);
        return;
    }
    if (reply.framing == Framing::Abrupt) {
        conn.reset = reply.cut == Cut::Reset;
        conn.graceful = false;
        return;
    }
    std::string head, body;
    SerializeReply(reply, false, false, head, body);
    head += body;
    if (!SendAll(conn, head.data(), head.size())) {
        return;
    }
    FakeSession s(this, &conn, id, req);
    try {
        session(s);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "fake device session threw: " << e.what();
    }
}

std::string FakeSession::Read(size_t max)
{
    if (m_Conn->buf.empty() && !m_Device->ReadMore(*m_Conn)) {
        return "";
    }
    std::string out = m_Conn->buf.substr(0, max);
    m_Conn->buf.erase(0, out.size());
    m_Device->AppendStreamed(m_Id, out);
    return out;
}

std::string FakeSession::ReadExactly(size_t n)
{
    std::string out;
    while (out.size() < n) {
        std::string part = Read(n - out.size());
        if (part.empty()) {
            break;
        }
        out += part;
    }
    return out;
}

std::string FakeSession::ReadToEnd()
{
    std::string out;
    for (;;) {
        std::string part = Read();
        if (part.empty()) {
            return out;
        }
        out += part;
    }
}

bool FakeSession::Write(const std::string& bytes) { return m_Device->SendAll(*m_Conn, bytes.data(), bytes.size()); }

void FakeSession::Drain(FakeSession& session) { session.ReadToEnd(); }

void FakeDevice::Serve(std::shared_ptr<Conn> conn)
{
    bool serve = true;
    if (m_SslCtx != nullptr) {
        conn->ssl = SSL_new(m_SslCtx);
        if (conn->ssl == nullptr || SSL_set_fd(conn->ssl, conn->fd) != 1 || SSL_accept(conn->ssl) != 1) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            ++m_TlsFailures;
            serve = false;
            conn->graceful = false;
        } else {
            const char* name = SSL_get_servername(conn->ssl, TLSEXT_NAMETYPE_host_name);
            conn->sni = name != nullptr ? name : "";
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_LastSni = conn->sni;
        }
    }

    for (int index = 0; serve; ++index) {
        FakeRequest req;
        req.connection = conn->number;
        req.indexOnConnection = index;
        req.tls = conn->ssl != nullptr;
        req.sni = conn->sni;
        size_t headLen = 0;
        if (!ReadHead(*conn, req, headLen)) {
            break;
        }
        if (FakeSessionFn session = SessionFor(req)) {
            req.raw = conn->buf.substr(0, headLen);
            conn->buf.erase(0, headLen);
            ServeSession(*conn, req, session);
            break;
        }
        if (!ReadBody(*conn, req, headLen)) {
            break;
        }
        bool refused = false;
        FakeReply reply = Decide(req, &refused);
        req.replyStatus = reply.framing == Framing::Abrupt || reply.framing == Framing::Raw ? 0 : reply.status;
        Capture(req);
        serve = SendReply(*conn, req, reply);
    }

    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Conns.erase(conn);
    }
    if (conn->ssl != nullptr) {
        if (conn->graceful) {
            SSL_shutdown(conn->ssl);
        }
        SSL_free(conn->ssl);
    }
    if (conn->reset) {
        linger lg{1, 0};
        setsockopt(conn->fd, SOL_SOCKET, SO_LINGER, &lg, sizeof(lg));
    } else {
        shutdown(conn->fd, SHUT_WR);
    }
    close(conn->fd);
    conn->done = true;
}

}  // namespace owtest
