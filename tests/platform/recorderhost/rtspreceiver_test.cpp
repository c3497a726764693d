// The recorder's RTSP receiver stand-in against the scripted RTSP peer: tracks chosen by the
// controller, header extensions through the RTP source's handler, metadata documents
// reassembled to the marker bit, H.264 depacketised (SEI units included), polling on the clock
// seam, a stop from another thread ending DoRecvLoop at once; and HTTP and HTTPS tunnels to
// GStreamer's RTSP server.
#include "rtspreceiver.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "fakeclock.h"
#include "faketls.h"
#include "logcapture.h"
#include "rtsp/rtppacket.h"
#include "rtsppeer.h"
#include "scriptedrtsppeer.h"

namespace {

std::string Ok(const std::string& extra = "", const std::string& body = "") { return owtest::RtspOk(extra, body); }

const std::string kSdp =
    "v=0\r\ns=S\r\nt=0 0\r\n"
    "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\na=control:v\r\n"
    "m=application 0 RTP/AVP 107\r\na=rtpmap:107 vnd.onvif.metadata/90000\r\na=control:m\r\n"
    "m=audio 0 RTP/AVP 0\r\na=control:back\r\na=sendonly\r\n";

std::string Rtp(int pt, bool marker, const std::string& payload, const std::string& ext = "")
{
    DPNet::RtpHeader h;
    h.payloadType = static_cast<uint8_t>(pt);
    h.marker = marker;
    h.hasExtension = !ext.empty();
    h.extensionProfile = 0xABAC;
    std::vector<uint8_t> out;
    DPNet::PackRtp(h, reinterpret_cast<const uint8_t*>(ext.data()), ext.size(),
                   reinterpret_cast<const uint8_t*>(payload.data()), payload.size(), out);
    return std::string(out.begin(), out.end());
}

class RecordingCtrler : public ReceiverCtrler {
public:
    explicit RecordingCtrler(int bufSize, std::string medium = "") : m_Buf(bufSize), m_Medium(std::move(medium)) {}
    bool IsValidSubsession(MediaSubsession* s) override { return m_Medium.empty() || m_Medium == s->mediumName(); }
    void AfterSetupSubsession(int, MediaSubsession* s) override
    {
        ASSERT_NE(nullptr, s->rtpSource());
        s->rtpSource()->SetHdrExtHandler(&RecordingCtrler::OnExt, this);
    }
    char* GetRecvBuf(int, int& size) override
    {
        size = static_cast<int>(m_Buf.size());
        return m_Buf.empty() ? nullptr : m_Buf.data();
    }
    void RecvMetaData(int index, MediaSubsession*, char* data, unsigned length, int complete, int) override
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            units.push_back(std::to_string(index) + (complete ? "!" : ":") +
                            (data ? std::string(data, length) : "#" + std::to_string(length)));
        }
        Note([] {});
    }
    void OnSessionStart() override { Note([&] { started = true; }); }
    int GetPollingInterval() override { return pollSec; }
    void PollingTask(RtspReceiver*) override { Note([&] { ++polls; }); }
    // Waits (bounded) until `cond` holds; it is asked again after every callback.
    bool Wait(const std::function<bool()>& cond)
    {
        std::unique_lock<std::mutex> lock(m_WaitMutex);
        return m_Cond.wait_for(lock, std::chrono::seconds(5), cond);
    }
    void Note(const std::function<void()>& change)
    {
        {
            std::lock_guard<std::mutex> lock(m_WaitMutex);
            change();
        }
        m_Cond.notify_all();
    }

    static void OnExt(void*, unsigned length, unsigned char* data, void* me)
    {
        auto* self = static_cast<RecordingCtrler*>(me);
        {
            std::lock_guard<std::mutex> lock(self->m_Mutex);
            self->exts.emplace_back(reinterpret_cast<char*>(data), length);
        }
        self->Note([] {});
    }
    std::vector<std::string> Units()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return units;
    }
    std::vector<std::string> Exts()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return exts;
    }

    int pollSec = 0;
    std::atomic<int> polls{0};
    std::atomic<bool> started{false};

private:
    std::mutex m_WaitMutex;
    std::condition_variable m_Cond;
    std::vector<char> m_Buf;
    std::string m_Medium;
    std::mutex m_Mutex;
    std::vector<std::string> units;
    std::vector<std::string> exts;
};

RTSP_RECV_PARAM Param(const owtest::ScriptedRtspPeer& peer, int mode)
{
    RTSP_RECV_PARAM p;
    p.strHost = "127.0.0.1";
    p.strUser = "admin";
    p.strPassword = "secret";
    p.nRtspPort = peer.Port();
    p.strRtspPath = "cam";
    p.nTransMode = mode;
    p.nTimeoutSec = 2;
    return p;
}

// A TLS front of a plain TCP server on 127.0.0.1: each connection it accepts goes through a
// TLS handshake with the kit's test certificate and is then relayed both ways, byte for byte,
// to the server. Every wait is bounded; the destructor ends the relays.
class TlsFront {
public:
    explicit TlsFront(int backendPort) : m_Backend(backendPort), m_Ctx(owtest::NewTestServerContext())
    {
        m_Listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(a);
        if (m_Listen < 0 || !m_Ctx || bind(m_Listen, reinterpret_cast<sockaddr*>(&a), len) != 0 ||
            listen(m_Listen, 8) != 0 || getsockname(m_Listen, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            ADD_FAILURE() << "TLS front not listening";
            return;
        }
        m_Port = ntohs(a.sin_port);
        m_Threads.emplace_back([this] { Accept(); });
    }
    ~TlsFront()
    {
        m_Stop = true;
        for (std::thread& t : m_Threads) {
            t.join();
        }
        if (m_Listen >= 0) {
            close(m_Listen);
        }
        SSL_CTX_free(m_Ctx);
    }
    int Port() const { return m_Port; }
    int Handshakes() const { return m_Handshakes.load(); }

private:
    void Accept()
    {
        std::vector<std::thread> relays;
        while (!m_Stop) {
            pollfd p{m_Listen, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) {
                continue;
            }
            const int fd = accept4(m_Listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                relays.emplace_back([this, fd] { Relay(fd); });
            }
        }
        for (std::thread& t : relays) {
            t.join();
        }
    }

    void Relay(int fd)
    {
        timeval tv{2, 0};  // bounds the handshake and each blocking read of a record
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
        SSL* ssl = SSL_new(m_Ctx);
        SSL_set_fd(ssl, fd);
        const int back = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(m_Backend));
        if (SSL_accept(ssl) == 1 && back >= 0 && connect(back, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0) {
            ++m_Handshakes;
            char buf[16384];
            bool open = true;
            while (open && !m_Stop) {
                pollfd p[2] = {{fd, POLLIN, 0}, {back, POLLIN, 0}};
                if (SSL_pending(ssl) == 0 && poll(p, 2, 50) <= 0) {
                    continue;
                }
                if (SSL_pending(ssl) > 0 || (p[0].revents & (POLLIN | POLLHUP | POLLERR))) {
                    const int n = SSL_read(ssl, buf, sizeof(buf));
                    open = n > 0 && send(back, buf, static_cast<size_t>(n), MSG_NOSIGNAL) == n;
                }
                if (open && (p[1].revents & (POLLIN | POLLHUP | POLLERR))) {
                    const ssize_t n = recv(back, buf, sizeof(buf), 0);
                    open = n > 0 && SSL_write(ssl, buf, static_cast<int>(n)) == n;
                }
            }
        }
        if (back >= 0) {
            close(back);
        }
        SSL_free(ssl);
        close(fd);
    }

    int m_Backend;
    SSL_CTX* m_Ctx;
    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Handshakes{0};
    std::vector<std::thread> m_Threads;
};

}  // namespace

TEST(RtspReceiverTest, InterleavedExtensionsDocumentsAndH264UntilStopped)
{
    owtest::ScriptedRtspPeer peer;
    peer.Reply(Ok("Content-Base: " + peer.Url("/cam/") + "\r\n", kSdp));
    peer.Reply(Ok("Session: 7\r\nTransport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n"));
    peer.Reply(Ok("Session: 7\r\nTransport: RTP/AVP/TCP;unicast;interleaved=2-3\r\n"));
    const std::string big(200, 'x');
    const std::string stream =
        // H.264: a single unit with an extension, a STAP-A of two, an FU-A in two parts.
        owtest::InterleavedFrame(0, Rtp(96, false, "\x65" "AB", std::string("\x01\x02\x03\x04", 4))) +
        owtest::InterleavedFrame(0, Rtp(96, false, std::string("\x18\x00\x02\x67Q\x00\x02\x68R", 9))) +
        owtest::InterleavedFrame(0, Rtp(96, false, std::string("\x7c\x85" "CD", 4))) +
        owtest::InterleavedFrame(0, Rtp(96, true, std::string("\x7c\x45" "EF", 4))) +
        // SEI units (type 6) on their own, in a STAP-A beside a slice, and in an FU-A.
        owtest::InterleavedFrame(0, Rtp(96, false, std::string("\x06\x05\x02XY\x80", 6))) +
        owtest::InterleavedFrame(0, Rtp(96, false, std::string("\x18\x00\x03\x06\x01Z\x00\x02\x41S", 10))) +
        owtest::InterleavedFrame(0, Rtp(96, false, std::string("\x1c\x86" "UV", 4))) +
        owtest::InterleavedFrame(0, Rtp(96, true, std::string("\x1c\x46" "W", 3))) +
        // A metadata document split in two, one that does not fit the buffer, one more.
        owtest::InterleavedFrame(2, Rtp(107, false, "<tt:MetadataStream>", std::string("\x0a\x0b\x0c\x0d", 4))) +
        owtest::InterleavedFrame(2, Rtp(107, true, "</tt:MetadataStream>")) +
        owtest::InterleavedFrame(2, Rtp(107, true, big)) +
        owtest::InterleavedFrame(2, Rtp(107, true, "<doc/>"));
    peer.Reply(Ok("Session: 7\r\n"), stream);
    peer.Reply(Ok());

    owtest::LogCapture logs;
    RtspReceiver rx;
    rx.Init(Param(peer, 2));
    RecordingCtrler ctrl(100);
    std::promise<int> result;
    std::thread runner([&] { result.set_value(rx.DoRecvLoop(&ctrl)); });
    EXPECT_TRUE(ctrl.Wait([&] { return ctrl.Units().size() >= 10; }));
    const auto t0 = std::chrono::steady_clock::now();
    rx.Stop(true);
    auto returned = result.get_future();
    EXPECT_EQ(std::future_status::ready, returned.wait_for(std::chrono::seconds(1)));
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1));
    runner.join();
    EXPECT_EQ(0, returned.get());

    // NAL units start with their header byte (no start code): the SEI units are the ones whose
    // header type is 6, as the video controllers look for them.
    EXPECT_EQ((std::vector<std::string>{"0:\x65" "AB", "0:\x67Q", "0:\x68R", "0!\x65" "CDEF",
                                        "0:\x06\x05\x02XY\x80", "0:\x06\x01Z", "0:\x41S", "0!\x06UVW",
                                        "1!<tt:MetadataStream></tt:MetadataStream>", "1!<doc/>"}),
              ctrl.Units());
    std::vector<std::string> sei;
    for (const std::string& u : ctrl.Units()) {
        if (u[0] == '0' && u.size() > 2 && (u[2] & 0x1f) == 6) {
            sei.push_back(u.substr(2));
        }
    }
    EXPECT_EQ((std::vector<std::string>{"\x06\x05\x02XY\x80", "\x06\x01Z", "\x06UVW"}), sei);
    EXPECT_EQ((std::vector<std::string>{std::string("\xab\xac\x00\x01\x01\x02\x03\x04", 8),
                                        std::string("\xab\xac\x00\x01\x0a\x0b\x0c\x0d", 8)}),
              ctrl.Exts());
    EXPECT_TRUE(logs.Contains("does not fit"));
    EXPECT_FALSE(logs.Contains("secret"));
    const auto reqs = peer.Requests();
    ASSERT_EQ(5u, reqs.size());
    EXPECT_EQ(0u, reqs[1].find("SETUP " + peer.Url("/cam/v") + " RTSP/1.0\r\n"));
    EXPECT_EQ(0u, reqs[2].find("SETUP " + peer.Url("/cam/m") + " RTSP/1.0\r\n"));
    EXPECT_EQ(0u, reqs[4].find("TEARDOWN " + peer.Url("/cam/") + " RTSP/1.0\r\n"));
    EXPECT_TRUE(rx.StoppedByUser());
}

TEST(RtspReceiverTest, TransportModesAndABufferlessController)
{
    struct Case {
        const char* name;
        int mode;
        bool udpRefused;
        std::vector<std::string> transports;  // the SETUP requests' transports, by prefix
        bool udp;                             // the data comes as datagrams
    } cases[] = {
        {"udp", 1, false, {"RTP/AVP;unicast;client_port="}, true},
        {"tcp", 2, false, {"RTP/AVP/TCP;unicast;interleaved=0-1"}, false},
        {"auto, udp refused", 4, true, {"RTP/AVP;unicast;client_port=", "RTP/AVP/TCP;unicast;interleaved=0-1"}, false},
        {"auto, tcp first", 5, false, {"RTP/AVP/TCP;unicast;interleaved=0-1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::ScriptedRtspPeer peer;
        peer.Reply(Ok("", kSdp));
        if (c.udpRefused) {
            peer.Reply("RTSP/1.0 461 Unsupported Transport\r\nCSeq: {cseq}\r\n\r\n");
        }
        peer.Reply(c.udp ? Ok("Session: 7\r\nTransport: RTP/AVP;unicast;server_port={port}-9\r\n")
                         : Ok("Session: 7\r\nTransport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n"));
        const std::string doc = Rtp(107, true, "<m/>", "EXT!");
        peer.Reply(Ok("Session: 7\r\n"), c.udp ? "" : owtest::InterleavedFrame(0, doc));
        peer.Reply(Ok());
        RtspReceiver rx;
        rx.Init(Param(peer, c.mode));
        RecordingCtrler ctrl(0, "application");  // no buffer: lengths only
        std::thread runner([&] { rx.DoRecvLoop(&ctrl); });
        const size_t setups = c.transports.size();
        EXPECT_TRUE(peer.WaitForRequests(2 + setups));
        if (c.udp) {
            const std::string setup = peer.Request(1);
            const size_t at = setup.find("client_port=") + 12;
            peer.SendUdp(atoi(setup.c_str() + at), doc);
        }
        const bool got = ctrl.Wait([&] { return !ctrl.Units().empty(); });
        rx.Stop(true);
        runner.join();
        ASSERT_TRUE(got);
        EXPECT_EQ((std::vector<std::string>{"1!#4"}), ctrl.Units());
        EXPECT_EQ((std::vector<std::string>{std::string("\xab\xac\x00\x01" "EXT!", 8)}), ctrl.Exts());
        for (size_t i = 0; i < setups; ++i) {
            const std::string& req = peer.Request(1 + i);
            EXPECT_NE(std::string::npos, req.find("\r\nTransport: " + c.transports[i])) << req;
        }
    }
}

TEST(RtspReceiverTest, PollsOnTheClockSeamAndStopsBeforeItStarts)
{
    owtest::FakeClock clock;
    owtest::ScriptedRtspPeer peer;
    peer.Reply(Ok("", kSdp));
    peer.Reply(Ok("Session: 7;timeout=3600\r\nTransport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n"));
    peer.Reply(Ok("Session: 7\r\n"));
    peer.Reply(Ok());
    RtspReceiver rx;
    rx.Init(Param(peer, 2));
    RecordingCtrler ctrl(64, "application");
    ctrl.pollSec = 5;
    std::thread runner([&] { rx.DoRecvLoop(&ctrl); });
    EXPECT_TRUE(ctrl.Wait([&] { return ctrl.started.load(); }));
    clock.Advance(4000000);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(0, ctrl.polls.load());
    clock.Advance(1000000);
    EXPECT_TRUE(ctrl.Wait([&] { return ctrl.polls.load() == 1; }));
    clock.Advance(5000000);
    EXPECT_TRUE(ctrl.Wait([&] { return ctrl.polls.load() == 2; }));
    rx.Stop(false);
    runner.join();
    EXPECT_FALSE(rx.StoppedByUser());

    // A stop by the detector before the loop starts: nothing is sent.
    owtest::ScriptedRtspPeer idle;
    RtspReceiver rx2;
    rx2.Init(Param(idle, 2));
    rx2.Stop(true);
    EXPECT_EQ(-1, rx2.DoRecvLoop(&ctrl));
    EXPECT_TRUE(idle.Requests().empty());
}

// HTTP and HTTPS tunnels to GStreamer's RTSP server, which serves tunnelled sessions; for
// HTTPS through a TLS front with the kit's test certificate.
TEST(RtspReceiverTest, TunnelledOverHttpAndHttpsToGStreamer)
{
    struct Case {
        const char* name;
        bool https;
        bool front;  // the TLS front stands before the server
        int result;
        int handshakes;
    } cases[] = {
        {"http", false, false, 0, 0},
        {"https", true, true, 0, 2},  // the GET and the POST connection
        {"https to a plain HTTP server", true, false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::RtspPeer peer({"/live"});
        if (!peer.Start()) {
            GTEST_SKIP() << peer.Error();
        }
        std::unique_ptr<TlsFront> front(c.front ? new TlsFront(peer.Port()) : nullptr);
        RTSP_RECV_PARAM p;
        p.strHost = "127.0.0.1";
        p.nRtspPort = peer.Port();
        p.nHttpPort = front ? front->Port() : 0;
        p.blHttps = c.https;
        p.strRtspPath = "/live";
        p.nTransMode = 3;
        p.nTimeoutSec = 2;
        RtspReceiver rx;
        rx.Init(p);
        RecordingCtrler ctrl(0, "video");
        std::promise<int> result;
        std::thread runner([&] { result.set_value(rx.DoRecvLoop(&ctrl)); });
        auto returned = result.get_future();
        if (c.result == 0) {
            EXPECT_TRUE(ctrl.Wait([&] { return ctrl.Units().size() >= 3; }));
            rx.Stop(true);
        }
        EXPECT_EQ(std::future_status::ready, returned.wait_for(std::chrono::seconds(10)));
        rx.Stop(true);
        runner.join();
        EXPECT_EQ(c.result, returned.get());
        if (front) {
            EXPECT_EQ(c.handshakes, front->Handshakes());
        }
    }
}
