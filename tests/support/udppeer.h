// A scripted UDP peer on 127.0.0.1 (I/O modules of datagram command protocols): it records
// every datagram it receives and answers each from a handler, or from a script of replies used
// in order (the last one repeating). An empty reply sends nothing (a silent module).
//
//   owtest::UdpPeer mod;
//   mod.Replies({"!0105\r"});
//   ... driver against "127.0.0.1", mod.Port() ...
//   EXPECT_EQ(std::vector<std::string>{"$016\r"}, mod.Datagrams());
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace owtest {

class UdpPeer {
public:
    UdpPeer();
    ~UdpPeer();
    UdpPeer(const UdpPeer&) = delete;
    UdpPeer& operator=(const UdpPeer&) = delete;

    uint16_t Port() const { return m_Port; }
    void Replies(const std::vector<std::string>& replies);
    void Handle(std::function<std::string(const std::string&)> handler);
    // Datagrams received so far, in order.
    std::vector<std::string> Datagrams() const;
    // Waits (real time, at most `timeoutMs`) until at least `n` datagrams arrived.
    bool WaitForDatagrams(size_t n, int timeoutMs = 5000) const;
    // A port on 127.0.0.1 where nothing listens (a datagram there is refused).
    static uint16_t ClosedPort();

private:
    void Loop();

    int m_Fd = -1;
    uint16_t m_Port = 0;
    std::atomic<bool> m_Stop{false};
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Received;
    std::vector<std::string> m_Script;
    size_t m_Next = 0;
    std::function<std::string(const std::string&)> m_Handler;
    std::thread m_Thread;
};

}  // namespace owtest
