// A tiny blocking POSIX socket client for the kit's own tests: it talks to the fake device
// without any of the pack's network code, so a fault in that code cannot hide one in the kit.
#pragma once

#include <cstdint>
#include <string>

namespace kittest {

class RawClient {
public:
    explicit RawClient(uint16_t port);  // connects to 127.0.0.1:port (5 s receive time-out)
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Send(const std::string& bytes);
    void ShutdownWrite();
    // Reads until the peer closes; `error` gets errno of a failed read (0 on a clean end).
    std::string ReadToEnd(int* error = nullptr);
    // Reads up to and including the blank line of a response head.
    std::string ReadHead();
    // Reads exactly n more bytes (fewer when the peer closes first).
    std::string ReadExactly(size_t n);
    // Reads one response framed by Content-Length (head + body).
    std::string ReadResponse();

private:
    bool Fill();
    int m_Fd = -1;
    std::string m_Buf;
    int m_LastError = 0;
};

// Sends `request` on a fresh connection and returns everything until the device closes.
std::string Exchange(uint16_t port, const std::string& request);

// Status code of a response ("HTTP/1.1 401 ..." -> 401), -1 when malformed.
int StatusOf(const std::string& response);
// First header value of a response head, name compared without case; "" when absent.
std::string HeaderOf(const std::string& response, const std::string& name);
// Everything after the blank line.
std::string BodyOf(const std::string& response);

}  // namespace kittest
