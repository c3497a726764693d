#include "rtsptunnelgateway.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "owclock.h"

namespace owtest {

namespace {

const size_t kGatewayMaxHead = 65536;

bool GatewaySend(int fd, const std::string& bytes)
{
    size_t off = 0;
    while (off < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        off += static_cast<size_t>(n);
    }
    return true;
}

// Waits for `fd` (or the stop pipe) to become readable; false on stop or after `timeoutMs`.
bool GatewayReadable(int fd, int stopFd, int timeoutMs)
{
    pollfd p[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    return poll(p, 2, timeoutMs) > 0 && p[1].revents == 0 && p[0].revents != 0;
}

}  // namespace

RtspTunnelGateway::RtspTunnelGateway(int backendPort, const FakeAuth& getAuth, const FakeAuth& postAuth)
    : m_BackendPort(backendPort), m_GetAuth(getAuth), m_PostAuth(postAuth)
{
    if (pipe(m_StopPipe) != 0) {
        return;
    }
    m_Listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(a);
    if (m_Listen < 0 || bind(m_Listen, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 ||
        listen(m_Listen, 16) != 0 || getsockname(m_Listen, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        return;
    }
    m_Port = ntohs(a.sin_port);
    m_Server = std::thread([this] { Serve(); });
}

RtspTunnelGateway::~RtspTunnelGateway()
{
    if (m_StopPipe[1] >= 0) {
        (void)!write(m_StopPipe[1], "x", 1);
    }
    if (m_Server.joinable()) {
        m_Server.join();
    }
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const int fd : m_Fds) {
            shutdown(fd, SHUT_RDWR);
        }
        workers.swap(m_Workers);
    }
    for (std::thread& t : workers) {
        t.join();
    }
    for (const int fd : m_Fds) {
        close(fd);
    }
    for (const int fd : {m_Listen, m_StopPipe[0], m_StopPipe[1]}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

void RtspTunnelGateway::Serve()
{
    for (;;) {
        if (!GatewayReadable(m_Listen, m_StopPipe[0], -1)) {
            return;
        }
        const int fd = accept4(m_Listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Fds.push_back(fd);
        m_Workers.emplace_back([this, fd] { Handle(fd); });
    }
}

void RtspTunnelGateway::Handle(int fd)
{
    std::string in;
    size_t headEnd = std::string::npos;
    char buf[16384];
    while ((headEnd = in.find("\r\n\r\n")) == std::string::npos) {
        if (in.size() > kGatewayMaxHead || !GatewayReadable(fd, m_StopPipe[0], 5000)) {
            return;
        }
        const ssize_t n = recv(fd, buf, sizeof(buf), 0);
        if (n <= 0) {
            return;
        }
        in.append(buf, static_cast<size_t>(n));
    }
    FakeRequest req;
    req.raw = in.substr(0, headEnd + 4);
    if (!ParseRequestHead(req.raw, req)) {
        return;
    }
    const bool get = req.method == "GET";
    const FakeAuth& auth = get ? m_GetAuth : m_PostAuth;
    std::unique_lock<std::mutex> lock(m_Mutex);
    req.auth = CheckAuthorization(auth, req, [this](const std::string& nonce) { return m_Nonces.count(nonce) > 0; });
    const bool accepted = req.auth == AuthOutcome::Accepted || req.auth == AuthOutcome::NotRequired;
    req.replyStatus = accepted ? 200 : auth.refuseStatus;
    const std::string cookie = req.Header("x-sessioncookie");
    m_Heads.push_back(req);
    m_Stamps.push_back(OWClock::MonotonicUs());
    m_Cond.notify_all();
    if (!accepted) {
        const std::string nonce = MakeNonce();
        m_Nonces.insert(nonce);
        lock.unlock();
        GatewaySend(fd, "HTTP/1.0 " + std::to_string(auth.refuseStatus) +
                            " Unauthorized\r\nWWW-Authenticate: " + ChallengeValue(auth, nonce) +
                            "\r\nContent-Length: 0\r\n\r\n");
        shutdown(fd, SHUT_WR);
        return;
    }
    if (get) {
        const int backend = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (backend < 0) {
            return;
        }
        m_Fds.push_back(backend);
        m_Backends[cookie] = backend;
        lock.unlock();
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(m_BackendPort));
        if (connect(backend, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 ||
            !GatewaySend(fd, "HTTP/1.0 200 OK\r\nContent-Type: application/x-rtsp-tunnelled\r\n"
                             "Cache-Control: no-cache\r\n\r\n")) {
            shutdown(fd, SHUT_RDWR);
            return;
        }
        PumpGet(fd, backend);
        return;
    }
    // The POST joins the GET of its cookie (which may still be on its way).
    int backend = -1;
    m_Cond.wait_for(lock, std::chrono::seconds(5), [&] {
        const auto it = m_Backends.find(cookie);
        backend = it == m_Backends.end() ? -1 : it->second;
        return backend >= 0;
    });
    lock.unlock();
    if (backend < 0) {
        shutdown(fd, SHUT_RDWR);
        return;
    }
    in.erase(0, headEnd + 4);
    std::string pending = in;
    for (;;) {
        // Base64 in groups of four characters, each decoded on its own (every request is
        // encoded with its own padding).
        std::string decoded;
        size_t used = 0;
        for (; used + 4 <= pending.size(); used += 4) {
            std::string part;
            if (!Base64Decode(pending.substr(used, 4), part)) {
                shutdown(fd, SHUT_RDWR);
                return;
            }
            decoded += part;
        }
        pending.erase(0, used);
        if (!decoded.empty() && !GatewaySend(backend, decoded)) {
            return;
        }
        if (!GatewayReadable(fd, m_StopPipe[0], -1)) {
            return;
        }
        const ssize_t n = recv(fd, buf, sizeof(buf), 0);
        if (n <= 0) {
            return;
        }
        pending.append(buf, static_cast<size_t>(n));
    }
}

void RtspTunnelGateway::PumpGet(int client, int backend)
{
    char buf[16384];
    for (;;) {
        pollfd p[3] = {{client, POLLIN, 0}, {backend, POLLIN, 0}, {m_StopPipe[0], POLLIN, 0}};
        if (poll(p, 3, -1) <= 0 || p[2].revents != 0) {
            return;
        }
        if (p[1].revents != 0) {
            const ssize_t n = recv(backend, buf, sizeof(buf), 0);
            if (n <= 0 || !GatewaySend(client, std::string(buf, static_cast<size_t>(n)))) {
                shutdown(client, SHUT_RDWR);
                return;
            }
        }
        if (p[0].revents != 0) {
            const ssize_t n = recv(client, buf, sizeof(buf), 0);
            if (n <= 0) {
                shutdown(backend, SHUT_RDWR);
                return;
            }
        }
    }
}

std::vector<FakeRequest> RtspTunnelGateway::Heads() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Heads;
}

std::vector<int64_t> RtspTunnelGateway::Stamps() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Stamps;
}

bool RtspTunnelGateway::WaitForHeads(size_t n, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_Heads.size() >= n; });
}

std::string RtspTunnelGateway::Summary() const
{
    std::string out;
    for (const FakeRequest& r : Heads()) {
        const std::string value = r.Header("Authorization");
        out += (out.empty() ? "" : ",") + r.method + " " + (value.empty() ? "-" : value.substr(0, value.find(' ')));
    }
    return out;
}

}  // namespace owtest
