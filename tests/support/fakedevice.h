// The fake device: an in-process HTTP (or HTTPS) server on 127.0.0.1 that plays a camera for
// the network, driver and tool tests. It listens on an ephemeral port, serves any number of
// concurrent connections (one thread each, HTTP/1.1 keep-alive and HTTP/1.0), answers from a
// route table, checks Basic or Digest credentials, and records every request it receives.
//
// Typical use:
//
//   owtest::FakeDevice dev;                                   // listening already
//   dev.SetAuth(owtest::FakeAuth::Digest("admin", "pw"));    // whole device behind Digest
//   dev.On("GET", "/cgi-bin/param.cgi").WithQuery("action", "list")
//       .Reply(owtest::FakeReply::Ok("root.Brand=X\n"));
//   dev.On("POST", "/onvif/device_service").Handle([](const owtest::FakeRequest& r) {
//       return owtest::FakeReply::Ok(r.body.find("GetSystemDateAndTime") != std::string::npos
//                                        ? "<ok/>" : "<fault/>", "application/soap+xml");
//   });
//   ... run the client against "127.0.0.1", dev.Port() ...
//   ASSERT_TRUE(dev.WaitForRequests(2));
//   EXPECT_EQ(dev.Request(1).Header("authorization").substr(0, 7), "Digest ");
//
// Routes are tried in the order they were added; the first whose method, path and query
// conditions match answers. A request no route matches gets the fallback reply (404).
// A route answers from its script (each scripted reply once, the last one repeating) or from
// its handler. Before that the route's (or else the device's) authentication is checked, then
// its cookie condition; a refusal does not use up a scripted reply.
//
// Everything a request carried is captured before its reply goes out, so a client that has
// its answer can assert on Requests() at once. A stalled reply hangs until the device stops;
// the destructor stops the device, releases every stall and joins every thread.
//
// Threads: the route and auth setters and all accessors may be called from any thread, also
// while requests are served and from inside a handler. Handlers run on connection threads.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "fakeauth.h"
#include "fakereply.h"
#include "fakerequest.h"

typedef struct ssl_ctx_st SSL_CTX;

namespace owtest {

class FakeDevice;

using FakeHandler = std::function<FakeReply(const FakeRequest&)>;

// One entry of the route table; made by FakeDevice::On/OnPrefix/OnRegex and owned by the
// device (the reference stays valid for the device's lifetime). Setters chain.
class FakeRoute {
public:
    // Appends to the script. Each reply is used once in order; the last one repeats.
    FakeRoute& Reply(const FakeReply& reply);
    FakeRoute& Replies(const std::vector<FakeReply>& replies);
    // Builds every reply from the request (replaces the script). Runs without the device lock.
    FakeRoute& Handle(FakeHandler handler);
    // The route only matches when the decoded query holds `name` with exactly `value`.
    FakeRoute& WithQuery(const std::string& name, const std::string& value);
    // The route only matches this exact (undecoded) query string.
    FakeRoute& WithQueryString(const std::string& queryString);
    // Authentication of this route, in place of the device's.
    FakeRoute& Auth(const FakeAuth& auth);
    FakeRoute& NoAuth() { return Auth(FakeAuth::None()); }
    // The request must carry cookie `name` (with `value` when not empty); else `status` (401
    // or 403) with an empty body.
    FakeRoute& RequireCookie(const std::string& name, const std::string& value = "", int status = 401);

    // Requests that matched this route (refused ones included), and replies served from its
    // script or handler.
    int Hits() const;
    int Served() const;

private:
    friend class FakeDevice;
    enum class Match { Exact, Prefix, Regex };
    FakeRoute(FakeDevice* device, std::string method, Match match, std::string pattern);
    bool Matches(const FakeRequest& req) const;

    FakeDevice* m_Device;
    std::string m_Method;
    Match m_Match;
    std::string m_Pattern;
    std::regex m_Regex;
    HeaderList m_Query;
    bool m_HasQueryString = false;
    std::string m_QueryString;
    std::vector<FakeReply> m_Script;
    FakeHandler m_Handler;
    bool m_HasAuth = false;
    FakeAuth m_Auth;
    bool m_AuthSeen = false;   // challenge first: a request was seen in this route's scope
    std::string m_CookieName;
    std::string m_CookieValue;
    int m_CookieStatus = 401;
    int m_Hits = 0;
    int m_Served = 0;
};

struct FakeDeviceOptions {
    bool tls = false;        // serve HTTPS with the test certificate (faketls.h)
    bool start = true;       // start listening in the constructor
    int tlsMinVersion = 0;   // OpenSSL constants (TLS1_2_VERSION...), 0: library default
    int tlsMaxVersion = 0;
};

class FakeDevice {
public:
    FakeDevice() : FakeDevice(FakeDeviceOptions()) {}
    explicit FakeDevice(const FakeDeviceOptions& options);
    ~FakeDevice();
    FakeDevice(const FakeDevice&) = delete;
    FakeDevice& operator=(const FakeDevice&) = delete;

    // Binds 127.0.0.1 on an ephemeral port and starts the accept thread. Throws on failure.
    void Start();
    // Stops accepting, releases stalled replies, closes every connection, joins the threads.
    // Captured requests stay readable. Idempotent; a stopped device does not start again.
    void Stop();

    uint16_t Port() const { return m_Port; }
    std::string Host() const { return "127.0.0.1"; }
    bool Tls() const { return m_Options.tls; }
    // "http://127.0.0.1:<port><path>" (https with TLS).
    std::string Url(const std::string& path = "/") const;

    // Route table. `method` "" or "*" matches any method. Exact and prefix compare the path
    // (target without query, not decoded); the regex must match the whole path.
    FakeRoute& On(const std::string& method, const std::string& path);
    FakeRoute& OnPrefix(const std::string& method, const std::string& prefix);
    FakeRoute& OnRegex(const std::string& method, const std::string& regex);
    // Reply for requests no route matches (default: 404 "Not Found").
    void SetFallback(const FakeReply& reply);

    // Authentication of every route that has none of its own.
    void SetAuth(const FakeAuth& auth);

    // Captured requests, in the order they were received (across connections).
    std::vector<FakeRequest> Requests() const;
    // Request `i` (0-based); records a test failure and returns an empty one when absent.
    FakeRequest Request(size_t i) const;
    FakeRequest LastRequest() const;
    size_t RequestCount() const;
    void ClearRequests();
    // Waits (real time, at most `timeoutMs`) until at least `n` requests were captured.
    bool WaitForRequests(size_t n, int timeoutMs = 5000) const;
    // Connections accepted so far; with TLS also failed handshakes and the last SNI.
    int ConnectionCount() const;
    // Waits until at least `n` connections were accepted.
    bool WaitForConnections(int n, int timeoutMs = 5000) const;
    int TlsHandshakeFailures() const;
    std::string LastSni() const;

private:
    friend class FakeRoute;
    struct Conn;

    FakeRoute& AddRoute(const std::string& method, FakeRoute::Match match, const std::string& pattern);
    void AcceptLoop();
    void Serve(std::shared_ptr<Conn> conn);
    bool ReadRequest(Conn& conn, FakeRequest& req);
    FakeReply Decide(FakeRequest& req);
    bool SendReply(Conn& conn, const FakeRequest& req, const FakeReply& reply);
    bool SendAll(Conn& conn, const char* data, size_t len);
    bool ReadMore(Conn& conn);
    void WaitForStop();
    void Capture(const FakeRequest& req);

    FakeDeviceOptions m_Options;
    uint16_t m_Port = 0;
    int m_ListenFd = -1;
    int m_WakePipe[2] = {-1, -1};
    SSL_CTX* m_SslCtx = nullptr;
    bool m_Started = false;

    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Cond;
    bool m_Stopping = false;
    std::thread m_AcceptThread;
    std::vector<std::pair<std::thread, std::shared_ptr<Conn>>> m_ConnThreads;
    std::set<std::shared_ptr<Conn>> m_Conns;

    std::deque<std::unique_ptr<FakeRoute>> m_Routes;
    FakeReply m_Fallback;
    FakeAuth m_Auth;
    bool m_AuthSeen = false;
    std::set<std::string> m_Nonces;

    std::vector<FakeRequest> m_Requests;
    int m_ConnCount = 0;
    int m_TlsFailures = 0;
    std::string m_LastSni;
};

}  // namespace owtest
