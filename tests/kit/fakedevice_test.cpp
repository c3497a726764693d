// The fake device on the wire, seen by a plain socket client: a fault here would let a client
// test pass against a device that does not behave like one.

#include <gtest/gtest.h>

#include <thread>

#include "fakedevice.h"
#include "rawclient.h"

using kittest::BodyOf;
using kittest::Exchange;
using kittest::HeaderOf;
using kittest::RawClient;
using kittest::StatusOf;
using owtest::AuthOutcome;
using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

namespace {

std::string Get(const std::string& target, const std::string& extra = "")
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + extra + "\r\n";
}

std::string DigestLine(const std::string& challenge, const std::string& user, const std::string& password,
                       const std::string& method, const std::string& uri)
{
    std::string scheme;
    auto p = owtest::ParseAuthParams(challenge, scheme);
    std::string resp = owtest::DigestResponse(user, p["realm"], password, method, uri, p["nonce"], "00000001",
                                              "0a4f113b", "auth");
    return "Authorization: Digest username=\"" + user + "\", realm=\"" + p["realm"] + "\", nonce=\"" +
           p["nonce"] + "\", uri=\"" + uri + "\", response=\"" + resp +
           "\", qop=auth, nc=00000001, cnonce=\"0a4f113b\"\r\n";
}

}  // namespace

// The published example of RFC 2617 (section 3.5): the device's own hash must agree with it,
// or every Digest test would only compare the kit with itself.
TEST(FakeDeviceAuth, DigestResponseMatchesPublishedExample)
{
    EXPECT_EQ(owtest::DigestResponse("Mufasa", "testrealm@host.com", "Circle Of Life", "GET", "/dir/index.html",
                                     "dcd98b7102dd2f0e8b11d0f600bfb0c093", "00000001", "0a4f113b", "auth"),
              "6629fae49393a05397450978507c4ef1");
    // RFC 2069 form (no qop): MD5(HA1:nonce:HA2).
    std::string ha1 = owtest::Md5Hex("Mufasa:testrealm@host.com:Circle Of Life");
    std::string ha2 = owtest::Md5Hex("GET:/dir/index.html");
    EXPECT_EQ(owtest::DigestResponse("Mufasa", "testrealm@host.com", "Circle Of Life", "GET", "/dir/index.html",
                                     "n1", "", "", ""),
              owtest::Md5Hex(ha1 + ":n1:" + ha2));
    EXPECT_EQ(owtest::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(FakeDeviceAuth, DigestChallengeThenAcceptThenFreshChallengeOnWrongPassword)
{
    FakeDevice dev;
    dev.SetAuth(FakeAuth::Digest("admin", "s3cret"));
    dev.On("GET", "/cgi-bin/info.cgi").Reply(FakeReply::Ok("model=X1\n"));

    std::string first = Exchange(dev.Port(), Get("/cgi-bin/info.cgi?a=1"));
    ASSERT_EQ(StatusOf(first), 401);
    std::string challenge = HeaderOf(first, "WWW-Authenticate");
    std::string scheme;
    auto params = owtest::ParseAuthParams(challenge, scheme);
    EXPECT_EQ(scheme, "Digest");
    EXPECT_EQ(params["realm"], "FakeDevice");
    EXPECT_EQ(params["qop"], "auth");
    EXPECT_EQ(params["algorithm"], "MD5");
    EXPECT_EQ(params["nonce"].size(), 32u);

    std::string ok = Exchange(dev.Port(), Get("/cgi-bin/info.cgi?a=1",
                                              DigestLine(challenge, "admin", "s3cret", "GET", "/cgi-bin/info.cgi?a=1")));
    EXPECT_EQ(StatusOf(ok), 200);
    EXPECT_EQ(BodyOf(ok), "model=X1\n");

    std::string bad = Exchange(dev.Port(), Get("/cgi-bin/info.cgi?a=1",
                                               DigestLine(challenge, "admin", "wrong", "GET", "/cgi-bin/info.cgi?a=1")));
    EXPECT_EQ(StatusOf(bad), 401);
    std::string fresh = owtest::ParseAuthParams(HeaderOf(bad, "WWW-Authenticate"), scheme)["nonce"];
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, params["nonce"]);

    // A hash over another uri than the request's, and a nonce the device never gave out.
    std::string otherUri = Exchange(dev.Port(), Get("/cgi-bin/info.cgi?a=1",
                                                    DigestLine(challenge, "admin", "s3cret", "GET", "/cgi-bin/info.cgi")));
    EXPECT_EQ(StatusOf(otherUri), 401);
    std::string forged = challenge;
    forged.replace(forged.find(params["nonce"]), 32, std::string(32, 'a'));
    std::string unknownNonce = Exchange(dev.Port(), Get("/cgi-bin/info.cgi?a=1",
                                                        DigestLine(forged, "admin", "s3cret", "GET", "/cgi-bin/info.cgi?a=1")));
    EXPECT_EQ(StatusOf(unknownNonce), 401);

    auto reqs = dev.Requests();
    ASSERT_EQ(reqs.size(), 5u);
    EXPECT_EQ(reqs[0].auth, AuthOutcome::Missing);
    EXPECT_EQ(reqs[1].auth, AuthOutcome::Accepted);
    EXPECT_EQ(reqs[2].auth, AuthOutcome::Wrong);
    EXPECT_EQ(reqs[3].auth, AuthOutcome::Wrong);
    EXPECT_EQ(reqs[4].auth, AuthOutcome::Wrong);
    EXPECT_EQ(reqs[1].replyStatus, 200);
}

TEST(FakeDeviceAuth, ChallengeFirstRefusesTheFirstRightRequestOnly)
{
    FakeDevice dev;
    dev.On("GET", "/p").Auth(FakeAuth::Basic("u", "p:w").ChallengeFirst()).Reply(FakeReply::Ok("fine"));
    std::string creds = "Authorization: Basic " + owtest::Base64Encode("u:p:w") + "\r\n";

    std::string first = Exchange(dev.Port(), Get("/p", creds));
    EXPECT_EQ(StatusOf(first), 401);
    EXPECT_EQ(HeaderOf(first, "WWW-Authenticate"), "Basic realm=\"FakeDevice\"");
    EXPECT_EQ(StatusOf(Exchange(dev.Port(), Get("/p", creds))), 200);
    std::string wrong = "Authorization: Basic " + owtest::Base64Encode("u:pw") + "\r\n";
    EXPECT_EQ(StatusOf(Exchange(dev.Port(), Get("/p", wrong))), 401);
    EXPECT_EQ(dev.Request(0).auth, AuthOutcome::ChallengedFirst);
    EXPECT_EQ(dev.Request(2).auth, AuthOutcome::Wrong);
}

TEST(FakeDeviceAuth, RefusalStatusAndChallengeOverride)
{
    FakeDevice dev;
    FakeAuth auth = FakeAuth::Digest("a", "b");
    auth.refuseStatus = 403;
    auth.challenge = "digest nonce=\"{nonce}\", realm=\"R\"";
    auth.extraChallenges = {"Basic realm=\"R\""};
    dev.SetAuth(auth);
    dev.On("GET", "/").Reply(FakeReply::Ok());
    std::string r = Exchange(dev.Port(), Get("/"));
    EXPECT_EQ(StatusOf(r), 403);
    EXPECT_EQ(HeaderOf(r, "WWW-Authenticate").find("digest nonce=\""), 0u);
    EXPECT_EQ(HeaderOf(r, "WWW-Authenticate").find("{nonce}"), std::string::npos);
    EXPECT_NE(r.find("WWW-Authenticate: Basic realm=\"R\"\r\n"), std::string::npos);
}

// Each framing, byte for byte as a client sees it, and how the connection ends.
TEST(FakeDeviceFraming, WireBytes)
{
    struct Case {
        const char* name;
        FakeReply reply;
        std::string expected;
    };
    const Case cases[] = {
        {"content-length", FakeReply::Ok("hello", "text/plain"),
         "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello"},
        {"chunked", FakeReply::Chunked("abcdefgh", {3, 2}, "Chunked"),
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\nConnection: close\r\n\r\n"
         "3\r\nabc\r\n2\r\nde\r\n2\r\nfg\r\n1\r\nh\r\n0\r\n\r\n"},
        {"chunked one piece", FakeReply::Chunked(std::string(20, 'x')),
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n14\r\n" +
             std::string(20, 'x') + "\r\n0\r\n\r\n"},
        {"truncated", FakeReply::Truncated("0123456789", 4),
         "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n0123"},
        {"truncated chunked", [] { auto r = FakeReply::Chunked("abcdef", {4}); r.cut = owtest::Cut::Close; r.cutAt = 5; return r; }(),
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n4\r\nab"},
        {"close-delimited", FakeReply::CloseDelimited("till the end"),
         "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\ntill the end"},
        {"raw", FakeReply::Raw("HTTP/1.1 2OO Fine\nX: y\n\n"), "HTTP/1.1 2OO Fine\nX: y\n\n"},
        {"abrupt", FakeReply::Abrupt(), ""},
        {"status", FakeReply::Status(503).SetCookie("sid=1; Path=/").Header("X-A", "b"),
         "HTTP/1.1 503 Service Unavailable\r\nSet-Cookie: sid=1; Path=/\r\nX-A: b\r\nContent-Length: 0\r\n"
         "Connection: close\r\n\r\n"},
    };
    for (const auto& c : cases) {
        FakeDevice dev;
        dev.On("GET", "/x").Reply(c.reply);
        EXPECT_EQ(Exchange(dev.Port(), Get("/x")), c.expected) << c.name;
    }
}

TEST(FakeDeviceFraming, OversizedHeaderBlock)
{
    FakeDevice dev;
    dev.On("GET", "/x").Reply(FakeReply::Oversized(1000, 70000, "b"));
    std::string r = Exchange(dev.Port(), Get("/x"));
    EXPECT_EQ(StatusOf(r), 200);
    EXPECT_EQ(HeaderOf(r, "X-Filler-999"), "filler");
    EXPECT_EQ(HeaderOf(r, "X-Huge").size(), 70000u);
    EXPECT_EQ(BodyOf(r), "b");
}

TEST(FakeDeviceFraming, ResetGivesConnectionReset)
{
    FakeDevice dev;
    dev.On("GET", "/x").Reply(FakeReply::Abrupt(true));
    RawClient c(dev.Port());
    c.Send(Get("/x"));
    int error = 0;
    EXPECT_EQ(c.ReadToEnd(&error), "");
    EXPECT_EQ(error, ECONNRESET);
}

// A stalled reply holds its connection (without blocking other connections) until the device
// stops; stopping releases it and returns.
TEST(FakeDeviceFraming, StallHoldsUntilStop)
{
    FakeDevice dev;
    dev.On("GET", "/slow").Reply(FakeReply::Stalled("0123456789", 3));
    dev.On("GET", "/head").Reply(FakeReply::StalledInHead(9));
    dev.On("GET", "/fast").Reply(FakeReply::Ok("quick"));

    RawClient slow(dev.Port());
    slow.Send(Get("/slow"));
    std::string head = slow.ReadHead();
    EXPECT_EQ(HeaderOf(head, "Content-Length"), "10");
    EXPECT_EQ(slow.ReadExactly(3), "012");
    RawClient inHead(dev.Port());
    inHead.Send(Get("/head"));
    EXPECT_EQ(inHead.ReadExactly(9), "HTTP/1.1 ");

    EXPECT_EQ(BodyOf(Exchange(dev.Port(), Get("/fast"))), "quick");

    dev.Stop();
    int error = -1;
    EXPECT_EQ(slow.ReadToEnd(&error), "");
    EXPECT_EQ(error, 0);
    EXPECT_EQ(inHead.ReadToEnd(), "");
}

TEST(FakeDeviceCapture, RequestIsRecordedExactly)
{
    FakeDevice dev;
    dev.On("POST", "/set").Reply(FakeReply::Ok());
    const std::string wire =
        "POST /set?name=a%20b&x=1+2&x=3&flag HTTP/1.1\r\nHost: h\r\ncontent-TYPE: text/xml\r\n"
        "Cookie: sid=42; lang=en\r\nContent-Length: 7\r\nConnection: close\r\n\r\n<a>b</a>";
    // Content-Length 7 of an 8-byte body: the last byte is not part of the request.
    std::string r = Exchange(dev.Port(), wire);
    EXPECT_EQ(StatusOf(r), 200);
    ASSERT_EQ(dev.RequestCount(), 1u);
    auto req = dev.Request(0);
    EXPECT_EQ(req.raw, wire.substr(0, wire.size() - 1));
    EXPECT_EQ(req.requestLine, "POST /set?name=a%20b&x=1+2&x=3&flag HTTP/1.1");
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.path, "/set");
    EXPECT_EQ(req.queryString, "name=a%20b&x=1+2&x=3&flag");
    EXPECT_EQ(req.Query("name"), "a b");
    EXPECT_EQ(req.Query("x"), "1 2");
    ASSERT_EQ(req.queryList.size(), 4u);
    EXPECT_EQ(req.queryList[2].second, "3");
    EXPECT_EQ(req.queryList[3].first, "flag");
    EXPECT_EQ(req.Header("Content-Type"), "text/xml");
    EXPECT_EQ(req.Cookie("lang"), "en");
    EXPECT_FALSE(req.HasCookie("sid2"));
    EXPECT_EQ(req.body, "<a>b</a");
}

TEST(FakeDeviceCapture, ChunkedRequestBodyAndExpectContinue)
{
    FakeDevice dev;
    dev.On("PUT", "/up").Handle([](const owtest::FakeRequest& r) { return FakeReply::Ok("got " + r.body); });
    RawClient c(dev.Port());
    c.Send("PUT /up HTTP/1.1\r\nHost: h\r\nExpect: 100-continue\r\nTransfer-Encoding: chunked\r\n"
           "Connection: close\r\n\r\n");
    EXPECT_EQ(c.ReadHead(), "HTTP/1.1 100 Continue\r\n\r\n");
    c.Send("3;ext=1\r\nabc\r\n1\r\nd\r\n0\r\nX-T: 1\r\n\r\n");
    std::string r = c.ReadToEnd();
    EXPECT_EQ(BodyOf(r), "got abcd");
    EXPECT_TRUE(dev.LastRequest().chunkedBody);
}

TEST(FakeDeviceConnections, KeepAliveAndHttp10)
{
    FakeDevice dev;
    dev.On("GET", "/a").Replies({FakeReply::Ok("one"), FakeReply::Ok("two")});
    {
        RawClient c(dev.Port());
        c.Send("GET /a HTTP/1.1\r\nHost: h\r\n\r\n");
        EXPECT_EQ(BodyOf(c.ReadResponse()), "one");
        c.Send("GET /a HTTP/1.1\r\nHost: h\r\n\r\n");
        EXPECT_EQ(BodyOf(c.ReadResponse()), "two");
        c.Send("GET /a HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(BodyOf(c.ReadToEnd()), "two");  // the last scripted reply repeats; then closed
    }
    EXPECT_EQ(dev.ConnectionCount(), 1);
    EXPECT_EQ(dev.Request(2).indexOnConnection, 2);

    // HTTP/1.0: closed after the reply unless keep-alive was asked for.
    EXPECT_EQ(BodyOf(Exchange(dev.Port(), "GET /a HTTP/1.0\r\n\r\n")), "two");
    RawClient k(dev.Port());
    k.Send("GET /a HTTP/1.0\r\nConnection: keep-alive\r\n\r\n");
    std::string r = k.ReadResponse();
    EXPECT_EQ(HeaderOf(r, "Connection"), "keep-alive");
    k.Send("GET /a HTTP/1.0\r\n\r\n");
    EXPECT_EQ(StatusOf(k.ReadToEnd()), 200);
    EXPECT_EQ(dev.ConnectionCount(), 3);
}

TEST(FakeDeviceRoutes, MatchingOrderQueryAndFallback)
{
    FakeDevice dev;
    dev.On("GET", "/cgi").WithQuery("action", "get").Reply(FakeReply::Ok("get"));
    dev.On("GET", "/cgi").WithQueryString("action=set&v=1").Reply(FakeReply::Ok("set"));
    dev.OnPrefix("*", "/api/").Reply(FakeReply::Ok("prefix"));
    dev.OnRegex("POST", "/item/[0-9]+").Reply(FakeReply::Ok("regex"));
    struct Case {
        std::string request;
        int status;
        std::string body;
    } cases[] = {
        {Get("/cgi?action=get&x=1"), 200, "get"},
        {Get("/cgi?action=set&v=1"), 200, "set"},
        {Get("/cgi?v=1&action=set"), 404, "Not Found"},
        {"DELETE /api/v1/x HTTP/1.1\r\nConnection: close\r\n\r\n", 200, "prefix"},
        {"POST /item/12 HTTP/1.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", 200, "regex"},
        {"POST /item/12a HTTP/1.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", 404, "Not Found"},
        {Get("/item/12"), 404, "Not Found"},
    };
    for (const auto& c : cases) {
        std::string r = Exchange(dev.Port(), c.request);
        EXPECT_EQ(StatusOf(r), c.status) << c.request;
        EXPECT_EQ(BodyOf(r), c.body) << c.request;
    }
}

TEST(FakeDeviceRoutes, CookieRequiredAndMalformedRequest)
{
    FakeDevice dev;
    dev.On("GET", "/s").RequireCookie("sid", "42", 403).Reply(FakeReply::Ok("in"));
    EXPECT_EQ(StatusOf(Exchange(dev.Port(), Get("/s"))), 403);
    EXPECT_EQ(StatusOf(Exchange(dev.Port(), Get("/s", "Cookie: sid=41\r\n"))), 403);
    EXPECT_EQ(StatusOf(Exchange(dev.Port(), Get("/s", "Cookie: a=1; sid=42\r\n"))), 200);
    EXPECT_EQ(StatusOf(Exchange(dev.Port(), "NONSENSE\r\n\r\n")), 400);
    EXPECT_EQ(dev.LastRequest().raw, "NONSENSE\r\n\r\n");
}

TEST(FakeDeviceConnections, WaitForRequestsFromAnotherThread)
{
    FakeDevice dev;
    std::thread t([&] { Exchange(dev.Port(), Get("/none")); });
    EXPECT_TRUE(dev.WaitForRequests(1));
    t.join();
    EXPECT_EQ(dev.LastRequest().replyStatus, 404);
    EXPECT_FALSE(dev.WaitForRequests(2, 10));
}

// A streamed upload (two-way audio): the reply goes out after the head, the body is read as
// it comes, with an announced length far beyond what a buffered request may have.
TEST(FakeDeviceSession, StreamedUploadIsAnsweredAtOnceAndCaptured)
{
    FakeDevice dev;
    dev.On("POST", "/audio").Reply(FakeReply::Ok()).TakeOver(owtest::FakeSession::Drain);
    RawClient c(dev.Port());
    c.Send("POST /audio HTTP/1.1\r\nContent-Type: audio/basic\r\nContent-Length: 999999999\r\n\r\nab");
    EXPECT_EQ(StatusOf(c.ReadHead()), 200);
    c.Send("cdef");
    ASSERT_TRUE(dev.WaitForBody(0, 6));
    EXPECT_EQ(dev.Request(0).body, "abcdef");
    EXPECT_TRUE(dev.Request(0).streamed);
    EXPECT_EQ(dev.Request(0).raw.substr(dev.Request(0).raw.size() - 10), "\r\n\r\nabcdef");
    c.Send("g");
    dev.Stop();  // releases the session blocked in its read
}

TEST(FakeDeviceSession, SessionSpeaksAfterHandlerReplyAndRefusalCloses)
{
    FakeDevice dev;
    dev.On("GET", "/ws")
        .Auth(FakeAuth::Basic("u", "p"))
        .Handle([](const owtest::FakeRequest& r) {
            return FakeReply::Status(101).Header("X-Key", r.Header("Sec-Key"));
        })
        .TakeOver([](owtest::FakeSession& s) {
            std::string in = s.ReadExactly(4);
            for (auto& ch : in) ch = static_cast<char>(ch - 32);
            s.Write(in + "|" + s.Request().path);
        });
    std::string creds = "Authorization: Basic " + owtest::Base64Encode("u:p") + "\r\n";
    std::string refused = Exchange(dev.Port(), "GET /ws HTTP/1.1\r\nContent-Length: 50\r\n\r\n");
    EXPECT_EQ(StatusOf(refused), 401);
    EXPECT_EQ(HeaderOf(refused, "Connection"), "close");

    RawClient c(dev.Port());
    c.Send("GET /ws HTTP/1.1\r\nSec-Key: k1\r\n" + creds + "\r\nab");
    std::string head = c.ReadHead();
    EXPECT_EQ(StatusOf(head), 101);
    EXPECT_EQ(HeaderOf(head, "X-Key"), "k1");
    c.Send("cd");
    EXPECT_EQ(c.ReadToEnd(), "ABCD|/ws");
}
