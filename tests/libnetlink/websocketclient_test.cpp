#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "fakeauth.h"
#include "fakeclock.h"
#include "fakedevice.h"
#include "logcapture.h"
#include "owhttp_authmemo.h"
#include "websocketclient.h"
#include "wsserver.h"

using owtest::FakeReply;

namespace {

// A client that records what it receives, run on a thread of the test.
class TestClient : public WebSocketClient {
public:
    TestClient()
    {
        m_ServiceIntervalMs = 100;
        m_ReconnectDelayMs = 100;
    }
    ~TestClient() override { Stop(); }
    void OnWsReceive(void* data, unsigned int len) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Messages.emplace_back(static_cast<char*>(data), len);
        m_Cond.notify_all();
    }
    int UpdateConnectionInfo() override
    {
        ++m_Updates;
        return m_UpdateResult;
    }
    void Start()
    {
        m_Thread = std::thread([this] { m_Returned = ReceiveLoop() == nullptr; });
    }
    void Stop()
    {
        StopWS();
        if (m_Thread.joinable()) {
            m_Thread.join();
        }
    }
    bool WaitForMessages(size_t n, int timeoutMs = 10000)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Cond.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&] { return m_Messages.size() >= n; });
    }
    std::vector<std::string> Messages()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Messages;
    }
    std::atomic<int> m_Updates{0};
    int m_UpdateResult = 0;
    bool m_Returned = false;

private:
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::condition_variable m_Cond;
    std::vector<std::string> m_Messages;
};

std::string AppendInto(WebSocketClient& c, unsigned int room)
{
    std::vector<char> buf(2048, '\0');
    char* pos = buf.data();
    c.OnWsAppend(&pos, room);
    return std::string(buf.data(), pos - buf.data());
}

// The handshake answer of a WebSocket server for the request's key.
std::string Handshake101(const owtest::FakeRequest& req)
{
    const std::string key = req.Header("Sec-WebSocket-Key") + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    unsigned char sha[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(key.data()), key.size(), sha);
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Accept: " +
           owtest::Base64Encode(std::string(reinterpret_cast<char*>(sha), sizeof(sha))) +
           "\r\n\r\n";
}

std::string TextFrame(const std::string& text)
{
    return std::string("\x81") + static_cast<char>(text.size()) + text;
}

}  // namespace

// Basic goes with the handshake only where the HTTP client's scheme memory allows it: to a
// camera known to ask for Basic, or over TLS to one not known; a Digest line prepared from a
// challenge serves one handshake.
TEST(WebSocketClientTest, HandshakeLines)
{
    DPNet::ForgetAuthSchemes();
    TestClient c;
    EXPECT_EQ("", AppendInto(c, 1024));
    c.Init("admin", "pw", "/ws", "127.0.0.1", 80, false, "", 0);
    EXPECT_EQ("", AppendInto(c, 1024));  // a camera whose scheme is not known
    c.Init("admin", "pw", "/ws", "127.0.0.1", 80, true, "", 0);
    EXPECT_EQ("Authorization: Basic YWRtaW46cHc=\r\n", AppendInto(c, 1024));  // over TLS
    DPNet::RememberAuthScheme("127.0.0.1", 80, DPNet::AuthScheme::DIGEST);
    EXPECT_EQ("", AppendInto(c, 1024));
    c.Init("admin", "pw", "/ws", "127.0.0.1", 80, false, "", 0);
    DPNet::RememberAuthScheme("127.0.0.1", 80, DPNet::AuthScheme::BASIC);
    EXPECT_EQ("Authorization: Basic YWRtaW46cHc=\r\n", AppendInto(c, 1024));
    EXPECT_EQ("", AppendInto(c, 20));  // no room: nothing written past the library's buffer

    std::string challenge = "Digest realm=\"cam\", nonce=\"n1\"";
    c.OnSetDigestInfo(&challenge[0], static_cast<unsigned>(challenge.size()));
    const std::string line = AppendInto(c, 1024);
    std::string scheme;
    auto p = owtest::ParseAuthParams(line.substr(15, line.size() - 17), scheme);
    EXPECT_EQ("Digest", scheme);
    EXPECT_EQ("cam", p["realm"]);
    EXPECT_EQ("n1", p["nonce"]);
    EXPECT_EQ("auth", p["qop"]);
    EXPECT_EQ("/ws", p["uri"]);
    EXPECT_EQ("MD5", p["algorithm"]);
    EXPECT_EQ(owtest::DigestResponse("admin", "cam", "pw", "GET", "/ws", "n1", "00000001",
                                     p["cnonce"], "auth"),
              p["response"]);
    // Served once: the next handshake is Basic again.
    EXPECT_EQ("Authorization: Basic YWRtaW46cHc=\r\n", AppendInto(c, 1024));

    std::string bare = "Digest";
    c.OnSetDigestInfo(&bare[0], static_cast<unsigned>(bare.size()));
    EXPECT_NE(std::string::npos, AppendInto(c, 1024).find("realm=\"\", nonce=\"\""));
    DPNet::ForgetAuthSchemes();
}

TEST(WebSocketClientTest, WatchdogFollowsTheClock)
{
    owtest::FakeClock clock;
    TestClient c;
    c.m_blConnected = true;
    c.UpdateRecvTime();
    EXPECT_TRUE(c.IsConnValid());
    c.m_RecvTimeout = 10;
    clock.Advance(10 * 1000000LL);
    EXPECT_TRUE(c.IsConnValid());
    clock.Advance(1000001);
    EXPECT_FALSE(c.IsConnValid());
    c.m_RecvTimeout = 0;
    EXPECT_TRUE(c.IsConnValid());
    c.StopWS();
    EXPECT_FALSE(c.IsConnValid());
}

TEST(WebSocketClientTest, StopOrFailingUpdateEndsTheLoop)
{
    TestClient stopped;
    stopped.StopWS();
    EXPECT_EQ(nullptr, stopped.ReceiveLoop());
    EXPECT_EQ(0, stopped.m_Updates.load());

    owtest::LogCapture logs;
    TestClient failing;
    failing.m_UpdateResult = -1;
    EXPECT_EQ(nullptr, failing.ReceiveLoop());
    EXPECT_EQ(1, failing.m_Updates.load());
    EXPECT_TRUE(logs.Contains("Failed to update websocket connection info."));
}

// The first handshake goes without credentials; the server's Basic challenge is read and
// remembered, the next handshake and the one after a drop carry Basic.
TEST(WebSocketClientTest, BasicHandshakeReceiveAndReconnectAfterDrop)
{
    DPNet::ForgetAuthSchemes();
    owtest::FakeClock clock;
    owtest::WsServer server("admin", "pw", "hello");
    ASSERT_TRUE(server.Started());
    TestClient c;
    c.Init("admin", "pw", "/events", "127.0.0.1", server.Port(), false, "owtest", 0);
    c.Start();
    ASSERT_TRUE(c.WaitForMessages(1));
    EXPECT_EQ("hello", c.Messages()[0]);
    const std::vector<std::string> first = server.Authorizations();
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ("", first.front());
    EXPECT_EQ("Basic YWRtaW46cHc=", first.back());
    EXPECT_EQ(DPNet::AuthScheme::BASIC, DPNet::KnownAuthScheme("127.0.0.1", server.Port()));

    server.DropAll();
    ASSERT_TRUE(c.WaitForMessages(2));
    EXPECT_GE(server.Established(), 2);
    const std::vector<std::string> later = server.Authorizations();
    EXPECT_EQ(first.size() + 1, later.size());
    EXPECT_EQ("Basic YWRtaW46cHc=", later.back());
    c.Stop();
    EXPECT_TRUE(c.m_Returned);
}

TEST(WebSocketClientTest, WrongPasswordKeepsRetryingWithoutConnecting)
{
    owtest::FakeClock clock;
    owtest::WsServer server("admin", "pw", "hello");
    TestClient c;
    c.Init("admin", "bad", "/events", "127.0.0.1", server.Port(), false, "", 0);
    c.Start();
    for (int i = 0; i < 200 && server.Authorizations().size() < 2; ++i) {
        std::this_thread::yield();
        c.WaitForMessages(1, 50);
    }
    c.Stop();
    EXPECT_GE(server.Authorizations().size(), 2u);
    EXPECT_EQ(0, server.Established());
    EXPECT_TRUE(c.Messages().empty());
}

TEST(WebSocketClientTest, SilentServerTripsTheWatchdog)
{
    owtest::FakeClock clock;
    owtest::WsServer server("", "", "");
    server.SetSilent(true);
    TestClient c;
    c.Init("", "", "/", "127.0.0.1", server.Port(), false, "", 10);
    c.Start();
    ASSERT_TRUE(server.WaitForEstablished(1));
    // Ten seconds of silence pass on the clock: the connection is dropped and opened anew.
    clock.Advance(11 * 1000000LL);
    EXPECT_TRUE(server.WaitForEstablished(2));
    c.Stop();
}

TEST(WebSocketClientTest, PauseHoldsOffConnecting)
{
    owtest::FakeClock clock;
    owtest::WsServer server("", "", "hi");
    TestClient c;
    c.Init("", "", "/", "127.0.0.1", server.Port(), false, "", 0);
    c.PauseWS(true);
    c.Start();
    while (clock.SleptUs() < 2000000) {
        std::this_thread::yield();
    }
    EXPECT_EQ(0, server.Established());
    EXPECT_EQ(0, c.m_Updates.load());
    c.PauseWS(false);
    EXPECT_TRUE(c.WaitForMessages(1));
    c.Stop();
}

// A device that refuses the upgrade with a Digest challenge: the client reads the challenge and
// the next handshake carries the Digest line.
TEST(WebSocketClientTest, DigestOnTheUpgrade)
{
    DPNet::ForgetAuthSchemes();
    owtest::FakeClock clock;
    owtest::FakeDevice dev;
    dev.On("GET", "/ws")
        .Auth(owtest::FakeAuth::Digest("admin", "pw"))
        .Reply(FakeReply::Raw(""))
        .TakeOver([](owtest::FakeSession& s) {
            s.Write(Handshake101(s.Request()) + TextFrame("hello-digest"));
            s.ReadToEnd();
        });
    TestClient c;
    c.Init("admin", "pw", "/ws", "127.0.0.1", dev.Port(), false, "", 0);
    c.Start();
    ASSERT_TRUE(c.WaitForMessages(1, 15000));
    EXPECT_EQ("hello-digest", c.Messages()[0]);
    c.Stop();
    const auto reqs = dev.Requests();
    ASSERT_GE(reqs.size(), 3u);
    EXPECT_FALSE(reqs[0].HasHeader("Authorization"));
    EXPECT_EQ("websocket", reqs[1].Header("Upgrade"));
    EXPECT_EQ(owtest::AuthOutcome::Accepted, reqs.back().auth);
    EXPECT_EQ(0u, reqs.back().Header("Authorization").find("Digest "));
}

// A message longer than the library's receive buffer (4 MiB) reaches OnWsReceive whole.
TEST(WebSocketClientTest, MessageLongerThanTheReceiveBufferComesWhole)
{
    owtest::FakeClock clock;
    std::string big(5 * 1024 * 1024 + 17, 'g');
    big.back() = 'G';
    owtest::WsServer server("", "", big);
    ASSERT_TRUE(server.Started());
    TestClient c;
    c.Init("", "", "/", "127.0.0.1", server.Port(), false, "", 0);
    c.Start();
    ASSERT_TRUE(c.WaitForMessages(1, 20000));
    c.Stop();
    const std::vector<std::string> got = c.Messages();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(big.size(), got[0].size());
    EXPECT_TRUE(got[0] == big);
}

// A message sent in fragments comes whole; one announced over 16 MiB is refused with a log
// line and the connection closed (the client connects anew).
TEST(WebSocketClientTest, FragmentedMessagesWholeOversizedRefused)
{
    std::string huge("\x82\x7f", 2);
    const uint64_t hugeLen = 17ull * 1024 * 1024;
    for (int i = 7; i >= 0; --i) {
        huge += static_cast<char>((hugeLen >> (8 * i)) & 0xff);
    }
    // The library hands a frame on in pieces of its receive buffer (4 MiB): the first piece.
    huge += std::string(4 * 1024 * 1024 + 1000, 'h');
    const struct {
        const char* name;
        std::string frames;
        std::vector<std::string> messages;
        bool refused;
    } cases[] = {
        {"fragments", std::string("\x01\x03" "abc\x00\x03" "def\x80\x02" "gh", 14) + TextFrame("next"),
         {"abcdefgh", "next"}, false},
        {"over the bound", TextFrame("first") + huge, {"first"}, true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        owtest::FakeClock clock;
        owtest::LogCapture logs;
        owtest::FakeDevice dev;
        const std::string frames = tc.frames;
        dev.On("GET", "/ws").Reply(FakeReply::Raw("")).TakeOver([frames](owtest::FakeSession& s) {
            s.Write(Handshake101(s.Request()) + frames);
            s.ReadToEnd();
        });
        TestClient c;
        c.Init("", "", "/ws", "127.0.0.1", dev.Port(), false, "", 0);
        c.Start();
        ASSERT_TRUE(c.WaitForMessages(tc.messages.size()));
        if (tc.refused) {
            // Closed at the oversized message: the client opens the next connection.
            for (int i = 0; i < 200 && dev.RequestCount() < 2; ++i) {
                c.WaitForMessages(tc.messages.size() + 1, 50);
            }
            EXPECT_GE(dev.RequestCount(), 2u);
        }
        c.Stop();
        std::vector<std::string> got = c.Messages();
        got.resize(std::min(got.size(), tc.messages.size()));
        EXPECT_EQ(tc.messages, got);
        EXPECT_EQ(tc.refused, logs.Contains("WebSocket message over 16777216 bytes refused; connection closed."));
    }
}
