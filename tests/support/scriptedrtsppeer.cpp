#include "scriptedrtsppeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>

namespace owtest {

namespace {

const size_t kMaxRequest = 1 << 20;

int BindLoopback(int type, int port)
{
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int LocalPort(int fd)
{
    sockaddr_in a{};
    socklen_t len = sizeof(a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

void WriteAll(int fd, const std::string& bytes)
{
    size_t off = 0;
    while (off < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        off += static_cast<size_t>(n);
    }
}

std::string HeaderValue(const std::string& head, const std::string& name)
{
    const std::string key = "\r\n" + name + ":";
    const size_t at = head.find(key);
    if (at == std::string::npos) {
        return "";
    }
    size_t b = at + key.size();
    while (b < head.size() && head[b] == ' ') {
        ++b;
    }
    return head.substr(b, head.find("\r\n", b) - b);
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to)
{
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
}

}  // namespace

std::string RtspOk(const std::string& extra, const std::string& body)
{
    std::string r = "RTSP/1.0 200 OK\r\nCSeq: {cseq}\r\n" + extra;
    if (!body.empty()) {
        r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    }
    return r + "\r\n" + body;
}

std::string InterleavedFrame(int channel, const std::string& data)
{
    std::string f(4, '\0');
    f[0] = '$';
    f[1] = static_cast<char>(channel);
    f[2] = static_cast<char>(data.size() >> 8);
    f[3] = static_cast<char>(data.size() & 0xff);
    return f + data;
}

ScriptedRtspPeer::ScriptedRtspPeer()
{
    m_Listen = BindLoopback(SOCK_STREAM, 0);
    if (m_Listen >= 0 && listen(m_Listen, 4) == 0) {
        m_Port = LocalPort(m_Listen);
    }
    for (int tries = 0; tries < 32 && m_UdpRtcp < 0; ++tries) {
        const int fd = BindLoopback(SOCK_DGRAM, 0);
        const int port = fd >= 0 ? LocalPort(fd) : 1;
        const int rtcp = port % 2 == 0 ? BindLoopback(SOCK_DGRAM, port + 1) : -1;
        if (rtcp >= 0) {
            m_Udp = fd;
            m_UdpRtcp = rtcp;
            m_UdpPort = port;
        } else if (fd >= 0) {
            close(fd);
        }
    }
    if (pipe2(m_StopPipe, O_CLOEXEC) != 0) {
        m_StopPipe[0] = m_StopPipe[1] = -1;
    }
    m_Server = std::thread([this] { Serve(); });
    m_UdpThread = std::thread([this] { ReceiveUdp(); });
}

ScriptedRtspPeer::~ScriptedRtspPeer()
{
    if (m_StopPipe[1] >= 0) {
        ssize_t n = write(m_StopPipe[1], "x", 1);
        (void)n;
    }
    m_Server.join();
    m_UdpThread.join();
    for (int fd : {m_Listen, m_Udp, m_UdpRtcp, m_StopPipe[0], m_StopPipe[1]}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    if (m_Conn >= 0) {
        close(m_Conn);
    }
}

std::string ScriptedRtspPeer::Url(const std::string& path) const
{
    return "rtsp://127.0.0.1:" + std::to_string(m_Port) + path;
}

void ScriptedRtspPeer::Reply(const std::string& reply, const std::string& after)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Script.emplace_back(reply, after);
}

bool ScriptedRtspPeer::Send(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Conn < 0) {
        return false;
    }
    WriteAll(m_Conn, bytes);
    return true;
}

bool ScriptedRtspPeer::SendUdp(int port, const std::string& bytes)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<uint16_t>(port));
    return sendto(m_Udp, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to),
                  sizeof(to)) == static_cast<ssize_t>(bytes.size());
}

void ScriptedRtspPeer::Drop()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Conn >= 0) {
        shutdown(m_Conn, SHUT_RDWR);
    }
}

void ScriptedRtspPeer::Answer(int fd, const std::string& request)
{
    std::string reply;
    std::string after;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Requests.push_back(request);
        if (!m_Script.empty()) {
            const auto& step = m_Script[std::min(m_Next, m_Script.size() - 1)];
            reply = step.first;
            after = step.second;
            ++m_Next;
        }
        m_Cond.notify_all();
    }
    ReplaceAll(reply, "{cseq}", HeaderValue(request, "CSeq"));
    ReplaceAll(reply, "{port}", std::to_string(m_UdpPort));
    std::lock_guard<std::mutex> lock(m_Mutex);
    WriteAll(fd, reply + after);
}

void ScriptedRtspPeer::Serve()
{
    while (true) {
        pollfd p[2] = {{m_StopPipe[0], POLLIN, 0}, {m_Listen, POLLIN, 0}};
        if (poll(p, 2, -1) < 0 || p[0].revents) {
            return;
        }
        const int fd = accept4(m_Listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Conn = fd;
        }
        std::string in;
        bool open = true;
        while (open) {
            pollfd q[2] = {{m_StopPipe[0], POLLIN, 0}, {fd, POLLIN, 0}};
            if (poll(q, 2, -1) < 0 || q[0].revents) {
                open = false;
                break;
            }
            char buf[8192];
            const ssize_t n = recv(fd, buf, sizeof(buf), 0);
            if (n <= 0) {
                break;
            }
            in.append(buf, static_cast<size_t>(n));
            for (;;) {
                // Interleaved frames of the client are recorded as datagrams.
                if (!in.empty() && in[0] == '$') {
                    if (in.size() < 4) {
                        break;
                    }
                    const size_t len = (static_cast<uint8_t>(in[2]) << 8) | static_cast<uint8_t>(in[3]);
                    if (in.size() < 4 + len) {
                        break;
                    }
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    m_Datagrams.push_back(in.substr(0, 4 + len));
                    in.erase(0, 4 + len);
                    m_Cond.notify_all();
                    continue;
                }
                const size_t end = in.find("\r\n\r\n");
                if (end == std::string::npos) {
                    if (in.size() > kMaxRequest) {
                        open = false;
                    }
                    break;
                }
                const size_t body = static_cast<size_t>(atol(HeaderValue(in.substr(0, end + 2), "Content-Length").c_str()));
                if (body > kMaxRequest) {
                    open = false;
                    break;
                }
                if (in.size() < end + 4 + body) {
                    break;
                }
                const std::string request = in.substr(0, end + 4 + body);
                in.erase(0, end + 4 + body);
                Answer(fd, request);
            }
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Conn = -1;
        close(fd);
        if (!open) {
            return;
        }
    }
}

void ScriptedRtspPeer::ReceiveUdp()
{
    while (true) {
        pollfd p[2] = {{m_StopPipe[0], POLLIN, 0}, {m_Udp, POLLIN, 0}};
        if (m_Udp < 0 || poll(p, 2, -1) < 0 || p[0].revents) {
            return;
        }
        char buf[65536];
        const ssize_t n = recv(m_Udp, buf, sizeof(buf), 0);
        if (n >= 0) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Datagrams.emplace_back(buf, static_cast<size_t>(n));
            m_Cond.notify_all();
        }
    }
}

bool ScriptedRtspPeer::WaitForRequests(size_t n, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Cond.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return m_Requests.size() >= n; });
}

bool ScriptedRtspPeer::WaitForDatagrams(size_t n, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Cond.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return m_Datagrams.size() >= n; });
}

std::vector<std::string> ScriptedRtspPeer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

std::string ScriptedRtspPeer::Request(size_t i) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return i < m_Requests.size() ? m_Requests[i] : "";
}

std::vector<std::string> ScriptedRtspPeer::Datagrams() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Datagrams;
}

}  // namespace owtest
