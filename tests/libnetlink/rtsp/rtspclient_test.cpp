#include "rtsp/rtspclient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "fakeauth.h"
#include "logcapture.h"
#include "owhttp_authmemo.h"
#include "rtsp/rtppacket.h"
#include "rtsp/rtsploop.h"
#include "rtsppeer.h"
#include "rtsptunnelgateway.h"
#include "scriptedrtsppeer.h"

using namespace DPNet;

namespace {

const char* kUa = "TestUA";

std::string Ok(const std::string& extra = "", const std::string& body = "") { return owtest::RtspOk(extra, body); }

const std::string kSdp =
    "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=S\r\nt=0 0\r\na=control:*\r\n"
    "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\na=control:stream=0\r\na=recvonly\r\n"
    "m=audio 0 RTP/AVP 0\r\na=control:stream=1\r\na=sendonly\r\n";

// The header line of a request ("" when absent).
std::string Line(const std::string& request, const std::string& name)
{
    const size_t at = request.find("\r\n" + name + ": ");
    if (at == std::string::npos) {
        return "";
    }
    return request.substr(at + 2, request.find("\r\n", at + 2) - at - 2);
}

}  // namespace

TEST(RtspClientTest, BackChannelSessionOverUdpByteExact)
{
    owtest::ScriptedRtspPeer peer;
    peer.Reply(Ok("Public: OPTIONS, DESCRIBE, SETUP, PLAY, TEARDOWN\r\n"));
    peer.Reply(Ok("Content-Type: application/sdp\r\nContent-Base: " + peer.Url("/back/") + "\r\n", kSdp));
    peer.Reply(Ok("Session: 12345678;timeout=30\r\n"
                  "Transport: RTP/AVP;unicast;client_port=1-2;server_port={port}-9\r\n"));
    peer.Reply(Ok("Session: 12345678\r\n"));
    peer.Reply(Ok());

    RtspClient c(kUa);
    ASSERT_EQ(0, c.Open(peer.Url("/back"), "", ""));
    c.RequireBackChannel(true);
    std::string methods;
    ASSERT_EQ(0, c.Options(&methods));
    EXPECT_EQ("OPTIONS, DESCRIBE, SETUP, PLAY, TEARDOWN", methods);
    std::string sdp;
    ASSERT_EQ(0, c.Describe(sdp));
    EXPECT_EQ(kSdp, sdp);
    SdpSession s;
    ASSERT_TRUE(ParseSdp(sdp, s));
    ASSERT_NE(nullptr, FindBackChannel(s));
    ASSERT_EQ(0, c.Setup(*FindBackChannel(s), false));
    EXPECT_EQ(30, c.SessionTimeoutSec());
    ASSERT_EQ(0, c.Play());

    const RtspTrack& t = c.Tracks().at(0);
    EXPECT_EQ(peer.UdpPort(), t.serverRtpPort);
    const uint8_t rtp[] = {0x80, 0x80, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0xff};
    ASSERT_EQ(0, c.SendRtp(0, rtp, sizeof(rtp)));
    ASSERT_TRUE(peer.WaitForDatagrams(1));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rtp), sizeof(rtp)), peer.Datagrams()[0]);
    ASSERT_EQ(0, c.Teardown());

    const std::string url = peer.Url("/back");
    const std::string req = "\r\nUser-Agent: TestUA\r\n";
    const std::string require = "Require: www.onvif.org/ver20/backchannel\r\n";
    const std::string ports = std::to_string(t.clientRtpPort) + "-" + std::to_string(t.clientRtpPort + 1);
    const std::vector<std::string> want = {
        "OPTIONS " + url + " RTSP/1.0\r\nCSeq: 1" + req + require + "\r\n",
        "DESCRIBE " + url + " RTSP/1.0\r\nCSeq: 2" + req + require + "Accept: application/sdp\r\n\r\n",
        "SETUP " + url + "/stream=1 RTSP/1.0\r\nCSeq: 3" + req + require +
            "Transport: RTP/AVP;unicast;client_port=" + ports + "\r\n\r\n",
        "PLAY " + url + "/ RTSP/1.0\r\nCSeq: 4" + req + "Session: 12345678\r\n" + require +
            "Range: npt=0.000-\r\n\r\n",
        "TEARDOWN " + url + "/ RTSP/1.0\r\nCSeq: 5" + req + "Session: 12345678\r\n" + require + "\r\n",
    };
    EXPECT_EQ(want, peer.Requests());
    EXPECT_EQ(0, t.clientRtpPort % 2);
}

TEST(RtspClientTest, ChallengesAnsweredOnceWithBasicOrDigest)
{
    struct Case {
        const char* name;
        std::string challenge;   // WWW-Authenticate lines of the 401
        bool answerOk;           // the peer accepts the second request
        int result;
        size_t requests;
        const char* scheme;      // of the second request's Authorization ("" none)
    } cases[] = {
        {"basic", "WWW-Authenticate: Basic realm=\"cam\"\r\n", true, 0, 2, "Basic"},
        {"digest beside basic", "WWW-Authenticate: Basic realm=\"cam\"\r\n"
                                "WWW-Authenticate: Digest realm=\"cam\", nonce=\"abc\", qop=\"auth\"\r\n",
         true, 0, 2, "Digest"},
        {"digest without qop", "WWW-Authenticate: Digest realm=\"cam\", nonce=\"abc\"\r\n", true, 0, 2, "Digest"},
        {"endless 401", "WWW-Authenticate: Basic realm=\"cam\"\r\n", false, 401, 2, "Basic"},
        {"no challenge", "", false, 401, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::LogCapture logs;
        owtest::ScriptedRtspPeer peer;
        const std::string refuse = "RTSP/1.0 401 Unauthorized\r\nCSeq: {cseq}\r\n" + c.challenge + "\r\n";
        peer.Reply(refuse);
        peer.Reply(c.answerOk ? Ok("Public: DESCRIBE\r\n") : refuse);
        RtspClient client(kUa);
        ASSERT_EQ(0, client.Open(peer.Url("/s"), "admin", "Secr3t!"));
        EXPECT_EQ(c.result, client.Options());
        ASSERT_EQ(c.requests, peer.Requests().size());
        EXPECT_EQ("", Line(peer.Request(0), "Authorization"));
        const std::string auth = Line(peer.Request(1), "Authorization");
        if (std::string(c.scheme) == "Basic") {
            EXPECT_EQ("Authorization: Basic YWRtaW46U2VjcjN0IQ==", auth);
        } else if (std::string(c.scheme) == "Digest") {
            std::string scheme;
            auto p = owtest::ParseAuthParams(auth.substr(15), scheme);
            EXPECT_EQ("Digest", scheme);
            EXPECT_EQ(peer.Url("/s"), p["uri"]);
            EXPECT_EQ(owtest::DigestResponse("admin", "cam", "Secr3t!", "OPTIONS", peer.Url("/s"), "abc",
                                             p["nc"], p["cnonce"], p["qop"]),
                      p["response"]);
        }
        EXPECT_FALSE(logs.Contains("Secr3t!"));
        EXPECT_FALSE(logs.Contains("Authorization"));
        EXPECT_FALSE(logs.Contains("YWRtaW46"));
    }
}

// RTSP tunnelled over HTTP through a gateway that asks for credentials on the GET, the POST or
// both: each connection answers one challenge (the POST with the GET's, or, when only the POST
// is refused, on a new POST found by the next request), the scheme memory of the HTTP client
// learns the camera's scheme and a camera known to ask for Basic gets it with the first GET.
// The requests then reach the RTSP server behind the gateway.
TEST(RtspClientTest, TunnelAnswersChallengesOnGetAndPost)
{
    using owtest::FakeAuth;
    const FakeAuth digest = FakeAuth::Digest("admin", "Secr3t!");
    const FakeAuth basic = FakeAuth::Basic("admin", "Secr3t!");
    const FakeAuth none = FakeAuth::None();
    struct Case {
        const char* name;
        FakeAuth get;
        FakeAuth post;
        const char* password;
        bool knownBasic;  // the memory knows the camera asks for Basic
        int open;
        const char* heads;
        const char* error;  // LastError after a refused Open
    } cases[] = {
        {"digest on both", digest, digest, "Secr3t!", false, 0, "GET -,GET Digest,POST Digest", ""},
        {"basic on both", basic, basic, "Secr3t!", false, 0, "GET -,GET Basic,POST Basic", ""},
        {"basic known", basic, basic, "Secr3t!", true, 0, "GET Basic,POST Basic", ""},
        {"only the POST asks", none, digest, "Secr3t!", false, 0, "GET -,POST -,POST Digest", ""},
        {"open tunnel", none, none, "Secr3t!", false, 0, "GET -,POST -", ""},
        {"wrong password", digest, digest, "wrong", false, -1, "GET -,GET Digest",
         "tunnel refused: HTTP/1.0 401 Unauthorized"},
        {"no credentials", digest, digest, "", false, -1, "GET -", "tunnel refused: HTTP/1.0 401 Unauthorized"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetAuthSchemes();
        owtest::LogCapture logs;
        owtest::ScriptedRtspPeer peer;
        peer.Reply(Ok("Public: OPTIONS, DESCRIBE\r\n"));
        owtest::RtspTunnelGateway gw(peer.Port(), c.get, c.post);
        ASSERT_NE(0, gw.Port());
        if (c.knownBasic) {
            RememberAuthScheme("127.0.0.1", gw.Port(), AuthScheme::BASIC);
        }
        RtspClient client(kUa);
        ASSERT_EQ(c.open, client.Open(peer.Url("/axis-media/media.amp?video=0"), *c.password ? "admin" : "",
                                      c.password, 5000, gw.Port()));
        if (c.open == 0) {
            std::string methods;
            EXPECT_EQ(0, client.Options(&methods));
            EXPECT_EQ("OPTIONS, DESCRIBE", methods);
            ASSERT_EQ(1u, peer.Requests().size());
            EXPECT_EQ("OPTIONS " + peer.Url("/axis-media/media.amp?video=0") + " RTSP/1.0\r\nCSeq: 1\r\n"
                      "User-Agent: TestUA\r\n\r\n",
                      peer.Request(0));
        } else {
            EXPECT_EQ(c.error, client.LastError());
            EXPECT_FALSE(client.IsOpen());
        }
        EXPECT_EQ(c.heads, gw.Summary());
        const std::vector<owtest::FakeRequest> heads = gw.Heads();
        for (const owtest::FakeRequest& h : heads) {
            EXPECT_EQ("/axis-media/media.amp?video=0", h.target);
            EXPECT_EQ("HTTP/1.0", h.version);
            EXPECT_EQ(heads[0].Header("x-sessioncookie"), h.Header("x-sessioncookie"));
            EXPECT_EQ(32u, h.Header("x-sessioncookie").size());
            EXPECT_EQ("TestUA", h.Header("User-Agent"));
            if (h.HasHeader("Authorization")) {
                EXPECT_EQ(std::string(c.password) == "wrong" ? owtest::AuthOutcome::Wrong : owtest::AuthOutcome::Accepted,
                          h.auth);
            }
        }
        ASSERT_FALSE(heads.empty());
        EXPECT_EQ("application/x-rtsp-tunnelled", heads[0].Header("Accept"));
        EXPECT_EQ("application/x-rtsp-tunnelled", heads.back().Header(c.open == 0 ? "Content-Type" : "Accept"));
        // The memory now knows the scheme the camera asked for.
        const AuthScheme learned = c.get.mode == owtest::AuthMode::Digest || c.post.mode == owtest::AuthMode::Digest
                                       ? AuthScheme::DIGEST
                                   : c.get.mode == owtest::AuthMode::Basic ? AuthScheme::BASIC
                                                                          : AuthScheme::UNKNOWN;
        EXPECT_EQ(learned, KnownAuthScheme("127.0.0.1", gw.Port()));
        EXPECT_FALSE(logs.Contains("Secr3t!"));
        EXPECT_FALSE(logs.Contains("YWRtaW46"));
    }
    ForgetAuthSchemes();
}

// The RTSP peer (GStreamer's server) behind a tunnel gateway that asks for Digest on the GET
// and the POST: the session is described, set up over the tunnel, played, and its RTP packets
// arrive.
TEST(RtspClientTest, TunnelBehindDigestToTheRtspPeer)
{
    owtest::RtspPeer peer({"/live"});
    if (!peer.Start()) {
        GTEST_SKIP() << peer.Error();
    }
    ForgetAuthSchemes();
    owtest::RtspTunnelGateway gw(peer.Port(), owtest::FakeAuth::Digest("admin", "pw"),
                                 owtest::FakeAuth::Digest("admin", "pw"));
    RtspClient client(kUa);
    ASSERT_EQ(0, client.Open(peer.Url("/live"), "admin", "pw", 5000, gw.Port()));
    std::string sdp;
    ASSERT_EQ(0, client.Describe(sdp));
    SdpSession s;
    ASSERT_TRUE(ParseSdp(sdp, s));
    ASSERT_FALSE(s.media.empty());
    ASSERT_EQ(0, client.Setup(s.media[0], true));
    std::mutex mutex;
    std::condition_variable cond;
    int packets = 0;
    client.SetPacketHandler([&](size_t, bool rtcp, const uint8_t*, size_t) {
        if (!rtcp) {
            std::lock_guard<std::mutex> lock(mutex);
            ++packets;
            cond.notify_all();
        }
    });
    ASSERT_EQ(0, client.Play());
    RtspLoop loop;
    ASSERT_TRUE(loop.Valid());
    std::atomic<bool> closed{false};
    client.AttachTo(loop, [&] {
        closed = true;
        cond.notify_all();
    });
    std::atomic<bool> stop{false};
    std::thread runner([&] { loop.Run([&] { return stop.load() || closed.load(); }); });
    {
        std::unique_lock<std::mutex> lock(mutex);
        EXPECT_TRUE(cond.wait_for(lock, std::chrono::seconds(10), [&] { return packets >= 3 || closed; }));
    }
    stop = true;
    loop.Wake();
    runner.join();
    client.DetachFrom(loop);
    EXPECT_FALSE(closed.load());
    EXPECT_EQ("GET -,GET Digest,POST Digest", gw.Summary());
    for (const owtest::FakeRequest& h : gw.Heads()) {
        if (h.HasHeader("Authorization")) {
            EXPECT_EQ(owtest::AuthOutcome::Accepted, h.auth);
        }
    }
    client.SetTimeoutMs(1000);
    EXPECT_EQ(0, client.Teardown());
    ForgetAuthSchemes();
}

TEST(RtspClientTest, MisbehavingPeersGiveNoAnswer)
{
    struct Case {
        const char* name;
        std::string reply;
    } cases[] = {
        {"silence", ""},
        {"oversized body", "RTSP/1.0 200 OK\r\nCSeq: {cseq}\r\nContent-Length: 70000\r\n\r\n"},
        {"endless head", "RTSP/1.0 200 OK\r\nCSeq: {cseq}\r\nX: " + std::string(20000, 'a')},
        {"not RTSP", "HTTP/1.1 200 OK\r\nCSeq: {cseq}\r\n\r\n"},
        {"other CSeq only", "RTSP/1.0 200 OK\r\nCSeq: 77\r\n\r\n"},
        {"session id too long", "RTSP/1.0 200 OK\r\nCSeq: {cseq}\r\nSession: " + std::string(300, '1') + "\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::ScriptedRtspPeer peer;
        peer.Reply(c.reply);
        RtspClient client(kUa);
        ASSERT_EQ(0, client.Open(peer.Url("/s"), "", ""));
        client.SetTimeoutMs(300);
        EXPECT_EQ(-1, client.Options());
    }
}

TEST(RtspClientTest, InterleavedTracksFeedTheLoopUntilTriggered)
{
    owtest::ScriptedRtspPeer peer;
    const std::string sdp = "v=0\r\nm=application 0 RTP/AVP 107\r\na=rtpmap:107 vnd.onvif.metadata/90000\r\n"
                            "a=control:track1\r\n";
    peer.Reply(Ok("", sdp));
    // Before the PLAY answer an RTCP frame arrives; it must not be taken for the answer.
    peer.Reply(Ok("Session: ab;timeout=60\r\nTransport: RTP/AVP/TCP;unicast;interleaved=4-5\r\n"),
               owtest::InterleavedFrame(5, "rtcp"));
    peer.Reply(Ok("Session: ab\r\n"));
    peer.Reply(Ok("Session: ab\r\n"));
    peer.Reply(Ok());

    RtspClient c(kUa);
    ASSERT_EQ(0, c.Open(peer.Url("/meta"), "", ""));
    std::string text;
    ASSERT_EQ(0, c.Describe(text));
    SdpSession s;
    ASSERT_TRUE(ParseSdp(text, s));
    ASSERT_EQ(0, c.Setup(s.media[0], true));
    EXPECT_EQ(4, c.Tracks()[0].rtpChannel);
    std::vector<std::string> got;
    c.SetPacketHandler([&](size_t track, bool rtcp, const uint8_t* d, size_t n) {
        got.push_back(std::to_string(track) + (rtcp ? "c:" : "p:") +
                      std::string(reinterpret_cast<const char*>(d), n));
    });
    ASSERT_EQ(0, c.Play());
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ("0c:rtcp", got[0]);

    RtspLoop loop;
    ASSERT_TRUE(loop.Valid());
    std::atomic<bool> stop{false};
    bool closed = false;
    c.AttachTo(loop, [&] { closed = true; stop = true; });
    std::thread runner([&] { loop.Run([&] { return stop.load(); }); });

    RtpHeader h;
    h.hasExtension = true;
    h.extensionProfile = 0xABAC;
    std::vector<uint8_t> pkt;
    const uint8_t ext[4] = {9, 8, 7, 6};
    const uint8_t doc[] = "<a/>";
    ASSERT_TRUE(PackRtp(h, ext, 4, doc, 4, pkt));
    ASSERT_TRUE(peer.Send(owtest::InterleavedFrame(4, std::string(pkt.begin(), pkt.end()))));
    // A keep-alive posted from this thread runs on the loop's thread.
    std::promise<int> keepAlive;
    loop.Post([&] { keepAlive.set_value(c.KeepAlive()); });
    auto answered = keepAlive.get_future();
    ASSERT_EQ(std::future_status::ready, answered.wait_for(std::chrono::seconds(5)));
    EXPECT_EQ(0, answered.get());
    stop = true;
    loop.Wake();
    runner.join();
    EXPECT_FALSE(closed);
    ASSERT_EQ(2u, got.size());
    RtpPacketView v;
    const std::string& p = got[1];
    ASSERT_EQ("0p:", p.substr(0, 3));
    ASSERT_TRUE(ParseRtp(reinterpret_cast<const uint8_t*>(p.data()) + 3, p.size() - 3, v));
    EXPECT_EQ(0xABAC, v.header.extensionProfile);
    EXPECT_EQ(std::string("\x09\x08\x07\x06"), std::string(reinterpret_cast<const char*>(v.extension), 4));
    EXPECT_EQ("<a/>", std::string(reinterpret_cast<const char*>(v.payload), v.payloadLength));
    c.DetachFrom(loop);
    EXPECT_EQ(0, c.Teardown());
    EXPECT_EQ("OPTIONS " + peer.Url("/meta") + " RTSP/1.0", peer.Request(3).substr(0, peer.Request(3).find("\r\n")));
}

TEST(RtspClientTest, UdpPacketsOnlyFromTheServerHost)
{
    owtest::ScriptedRtspPeer peer;
    peer.Reply(Ok("Session: s\r\nTransport: RTP/AVP;unicast;server_port={port}-9\r\n"));
    RtspClient c(kUa);
    ASSERT_EQ(0, c.Open(peer.Url("/v"), "", ""));
    SdpMedia m;
    m.media = "video";
    m.control = "rtsp://127.0.0.1:1/v/t";
    ASSERT_EQ(0, c.Setup(m, false));
    std::atomic<int> packets{0};
    std::promise<void> first;
    c.SetPacketHandler([&](size_t, bool rtcp, const uint8_t*, size_t n) {
        if (!rtcp && n == 3 && ++packets == 1) {
            first.set_value();
        }
    });
    RtspLoop loop;
    std::atomic<bool> stop{false};
    c.AttachTo(loop, [&] { stop = true; });
    std::thread runner([&] { loop.Run([&] { return stop.load(); }); });
    ASSERT_TRUE(peer.SendUdp(c.Tracks()[0].clientRtpPort, "abc"));
    first.get_future().wait_for(std::chrono::seconds(5));
    stop = true;
    loop.Wake();
    runner.join();
    EXPECT_EQ(1, packets.load());
}
