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
// conditions match answers. A request no route matches gets the fallback reply (404), without
// any authentication check. A route answers from its script (each scripted reply once, the
// last one repeating; an empty script gives 200 with no body) or from its handler (a handler
// that throws gives 500). Before that the route's (or else the device's) authentication is
// checked, then its cookie condition; a refusal does not use up a scripted reply.
//
// The whole request body (Content-Length or chunked) is read before the reply is chosen;
// "Expect: 100-continue" is answered with a 100 first. Malformed requests (bad request line,
// bad length, head over 1 MiB, body over 64 MiB) get 400/431/413, are captured as far as they
// were read, and end the connection. Routes that take the connection over (TakeOver) answer
// right after the head instead. The connection is kept open after a reply unless the client
// asked to close (HTTP/1.1 "Connection: close", HTTP/1.0 without "keep-alive") or the reply
// closes it (close-delimited, raw, abrupt, cut, closeAfter); "Connection: close" is then
// added to the reply unless it names its own Connection header.
//
// HTTPS: FakeDeviceOptions::tls serves TLS with the test certificate of faketls.h (CN
// "fakedevice.test", valid for "localhost" and 127.0.0.1); a verifying client trusts
// TestTlsIdentity().certPem. The server name the client sent is in FakeRequest::sni.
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
class FakeSession;
class LoopbackListener;

using FakeHandler = std::function<FakeReply(const FakeRequest&)>;
using FakeSessionFn = std::function<void(FakeSession&)>;

// One entry of the route table; made by FakeDevice::On/OnPrefix/OnRegex and owned by the
// device (the reference stays valid for the device's lifetime). Setters chain.
class FakeRoute {
public:
    // Appends to the script. Each reply is used once in order; the last one repeats.
    FakeRoute& Reply(const FakeReply& reply);
    FakeRoute& Replies(const std::vector<FakeReply>& replies);
    // Builds every reply from the request (replaces the script). Runs without the device lock.
    FakeRoute& Handle(FakeHandler handler);
    // Takes the connection over (streamed uploads such as two-way audio, upgraded protocols):
    // the route answers as soon as the head has arrived, without waiting for a body; then
    // `session` runs on the connection thread and reads the rest itself (what it reads is
    // appended to the captured request's body and raw bytes). The connection closes when the
    // session returns. A refusal (auth, cookie) is sent with "Connection: close" instead.
    // A Raw("") reply sends nothing, so the session can speak first. Cuts are ignored here.
    //   dev.On("POST", "/audio").Reply(FakeReply::Ok()).TakeOver(FakeSession::Drain);
    FakeRoute& TakeOver(FakeSessionFn session);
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
    FakeSessionFn m_Session;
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
    // Serve this port of 127.0.0.1 instead of an ephemeral one (a port the device's protocol
    // fixes: 80, 443, 7878, ...). Only inside hosttest::RunInNetns, whose loopback belongs to
    // the one test: anywhere else Start throws, so parallel tests never compete for a port.
    uint16_t fixedPort = 0;
};

class FakeDevice {
public:
    FakeDevice() : FakeDevice(FakeDeviceOptions()) {}
    explicit FakeDevice(const FakeDeviceOptions& options);
    ~FakeDevice();
    FakeDevice(const FakeDevice&) = delete;
    FakeDevice& operator=(const FakeDevice&) = delete;

    // Binds 127.0.0.1 on an ephemeral port (or the fixed port of the options) and starts the
    // accept thread. Throws on failure.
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
    // Waits until request `i` (0-based) has a body of at least `n` bytes (for streamed ones).
    bool WaitForBody(size_t i, size_t n, int timeoutMs = 5000) const;
    // Connections accepted so far; with TLS also failed handshakes and the last SNI.
    int ConnectionCount() const;
    // Waits until at least `n` connections were accepted.
    bool WaitForConnections(int n, int timeoutMs = 5000) const;
    int TlsHandshakeFailures() const;
    std::string LastSni() const;

private:
    friend class FakeRoute;
    friend class FakeSession;
    struct Conn;

    FakeRoute& AddRoute(const std::string& method, FakeRoute::Match match, const std::string& pattern);
    void AcceptLoop();
    void Serve(std::shared_ptr<Conn> conn);
    bool RefuseRequest(Conn& conn, FakeRequest& req, int status);
    bool ReadHead(Conn& conn, FakeRequest& req, size_t& headLen);
    bool ReadBody(Conn& conn, FakeRequest& req, size_t headLen);
    FakeRoute* FindRoute(const FakeRequest& req) const;  // with m_Mutex held
    FakeSessionFn SessionFor(const FakeRequest& req) const;
    FakeReply Decide(FakeRequest& req, bool* refused);
    bool SendReply(Conn& conn, const FakeRequest& req, const FakeReply& reply);
    void ServeSession(Conn& conn, FakeRequest& req, const FakeSessionFn& session);
    bool SendAll(Conn& conn, const char* data, size_t len);
    bool ReadMore(Conn& conn);
    void WaitForStop();
    uint64_t Capture(const FakeRequest& req);
    void AppendStreamed(uint64_t id, const std::string& bytes);

    FakeDeviceOptions m_Options;
    uint16_t m_Port = 0;
    std::unique_ptr<LoopbackListener> m_Listener;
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
    uint64_t m_LastRequestId = 0;
    int m_ConnCount = 0;
    int m_TlsFailures = 0;
    std::string m_LastSni;
};

// The connection of a route that took it over (FakeRoute::TakeOver). Reads block until bytes
// arrive, the client closes or the device stops (then they return what they have).
class FakeSession {
public:
    const FakeRequest& Request() const { return m_Request; }
    // Up to `max` bytes; "" at the end of the connection.
    std::string Read(size_t max = 65536);
    // Exactly `n` bytes, fewer when the connection ends first.
    std::string ReadExactly(size_t n);
    std::string ReadToEnd();
    bool Write(const std::string& bytes);
    // A session that reads everything the client sends until it closes.
    static void Drain(FakeSession& session);

private:
    friend class FakeDevice;
    FakeSession(FakeDevice* device, FakeDevice::Conn* conn, uint64_t id, const FakeRequest& request)
        : m_Device(device), m_Conn(conn), m_Id(id), m_Request(request)
    {
    }
    FakeDevice* m_Device;
    FakeDevice::Conn* m_Conn;
    uint64_t m_Id;
    const FakeRequest& m_Request;
};

}  // namespace owtest
