#include <gtest/gtest.h>

#include "fakedevice.h"
#include "owhttp.h"
#include "owhttp_internal.h"
#include "owlogmask.h"
#include "owsocket.h"
#include "tempdir.h"

using namespace DPNet;

TEST(OWHttpClientTest, ParamDefaults)
{
    HttpClientParam p("cam", 8080, "/x", "u", "pw", true);
    EXPECT_EQ("cam", p.hostName);
    EXPECT_EQ(8080, p.port);
    EXPECT_EQ(30, p.timeOut);
    EXPECT_EQ(8192, p.bufSize);
    EXPECT_TRUE(p.blSSL && p.blBufferedRead && p.blEncodeQuery && p.blBasicAuth && p.blSocketPause);
    EXPECT_FALSE(p.blCustomAuth);
    EXPECT_EQ(HTTP_VER_DEF, p.httpVersion);
    EXPECT_TRUE(p.reqOpts.isObject() && p.reqOpts.empty());
    HttpClientParam d;
    EXPECT_EQ(80, d.port);
    EXPECT_FALSE(d.blSSL);
}

TEST(OWHttpClientTest, DefaultClientAnswersFail)
{
    OWHttpClient client;
    int code = -1;
    EXPECT_EQ(OWH_FAIL, client.CheckResponse(code));
    EXPECT_EQ(0, code);
    std::string v = "keep";
    EXPECT_EQ(OWH_PARAM_INCORRECT, client.GetHttpContent(static_cast<HTTP_MAP_KEY>(3), v));
    EXPECT_EQ(OWH_FAIL, client.GetHttpContent(HTTP_CONTENT_TYPE, v));
    EXPECT_EQ("keep", v);
    EXPECT_EQ(300, client.m_TimeOut);
    EXPECT_EQ("Korvanto Ostwatch Suite", client.m_strUserAgent);
}

TEST(OWHttpClientTest, InitStoresSettingsAndKeepsHeaderLines)
{
    HttpClientParam p("127.0.0.1", 81, "//a/b", "u", "pw", false);
    p.timeOut = -1;
    p.authHeader = "X-Token: 1";
    OWHttpClient client(p);
    EXPECT_EQ("a/b", client.GetPath());
    EXPECT_EQ(300, client.m_TimeOut);
    EXPECT_EQ(-1, client.m_pSocket->GetTimeOut());
    EXPECT_EQ(OWH_FAIL, client.m_Result);
    client.Init(p);
    ASSERT_EQ(2u, client.m_ReqAuthList.size());
    EXPECT_EQ("X-Token: 1\r\nX-Token: 1\r\n", client.GetReqAuthStr());
    client.SetReqAuth("");
    EXPECT_EQ(2u, client.m_ReqAuthList.size());
    client.SetPath("/");
    EXPECT_EQ("", client.GetPath());
}

TEST(OWHttpClientTest, BasicLineAndHash)
{
    OWHttpClient client("127.0.0.1", 80, "", "Aladdin", "open sesame");
    EXPECT_EQ("Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==", client.GenBasicAccessAuth());
    EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", client.ToHashStr("", true));
    owtest::TempDir dir(false);
    dir.WriteFile("f.bin", "abc");
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", client.ToHashStr(dir.Path() + "/f.bin", false));
    EXPECT_EQ("", client.ToHashStr(dir.Path() + "/missing", false));
}

TEST(OWHttpClientTest, HttpCodeToResultTable)
{
    const struct {
        int code;
        int result;
    } cases[] = {{401, 4}, {403, 4}, {302, 7}, {414, 8}, {404, 5}, {500, 5}, {301, 5}, {100, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, HttpCodeToResult(c.code)) << c.code;
    }
}

TEST(OWHttpClientTest, EncodeUrlQueryTable)
{
    const struct {
        const char* in;
        const char* keep;
        const char* out;
    } cases[] = {
        {"cgi/x.cgi", "", "cgi/x.cgi"},
        {"cgi?flag", "", "cgi?flag"},
        {"cgi?name=a b&x", "", "cgi?name=a%20b&x"},
        {"cgi?flag&a=b c", "", "cgi?flag&a=b%20c"},
        {"cgi?a=1/2&b=x:y", "/", "cgi?a=1/2&b=x%3Ay"},
        {"cgi?a=&b=%", "", "cgi?a=&b=%25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.out, EncodeUrlQuery(c.in, c.keep)) << c.in;
    }
}

TEST(OWHttpClientTest, ContainsNoCaseAndMask)
{
    EXPECT_TRUE(ContainsNoCase(" Digest realm=\"x\"", "digest"));
    EXPECT_TRUE(ContainsNoCase("abc", ""));
    EXPECT_FALSE(ContainsNoCase("", ""));
    EXPECT_FALSE(ContainsNoCase("Bearer", "basic"));
    EXPECT_EQ("user=a&pwd=********", MaskSecret("user=a&pwd=p@ss", "p@ss"));
    EXPECT_EQ("pwd=********", MaskSecret("pwd=p%40ss", "p@ss"));
    EXPECT_EQ("text", MaskSecret("text", ""));

    // A session token besides the password, in both of its forms; a parameter named as a
    // secret is masked even without the log secret.
    OWHttpClient client("127.0.0.1", 80, "/api.cgi", "admin", "p@ss");
    EXPECT_EQ("a?pwd=********&token=********", client.MaskForLog("a?pwd=p@ss&token=t+1"));
    client.SetLogSecret("t+1");
    EXPECT_EQ("a?pwd=********&token=********&t=********", client.MaskForLog("a?pwd=p%40ss&token=t%2B1&t=t+1"));
    client.SetLogSecret("");
    EXPECT_EQ("token=********&t=t%2B1", client.MaskForLog("token=t%2B1&t=t%2B1"));
}

// Values are masked, not parts of names: a short password inside a key, a member or tag name
// stays; "auth" as the last word of a name names a secret, "authMethod" does not.
TEST(OWHttpClientTest, MaskValuesNotNames)
{
    const struct {
        const char* text;
        const char* secret;
        const char* out;
    } secrets[] = {
        {"pwd=pw&user=a", "pw", "pwd=********&user=a"},
        {"pwdHint=1&cgi=pw", "pw", "pwdHint=1&cgi=********"},
        {"{\"pw\": \"pw\", \"pwx\":1}", "pw", "{\"pw\": \"********\", \"pwx\":1}"},
        {"<pw a=\"pw\">pw</pw>", "pw", "<pw a=\"********\">********</pw>"},
        {"pw: pw\r\nX-pw: 1", "pw", "pw: ********\r\nX-pw: 1"},
        {"key=xpwx", "pw", "key=x********x"},
        {"path/pw/x", "pw", "path/********/x"},
        {"a b", "a b", "********"},
        {"ab=abc", "ab", "ab=********c"},
    };
    for (const auto& c : secrets) {
        EXPECT_EQ(c.out, MaskSecret(c.text, c.secret)) << c.text;
    }
    const struct {
        const char* name;
        bool secret;
    } names[] = {
        {"auth", true},         {"Authorization", true}, {"basicAuth", true},   {"x-auth", true},
        {"http_authorization", true}, {"authMethod", false}, {"authType", false}, {"AUTHMODE", false},
        {"author", false},      {"password", true},      {"passwd", true},      {"pwd", true},
        {"token", true},        {"accessToken", true},   {"client_secret", true}, {"session", true},
        {"sessionid", true},    {"SessionTimeout", false}, {"user", false},     {"", false},
    };
    for (const auto& n : names) {
        EXPECT_EQ(n.secret, IsSecretParamName(n.name)) << n.name;
    }
    EXPECT_EQ("authMethod=digest&auth=********&x=1", MaskSecretParams("authMethod=digest&auth=abc&x=1"));
    EXPECT_EQ("cgi?pwd=********;token=********\r\n", MaskSecretParams("cgi?pwd=a;token=b\r\n"));
    EXPECT_EQ("token=&user=a", MaskSecretParams("token=&user=a"));
}

TEST(OWHttpClientTest, HostHeaderValueTable)
{
    const struct {
        const char* host;
        int port;
        bool ssl;
        const char* value;
    } cases[] = {
        {"cam.local", 80, false, "cam.local"},
        {"cam.local", 443, true, "cam.local"},
        {"cam.local", 0, false, "cam.local"},
        {"cam.local", 8000, false, "cam.local:8000"},
        {"cam.local", 443, false, "cam.local:443"},
        {"cam.local", 80, true, "cam.local:80"},
        {"fe80::1", 8080, false, "[fe80::1]:8080"},
        {"::1", 80, false, "[::1]"},
        {"[::1]", 8443, true, "[::1]:8443"},
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(tc.value, HostHeaderValue(tc.host, tc.port, tc.ssl)) << tc.host << tc.port;
    }
}

TEST(OWHttpClientTest, PassThroughNeedsHeadersRead)
{
    owtest::FakeDevice dev;
    dev.On("GET", "/x").Reply(owtest::FakeReply::Ok("body"));
    OWHttpClient client("127.0.0.1", dev.Port(), "x", "", "", 5);
    char buf[8];
    EXPECT_EQ(-1, client.ReadData(buf, 4));
    EXPECT_EQ(-1, client.Read(buf, 4));
    EXPECT_EQ(-1, client.WriteData("x", 1));
    client.m_blSocketPause = false;
    ASSERT_EQ(0, client.SendRequestBySocketGet("", "close", "", "", "", 0, true, false,
                                               HTTP_VER_1_1));
    EXPECT_EQ(4, client.ReadData(buf, 4));
    EXPECT_EQ("body", std::string(buf, 4));
    std::string range;
    EXPECT_EQ(OWH_NOT_FOUND, client.GetHttpContent(HTTP_CONTENT_RANGE, range));
    std::string len;
    EXPECT_EQ(OWH_SUCCESS, client.GetHttpContent(HTTP_CONTENT_LENGTH, len));
    EXPECT_EQ("4", len);
}
