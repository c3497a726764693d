// An RTSP-over-HTTP gateway for tests, on 127.0.0.1 (ephemeral port): it takes the two tunnel
// connections of a client (a GET that carries the answers, a POST that carries the
// Base64-encoded requests, paired by their x-sessioncookie), checks each head's Authorization
// against its own FakeAuth (a refusal is "HTTP/1.0 401 Unauthorized" with a challenge, then the
// connection is closed), and joins an accepted pair to one plain RTSP connection to a backend
// port (the scripted RTSP peer, the RTSP peer): the decoded POST bytes go to the backend, the
// backend's bytes to the GET connection. A later POST of the same cookie feeds the same
// backend connection. Every request head is recorded with its verdict and the time on the
// clock seam at which it arrived.
//
//   owtest::ScriptedRtspPeer peer; ...
//   owtest::RtspTunnelGateway gw(peer.Port(), FakeAuth::Digest("admin", "pw"), FakeAuth::Digest("admin", "pw"));
//   client.Open(peer.Url("/live"), "admin", "pw", 5000, gw.Port());
#pragma once

#include <cstdint>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "fakeauth.h"
#include "fakerequest.h"

namespace owtest {

class RtspTunnelGateway {
public:
    RtspTunnelGateway(int backendPort, const FakeAuth& getAuth, const FakeAuth& postAuth);
    ~RtspTunnelGateway();
    RtspTunnelGateway(const RtspTunnelGateway&) = delete;
    RtspTunnelGateway& operator=(const RtspTunnelGateway&) = delete;

    int Port() const { return m_Port; }
    // The request heads in order of arrival (`auth` holds the verdict, `replyStatus` 200 or
    // the refusal's status).
    std::vector<FakeRequest> Heads() const;
    // The clock-seam time (microseconds) at which each head arrived.
    std::vector<int64_t> Stamps() const;
    bool WaitForHeads(size_t n, int timeoutMs = 5000) const;
    // "GET -,GET Digest,POST Digest": method and Authorization scheme ("-" for none) of each head.
    std::string Summary() const;

private:
    void Serve();
    void Handle(int fd);
    void PumpGet(int client, int backend);

    int m_Listen = -1;
    int m_Port = 0;
    int m_BackendPort = 0;
    FakeAuth m_GetAuth;
    FakeAuth m_PostAuth;
    int m_StopPipe[2] = {-1, -1};
    std::thread m_Server;
    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Cond;
    std::vector<std::thread> m_Workers;
    std::vector<int> m_Fds;  // every open descriptor, shut down at the end
    std::set<std::string> m_Nonces;
    std::map<std::string, int> m_Backends;  // cookie -> backend connection
    std::vector<FakeRequest> m_Heads;
    std::vector<int64_t> m_Stamps;
};

}  // namespace owtest
