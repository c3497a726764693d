#include <gtest/gtest.h>
#include <libxml/tree.h>

#include "fakedevice.h"
#include "logcapture.h"
#include "netpeers.h"
#include "owhttp.h"
#include "owhttp_authmemo.h"
#include "tempdir.h"

using namespace DPNet;
using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

namespace {

struct Client : OWHttpClient {
    Client(int port, const std::string& path, const std::string& pw = "pw")
        : OWHttpClient("127.0.0.1", port, path, "admin", pw, 5)
    {
        m_blSocketPause = false;
    }
};

FakeAuth DigestWith(const std::string& challenge)
{
    FakeAuth a = FakeAuth::Digest("admin", "pw");
    if (!challenge.empty()) {
        a.challenge = challenge;
    }
    return a;
}

}  // namespace

TEST(AuthSocketTest, PutRetriesWithTheSchemeTheDeviceNames)
{
    const struct {
        FakeAuth auth;
        const char* path;
        size_t requests;
        int result;
        const char* secondScheme;
    } cases[] = {
        // Upper-case scheme word, both schemes offered: Digest wins.
        {DigestWith("Basic realm=\"FakeDevice\", DIGEST realm=\"FakeDevice\", "
                    "nonce=\"{nonce}\", qop=\"auth\""),
         "/p", 2, 0, "Digest"},
        {[] {
             FakeAuth a = DigestWith("Bearer realm=\"x\"");
             return a;
         }(),
         "/p", 1, 4, ""},
        {FakeAuth::Basic("admin", "pw"), "/p", 2, 0, "Basic"},
    };
    for (const auto& tc : cases) {
        FakeDevice dev;
        dev.On("PUT", tc.path).Auth(tc.auth).Reply(FakeReply::Ok("done"));
        Client c(dev.Port(), "p");
        EXPECT_EQ(tc.result, c.SendAuthReqBySocketPut("<x/>", "close", "", "application/xml"));
        ASSERT_EQ(tc.requests, dev.RequestCount());
        const auto first = dev.Request(0);
        EXPECT_EQ("PUT /p HTTP/1.1", first.requestLine);
        EXPECT_EQ("Korvanto Ostwatch Suite", first.Header("User-Agent"));
        EXPECT_EQ("<x/>", first.body);
        if (tc.requests == 2) {
            EXPECT_EQ(0u, dev.Request(1).Header("Authorization").find(tc.secondScheme));
        }
    }
    // A second refusal: exactly two requests.
    FakeDevice dev;
    dev.On("PUT", "/p").Auth(FakeAuth::Digest("admin", "pw")).Reply(FakeReply::Ok());
    // A client used again answers a new challenge with one fresh line; the refused one goes
    // (here the password changes between the rounds, so the earlier line is refused).
    {
        FakeDevice changing;
        changing.On("PUT", "/p").Reply(FakeReply::Ok());
        Client again(changing.Port(), "p");
        for (const char* pw : {"pw1", "pw2", "pw3"}) {
            changing.SetAuth(FakeAuth::Digest("admin", pw));
            changing.ClearRequests();
            again.m_strPassword = pw;
            EXPECT_EQ(0, again.SendAuthReqBySocketPut("<x/>", "close", "", "application/xml"));
            ASSERT_EQ(2u, changing.RequestCount()) << pw;
            EXPECT_EQ(1u, changing.Request(1).HeaderValues("Authorization").size()) << pw;
        }
    }
    dev.ClearRequests();
    Client wrong(dev.Port(), "p", "bad");
    EXPECT_EQ(OWH_UNAUTHORIZED, wrong.SendAuthReqBySocketPut("", "", "", ""));
    EXPECT_EQ(2u, dev.RequestCount());
}

TEST(AuthSocketTest, SoapPostWithDigestAndXmlReply)
{
    FakeDevice dev;
    dev.On("POST", "/onvif/event").Auth(FakeAuth::Digest("admin", "pw"))
        .Reply(FakeReply::Ok("<a>\r\n<b>x&#xA;y&#9;z</b>\n</a>", "application/soap+xml"));
    Client c(dev.Port(), "onvif/event");
    std::string reply;
    EXPECT_EQ(0, c.SendAuthReqBySocketPost("<env/>", reply));
    EXPECT_EQ(2u, dev.RequestCount());
    EXPECT_EQ(0u, dev.Request(1).Header("Authorization").find("Digest "));

    EXPECT_EQ("<a>\r\n<b>x&#xA;y&#9;z</b>\n</a>", reply);
}

TEST(AuthSocketTest, XmlSocketPostCleansTheReply)
{
    FakeDevice dev;
    dev.On("POST", "/x").Reply(FakeReply::Ok("<a>\r\n<b>x&#xA;y&#9;z</b>\n</a>"));
    for (bool blanks : {false, true}) {
        Client c(dev.Port(), "x");
        xmlDoc* doc = nullptr;
        ASSERT_EQ(0, c.SendReqByXMLSocketPost("<env/>", doc, blanks));
        ASSERT_NE(nullptr, doc);
        xmlNode* root = xmlDocGetRootElement(doc);
        xmlChar* text = xmlNodeGetContent(root);
        EXPECT_STREQ("xy\tz", reinterpret_cast<char*>(text)) << blanks;
        xmlFree(text);
        xmlFreeDoc(doc);
    }
}

TEST(AuthSocketTest, MultipartForm)
{
    FakeDevice dev;
    dev.On("POST", "/upload").Auth(FakeAuth::Digest("admin", "pw")).Reply(FakeReply::Ok("ok"));
    dev.On("PUT", "/plain").Reply(FakeReply::Ok("ok"));
    Client c(dev.Port(), "upload");
    c.m_HttpVersion = HTTP_VER_1_1;
    std::map<std::string, std::string> fields = {{"b", "2"}, {"a", std::string("1\0x", 3)}};
    EXPECT_EQ(0, c.SendReqByMultipartFormData(fields, false));
    ASSERT_EQ(2u, dev.RequestCount());
    const std::string boundary = "------------------------boundary";
    const std::string body = "--" + boundary +
                             "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n" +
                             std::string("1\0x", 3) + "\r\n--" + boundary +
                             "\r\nContent-Disposition: form-data; name=\"b\"\r\n\r\n2\r\n--" +
                             boundary + "--\r\n";
    const auto req = dev.Request(1);
    EXPECT_EQ(body, req.body);
    EXPECT_EQ(std::to_string(body.size()), req.Header("Content-Length"));
    EXPECT_EQ("multipart/form-data; boundary=" + boundary, req.Header("Content-Type"));
    EXPECT_EQ("127.0.0.1:" + std::to_string(dev.Port()), req.Header("Host"));
    EXPECT_EQ(0u, req.Header("Authorization").find("Digest "));

    // An extra line goes with one exchange only; HTTP/1.0 has no Host header.
    Client p(dev.Port(), "plain");
    p.SetReqAuth("X-Once: 1");
    std::map<std::string, std::string> none;
    EXPECT_EQ(0, p.SendRequestByMultipartFormData(none, true));
    EXPECT_EQ("1", dev.LastRequest().Header("X-Once"));
    EXPECT_FALSE(dev.LastRequest().HasHeader("Host"));
    EXPECT_EQ("--" + boundary + "--\r\n", dev.LastRequest().body);
    EXPECT_EQ(0, p.SendRequestByMultipartFormData(none, true));
    EXPECT_FALSE(dev.LastRequest().HasHeader("X-Once"));
}

TEST(AuthSocketTest, BuildConnectionThenStreamTheBody)
{
    FakeDevice dev;
    dev.On("POST", "/audio").Auth(FakeAuth::Digest("admin", "pw")).Reply(FakeReply::Ok())
        .TakeOver(owtest::FakeSession::Drain);
    dev.On("PUT", "/open").Reply(FakeReply::Ok()).TakeOver(owtest::FakeSession::Drain);
    dev.On("GET", "/bearer").Auth([] {
        FakeAuth a = FakeAuth::Basic("admin", "pw");
        a.challenge = "Bearer realm=\"x\"";
        return a;
    }()).Reply(FakeReply::Ok());

    Client c(dev.Port(), "audio");
    ASSERT_EQ(0, c.BuildConnectionByMethod("POST", "", "Keep-Alive", "no-cache", "audio/basic",
                                           "UA", 99999));
    EXPECT_EQ(OWHttpClient::SOCK_STATE_HEADERS_READ, c.m_SockState);
    EXPECT_EQ(4, c.WriteData("\x01\x02\x03\x04", 4));
    ASSERT_TRUE(dev.WaitForRequests(2));
    EXPECT_EQ("99999", dev.Request(1).Header("Content-Length"));
    EXPECT_EQ(0u, dev.Request(1).Header("Authorization").find("Digest "));

    // No authorization asked: the probe, then the real request, without credentials while
    // the camera is not known to take Basic (it was a Digest camera so far), with a Basic line
    // (and one on the probe) once it is.
    Client open(dev.Port(), "open");
    ASSERT_EQ(0, open.BuildConnectionByMethod("PUT", "", "", "", "", "", 10));
    ASSERT_TRUE(dev.WaitForRequests(4));
    EXPECT_FALSE(dev.Request(2).HasHeader("Authorization"));
    EXPECT_FALSE(dev.Request(3).HasHeader("Authorization"));
    RememberAuthScheme("127.0.0.1", dev.Port(), AuthScheme::BASIC);
    Client known(dev.Port(), "open");
    ASSERT_EQ(0, known.BuildConnectionByMethod("PUT", "", "", "", "", "", 10));
    ASSERT_TRUE(dev.WaitForRequests(6));
    EXPECT_EQ("Basic YWRtaW46cHc=", dev.Request(4).Header("Authorization"));
    EXPECT_EQ("Basic YWRtaW46cHc=", dev.Request(5).Header("Authorization"));
    EXPECT_EQ(1u, dev.Request(5).HeaderValues("Authorization").size());

    // Another scheme: the probe only; the refusal stays in the result.
    ForgetAuthSchemes();
    dev.ClearRequests();
    Client bearer(dev.Port(), "bearer");
    EXPECT_EQ(0, bearer.BuildConnectionByMethod("GET", "", "", "", "", "", 0));
    int code;
    EXPECT_EQ(OWH_UNAUTHORIZED, bearer.CheckResponse(code));
    EXPECT_EQ(1u, dev.RequestCount());
}
