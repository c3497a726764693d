#include "rawclient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "fakerequest.h"

namespace kittest {

RawClient::RawClient(uint16_t port)
{
    m_Fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    timeval tv{5, 0};
    setsockopt(m_Fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    setsockopt(m_Fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (connect(m_Fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        throw std::runtime_error("connect failed");
    }
}

RawClient::~RawClient()
{
    if (m_Fd >= 0) {
        close(m_Fd);
    }
}

bool RawClient::Send(const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = send(m_Fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

void RawClient::ShutdownWrite() { shutdown(m_Fd, SHUT_WR); }

bool RawClient::Fill()
{
    char buf[8192];
    ssize_t n = recv(m_Fd, buf, sizeof(buf), 0);
    if (n < 0) {
        m_LastError = errno;
    }
    if (n <= 0) {
        return false;
    }
    m_Buf.append(buf, static_cast<size_t>(n));
    return true;
}

std::string RawClient::ReadToEnd(int* error)
{
    m_LastError = 0;
    while (Fill()) {
    }
    if (error != nullptr) {
        *error = m_LastError;
    }
    std::string out;
    out.swap(m_Buf);
    return out;
}

std::string RawClient::ReadHead()
{
    size_t end;
    while ((end = m_Buf.find("\r\n\r\n")) == std::string::npos) {
        if (!Fill()) {
            std::string out;
            out.swap(m_Buf);
            return out;
        }
    }
    std::string head = m_Buf.substr(0, end + 4);
    m_Buf.erase(0, end + 4);
    return head;
}

std::string RawClient::ReadExactly(size_t n)
{
    while (m_Buf.size() < n && Fill()) {
    }
    std::string out = m_Buf.substr(0, n);
    m_Buf.erase(0, out.size());
    return out;
}

std::string RawClient::ReadResponse()
{
    std::string head = ReadHead();
    std::string len = HeaderOf(head, "Content-Length");
    return head + ReadExactly(len.empty() ? 0 : std::stoul(len));
}

std::string Exchange(uint16_t port, const std::string& request)
{
    RawClient c(port);
    c.Send(request);
    return c.ReadToEnd();
}

int StatusOf(const std::string& response)
{
    if (response.compare(0, 5, "HTTP/") != 0 || response.size() < 12) {
        return -1;
    }
    size_t sp = response.find(' ');
    return sp == std::string::npos ? -1 : std::atoi(response.c_str() + sp + 1);
}

std::string HeaderOf(const std::string& response, const std::string& name)
{
    size_t headEnd = response.find("\r\n\r\n");
    size_t pos = response.find("\r\n");
    while (pos != std::string::npos && pos < headEnd) {
        size_t end = response.find("\r\n", pos + 2);
        std::string line = response.substr(pos + 2, end - pos - 2);
        size_t colon = line.find(':');
        if (colon != std::string::npos && owtest::EqualsNoCase(line.substr(0, colon), name)) {
            return owtest::TrimBlanks(line.substr(colon + 1));
        }
        pos = end;
    }
    return "";
}

std::string BodyOf(const std::string& response)
{
    size_t headEnd = response.find("\r\n\r\n");
    return headEnd == std::string::npos ? "" : response.substr(headEnd + 4);
}

}  // namespace kittest
