// The ONVIF audio back-channel peer for tests: Debian's /usr/bin/python3 running the kit's
// backchannelpeer.py (GStreamer's ONVIF RTSP server) on loopback, with one mount whose back
// channel takes G.711 mu-law and writes the received bytes (and a line per RTP packet) to files
// in the test's TempDir.
//
//   owtest::TempDir dir;
//   owtest::BackChannelPeer peer("/back", dir.Path() + "/got.ulaw", owtest::AuthMode::Digest, "u", "p");
//   if (!peer.Start()) GTEST_SKIP() << peer.Error();
//   ... send ...
//   EXPECT_TRUE(peer.WaitForBytes(n));
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fakeauth.h"
#include "lighttpdpeer.h"  // ChildProcess

namespace owtest {

// One RTP packet the back channel received, as its header said.
struct BackChannelPacket {
    uint16_t sequence = 0;
    uint32_t timestamp = 0;
    bool marker = false;
    uint32_t ssrc = 0;
    size_t payloadBytes = 0;
};

class BackChannelPeer {
public:
    BackChannelPeer(std::string mount, std::string outFile, AuthMode auth = AuthMode::None,
                    std::string user = "", std::string password = "");
    ~BackChannelPeer() { Stop(); }
    BackChannelPeer(const BackChannelPeer&) = delete;
    BackChannelPeer& operator=(const BackChannelPeer&) = delete;

    // Starts the server and waits (bounded) for its port; false with Error() when python3 or
    // GStreamer's RTSP server is missing or the server did not come up.
    bool Start();
    void Stop();
    int Port() const { return m_Port; }
    std::string Url() const;
    const std::string& Error() const { return m_Error; }
    // The payload bytes the back channel received so far, and the packets that carried them.
    std::string Received() const;
    std::vector<BackChannelPacket> Packets() const;
    // Waits (bounded) until at least `n` bytes were received.
    bool WaitForBytes(size_t n, int timeoutMs = 10000) const;
    // The TEARDOWN requests the server handled so far; waits (bounded) for `n` of them.
    size_t Teardowns() const;
    bool WaitForTeardowns(size_t n, int timeoutMs = 5000) const;

private:
    std::string m_Mount;
    std::string m_Out;
    AuthMode m_Auth;
    std::string m_User;
    std::string m_Password;
    ChildProcess m_Child;
    int m_Port = 0;
    std::string m_Error;
};

}  // namespace owtest
