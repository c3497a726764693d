// A scripted RTSP peer for byte-exact client tests: a TCP server on 127.0.0.1 (ephemeral
// port) that answers each RTSP request of its one connection with the next scripted reply
// (the last one repeats), records every request as received, and can push raw bytes on the
// connection (interleaved frames) or UDP datagrams to the client at any time.
//
//   owtest::ScriptedRtspPeer peer;
//   peer.Reply("RTSP/1.0 200 OK\r\nCSeq: {cseq}\r\nPublic: OPTIONS, DESCRIBE\r\n\r\n");
//   ... client.Open(peer.Url("/back"), "", "") ...
//   ASSERT_TRUE(peer.WaitForRequests(1));
//   EXPECT_EQ(peer.Request(0), "OPTIONS rtsp://127.0.0.1:.../back RTSP/1.0\r\nCSeq: 1\r\n...");
//
// "{cseq}" in a reply becomes the request's CSeq value, "{port}" the peer's UDP port (the
// server_port it announces, whose received datagrams are recorded). A reply may be followed
// by raw bytes sent right after it (interleaved data). Requests are read head and
// Content-Length body; a request over 1 MiB ends the connection.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace owtest {

class ScriptedRtspPeer {
public:
    ScriptedRtspPeer();
    ~ScriptedRtspPeer();
    ScriptedRtspPeer(const ScriptedRtspPeer&) = delete;
    ScriptedRtspPeer& operator=(const ScriptedRtspPeer&) = delete;

    int Port() const { return m_Port; }
    // The even UDP port the peer receives RTP on (its RTCP port is the next one).
    int UdpPort() const { return m_UdpPort; }
    std::string Url(const std::string& path) const;

    // Appends a scripted reply, and raw bytes to send right after it.
    void Reply(const std::string& reply, const std::string& after = "");
    // Sends raw bytes on the open connection now (false when none is open).
    bool Send(const std::string& bytes);
    // Sends one UDP datagram from the peer's UDP port to the client's port on 127.0.0.1.
    bool SendUdp(int port, const std::string& bytes);
    // Closes the open connection.
    void Drop();

    bool WaitForRequests(size_t n, int timeoutMs = 5000);
    bool WaitForDatagrams(size_t n, int timeoutMs = 5000);
    std::vector<std::string> Requests() const;
    std::string Request(size_t i) const;
    std::vector<std::string> Datagrams() const;

private:
    void Serve();
    void ReceiveUdp();
    void Answer(int fd, const std::string& request);

    int m_Listen = -1;
    int m_Udp = -1;
    int m_UdpRtcp = -1;
    int m_Port = 0;
    int m_UdpPort = 0;
    int m_Conn = -1;
    int m_StopPipe[2] = {-1, -1};
    std::thread m_Server;
    std::thread m_UdpThread;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Cond;
    std::vector<std::pair<std::string, std::string>> m_Script;
    size_t m_Next = 0;
    std::vector<std::string> m_Requests;
    std::vector<std::string> m_Datagrams;
};

// A "200 OK" reply for the script: "{cseq}", the extra header lines (each ending in CRLF), and
// the body with its Content-Length when there is one.
std::string RtspOk(const std::string& extra = "", const std::string& body = "");

// The interleaved frame "$", channel, 16-bit length, data.
std::string InterleavedFrame(int channel, const std::string& data);

}  // namespace owtest
