#include <gtest/gtest.h>

#include <chrono>
#include <unistd.h>

#include <cstdlib>

#include "fakeclock.h"
#include "fakedevice.h"
#include "lighttpdpeer.h"
#include "logcapture.h"
#include "netpeers.h"
#include "owhttp.h"
#include "owhttp_authmemo.h"

using namespace DPNet;
using owtest::FakeDevice;
using owtest::FakeReply;

namespace {

// A client towards the fake device without the pause after requests.
struct DevClient : OWHttpClient {
    DevClient(int port, const std::string& path, int timeOut = 5, bool ssl = false)
        : OWHttpClient("127.0.0.1", port, path, "admin", "pw", timeOut, ssl)
    {
        m_blSocketPause = false;
    }
    int Get(HTTP_VERSION version = HTTP_VER_1_1, bool read = true)
    {
        return SendRequestBySocketGet("", "close", "", "", "", 0, read, true, version);
    }
};

int64_t ElapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 since)
        .count();
}

}  // namespace

TEST(RawExchangeTest, RequestTextAsWritten)
{
    FakeDevice dev;
    dev.SetFallback(FakeReply::Ok("ok"));
    DevClient client(dev.Port(), "/cgi/a.cgi?x=1");
    client.m_blBasicAuth = false;
    client.SetReqAuth("X-A: 1");
    client.SetReqAuth("X-B: 2");
    client.SetCookie("sid=1;");

    ASSERT_EQ(0, client.SendRequestBySocketPost("k=v", "close", "no-cache", "text/plain", "UA/1",
                                                0, true, true, HTTP_VER_1_1));
    EXPECT_EQ("POST /cgi/a.cgi?x=1 HTTP/1.1\r\nUser-Agent: UA/1\r\nHost: 127.0.0.1:" +
                  std::to_string(dev.Port()) + "\r\nCookie: sid=1;\r\nConnection: close\r\nCache-Control: no-cache\r\n"
              "Content-Type: text/plain\r\nContent-Length: 3\r\nX-A: 1\r\nX-B: 2\r\n\r\nk=v",
              dev.LastRequest().raw);
    EXPECT_EQ(2u, client.m_ReqAuthList.size());

    // HTTP/1.0 (and the default): no Host; an announced length wins over the body's. With
    // Basic first asked for, the Basic line goes only to a camera known to ask for Basic;
    // otherwise the extra lines are written.
    client.m_blBasicAuth = true;
    client.SetCookie("");
    owtest::LoopbackListener sink;
    OWHttpClient announcing("127.0.0.1", sink.Port(), "up", "admin", "pw", 5);
    announcing.m_blSocketPause = false;
    const struct {
        HTTP_VERSION version;
        AuthScheme known;
        const char* auth;
    } cases[] = {
        {HTTP_VER_1_0, AuthScheme::UNKNOWN, ""},
        {HTTP_VER_DEF, AuthScheme::DIGEST, ""},
        {HTTP_VER_1_0, AuthScheme::BASIC, "Authorization: Basic YWRtaW46cHc=\r\n"},
        {HTTP_VER_DEF, AuthScheme::BASIC, "Authorization: Basic YWRtaW46cHc=\r\n"},
    };
    for (const auto& tc : cases) {
        ForgetAuthSchemes();
        RememberAuthScheme("127.0.0.1", sink.Port(), tc.known);
        ASSERT_EQ(0, announcing.SendRequestBySocketPut("", "", "", "", "", 99959999, false, true,
                                                       tc.version));
        const int fd = sink.Accept(5000);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(std::string("PUT /up HTTP/1.0\r\nContent-Length: 99959999\r\n") + tc.auth +
                      "\r\n",
                  owtest::ReadUntil(fd, "\r\n\r\n"));
        close(fd);
    }
    ASSERT_EQ(0, client.Get(HTTP_VER_1_0));
    EXPECT_EQ("GET /cgi/a.cgi?x=1 HTTP/1.0\r\nConnection: close\r\nContent-Length: 0\r\n"
              "X-A: 1\r\nX-B: 2\r\n\r\n",
              dev.LastRequest().raw);
    RememberAuthScheme("127.0.0.1", dev.Port(), AuthScheme::BASIC);
    ASSERT_EQ(0, client.Get(HTTP_VER_1_0));
    EXPECT_EQ("GET /cgi/a.cgi?x=1 HTTP/1.0\r\nConnection: close\r\nContent-Length: 0\r\n"
              "Authorization: Basic YWRtaW46cHc=\r\n\r\n",
              dev.LastRequest().raw);
}

TEST(RawExchangeTest, PutAnnouncesLengthAndLeavesConnectionOpenForBody)
{
    FakeDevice dev;
    dev.On("PUT", "/upload").Handle([](const owtest::FakeRequest& r) {
        return FakeReply::Ok("got " + std::to_string(r.body.size()));
    });
    DevClient client(dev.Port(), "upload");
    ASSERT_EQ(0, client.SendRequestBySocketPut("", "", "", "audio/basic", "", 8, false, false,
                                               HTTP_VER_1_0));
    EXPECT_EQ(OWHttpClient::SOCK_STATE_HEADERS_READ, client.m_SockState);
    EXPECT_EQ(8, client.WriteData("12345678", 8));
    char buf[64] = {0};
    char line[256];
    ASSERT_GT(client.ReadToLineEnd(line, 255), 0);
    EXPECT_STREQ("HTTP/1.1 200 OK", line);
    ASSERT_TRUE(dev.WaitForRequests(1));
    EXPECT_EQ("12345678", dev.Request(0).body);
    (void)buf;
}

TEST(RawExchangeTest, HeaderReaderKeepsWhatItShould)
{
    FakeDevice dev;
    FakeReply r = FakeReply::Ok("x");
    r.autoHeaders = false;
    r.headers = {{"content-type", "text/html"},
                 {"Content-Type", "text/plain"},
                 {"X-Content-Type", "bad"},
                 {"Content-Length", "   1"},
                 {"Set-Cookie", "sid=ab12; path=/"},
                 {"Set-Cookie", "sid=cd34; path=/"},
                 {"WWW-Authenticate", "Basic realm=\"x\""},
                 {"Transfer-Encoding", " identity "}};
    r.closeAfter = true;
    dev.On("GET", "/h").Reply(r);
    FakeReply opts = FakeReply::Ok("y");
    opts.autoHeaders = false;
    opts.headers = {{"Content-Type-Options", "nosniff"}, {"Set-Cookie", "plain"}};
    opts.closeAfter = true;
    dev.On("GET", "/o").Reply(opts);

    DevClient client(dev.Port(), "h");
    ASSERT_EQ(0, client.Get());
    EXPECT_EQ(OWH_SUCCESS, client.m_Result);
    EXPECT_EQ(200, client.m_HttpCode);
    std::string v;
    EXPECT_EQ(0, client.GetHttpContent(HTTP_CONTENT_TYPE, v));
    EXPECT_EQ("text/html", v);
    EXPECT_EQ(0, client.GetHttpContent(HTTP_CONTENT_LENGTH, v));
    EXPECT_EQ("1", v);
    EXPECT_EQ("sid=cd34;", client.m_strCookie);
    EXPECT_EQ(" Basic realm=\"x\"", client.m_strWWWAuth);
    EXPECT_EQ("identity", client.GetTransferEncoding());

    client.SetPath("o");
    ASSERT_EQ(0, client.Get());
    EXPECT_EQ(0, client.GetHttpContent(HTTP_CONTENT_TYPE, v));
    EXPECT_EQ("nosniff", v);
    EXPECT_EQ("plain", client.m_strCookie);
    EXPECT_EQ("", client.m_strWWWAuth);
    // The next request sends the cookie back.
    client.SetPath("h");
    ASSERT_EQ(0, client.Get());
    EXPECT_EQ("plain", dev.LastRequest().Header("Cookie"));
}

TEST(RawExchangeTest, StatusLines)
{
    const struct {
        const char* raw;
        int result;
        int code;
    } cases[] = {
        {"HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Digest realm=\"r\"\r\n\r\n", 4, 401},
        {"HTTP/1.0 403 Forbidden\r\n\r\n", 4, 403},
        {"HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\n", 7, 302},
        {"HTTP/1.1 301 Moved\r\n\r\n", 5, 301},
        {"HTTP/1.1 414 Too Long\r\n\r\n", 8, 414},
        {"HTTP/1.1 204 No Content\r\n\r\n", 0, 204},
        {"ICY 200 OK\r\n\r\n", 5, 0},
        {"HTTP/1.0\r\n\r\n", 3, 0},
        {"\r\n", 3, 0},
        {"HTTP/1.1 200 OK\r\n", 0, 200},          // headers end with the stream
        {"HTTP/1.1 200 OK\r\nContent-Type:\r\n\r\n", 1, 200},  // kept header without value
        {"HTTP/1.1 200 OK\r\n:::\r\n\r\n", 1, 200},            // a line without any word
        {"", 3, 0},
    };
    for (const auto& tc : cases) {
        FakeDevice dev;
        dev.SetFallback(FakeReply::Raw(tc.raw));
        DevClient client(dev.Port(), "s");
        ASSERT_EQ(0, client.Get()) << tc.raw;
        EXPECT_EQ(tc.result, client.m_Result) << tc.raw;
        EXPECT_EQ(tc.code, client.m_HttpCode) << tc.raw;
    }
    FakeDevice dev;
    dev.SetFallback(FakeReply::Raw("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Digest x\r\n\r\nbody"));
    DevClient client(dev.Port(), "s");
    ASSERT_EQ(0, client.Get());
    EXPECT_EQ(OWHttpClient::SOCK_STATE_HEADERS_READ, client.m_SockState);
    EXPECT_EQ(" Digest x", client.m_strWWWAuth);
    char buf[8];
    EXPECT_EQ(4, client.ReadData(buf, 8));
}

// More header lines than the old reader kept (30), and a header line past the line limit:
// every line is still read as a header, nothing leaks into the body.
TEST(RawExchangeTest, ManyAndLongHeaderLinesStayOutOfTheBody)
{
    const struct {
        size_t lines;
        size_t huge;
    } cases[] = {{40, 0}, {5, 4096}, {5, 4095}, {5, 20000}, {90, 5000}};
    for (const auto& tc : cases) {
        FakeDevice dev;
        FakeReply r = FakeReply::Oversized(tc.lines, tc.huge, "BODY");
        r.headers.push_back({"Set-Cookie", "late=1; path=/"});
        dev.SetFallback(r);
        DevClient client(dev.Port(), "h");
        ASSERT_EQ(0, client.Get());
        EXPECT_EQ(0, client.m_Result) << tc.lines << "/" << tc.huge;
        EXPECT_EQ("late=1;", client.m_strCookie) << tc.lines << "/" << tc.huge;
        char buf[16] = {0};
        EXPECT_EQ(4, client.ReadData(buf, 16)) << tc.lines << "/" << tc.huge;
        EXPECT_STREQ("BODY", buf);
    }
    // A device that never ends its header block is refused.
    FakeDevice dev;
    dev.SetFallback(FakeReply::Oversized(200, 0, "BODY"));
    DevClient client(dev.Port(), "h");
    ASSERT_EQ(0, client.Get());
    EXPECT_EQ(OWH_CONNECT_FAILED, client.m_Result);
}

TEST(RawExchangeTest, BodyReaders)
{
    FakeDevice dev;
    dev.On("GET", "/len").Reply(FakeReply::Ok("0123456789").Close());
    dev.On("GET", "/empty").Reply(FakeReply::CloseDelimited(""));
    dev.On("GET", "/exact").Reply(FakeReply::CloseDelimited(std::string(131072, 'e')));
    dev.On("GET", "/trunc").Reply(FakeReply::Truncated("0123456789", 4));

    DevClient client(dev.Port(), "len");
    unsigned char* content = nullptr;
    ASSERT_EQ(0, client.Get());
    EXPECT_EQ(-1, client.GetContentByLen(&content, 0));
    EXPECT_EQ(-1, client.GetContentByLen(nullptr, 4));
    EXPECT_EQ(-1, client.GetContentByLen(&content, -1));
    ASSERT_EQ(0, client.GetContentByLen(&content, 10));
    EXPECT_EQ("0123456789", std::string(reinterpret_cast<char*>(content), 10));
    free(content);

    client.SetPath("trunc");
    ASSERT_EQ(0, client.Get());
    content = nullptr;
    EXPECT_EQ(0, client.GetContentByLen(&content, 10));  // fewer bytes at end of stream
    free(content);

    client.SetPath("empty");
    ASSERT_EQ(0, client.Get());
    int length = 77;
    content = nullptr;
    ASSERT_EQ(0, client.GetContent(&content, &length));
    EXPECT_EQ(77, length);
    EXPECT_NE(nullptr, content);
    free(content);

    client.SetPath("exact");
    ASSERT_EQ(0, client.Get());
    owtest::LogCapture logs;
    content = nullptr;
    ASSERT_EQ(0, client.GetContent(&content, &length));
    EXPECT_EQ(131072, length);
    EXPECT_TRUE(logs.Contains("Double content buffer"));
    free(content);
    EXPECT_EQ(-1, client.GetContent(nullptr, &length));
}

TEST(RawExchangeTest, GetRespPlainChunkedAndBroken)
{
    const struct {
        FakeReply reply;
        std::string expect;
    } cases[] = {
        {FakeReply::CloseDelimited("plain body"), "plain body"},
        {FakeReply::Chunked("abcdefghij", {2, 3}).Close(), "abcdefghij"},
        // "Chunked" with a capital is not the chunked coding: read as plain data.
        {FakeReply::Chunked("abc", {}, "Chunked").Close(), "3\r\nabc\r\n0\r\n\r\n"},
        {FakeReply::Status(500), "{\"error\":true}"},
        {FakeReply::Abrupt(), "{\"error\":true}"},
        // Cut inside a chunk, and before the last chunk: no partial body.
        {[] {
             FakeReply r = FakeReply::Chunked("abcdefghij", {4});
             r.cut = owtest::Cut::Close;
             r.cutAt = 6;
             return r;
         }(),
         "{\"error\":true}"},
        {[] {
             FakeReply r = FakeReply::Chunked("abcd", {4});
             r.cut = owtest::Cut::Close;
             r.cutAt = 11;
             return r;
         }(),
         "{\"error\":true}"},
        // A chunk size beyond what the client holds.
        {FakeReply::Raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFF\r\nab"),
         "{\"error\":true}"},
        {FakeReply::Raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0000000002\r\nab\r\n0\r\n\r\n"),
         "ab"},
    };
    for (const auto& tc : cases) {
        FakeDevice dev;
        dev.SetFallback(tc.reply);
        DevClient client(dev.Port(), "r");
        ASSERT_EQ(0, client.Get(HTTP_VER_1_1, false));
        EXPECT_EQ(tc.expect, client.GetResp());
    }
}

TEST(RawExchangeTest, StalledAndSilentPeersFailInBoundedTime)
{
    FakeDevice dev;
    dev.On("GET", "/head").Reply(FakeReply::StalledInHead(20));
    dev.On("GET", "/body").Reply(FakeReply::Stalled("0123456789", 3));
    DevClient client(dev.Port(), "head", 1);
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(0, client.Get());
    EXPECT_EQ(OWH_CONNECT_FAILED, client.m_Result);
    EXPECT_EQ(OWHttpClient::SOCK_STATE_REQ_SENT, client.m_SockState);
    EXPECT_LT(ElapsedMs(start), 10000);

    client.SetPath("body");
    ASSERT_EQ(0, client.Get());
    EXPECT_EQ(OWH_SUCCESS, client.m_Result);
    start = std::chrono::steady_clock::now();
    unsigned char* content = nullptr;
    int length = 0;
    EXPECT_EQ(-1, client.GetContent(&content, &length));
    EXPECT_EQ(nullptr, content);
    EXPECT_LT(ElapsedMs(start), 10000);
}

TEST(RawExchangeTest, ConnectionFailureAndPause)
{
    int port;
    {
        owtest::LoopbackListener probe;
        port = probe.Port();
    }
    owtest::LogCapture logs;
    DevClient client(port, "x", 2);
    EXPECT_EQ(OWH_CONNECT_FAILED, client.Get());
    EXPECT_TRUE(logs.Contains("Connection failed!"));
    EXPECT_EQ(OWH_FAIL, client.m_Result);

    FakeDevice dev;
    dev.SetFallback(FakeReply::Ok("x"));
    owtest::FakeClock clock;
    OWHttpClient paused("127.0.0.1", dev.Port(), "x", "", "", 5);
    ASSERT_EQ(0, paused.SendRequestBySocketGet("", "close", "", "", "", 0, true, false,
                                               HTTP_VER_1_0));
    EXPECT_EQ(std::vector<int64_t>{150000}, clock.Sleeps());
}

TEST(RawExchangeTest, LighttpdBasicDigestAndChunked)
{
    owtest::LighttpdPeer http;
    http.AddFile("basic/a.txt", "basic secret\n");
    http.AddFile("digest/d.txt", "digest secret\n");
    // Large enough that lighttpd streams it before the script ends (chunked, no length).
    http.AddCgi("chunk.sh", "#!/bin/sh\nprintf 'Content-Type: text/plain\\r\\n\\r\\n'\n"
                            "echo part1\nhead -c 300000 /dev/zero | tr '\\0' a\necho part2\n");
    http.AddUser("admin", "pw");
    http.Protect("/basic/", "basic");
    http.Protect("/digest/", "digest");
    ASSERT_TRUE(http.Start()) << http.ErrorLog();

    // Basic: the first request goes without credentials; the camera's Basic challenge is
    // remembered and from then on the credentials go with the first request.
    DevClient basic(http.Port(), "basic/a.txt");
    ASSERT_EQ(0, basic.Get(HTTP_VER_1_0));
    EXPECT_EQ(OWH_UNAUTHORIZED, basic.m_Result);
    EXPECT_EQ(AuthScheme::BASIC, KnownAuthScheme("127.0.0.1", http.Port()));
    ASSERT_EQ(0, basic.Get(HTTP_VER_1_0, false));
    EXPECT_EQ("basic secret\n", basic.GetResp());
    basic.m_strPassword = "wrong";
    ASSERT_EQ(0, basic.Get(HTTP_VER_1_0));
    EXPECT_EQ(OWH_UNAUTHORIZED, basic.m_Result);

    // Digest: the refusal brings the challenge, the second request answers it.
    // The same camera asks for Digest on this path: its refusal changes what is remembered.
    DevClient digest(http.Port(), "digest/d.txt");
    ASSERT_EQ(0, digest.Get(HTTP_VER_1_0));
    EXPECT_EQ(OWH_UNAUTHORIZED, digest.m_Result);
    EXPECT_EQ(AuthScheme::DIGEST, KnownAuthScheme("127.0.0.1", http.Port()));
    EXPECT_NE(std::string::npos, digest.m_strWWWAuth.find("qop=\"auth\""));
    digest.SetReqAuth(digest.GenDigestAccessAuth("GET", ""));
    ASSERT_EQ(0, digest.Get(HTTP_VER_1_0, false));
    EXPECT_EQ("digest secret\n", digest.GetResp());

    // Without "Connection: close" lighttpd streams the CGI's answer in chunks.
    DevClient chunk(http.Port(), "chunk.sh");
    ASSERT_EQ(0, chunk.SendRequestBySocketGet("", "", "", "", "", 0, false, false, HTTP_VER_1_1));
    EXPECT_EQ("part1\n" + std::string(300000, 'a') + "part2\n", chunk.GetResp());
    EXPECT_EQ("chunked", chunk.GetTransferEncoding());
}

TEST(RawExchangeTest, HttpsAgainstOpensslServer)
{
    owtest::TlsServerPeer server;
    ASSERT_TRUE(server.Start());
    DevClient client(server.Port(), "", 5, true);
    ASSERT_EQ(0, client.Get(HTTP_VER_1_0));
    EXPECT_EQ(OWH_SUCCESS, client.m_Result);
    EXPECT_EQ(200, client.m_HttpCode);
    std::string type;
    EXPECT_EQ(0, client.GetHttpContent(HTTP_CONTENT_TYPE, type));
    EXPECT_EQ("text/html", type);
}

TEST(RawExchangeTest, HttpsAgainstFakeDevice)
{
    owtest::FakeDeviceOptions opts;
    opts.tls = true;
    FakeDevice dev(opts);
    dev.On("GET", "/secure").Reply(FakeReply::Chunked("over tls", {3}).Close());
    OWHttpClient client("localhost", dev.Port(), "secure", "admin", "pw", 5, true);
    client.m_blSocketPause = false;
    ASSERT_EQ(0, client.SendRequestBySocketGet("", "close", "", "", "", 0, false, false,
                                               HTTP_VER_1_1));
    EXPECT_EQ("over tls", client.GetResp());
    EXPECT_EQ("localhost", dev.LastSni());
}
