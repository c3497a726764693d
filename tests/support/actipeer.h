// A scripted peer of ACTi's control port on 127.0.0.1: it takes the camera's part of the
// binary protocol (a 128-byte login, 12-byte requests, events of a 12-byte header and a
// payload) from a script per connection, and records every login and request it receives.
//
//   owtest::ActiPeer peer;
//   peer.AddConnection({ActiPeer::Send(ActiPeer::LoginReply(0)), ActiPeer::Expect(0x33),
//                       ActiPeer::Send(ActiPeer::Event(0x10039, std::string(4, '\1'))), ActiPeer::Hold()});
//   ... point the detector at peer.Port() ...
//   EXPECT_TRUE(peer.WaitForRequest(0x33));
//
// Connections beyond the scripts use the last script. Steps run in order on the connection's
// thread; the connection closes after the last step (or at Close), or when the peer stops.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace owtest {

class LoopbackListener;

class ActiPeer {
public:
    struct Step {
        enum Kind { SEND, EXPECT, REPEAT_UNTIL, CLOSE, HOLD };
        Kind kind = SEND;
        std::string bytes;
        uint32_t code = 0;
    };

    ActiPeer();
    ~ActiPeer();
    ActiPeer(const ActiPeer&) = delete;
    ActiPeer& operator=(const ActiPeer&) = delete;

    int Port() const;
    void AddConnection(std::vector<Step> steps);
    void Stop();

    static Step Send(const std::string& bytes);
    // Reads requests until one of `code` has come.
    static Step Expect(uint32_t code);
    // Sends `bytes` again and again (a few milliseconds apart) until a request of `code` comes.
    static Step RepeatUntil(uint32_t code, const std::string& bytes);
    static Step Close();
    // Keeps the connection open and silent, reading requests, until the client closes it.
    static Step Hold();

    // The login reply: the status byte and two supported-event words.
    static std::string LoginReply(uint8_t status, uint32_t events1 = 0x1, uint32_t events2 = 0x2);
    // An event message: "ACTi", the type, the payload length, the payload.
    static std::string Event(uint32_t type, const std::string& payload);
    // A header announcing `length` bytes, followed by `payload` (which may be shorter or longer).
    static std::string Header(uint32_t type, uint32_t length);

    // (connection, code) of every request, in order.
    std::vector<std::pair<int, uint32_t>> Requests() const;
    // The login messages received (128 bytes each).
    std::vector<std::string> Logins() const;
    int ConnectionCount() const;
    // Waits (real time, bounded) until `n` requests of `code` have come.
    bool WaitForRequest(uint32_t code, size_t n = 1, int timeoutMs = 10000) const;
    bool WaitForConnections(int n, int timeoutMs = 10000) const;
    size_t RequestCount(uint32_t code) const;

private:
    void AcceptLoop();
    void Serve(int fd, int conn);
    // Reads one 12-byte request (waiting at most timeoutMs; -1: forever): 1, 0 on time-out, -1 closed.
    int ReadRequest(int fd, int conn, int timeoutMs);

    std::unique_ptr<LoopbackListener> m_Listener;
    std::atomic<bool> m_Stop{false};
    std::thread m_Accept;
    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Cond;
    std::vector<std::vector<Step>> m_Scripts;
    std::vector<std::thread> m_Conns;
    std::vector<int> m_Fds;
    std::vector<std::pair<int, uint32_t>> m_Requests;
    std::vector<std::string> m_Logins;
    int m_ConnCount = 0;
};

}  // namespace owtest
