#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "fakeauth.h"
#include "fakedevice.h"
#include "lighttpdpeer.h"
#include "logcapture.h"
#include "netpeers.h"
#include "owhttp.h"
#include "owhttp_authmemo.h"
#include "owsocket.h"

using namespace DPNet;
using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

namespace {

struct Client : OWHttpClient {
    Client(int port, const std::string& path, const std::string& user = "admin",
           const std::string& pw = "pw")
        : OWHttpClient("127.0.0.1", port, path, user, pw, 5)
    {
        m_blSocketPause = false;
    }
};

int ClosedPortForLogs()
{
    owtest::LoopbackListener probe;
    return probe.Port();
}

}  // namespace

TEST(SocketRequestTest, GetRetriesOnceWithDigest)
{
    FakeDevice dev;
    dev.SetAuth(FakeAuth::Digest("admin", "pw"));
    dev.On("GET", "/cgi/param.cgi").Reply(FakeReply::Ok("root.Brand=X\n"));
    // The default client (Basic first asked for) sends no credentials to a camera whose scheme
    // is not known.
    Client c(dev.Port(), "cgi/param.cgi?action=list&group=a");
    c.m_HttpVersion = HTTP_VER_1_1;
    ASSERT_EQ(0, c.SendRequest(OW_HTTP_METHOD_GET));
    int code = 0;
    EXPECT_EQ(OWH_SUCCESS, c.CheckResponse(code));
    EXPECT_EQ(200, code);
    ASSERT_EQ(2u, dev.RequestCount());
    EXPECT_EQ("GET /cgi/param.cgi?action=list&group=a HTTP/1.1\r\n"
              "User-Agent: Korvanto Ostwatch Suite\r\nHost: 127.0.0.1:" +
                  std::to_string(dev.Port()) + "\r\n\r\n",
              dev.Request(0).raw);
    EXPECT_EQ(owtest::AuthOutcome::Accepted, dev.Request(1).auth);
    EXPECT_EQ(0u, dev.Request(1).Header("Authorization").find("Digest username=\"admin\""));
    EXPECT_TRUE(c.m_ReqAuthList.empty());
    char body[32] = {0};
    EXPECT_EQ(13, c.ReadData(body, 31));
}

// Basic goes before a challenge only to a camera that asked for Basic in its last challenge
// (or over TLS to a camera not known to ask for anything else); each step is one SendRequest
// GET of a fresh client to the same device, which may change its scheme before the step.
TEST(SocketRequestTest, CredentialsFirstOnlyToACameraThatAskedForBasic)
{
    const FakeAuth basic = FakeAuth::Basic("admin", "pw");
    const FakeAuth digest = FakeAuth::Digest("admin", "pw");
    FakeAuth negotiate = FakeAuth::Basic("admin", "pw");
    negotiate.challenge = "Negotiate abc";
    FakeAuth refuse403 = FakeAuth::Basic("admin", "pw");
    refuse403.refuseStatus = 403;
    struct Step {
        const FakeAuth* auth;  // the device's scheme from this step on
        const char* sent;      // schemes of the requests of this step
        int result;
    };
    const struct {
        const char* name;
        bool tls;
        std::vector<Step> steps;
    } cases[] = {
        {"basic camera: one round trip once known", false,
         {{&basic, "-,Basic", OWH_SUCCESS}, {&basic, "Basic", OWH_SUCCESS}}},
        {"refusal by 403 teaches the same", false,
         {{&refuse403, "-,Basic", OWH_SUCCESS}, {&refuse403, "Basic", OWH_SUCCESS}}},
        {"digest camera never gets Basic", false,
         {{&digest, "-,Digest", OWH_SUCCESS}, {&digest, "-,Digest", OWH_SUCCESS}}},
        {"camera changes scheme and is followed", false,
         {{&basic, "-,Basic", OWH_SUCCESS},
          {&digest, "Basic,Digest", OWH_SUCCESS},
          {&digest, "-,Digest", OWH_SUCCESS},
          {&basic, "-,Basic", OWH_SUCCESS},
          {&basic, "Basic", OWH_SUCCESS}}},
        {"unknown scheme: no credentials at all", false,
         {{&negotiate, "-", OWH_UNAUTHORIZED}, {&negotiate, "-", OWH_UNAUTHORIZED}}},
        {"tls: Basic first until the camera asks for Digest", true,
         {{&digest, "Basic,Digest", OWH_SUCCESS}, {&digest, "-,Digest", OWH_SUCCESS}}},
        {"tls basic camera", true,
         {{&basic, "Basic", OWH_SUCCESS}, {&basic, "Basic", OWH_SUCCESS}}},
    };
    for (const auto& tc : cases) {
        ForgetAuthSchemes();
        owtest::FakeDeviceOptions opts;
        opts.tls = tc.tls;
        FakeDevice dev(opts);
        dev.On("GET", "/cgi/a.cgi").Reply(FakeReply::Ok("ok"));
        for (size_t i = 0; i < tc.steps.size(); ++i) {
            dev.SetAuth(*tc.steps[i].auth);
            dev.ClearRequests();
            OWHttpClient c("127.0.0.1", dev.Port(), "cgi/a.cgi", "admin", "pw", 5, tc.tls);
            c.m_blSocketPause = false;
            ASSERT_EQ(0, c.SendRequest(OW_HTTP_METHOD_GET)) << tc.name << " step " << i;
            EXPECT_EQ(tc.steps[i].sent, owtest::SchemesSent(dev)) << tc.name << " step " << i;
            EXPECT_EQ(tc.steps[i].result, c.m_Result) << tc.name << " step " << i;
        }
    }

    // A client not asking for Basic first keeps waiting for the challenge.
    ForgetAuthSchemes();
    FakeDevice dev;
    dev.SetAuth(basic);
    dev.On("GET", "/x").Reply(FakeReply::Ok("ok"));
    RememberAuthScheme("127.0.0.1", dev.Port(), AuthScheme::BASIC);
    Client c(dev.Port(), "x");
    c.m_blBasicAuth = false;
    ASSERT_EQ(0, c.SendRequest(OW_HTTP_METHOD_GET));
    EXPECT_EQ("-,Basic", owtest::SchemesSent(dev));
}

TEST(SocketRequestTest, CustomAuthLinesAccumulate)
{
    FakeDevice dev;
    dev.SetFallback(FakeReply::Ok("ok"));
    RememberAuthScheme("127.0.0.1", dev.Port(), AuthScheme::BASIC);
    Client c(dev.Port(), "x");
    c.m_blCustomAuth = true;
    ASSERT_EQ(0, c.SendRequest(OW_HTTP_METHOD_GET));
    ASSERT_EQ(0, c.SendRequest(OW_HTTP_METHOD_GET));
    ASSERT_EQ(2u, dev.RequestCount());
    EXPECT_EQ(1u, dev.Request(0).HeaderValues("Authorization").size());
    EXPECT_EQ(2u, dev.Request(1).HeaderValues("Authorization").size());
}

TEST(SocketRequestTest, HostHeaderAndVersions)
{
    FakeDevice dev;
    dev.SetFallback(FakeReply::Ok("ok"));
    Client c(dev.Port(), "x?q=a b&r=c/d");
    c.m_blBasicAuth = false;
    c.m_HttpVersion = HTTP_VER_1_0;
    c.m_strUrlUnencodedChars = "/";
    ASSERT_EQ(0, c.SendRequestByGet());
    EXPECT_EQ("/x?q=a%20b&r=c/d", dev.LastRequest().target);
    EXPECT_FALSE(dev.LastRequest().HasHeader("Host"));
    EXPECT_EQ("HTTP/1.0", dev.LastRequest().version);

    // The Host header carries the port unless it is the scheme's default or not above 0 (the
    // connection itself goes to the device's port, the client's port only names it).
    const struct {
        int port;
        const char* host;
    } hosts[] = {{0, "127.0.0.1"}, {80, "127.0.0.1"}, {443, "127.0.0.1:443"},
                 {8000, "127.0.0.1:8000"}};
    for (const auto& tc : hosts) {
        OWHttpClient named("127.0.0.1", tc.port, "x", "", "", 5, false, true, true, false,
                           HTTP_VER_1_1);
        named.m_pSocket->SetSocketInfo("127.0.0.1", dev.Port(), 5, true, true);
        named.m_blSocketPause = false;
        ASSERT_EQ(0, named.SendRequestByGet());
        EXPECT_EQ(tc.host, dev.LastRequest().Header("Host")) << tc.port;
        std::string reply;
        ASSERT_EQ(0, named.SendReqBySocketPost("<env/>", reply));
        EXPECT_EQ(tc.host, dev.LastRequest().Header("Host")) << tc.port;
    }
}

TEST(SocketRequestTest, OtherMethodsGoToLibcurl)
{
    FakeDevice dev;
    dev.SetFallback(FakeReply::Ok("done"));
    Client c(dev.Port(), "cgi/set.cgi?a=1&b=2");
    ASSERT_EQ(0, c.SendRequest(OW_HTTP_METHOD_DELETE));
    EXPECT_EQ("POST", dev.LastRequest().method);
    EXPECT_EQ("/cgi/set.cgi", dev.LastRequest().target);
    EXPECT_EQ("a=1&b=2", dev.LastRequest().body);
    EXPECT_FALSE(dev.LastRequest().HasHeader("Content-Type") &&
                 dev.LastRequest().Header("Content-Type").find("xml") != std::string::npos);

    ASSERT_EQ(0, c.SendRequest(OW_HTTP_METHOD_PUT, "?", "application/json; charset=UTF-8"));
    EXPECT_EQ("PUT", dev.LastRequest().method);
    EXPECT_EQ("a=1&b=2\n", dev.LastRequest().body);
    EXPECT_EQ("application/json; charset=UTF-8", dev.LastRequest().Header("Content-Type"));
}

TEST(SocketRequestTest, FormPost)
{
    FakeDevice dev;
    dev.SetFallback(FakeReply::Ok("ok"));
    Client c(dev.Port(), "login.cgi");
    c.SetCookie("s=1;");
    ASSERT_EQ(0, c.SendRequestBySocketPost("user=admin&pwd=pw"));
    EXPECT_EQ("POST /login.cgi HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(dev.Port()) +
                  "\r\nUser-Agent: Korvanto Ostwatch Suite\r\nCookie: s=1;\r\nContent-Type: application/x-www-form-urlencoded; charset=utf-8\r\n"
              "Content-Length: 17\r\nConnection: close;\r\n\r\nuser=admin&pwd=pw",
              dev.LastRequest().raw);
    c.m_HttpVersion = HTTP_VER_1_0;
    ASSERT_EQ(0, c.SendRequestBySocketPost("a=1"));
    EXPECT_EQ("HTTP/1.0", dev.LastRequest().version);
    EXPECT_FALSE(dev.LastRequest().HasHeader("Connection"));

    // The password never reaches the log.
    int port;
    {
        owtest::LoopbackListener probe;
        port = probe.Port();
    }
    owtest::LogCapture logs;
    Client gone(port, "login.cgi?pwd=s3cret!", "admin", "s3cret!");
    EXPECT_EQ(OWH_CONNECT_FAILED, gone.SendRequestBySocketPost("user=admin&pwd=s3cret!"));
    EXPECT_TRUE(logs.Contains("Connection failed. host"));
    EXPECT_FALSE(logs.Contains("s3cret")) << logs.Text();
}

TEST(SocketRequestTest, SoapPost)
{
    FakeDevice dev;
    dev.On("POST", "/onvif/device_service").Reply(FakeReply::Status(500, "<fault/>"));
    dev.On("POST", "/chunked").Reply(FakeReply::Chunked("<ok/>", {2}));
    dev.On("POST", "/huge").Reply(FakeReply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 2147483647\r\n\r\nabc"));
    dev.On("POST", "/top").Reply(
        FakeReply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 9223372036854775807\r\n\r\nabc"));
    dev.On("POST", "/beyond").Reply(
        FakeReply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\nabc"));
    Client c(dev.Port(), "onvif/device_service");
    c.SetReqAuth("X-Auth: 1");
    std::string reply;
    EXPECT_EQ(OWH_CONNECT_FAILED, c.SendReqBySocketPost("", reply));
    ASSERT_EQ(0, c.SendReqBySocketPost("<env/>", reply));
    EXPECT_EQ("<fault/>", reply);
    int code;
    EXPECT_EQ(OWH_HTTP_RESPONSE_INCORRECT, c.CheckResponse(code));
    EXPECT_EQ("POST /onvif/device_service HTTP/1.1\r\nHost: 127.0.0.1:" +
                  std::to_string(dev.Port()) + "\r\nContent-Type: application/soap+xml; charset=utf-8\r\nX-Auth: 1\r\n"
              "Content-Length: 6\r\n\r\n<env/>",
              dev.LastRequest().raw);
    EXPECT_TRUE(c.m_ReqAuthList.empty());

    c.SetPath("chunked");
    EXPECT_EQ(OWH_CONNECT_FAILED, c.SendReqBySocketPost("<env/>", reply));
    // A length at the top of the integer range: refused before `length + 1` is computed.
    c.SetPath("huge");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(OWH_CONNECT_FAILED, c.SendReqBySocketPost("<env/>", reply));
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - start)
                  .count(),
              3000);
    // The top of the 64-bit range (a longer number reads as the top): refused, and the log line
    // names the announced length without computing one more.
    for (const char* path : {"top", "beyond"}) {
        owtest::LogCapture logs;
        c.SetPath(path);
        EXPECT_EQ(OWH_CONNECT_FAILED, c.SendReqBySocketPost("<env/>", reply)) << path;
        EXPECT_TRUE(logs.Contains("Out of memory. Need 9223372036854775807 bytes.")) << logs.Text();
    }
}

TEST(SocketRequestTest, JsonDescribedRequest)
{
    FakeDevice dev;
    dev.SetFallback(FakeReply::Ok("ok"));
    Client c(dev.Port(), "audio/transmit.cgi");
    ASSERT_EQ(0, c.SendSocketRequest(Json::Value(Json::objectValue)));
    EXPECT_EQ("GET /audio/transmit.cgi HTTP/1.0\r\n\r\n", dev.LastRequest().raw);
    RememberAuthScheme("127.0.0.1", dev.Port(), AuthScheme::BASIC);
    ASSERT_EQ(0, c.SendSocketRequest(Json::Value(Json::objectValue)));
    EXPECT_EQ("GET /audio/transmit.cgi HTTP/1.0\r\nAuthorization: Basic YWRtaW46cHc=\r\n\r\n",
              dev.LastRequest().raw);

    Json::Value req;
    req["REQ_METHOD"] = "POST";
    req["NEED_AUTH"] = false;
    req["REQ_HEADERS"]["Host"] = "cam";
    req["REQ_HEADERS"]["Accept"] = "*/*";
    ASSERT_EQ(0, c.SendSocketRequest(req));
    EXPECT_EQ("POST /audio/transmit.cgi HTTP/1.0\r\nAccept: */*\r\nHost: cam\r\n\r\n",
              dev.LastRequest().raw);

    int port;
    {
        owtest::LoopbackListener probe;
        port = probe.Port();
    }
    Client gone(port, "x");
    EXPECT_EQ(OWH_CONNECT_FAILED, gone.SendSocketRequest(req));
    EXPECT_EQ(OWH_CONNECT_FAILED, gone.m_Result);
}

TEST(SocketRequestTest, GetContent)
{
    FakeDevice dev;
    dev.On("GET", "/img.jpg").Reply(FakeReply::Ok(std::string("\xff\xd8jpeg\0data", 11), "image/jpeg"));
    dev.On("GET", "/nolen").Reply(FakeReply::CloseDelimited("streamed"));
    dev.On("GET", "/204").Reply(FakeReply::Status(204));
    dev.On("GET", "/zero").Reply(FakeReply::Ok(""));
    dev.On("GET", "/huge").Reply(FakeReply::Raw("HTTP/1.0 200 OK\r\nContent-Length: 2147483647\r\n\r\nab"));

    unsigned char* content = nullptr;
    int length = 0;
    Client c(dev.Port(), "img.jpg");
    EXPECT_EQ(OWH_PARAM_INCORRECT, c.SendReqGetContent(nullptr, &length));
    ASSERT_EQ(0, c.SendReqGetContent(&content, &length));
    EXPECT_EQ(11, length);
    EXPECT_EQ(std::string("\xff\xd8jpeg\0data", 11), std::string(reinterpret_cast<char*>(content), 11));
    free(content);

    c.SetPath("nolen");
    content = nullptr;
    ASSERT_EQ(0, c.SendReqGetContent(&content, &length));
    EXPECT_EQ("streamed", std::string(reinterpret_cast<char*>(content), length));
    free(content);

    for (const char* path : {"204", "zero", "huge"}) {
        c.SetPath(path);
        content = nullptr;
        const int ret = c.SendReqGetContent(&content, &length);
        EXPECT_EQ(std::string(path) == "204" ? 5 : 1, ret) << path;
        EXPECT_EQ(nullptr, content) << path;
    }
}

// Against a real server with a Basic and a Digest realm, over both transports: every request
// succeeds whatever the camera asked for before, and what it asked for is remembered.
TEST(SocketRequestTest, LighttpdBasicAndDigest)
{
    owtest::LighttpdPeer http;
    http.AddFile("basic/a.txt", "A");
    http.AddFile("digest/cgi/d.txt", "D");
    http.AddUser("admin", "pw");
    http.Protect("/basic/", "basic");
    http.Protect("/digest/", "digest");
    ASSERT_TRUE(http.Start()) << http.ErrorLog();

    const struct {
        const char* path;
        const char* body;
        AuthScheme after;
    } steps[] = {
        {"basic/a.txt", "A", AuthScheme::BASIC},   {"basic/a.txt", "A", AuthScheme::BASIC},
        {"digest/cgi/d.txt", "D", AuthScheme::DIGEST}, {"digest/cgi/d.txt", "D", AuthScheme::DIGEST},
        {"basic/a.txt", "A", AuthScheme::BASIC},
    };
    for (bool curl : {false, true}) {
        ForgetAuthSchemes();
        for (const auto& step : steps) {
            Client c(http.Port(), step.path);
            if (curl) {
                ASSERT_EQ(0, c.SendRequestByCurl(OW_HTTP_METHOD_GET, false, -1, 3, ""))
                    << step.path;
                EXPECT_EQ(step.body, c.m_strResponse);
            } else {
                ASSERT_EQ(0, c.SendRequest(OW_HTTP_METHOD_GET)) << step.path;
                EXPECT_EQ(OWH_SUCCESS, c.m_Result) << step.path;
                char buf[4] = {0};
                EXPECT_EQ(1, c.ReadData(buf, 1));
                EXPECT_EQ(step.body, std::string(buf));
            }
            EXPECT_EQ(step.after, KnownAuthScheme("127.0.0.1", http.Port()))
                << step.path << (curl ? " curl" : " socket");
        }
        for (const char* path : {"basic/a.txt", "digest/cgi/d.txt"}) {
            Client wrong(http.Port(), path, "admin", "nope");
            if (curl) {
                EXPECT_EQ(OWH_UNAUTHORIZED,
                          wrong.SendRequestByCurl(OW_HTTP_METHOD_GET, false, -1, 3, ""));
            } else {
                ASSERT_EQ(0, wrong.SendRequest(OW_HTTP_METHOD_GET));
                EXPECT_EQ(OWH_UNAUTHORIZED, wrong.m_Result);
            }
        }
    }
}

// Across the raw-socket and libcurl paths, successes and failures, at the most verbose level:
// neither the password nor the Basic token reaches a log line.
TEST(SocketRequestTest, PasswordNeverLogged)
{
    const std::string pw = "Pw-S3cret!";
    const std::string token = owtest::Base64Encode("admin:" + pw);
    owtest::LogCapture logs;
    FakeDevice dev;
    dev.SetAuth(FakeAuth::Digest("admin", pw));
    dev.OnPrefix("", "/").Reply(FakeReply::Ok("ok"));
    Client c(dev.Port(), "cgi/a.cgi?pwd=" + pw, "admin", pw);
    c.SendRequest(OW_HTTP_METHOD_GET);
    c.SendRequest(OW_HTTP_METHOD_POST);
    c.SendRequestByCurl(OW_HTTP_METHOD_GET, false, -1, 3, "");
    std::string reply;
    c.SendReqBySocketPost("<env/>", reply);
    unsigned char* content = nullptr;
    int length = 0;
    c.SendReqGetContent(&content, &length);
    free(content);
    Client gone(ClosedPortForLogs(), "login.cgi?pwd=" + pw, "admin", pw);
    gone.SendRequest(OW_HTTP_METHOD_GET);
    gone.SendRequestBySocketPost("pwd=" + pw);
    gone.SendReqByMethod(OW_HTTP_METHOD_PUT, "pwd=" + pw, "", "", false);
    EXPECT_FALSE(logs.Records().empty());
    EXPECT_FALSE(logs.Contains(pw)) << logs.Text();
    EXPECT_FALSE(logs.Contains(token));
}
