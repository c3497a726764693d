// The scripted UDP peer of the I/O-module tests.
#include "udppeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace owtest {

namespace {

int BindLoopback(uint16_t& port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        throw std::runtime_error("udp socket");
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        close(fd);
        throw std::runtime_error("udp bind");
    }
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

UdpPeer::UdpPeer()
{
    m_Fd = BindLoopback(m_Port);
    m_Thread = std::thread([this] { Loop(); });
}

UdpPeer::~UdpPeer()
{
    m_Stop = true;
    m_Thread.join();
    close(m_Fd);
}

uint16_t UdpPeer::ClosedPort()
{
    uint16_t port = 0;
    close(BindLoopback(port));
    return port;
}

void UdpPeer::Replies(const std::vector<std::string>& replies)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Script = replies;
    m_Next = 0;
}

void UdpPeer::Handle(std::function<std::string(const std::string&)> handler)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Handler = std::move(handler);
}

std::vector<std::string> UdpPeer::Datagrams() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Received;
}

bool UdpPeer::WaitForDatagrams(size_t n, int timeoutMs) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (Datagrams().size() >= n) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return Datagrams().size() >= n;
}

void UdpPeer::Loop()
{
    char buf[65536];
    while (!m_Stop) {
        pollfd p{m_Fd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) {
            continue;
        }
        sockaddr_in from{};
        socklen_t len = sizeof(from);
        const ssize_t got = recvfrom(m_Fd, buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (got < 0) {
            continue;
        }
        const std::string datagram(buf, static_cast<size_t>(got));
        std::string reply;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Received.push_back(datagram);
            if (m_Handler) {
                reply = m_Handler(datagram);
            } else if (!m_Script.empty()) {
                reply = m_Script[m_Next < m_Script.size() ? m_Next : m_Script.size() - 1];
                ++m_Next;
            }
        }
        if (!reply.empty()) {
            sendto(m_Fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
        }
    }
}

}  // namespace owtest
