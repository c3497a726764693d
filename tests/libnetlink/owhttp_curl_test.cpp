#include <dirent.h>
#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "fakedevice.h"
#include "lighttpdpeer.h"
#include "logcapture.h"
#include "netpeers.h"
#include "owhttp.h"
#include "owhttp_authmemo.h"
#include "owhttp_curl.h"
#include "tempdir.h"

using namespace DPNet;
using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

namespace {

// Names in the pack's temporary folder (redirected into the test's own folder).
std::vector<std::string> TmpFiles(const owtest::TempDir& dir)
{
    std::vector<std::string> names;
    DIR* d = opendir(dir.Under("/tmp").c_str());
    if (!d) {
        return names;
    }
    while (dirent* e = readdir(d)) {
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") {
            names.push_back(e->d_name);
        }
    }
    closedir(d);
    return names;
}

struct RecordingTrap : OWHttpClient::MetaTrap {
    std::vector<std::string> calls;
    void OnUrl(const char* url) override { calls.push_back(std::string("url:") + url); }
    void OnMethod(OW_HTTP_METHOD m) override { calls.push_back("method:" + std::to_string(m)); }
    void OnBody(const std::string& body) override { calls.push_back("body:" + body); }
    void OnCurlCode(int code) override { calls.push_back("code:" + std::to_string(code)); }
    void OnStatus(long status) override { calls.push_back("status:" + std::to_string(status)); }
    void OnResponse(std::string* r) override { calls.push_back("response:" + *r); }
    void OnStart() override { calls.push_back("start"); }
    void OnEnd() override { calls.push_back("end"); }
};

xmlDoc* MakeDoc(const std::string& text)
{
    return xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "utf-8", 0);
}

}  // namespace

TEST(CurlTransportTest, MethodOverloadGetAndStatusTable)
{
    FakeDevice dev;
    dev.On("GET", "/cgi/a.cgi").Reply(FakeReply::Ok("reply"));
    OWHttpClient c("127.0.0.1", dev.Port(), "cgi/a.cgi?x=1", "admin", "pw", 5);
    c.SetCookie("sid=9");
    ASSERT_EQ(0, c.SendRequestByCurl(OW_HTTP_METHOD_GET, false, -1, 3,
                                     "application/x-www-form-urlencoded; charset=utf-8"));
    EXPECT_EQ("reply", c.m_strResponse);
    EXPECT_EQ(OWHttpClient::SOCK_STATE_REQ_SENT, c.m_SockState);
    const auto req = dev.LastRequest();
    EXPECT_EQ("/cgi/a.cgi?x=1", req.target);
    EXPECT_EQ("Korvanto Ostwatch Suite", req.Header("User-Agent"));
    EXPECT_EQ("close", req.Header("Connection"));
    EXPECT_EQ("sid=9", req.Header("Cookie"));
    EXPECT_EQ("application/x-www-form-urlencoded; charset=utf-8", req.Header("Content-Type"));

    const struct {
        int status;
        int result;
    } cases[] = {{204, 0}, {299, 0}, {302, 7}, {401, 4}, {403, 4}, {414, 8}, {404, 5}, {500, 5}};
    for (const auto& tc : cases) {
        dev.On("GET", "/s" + std::to_string(tc.status)).Reply(FakeReply::Status(tc.status));
        OWHttpClient s("127.0.0.1", dev.Port(), "s" + std::to_string(tc.status), "", "", 5);
        EXPECT_EQ(tc.result, s.SendRequestByCurl(OW_HTTP_METHOD_GET, false, -1, 3, ""))
            << tc.status;
        EXPECT_EQ(tc.result, s.m_Result);
    }
}

TEST(CurlTransportTest, MethodOverloadPostsThePathText)
{
    FakeDevice dev;
    dev.SetFallback(FakeReply::Ok("ok"));
    for (OW_HTTP_METHOD m : {OW_HTTP_METHOD_POST, OW_HTTP_METHOD_PUT, OW_HTTP_METHOD_DELETE}) {
        OWHttpClient c("127.0.0.1", dev.Port(), "a=1&b=2", "", "", 5);
        ASSERT_EQ(0, c.SendRequestByCurl(m, false, -1, 3, "text/plain"));
        const auto req = dev.LastRequest();
        EXPECT_EQ("POST", req.method);
        EXPECT_EQ("/", req.target);
        EXPECT_EQ("a=1&b=2", req.body);
        EXPECT_EQ(m == OW_HTTP_METHOD_POST ? 1u : 0u, req.HeaderValues("Content-Length").size() -
                                                         (m == OW_HTTP_METHOD_POST ? 0u : 1u));
    }
}

TEST(CurlTransportTest, ResponseFileGetsFilteredHeadersAndBody)
{
    FakeDevice dev;
    dev.SetFallback(FakeReply::Chunked("decoded body", {5}, "chunked").Type("text/plain"));
    owtest::TempDir dir(false);
    const std::string path = dir.Path() + "/resp.txt";
    FILE* file = fopen(path.c_str(), "w+");
    OWHttpClient c("127.0.0.1", dev.Port(), "x", "", "", 5);
    c.SetCurlRespFile(file);
    ASSERT_EQ(0, c.SendRequestByCurl(OW_HTTP_METHOD_GET, false, -1, 3, ""));
    fclose(file);
    const std::string text = dir.ReadFile("resp.txt");
    EXPECT_EQ(std::string::npos, text.find("HTTP/1.1 200"));
    EXPECT_EQ(std::string::npos, text.find("Transfer-Encoding:"));
    EXPECT_NE(std::string::npos, text.find("Content-Type: text/plain\r\n"));
    EXPECT_NE(std::string::npos, text.find("\r\n\r\ndecoded body"));
    EXPECT_EQ("", c.m_strResponse);
}

TEST(CurlTransportTest, ObserverHooksInOrder)
{
    FakeDevice dev;
    dev.SetFallback(FakeReply::Ok("r"));
    RecordingTrap trap;
    OWHttpClient c("127.0.0.1", dev.Port(), "p=1", "", "", 5);
    c.SetMetaTrap(&trap);
    ASSERT_EQ(0, c.SendRequestByCurl(OW_HTTP_METHOD_POST, false, -1, 3, ""));
    const std::vector<std::string> expect = {
        "start", "method:1", "body:p=1", "url:http://127.0.0.1", "code:0", "status:200",
        "response:r", "end"};
    EXPECT_EQ(expect, trap.calls);
}

TEST(CurlTransportTest, RecordOverloadPathsCookiesBearerRedirects)
{
    owtest::TempDir tmp;
    FakeDevice dev;
    dev.On("GET", "/api/x").Reply(FakeReply::Ok("x"));
    dev.On("GET", "/login").Reply(FakeReply::Ok("in").SetCookie("sid=abcdef; Path=/").SetCookie("tok=77; Path=/"));
    dev.On("GET", "/moved").Reply(FakeReply::Status(302).Header("Location", "/api/x"));

    // pathType 0: the path follows the host directly (the host text carries the URL path);
    // 1: one "/" between.
    OWHttpClient c("127.0.0.1/api/x", dev.Port(), "?q=1", "", "", 5);
    HttpCurlParam p;
    p.bearerToken = "T0K";
    ASSERT_EQ(0, c.SendRequestByCurl(p));
    EXPECT_EQ("/api/x?q=1", dev.LastRequest().target);
    c.m_strHost = "127.0.0.1";
    EXPECT_EQ("Bearer T0K", dev.LastRequest().Header("Authorization"));
    EXPECT_EQ("keep-alive", dev.LastRequest().Header("Connection"));
    c.SetPath("api/x");
    p.pathType = 1;
    ASSERT_EQ(0, c.SendRequestByCurl(p));
    EXPECT_EQ("/api/x", dev.LastRequest().target);

    c.SetPath("login");
    p.cookieType = 1;
    p.cookieNames = {"sid", "tok"};
    ASSERT_EQ(0, c.SendRequestByCurl(p));
    EXPECT_EQ("sid=abcdef; tok=77", c.m_strCookie);
    EXPECT_TRUE(TmpFiles(tmp).empty());

    c.SetPath("moved");
    c.SetCookie("");
    HttpCurlParam r;
    r.pathType = 1;
    EXPECT_EQ(OWH_PAGE_REDIRECT, c.SendRequestByCurl(r));
    r.blGetRedirectUrl = true;
    EXPECT_EQ(0, c.SendRequestByCurl(r));
    EXPECT_EQ("http://127.0.0.1:" + std::to_string(dev.Port()) + "/api/x", r.redirectUrl);
    HttpCurlParam f;
    f.pathType = 1;
    f.blFollowLocation = true;
    EXPECT_EQ(0, c.SendRequestByCurl(f));
    EXPECT_EQ("x", c.m_strResponse);
}

// libcurl is told Basic alone (credentials with the first request) only for a camera known to
// ask for Basic; otherwise it gets Basic and Digest and sends no credentials before the
// challenge. Each step is one request of a fresh client; the device may change its scheme
// before a step.
TEST(CurlTransportTest, CredentialsFirstOnlyToACameraThatAskedForBasic)
{
    const FakeAuth basic = FakeAuth::Basic("admin", "pw");
    const FakeAuth digest = FakeAuth::Digest("admin", "pw");
    using Send = int (*)(OWHttpClient&);
    const Send byMethod = [](OWHttpClient& c) {
        return c.SendRequestByCurl(OW_HTTP_METHOD_GET, false, -1, 3, "");
    };
    const Send byRecord = [](OWHttpClient& c) {
        HttpCurlParam p;
        p.pathType = 1;
        return c.SendRequestByCurl(p);
    };
    const Send put = [](OWHttpClient& c) { return c.SendReqByPut("x", "text/plain", "", false); };
    const Send basicOnly = [](OWHttpClient& c) {
        return c.SendRequestByCurl(OW_HTTP_METHOD_GET, false, -1, CURLAUTH_BASIC, "");
    };
    const Send xmlPostForced = [](OWHttpClient& c) {
        xmlDoc* doc = nullptr;
        Json::Value opts;
        opts["blForceBasicAuth"] = true;
        return c.SendReqByXMLPost(doc, opts, false);
    };
    struct Step {
        const FakeAuth* auth;
        Send send;
        const char* sent;
        const char* reply;  // nullptr: refused (result 4)
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"basic camera",
         {{&basic, byMethod, "-,Basic", "ok"},
          {&basic, byMethod, "Basic", "ok"},
          {&basic, byRecord, "Basic", "ok"},
          {&basic, put, "Basic", ""},
          {&basic, xmlPostForced, "Basic", "ok"},
          {&basic, basicOnly, "Basic", "ok"}}},
        {"forced Basic of the XML POST waits for the challenge",
         {{&basic, xmlPostForced, "-,Basic", "ok"}, {&basic, basicOnly, "Basic", "ok"}}},
        {"Basic alone waits for the challenge",
         {{&basic, basicOnly, "-,Basic", "ok"}, {&basic, basicOnly, "Basic", "ok"}}},
        {"digest camera never gets Basic",
         {{&digest, byMethod, "-,Digest", "ok"},
          {&digest, byRecord, "-,Digest", "ok"},
          {&digest, put, "-,Digest", ""},
          {&digest, xmlPostForced, "-,Digest", "ok"},
          {&digest, basicOnly, "-", nullptr}}},
        {"camera changes scheme and is followed",
         {{&basic, byRecord, "-,Basic", "ok"},
          {&digest, byMethod, "Basic,Digest", "ok"},
          {&digest, byMethod, "-,Digest", "ok"},
          {&basic, byMethod, "-,Basic", "ok"},
          {&basic, byMethod, "Basic", "ok"}}},
    };
    for (const auto& tc : cases) {
        ForgetAuthSchemes();
        FakeDevice dev;
        dev.On("GET", "/cgi/a.cgi").Reply(FakeReply::Ok("ok"));
        dev.On("PUT", "/cgi/a.cgi").Reply(FakeReply::Ok(""));
        dev.On("POST", "/cgi/a.cgi").Reply(FakeReply::Ok("ok"));
        for (size_t i = 0; i < tc.steps.size(); ++i) {
            const Step& step = tc.steps[i];
            dev.SetAuth(*step.auth);
            dev.ClearRequests();
            OWHttpClient c("127.0.0.1", dev.Port(), "cgi/a.cgi", "admin", "pw", 5);
            EXPECT_EQ(step.reply ? OWH_SUCCESS : OWH_UNAUTHORIZED, step.send(c))
                << tc.name << " step " << i;
            EXPECT_EQ(step.sent, owtest::SchemesSent(dev)) << tc.name << " step " << i;
            std::string text = c.m_strResponse;
            if (text.empty() && c.m_pRespBuf != nullptr) {
                text.assign(c.m_pRespBuf, c.m_RespLen);
            }
            if (step.reply) {
                EXPECT_EQ(step.reply, text) << tc.name << " step " << i;
            }
        }
    }
}

// A passive client (credentials only when the device asks: m_blBasicAuth clear) sends its
// first request without credentials even to a camera the memory knows to ask for Basic; the
// memory still serves a client that may send first. The POST is the one the driver base's
// passive POST sends ("?" as body).
TEST(CurlTransportTest, PassiveClientWaitsForTheChallengeOfABasicCamera)
{
    using Send = int (*)(OWHttpClient&);
    const struct {
        const char* name;
        Send send;
        const char* method;
    } cases[] = {
        {"POST", [](OWHttpClient& c) { return c.SendRequest(OW_HTTP_METHOD_POST, "?", "application/xml"); },
         "POST"},
        {"GET by method", [](OWHttpClient& c) { return c.SendRequestByCurl(OW_HTTP_METHOD_GET, false, -1, 3, ""); },
         "GET"},
        {"Basic alone", [](OWHttpClient& c) { return c.SendRequestByCurl(OW_HTTP_METHOD_GET, false, -1, CURLAUTH_BASIC, ""); },
         "GET"},
        {"PUT", [](OWHttpClient& c) { return c.SendReqByPut("x", "text/plain", "", false); }, "PUT"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        ForgetAuthSchemes();
        FakeDevice dev;
        dev.SetAuth(FakeAuth::Basic("admin", "pw"));
        dev.On(tc.method, "/cgi/a.cgi").Reply(FakeReply::Ok("ok"));
        // The memory learns that the camera asks for Basic.
        {
            OWHttpClient first("127.0.0.1", dev.Port(), "cgi/a.cgi", "admin", "pw", 5);
            EXPECT_EQ(OWH_SUCCESS, tc.send(first));
            EXPECT_EQ("-,Basic", owtest::SchemesSent(dev));
        }
        const struct {
            bool credentialsFirst;
            const char* sent;
        } clients[] = {{false, "-,Basic"}, {true, "Basic"}, {false, "-,Basic"}};
        for (const auto& cl : clients) {
            dev.ClearRequests();
            OWHttpClient c("127.0.0.1", dev.Port(), "cgi/a.cgi", "admin", "pw", 5, false, true, true,
                           cl.credentialsFirst);
            EXPECT_EQ(OWH_SUCCESS, tc.send(c));
            EXPECT_EQ(cl.sent, owtest::SchemesSent(dev)) << "credentials first: " << cl.credentialsFirst;
            ASSERT_GE(dev.RequestCount(), 1u);
            EXPECT_EQ(tc.method, dev.Request(0).method);
        }
    }
}

// A URL libcurl refuses (longer than it takes) is logged with its secret parameters masked.
TEST(CurlTransportTest, RefusedUrlLoggedWithItsTokensMasked)
{
    owtest::LogCapture logs;
    OWHttpClient c("127.0.0.1", 9, "cgi/a.cgi?token=T0k3n&authMethod=digest&pwd=pw&pad=" + std::string(8 << 20, 'a'),
                   "admin", "pw", 5);
    EXPECT_EQ(OWH_CONNECT_FAILED, c.SendReqByXMLGet(5, false));
    EXPECT_TRUE(logs.Contains("Failed to set url=http://127.0.0.1:9/cgi/a.cgi?token=********&authMethod=digest&pwd=********&pad=aaa"));
    EXPECT_FALSE(logs.Contains("T0k3n"));
}

TEST(CurlTransportTest, CertificateCheckSwitch)
{
    owtest::FakeDeviceOptions opts;
    opts.tls = true;
    FakeDevice dev(opts);
    dev.SetFallback(FakeReply::Ok("tls"));
    OWHttpClient c("127.0.0.1", dev.Port(), "x", "", "", 5, true);
    // A verifying handshake loads the system's CA store first, which takes seconds under the
    // emulator of the target suite: a generous time-out.
    EXPECT_EQ(OWH_SSL_CERT_FAILED, c.SendRequestByCurl(OW_HTTP_METHOD_GET, true, -1, 30, ""));
    EXPECT_EQ(OWH_SUCCESS, c.SendRequestByCurl(OW_HTTP_METHOD_GET, false, -1, 3, ""));
    HttpCurlParam p;
    p.pathType = 1;
    EXPECT_EQ(OWH_SSL_CERT_FAILED, c.SendRequestByCurl(p));
    p.sslVerify = false;
    EXPECT_EQ(OWH_SUCCESS, c.SendRequestByCurl(p));
    EXPECT_EQ("tls", c.m_strResponse);
}

TEST(CurlTransportTest, StalledDeviceEndsWithTheTimeOut)
{
    FakeDevice dev;
    dev.SetFallback(FakeReply::Stalled("0123456789", 2));
    OWHttpClient c("127.0.0.1", dev.Port(), "x", "", "", 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(OWH_CONNECT_FAILED, c.SendRequestByCurl(OW_HTTP_METHOD_GET, false, -1, 3, ""));
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - start)
                  .count(),
              4000);
    EXPECT_EQ(OWH_CONNECT_FAILED, c.m_Result);
}

TEST(CurlTransportTest, HelpersOnNullHandle)
{
    EXPECT_EQ(CURLE_BAD_FUNCTION_ARGUMENT, SetCurlSSLOpt(nullptr));
    EXPECT_EQ(CURLE_BAD_FUNCTION_ARGUMENT, SetCurlCallbackOpt(nullptr, nullptr));
    OWHttpClient c;
    curl_slist* list = nullptr;
    EXPECT_EQ(OWH_PARAM_INCORRECT, c.FillCurlRequest(nullptr, list, HttpCurlParam()));
    std::string s;
    char data[] = "abc";
    EXPECT_EQ(0u, CurlWriteString(data, 1, 3, nullptr));
    EXPECT_EQ(3u, CurlWriteString(data, 1, 3, &s));
    EXPECT_TRUE(IsSameCharNoCase('A', 'a'));
    owtest::TempDir tmp;
    const std::string name = MakeTmpFileName(TmpPrefix());
    EXPECT_EQ(0u, name.find(tmp.Under("/tmp/owtmpfile.")));
    remove(name.c_str());
}

TEST(CurlPutPostTest, PutWithoutBody)
{
    FakeDevice dev;
    dev.SetFallback(FakeReply::Ok("thrown away"));
    OWHttpClient c("127.0.0.1", dev.Port(), "audio/open?ch=1", "admin", "pw", 5);
    ASSERT_EQ(0, c.SendRequestByPut(false));
    const auto req = dev.LastRequest();
    EXPECT_EQ("PUT", req.method);
    EXPECT_EQ("/audio/open?ch=1", req.target);
    EXPECT_EQ("", req.body);
    EXPECT_FALSE(req.HasHeader("Transfer-Encoding"));
    EXPECT_FALSE(req.HasHeader("Expect"));
    std::string r;
    EXPECT_FALSE(c.GetResponse(r));
}

TEST(CurlPutPostTest, BodyPutFromTemporaryFile)
{
    owtest::TempDir tmp;
    FakeDevice dev;
    dev.SetFallback(FakeReply::Ok("{\"ok\":1}"));
    OWHttpClient c("127.0.0.1", dev.Port(), "system/power?{\"power\":\"on\"}", "admin", "pw", 5);
    c.SetCookie("sid=1");
    c.m_jsonReqOpts["REQ_HEADERS"]["X-B"] = "2";
    c.m_jsonReqOpts["REQ_HEADERS"]["X-A"] = "1";
    ASSERT_EQ(0, c.SendRequestByPut("?", "application/json; charset=UTF-8", 3, "", false));
    const auto req = dev.LastRequest();
    EXPECT_EQ("PUT", req.method);
    EXPECT_EQ("/system/power", req.target);
    EXPECT_EQ("{\"power\":\"on\"}\n", req.body);
    EXPECT_EQ("15", req.Header("Content-Length"));
    EXPECT_EQ("sid=1", req.Header("Cookie"));
    EXPECT_FALSE(req.HasHeader("Expect"));
    const std::string raw = req.raw;
    EXPECT_LT(raw.find("Accept: */*"), raw.find("Content-Type: application/json"));
    EXPECT_LT(raw.find("X-A: 1"), raw.find("X-B: 2"));
    EXPECT_TRUE(TmpFiles(tmp).empty());

    // No earlier reply is carried into the next one.
    dev.SetFallback(FakeReply::Ok("second"));
    ASSERT_EQ(0, c.SendRequestByPut("?&", "", 3, "", false));
    std::string text;
    ASSERT_TRUE(c.GetResponse(text));
    EXPECT_EQ("second", text);
    EXPECT_FALSE(c.GetResponse(text));
    EXPECT_EQ("second", text);
}

TEST(CurlPutPostTest, PostCutsPathAndJoinsExtra)
{
    FakeDevice dev;
    dev.SetFallback(FakeReply::Ok("ok"));
    const struct {
        const char* path;
        const char* seps;
        const char* extra;
        const char* target;
        const char* body;
    } cases[] = {
        {"cgi-bin/param.cgi?action=update&x=1", "?", "y=2", "/cgi-bin/param.cgi",
         "action=update&x=1&y=2"},
        {"cgi-bin/param.cgi?action=update", "?", "&y=2", "/cgi-bin/param.cgi", "action=update&y=2"},
        {"apply.cgi", "?", "a=1&action=Apply", "/apply.cgi", "a=1&action=Apply"},
        {"x.cgi&a=1?b=2", "?&", "", "/x.cgi", "a=1?b=2"},
    };
    for (const auto& tc : cases) {
        OWHttpClient c("127.0.0.1", dev.Port(), tc.path, "admin", "pw", 5);
        ASSERT_EQ(0, c.SendRequestByPost(tc.seps, 1, "application/x-www-form-urlencoded", tc.extra,
                                         false));
        EXPECT_EQ(tc.target, dev.LastRequest().target) << tc.path;
        EXPECT_EQ(tc.body, dev.LastRequest().body) << tc.path;
        EXPECT_EQ(std::to_string(strlen(tc.body)), dev.LastRequest().Header("Content-Length"));
    }
    OWHttpClient bare("127.0.0.1", dev.Port(), "apply.cgi", "admin", "pw", 5);
    ASSERT_EQ(0, bare.SendRequestByPost("?", 3, "", "", false));
    EXPECT_FALSE(dev.LastRequest().HasHeader("Content-Type") &&
                 dev.LastRequest().Header("Content-Type") != "application/x-www-form-urlencoded");
}

TEST(CurlPutPostTest, FormFilePut)
{
    owtest::TempDir dir(false);
    dir.WriteFile("fw.bin", "FIRMWARE");
    FakeDevice dev;
    dev.SetFallback(FakeReply::Ok("OK"));
    OWHttpClient c("127.0.0.1", dev.Port(), "upgrade", "admin", "pw", 5);
    ASSERT_EQ(0, c.SendFormDataFileByPut(dir.Path() + "/fw.bin", false, "sendfile"));
    EXPECT_EQ("OK", c.m_strResponse);
    const auto req = dev.LastRequest();
    EXPECT_EQ("PUT", req.method);
    EXPECT_EQ(0u, req.Header("Content-Type").find("multipart/form-data; boundary="));
    EXPECT_NE(std::string::npos, req.body.find("name=\"sendfile\"; filename=\"fw.bin\""));
    EXPECT_NE(std::string::npos, req.body.find("\r\n\r\nFIRMWARE\r\n"));
    // A file that cannot be read is refused as a form part.
    EXPECT_EQ(OWH_FAIL, c.SendFormDataFileByPut(dir.Path() + "/missing.bin", false, "sendfile"));
}

TEST(CurlMethodTest, MethodsBodiesAndHeaders)
{
    FakeDevice dev;
    dev.SetFallback(FakeReply::Ok("{}"));
    OWHttpClient c("127.0.0.1", dev.Port(), "api/item/1", "admin", "pw", 5);
    owtest::LogCapture logs;
    EXPECT_EQ(OWH_PARAM_INCORRECT, c.SendReqByMethod(OW_HTTP_METHOD_GET, "", "", "", false));
    EXPECT_EQ(OWH_PARAM_INCORRECT, c.m_Result);
    EXPECT_TRUE(logs.Contains("Invalid http method. [0]"));
    EXPECT_EQ(0u, dev.RequestCount());

    ASSERT_EQ(0, c.SendReqByDelete("{\"id\":1}", "application/json", "X-Extra: 1", false));
    auto req = dev.LastRequest();
    EXPECT_EQ("DELETE", req.method);
    EXPECT_EQ("{\"id\":1}", req.body);
    EXPECT_EQ("application/json", req.Header("Content-Type"));
    EXPECT_EQ("1", req.Header("X-Extra"));
    std::string text;
    ASSERT_TRUE(c.GetResponse(text));
    EXPECT_EQ("{}", text);

    c.m_blCustomAuth = true;
    c.SetReqAuth("Authorization: Token abc");
    c.m_HttpVersion = HTTP_VER_1_0;
    c.SetReferer("http://nvr/");
    ASSERT_EQ(0, c.SendReqByPut("x", "", "", false));
    req = dev.LastRequest();
    EXPECT_EQ("HTTP/1.0", req.version);
    EXPECT_EQ("Token abc", req.Header("Authorization"));
    EXPECT_LT(req.raw.find("Authorization: Token abc"), req.raw.find("Accept: */*"));
    EXPECT_EQ("http://nvr/", req.Header("Referer"));
    ASSERT_EQ(0, c.SendReqByPost("y", "", "", false));
    ASSERT_TRUE(c.GetResponse(text));
    EXPECT_EQ("{}", text);  // only the last reply

    dev.SetFallback(FakeReply::Status(204));
    ASSERT_EQ(0, c.SendReqByPost("z", "", "", false));
    EXPECT_FALSE(c.GetResponse(text));
}

TEST(CurlXmlTest, GetPostPutDelete)
{
    owtest::TempDir tmp;
    FakeDevice dev;
    dev.SetAuth(FakeAuth::Digest("admin", "pw"));
    dev.OnPrefix("", "/ISAPI/").Reply(FakeReply::Ok("<r><v>1</v></r>", "application/xml"));
    OWHttpClient c("127.0.0.1", dev.Port(), "ISAPI/System/deviceInfo", "admin", "pw", 5);
    ASSERT_EQ(0, c.SendReqByXMLGet(-1, false));
    xmlDoc* doc = nullptr;
    ASSERT_TRUE(c.GetResponseXML(doc));
    EXPECT_STREQ("r", reinterpret_cast<const char*>(xmlDocGetRootElement(doc)->name));
    EXPECT_FALSE(c.GetResponseXML(doc));
    EXPECT_NE(nullptr, doc);
    xmlFreeDoc(doc);

    // A document larger than 8 KiB goes out whole.
    std::string big = "<a>" + std::string(10000, 'x') + "</a>";
    xmlDoc* req = MakeDoc(big);
    Json::Value opts;
    opts["extraHeader"] = "Expect:";
    opts["timeOut"] = 10;
    ASSERT_EQ(0, c.SendReqByXMLPost(req, opts, false));
    auto got = dev.LastRequest();
    EXPECT_EQ("POST", got.method);
    EXPECT_NE(std::string::npos, got.body.find(big));
    EXPECT_EQ("application/xml; charset=UTF-8", got.Header("Content-Type"));

    xmlDoc* none = nullptr;
    ASSERT_EQ(0, c.SendReqByXMLPost(none, opts, false));
    EXPECT_EQ("", dev.LastRequest().body);

    const size_t before = dev.RequestCount();
    EXPECT_EQ(OWH_CONNECT_FAILED, c.SendReqByXMLPut(none, false));
    EXPECT_EQ(before, dev.RequestCount());
    ASSERT_EQ(0, c.SendReqByXMLPut(req, false));
    got = dev.LastRequest();
    EXPECT_EQ("PUT", got.method);
    EXPECT_NE(std::string::npos, got.body.find(big));
    EXPECT_TRUE(TmpFiles(tmp).empty());

    // DELETE keeps libcurl's default (Basic alone) and is refused by a Digest-only device.
    EXPECT_EQ(OWH_UNAUTHORIZED, c.SendReqByXMLDelete(false));
    xmlFreeDoc(req);
}

TEST(CurlLighttpdTest, RealServerMethods)
{
    owtest::TempDir tmp;
    owtest::LighttpdPeer http;
    http.AddUser("admin", "pw");
    http.Protect("/dav/", "digest");
    http.Protect("/cgi/", "basic");
    http.AddFile("dav/.keep", "");
    http.AddCgi("cgi/echo.sh",
                "#!/bin/sh\nprintf 'Content-Type: text/plain\\r\\n\\r\\n'\n"
                "echo \"$REQUEST_METHOD $REQUEST_URI $CONTENT_TYPE\"\ncat\n");
    http.AddCgi("go.sh", "#!/bin/sh\nprintf 'Status: 302 Found\\r\\nLocation: /cgi/echo.sh\\r\\n\\r\\n'\n");
    http.AddConfig("server.modules += ( \"mod_webdav\" )\n"
                   "$HTTP[\"url\"] =~ \"^/dav/\" { webdav.activate = \"enable\" }");
    ASSERT_TRUE(http.Start()) << http.ErrorLog();
    const int port = http.Port();

    // PUT and DELETE through WebDAV, behind Digest.
    OWHttpClient dav("127.0.0.1", port, "dav/file.txt", "admin", "pw", 5);
    ASSERT_EQ(0, dav.SendReqByPut("stored text", "text/plain", "", false));
    std::ifstream stored(http.Root() + "/www/dav/file.txt");
    EXPECT_EQ("stored text", std::string(std::istreambuf_iterator<char>(stored), {}));
    ASSERT_EQ(0, dav.SendReqByXMLGet(-1, false));
    std::string text;
    ASSERT_TRUE(dav.GetResponse(text));
    EXPECT_EQ("stored text", text);
    EXPECT_EQ(0, dav.SendReqByDelete("", "", "", false));
    EXPECT_EQ(OWH_HTTP_RESPONSE_INCORRECT, dav.SendReqByXMLGet(-1, false));

    // A body PUT from the temporary file.
    OWHttpClient put("127.0.0.1", port, "dav/p.json?{\"a\":1}", "admin", "pw", 5);
    ASSERT_EQ(0, put.SendRequestByPut("?", "application/json", 3, "", false));
    EXPECT_TRUE(TmpFiles(tmp).empty());

    // POST to a CGI that echoes, behind Basic.
    OWHttpClient post("127.0.0.1", port, "cgi/echo.sh?a=1&b=2", "admin", "pw", 5);
    ASSERT_EQ(0, post.SendReqByPost("k=v", "application/x-www-form-urlencoded", "", false));
    ASSERT_TRUE(post.GetResponse(text));
    EXPECT_EQ("POST /cgi/echo.sh?a=1&b=2 application/x-www-form-urlencoded\nk=v", text);
    post.m_strPassword = "wrong";
    EXPECT_EQ(OWH_UNAUTHORIZED, post.SendReqByPost("k=v", "", "", false));

    // A redirect: reported, or followed.
    OWHttpClient go("127.0.0.1", port, "/go.sh", "admin", "pw", 5);
    HttpCurlParam p;
    p.pathType = 1;
    EXPECT_EQ(OWH_PAGE_REDIRECT, go.SendRequestByCurl(p));
    p.blFollowLocation = true;
    p.authType = CURLAUTH_BASIC;
    EXPECT_EQ(0, go.SendRequestByCurl(p));
    EXPECT_EQ("GET /cgi/echo.sh application/x-www-form-urlencoded; charset=utf-8\n",
              go.m_strResponse);
}
