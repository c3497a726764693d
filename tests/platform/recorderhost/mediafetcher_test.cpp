// The media fetcher on the wire against the fake device: exact requests, framing, Basic and
// Digest, TLS, cuts, stalls and reconnects. The fetcher never waits through the clock seam
// (a fake clock is installed and must see no sleep); stalls end by the socket time-out.
#include "recorderhost/mediafetcher.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <new>
#include <string>
#include <vector>

#include "fakeclock.h"
#include "fakedevice.h"
#include "owhttp_authmemo.h"

namespace {

const char* const kType = "multipart/x-mixed-replace; boundary=evtb";

std::string Part(const std::string& body, const std::string& type = "text/plain", bool withLength = true,
                 const std::string& boundary = "evtb")
{
    std::string part = "--" + boundary + "\r\nContent-Type: " + type + "\r\n";
    if (withLength) {
        part += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    }
    return part + "\r\n" + body + "\r\n";
}

owtest::FakeReply Stream(const std::string& body, const std::string& type = kType)
{
    return owtest::FakeReply::CloseDelimited(body).Type(type);
}

struct Got {
    int ret = -1;
    int status = -1;
    unsigned len = 0;
    std::string head;
    std::string content;
};

class MediaFetcherTest : public ::testing::Test {
protected:
    void SetUp() override { DPNet::ForgetAuthSchemes(); }
    void TearDown() override { EXPECT_EQ(clock.SleptUs(), 0); }

    void Connect(owtest::FakeDevice& dev, const char* path = "/events?id=1", int mode = -1,
                 const char* user = "admin", const char* password = "pw")
    {
        mf.~MediaFetcher();
        new (&mf) MediaFetcher();
        mf.SetConnParam(path, dev.Host().c_str(), dev.Port(), user, password, 1, mode);
    }

    Got Next()
    {
        Got got;
        char head[512];
        got.ret = mf.GetNextPart(got.len, head, sizeof(head), got.status);
        got.head = head;
        if (got.ret == 0) {
            std::vector<unsigned char> buf(got.len + 1, 0);
            EXPECT_EQ(mf.FetchContent(buf.data(), got.len), 0);
            got.content.assign(reinterpret_cast<char*>(buf.data()), got.len);
        }
        return got;
    }

    owtest::FakeClock clock;
    MediaFetcher mf;
};

TEST_F(MediaFetcherTest, SendsOnePlainGetAndFramesTheParts)
{
    struct Case {
        const char* name;
        std::string type;
        std::string body;
    };
    const std::string unquoted = Part("motion=1") + Part("motion=0");
    const std::vector<Case> cases = {
        {"with lengths", kType, unquoted},
        // Without lengths a part ends at the next boundary line (here the closing one).
        {"without lengths", kType,
         Part("motion=1", "text/plain", false) + Part("motion=0", "text/plain", false) + "--evtb--\r\n"},
        {"quoted boundary", "multipart/mixed; boundary=\"evtb\"; charset=x", unquoted},
        {"boundary with dashes", "multipart/mixed;boundary=--evtb", unquoted},
        {"preamble and blank lines", kType, "preamble\r\n\r\n" + Part("motion=1") + "\r\n" + Part("motion=0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::FakeDevice dev;
        dev.On("GET", "/events").Reply(Stream(c.body, c.type));
        Connect(dev);
        Got a = Next();
        ASSERT_EQ(a.ret, 0);
        EXPECT_EQ(a.status, MF_OK);
        EXPECT_EQ(a.content, "motion=1");
        EXPECT_EQ(a.len, 8u);
        EXPECT_EQ(a.head.substr(0, 24), "Content-Type: text/plain");
        EXPECT_EQ(Next().content, "motion=0");
        ASSERT_EQ(dev.RequestCount(), 1u);
        const owtest::FakeRequest req = dev.Request(0);
        EXPECT_EQ(req.requestLine, "GET /events?id=1 HTTP/1.0");
        EXPECT_FALSE(req.HasHeader("authorization"));
        EXPECT_FALSE(req.HasHeader("host"));
        EXPECT_EQ(req.Header("content-length"), "0") << req.raw;
        EXPECT_EQ(mf.Connections(), 1);
    }
}

TEST_F(MediaFetcherTest, HttpVersionOption)
{
    struct Case {
        const char* value;
        const char* line;
        bool host;
    };
    for (const Case& c : {Case{"HTTP_VER_1_1", "GET /events?id=1 HTTP/1.1", true},
                          Case{"HTTP_VER_1_0", "GET /events?id=1 HTTP/1.0", false},
                          Case{"HTTP_VER_DEF", "GET /events?id=1 HTTP/1.0", false}}) {
        SCOPED_TRACE(c.value);
        owtest::FakeDevice dev;
        dev.On("GET", "/events").Reply(Stream(Part("a")));
        Connect(dev);
        std::map<std::string, std::string> opts{{"HttpVersion", c.value}};
        mf.SetOption(opts);
        EXPECT_EQ(Next().content, "a");
        EXPECT_EQ(dev.Request(0).requestLine, c.line);
        EXPECT_EQ(dev.Request(0).HasHeader("host"), c.host);
        if (c.host) {
            EXPECT_EQ(dev.Request(0).Header("host"), "127.0.0.1:" + std::to_string(dev.Port()));
        }
    }
}

TEST_F(MediaFetcherTest, AnswersBasicAndDigestChallengesOnce)
{
    struct Case {
        const char* name;
        owtest::FakeAuth auth;
        const char* password;
        const char* scheme;   // of the second request
        int ret;
        int status;
    };
    const std::vector<Case> cases = {
        {"basic", owtest::FakeAuth::Basic("admin", "pw"), "pw", "Basic ", 0, MF_OK},
        {"digest", owtest::FakeAuth::Digest("admin", "pw"), "pw", "Digest ", 0, MF_OK},
        {"digest, wrong password", owtest::FakeAuth::Digest("admin", "pw"), "bad", "Digest ", -1, MF_UNAUTHORIZED},
        {"basic, wrong password", owtest::FakeAuth::Basic("admin", "pw"), "bad", "Basic ", -1, MF_UNAUTHORIZED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DPNet::ForgetAuthSchemes();
        owtest::FakeDevice dev;
        dev.SetAuth(c.auth);
        dev.On("GET", "/events").Reply(Stream(Part("x=1")));
        Connect(dev, "/events?id=1", -1, "admin", c.password);
        const Got got = Next();
        EXPECT_EQ(got.ret, c.ret);
        EXPECT_EQ(got.status, c.status);
        ASSERT_EQ(dev.RequestCount(), 2u);
        EXPECT_FALSE(dev.Request(0).HasHeader("authorization"));
        EXPECT_EQ(dev.Request(1).Header("authorization").substr(0, strlen(c.scheme)), c.scheme);
        if (c.ret == 0) {
            EXPECT_EQ(got.content, "x=1");
        }
    }
}

TEST_F(MediaFetcherTest, NoCredentialsMeansNoAnswer)
{
    owtest::FakeDevice dev;
    dev.SetAuth(owtest::FakeAuth::Digest("admin", "pw"));
    dev.On("GET", "/events").Reply(Stream(Part("x")));
    Connect(dev, "/events", -1, "", "");
    const Got got = Next();
    EXPECT_EQ(got.ret, -1);
    EXPECT_EQ(got.status, MF_UNAUTHORIZED);
    EXPECT_EQ(dev.RequestCount(), 1u);
}

TEST_F(MediaFetcherTest, ReadsOverTls)
{
    owtest::FakeDeviceOptions opts;
    opts.tls = true;
    owtest::FakeDevice dev(opts);
    dev.SetAuth(owtest::FakeAuth::Digest("admin", "pw"));
    dev.On("GET", "/events").Reply(Stream(Part("tls=1") + Part("tls=2")));
    Connect(dev);
    std::map<std::string, std::string> on{{"blOverSSL", "true"}};
    mf.SetOption(on);
    EXPECT_EQ(Next().content, "tls=1");
    EXPECT_EQ(Next().content, "tls=2");
    EXPECT_EQ(dev.TlsHandshakeFailures(), 0);
    ASSERT_EQ(dev.RequestCount(), 2u);
    EXPECT_EQ(dev.Request(1).Header("authorization").substr(0, 7), "Digest ");
}

TEST_F(MediaFetcherTest, ReconnectsAfterACutOrAStall)
{
    const std::string body = Part("first") + Part("second");
    owtest::FakeReply cut = Stream(body);
    cut.cut = owtest::Cut::Close;
    cut.cutAt = Part("first").size() + 5;
    owtest::FakeReply stalled = owtest::FakeReply::Stalled(Part("first"), Part("first").size());
    stalled.Type(kType);
    for (const owtest::FakeReply& broken : {cut, stalled}) {
        owtest::FakeDevice dev;
        dev.On("GET", "/events").Replies({broken, Stream(body)});
        Connect(dev);
        EXPECT_EQ(Next().content, "first");
        const Got lost = Next();
        EXPECT_EQ(lost.ret, -1);
        EXPECT_EQ(lost.status, MF_CONN_FAILED);
        // The next call connects again and starts over.
        EXPECT_EQ(Next().content, "first");
        EXPECT_EQ(Next().content, "second");
        EXPECT_EQ(mf.Connections(), 2);
        EXPECT_EQ(dev.RequestCount(), 2u);
        EXPECT_EQ(dev.Request(1).requestLine, "GET /events?id=1 HTTP/1.0");
    }
}

// The time-out (1 s) bounds a whole call: a stream that trickles a part's head and then its
// content, a byte every 50 ms, ends GetNextPart or FetchContent after about a second, as a
// stall does, not after the whole part.
TEST_F(MediaFetcherTest, TimeOutBoundsTheWholeCall)
{
    const std::string head = "--evtb\r\nContent-Type: text/plain\r\nContent-Length: 60\r\n\r\n";
    for (const bool inContent : {false, true}) {
        SCOPED_TRACE(inContent ? "content" : "head");
        owtest::FakeDevice dev;
        dev.On("GET", "/events").Reply(owtest::FakeReply::Raw("")).TakeOver([&head, inContent](owtest::FakeSession& s) {
            std::string bytes = "HTTP/1.0 200 OK\r\nContent-Type: " + std::string(kType) + "\r\n\r\n";
            if (inContent) {
                bytes += head;
            }
            if (!s.Write(bytes)) {
                return;
            }
            const std::string trickle = inContent ? std::string(60, 'c') : head;
            for (const char c : trickle) {
                poll(nullptr, 0, 50);
                if (!s.Write(std::string(1, c))) {
                    return;
                }
            }
        });
        Connect(dev);
        unsigned len = 0;
        int status = -1;
        char buf[512];
        const auto start = std::chrono::steady_clock::now();
        int ret = mf.GetNextPart(len, buf, sizeof(buf), status);
        if (inContent) {
            ASSERT_EQ(0, ret);
            EXPECT_EQ(60u, len);
            std::vector<unsigned char> content(61, 0);
            const auto contentStart = std::chrono::steady_clock::now();
            ret = mf.FetchContent(content.data(), 60);
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                     contentStart);
            EXPECT_EQ(-1, ret);
            EXPECT_GE(took.count(), 900);
            EXPECT_LT(took.count(), 2000);
        } else {
            const auto took =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            EXPECT_EQ(-1, ret);
            EXPECT_EQ(MF_CONN_FAILED, status);
            EXPECT_GE(took.count(), 900);
            EXPECT_LT(took.count(), 2000);
        }
    }
}

TEST_F(MediaFetcherTest, RefusedStreamsAndParts)
{
    struct Case {
        const char* name;
        owtest::FakeReply reply;
        int status;
    };
    const std::vector<Case> cases = {
        {"not multipart", owtest::FakeReply::Ok("motion=1", "text/plain"), MF_NOT_MULTIPART},
        {"http error", owtest::FakeReply::Status(500), MF_HTTP_ERROR},
        {"part above 16 MiB",
         Stream("--evtb\r\nContent-Length: 16777217\r\n\r\nxx"), MF_TOO_LARGE},
        {"bad length", Stream("--evtb\r\nContent-Length: 12ab\r\n\r\nxx"), MF_BAD_PART},
        {"over-long head line", Stream("--evtb\r\nX-A: " + std::string(9000, 'a') + "\r\n\r\n"), MF_BAD_PART},
        {"connection refused at once", owtest::FakeReply::Abrupt(), MF_CONN_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::FakeDevice dev;
        dev.On("GET", "/events").Reply(c.reply);
        Connect(dev);
        const Got got = Next();
        EXPECT_EQ(got.ret, -1);
        EXPECT_EQ(got.status, c.status);
        EXPECT_EQ(got.len, 0u);
        // A refused part leaves no current part behind.
        unsigned char buf[8];
        EXPECT_EQ(mf.FetchContent(buf, sizeof(buf)), -1);
    }
}

TEST_F(MediaFetcherTest, RefusesPathsThatWouldSplitTheRequest)
{
    owtest::FakeDevice dev;
    for (const char* path : {"/events\r\nX-Injected: 1", "/a b", "/tab\there"}) {
        Connect(dev, path);
        const Got got = Next();
        EXPECT_EQ(got.ret, -1);
        EXPECT_EQ(got.status, MF_BAD_PARAM);
    }
    unsigned len = 9;
    int status = -1;
    MediaFetcher unset;
    EXPECT_EQ(unset.GetNextPart(len, nullptr, 0, status), -1);
    EXPECT_EQ(status, MF_NO_PARAM);
    EXPECT_EQ(len, 0u);
    EXPECT_EQ(dev.ConnectionCount(), 0);
}

TEST_F(MediaFetcherTest, JpegModeSkipsPartsWithoutAnImage)
{
    owtest::FakeDevice dev;
    dev.On("GET", "/mjpg").Reply(Stream(Part("note", "text/plain") + Part("JPEGDATA", "image/jpeg")));
    Connect(dev, "/mjpg", 1);
    const Got got = Next();
    EXPECT_EQ(got.content, "JPEGDATA");
}

TEST_F(MediaFetcherTest, FrontAndBackOptions)
{
    owtest::FakeDevice dev;
    const std::string body = "--evtb\r\nContent-Type: text/plain\r\nContent-Length: 40\r\n\r\n" +
                             std::string(40, 'c') + "\r\nTRAILER\r\n" + Part("next");
    dev.On("GET", "/events").Reply(Stream(body));
    Connect(dev);
    unsigned len = 0;
    int status = 0;
    ASSERT_EQ(mf.GetNextPart(len, nullptr, 0, status), 0);
    ASSERT_EQ(len, 40u);
    std::vector<unsigned char> buf(len + 1, 'z');
    ASSERT_EQ(mf.FetchFrontOpt(buf.data()), 0);
    // At most the part's length, terminated.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf.data())), std::string("Content-Type: text/plain\r\nContent-Length: 40").substr(0, 40));
    EXPECT_EQ(mf.FetchBackOpt(buf.data()), -1);  // content first
    ASSERT_EQ(mf.FetchContent(buf.data(), len), 0);
    ASSERT_EQ(mf.FetchBackOpt(buf.data()), 0);
    EXPECT_STREQ(reinterpret_cast<char*>(buf.data()), "TRAILER");
    EXPECT_EQ(Next().content, "next");
}

TEST_F(MediaFetcherTest, PartFailureDropsTheConnection)
{
    owtest::FakeDevice dev;
    dev.On("GET", "/events").Reply(Stream(Part("one") + Part("two")));
    Connect(dev);
    EXPECT_EQ(Next().content, "one");
    mf.OnPartFail();
    EXPECT_EQ(Next().content, "one");
    mf.OnReadFail();
    EXPECT_EQ(Next().content, "one");
    EXPECT_EQ(mf.Connections(), 3);
    EXPECT_EQ(dev.RequestCount(), 3u);
}

}  // namespace
