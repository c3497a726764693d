// A client's libcurl handle kept between its requests: the connection and the Digest state
// serve the next request to the same camera, no option of one request leaks into the next,
// and a handle never serves two threads.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "fakedevice.h"
#include "owhttp.h"

using namespace DPNet;
using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

namespace {

int GetByRecord(OWHttpClient& c, const std::string& path)
{
    c.SetPath(path);
    HttpCurlParam p;
    p.timeOut = 5;
    p.pathType = 1;
    return c.SendRequestByCurl(p);
}

// The XML operations collect the reply in the client's buffer; it is moved into m_strResponse
// here so both operations are read alike.
int GetXml(OWHttpClient& c, const std::string& path)
{
    c.SetPath(path);
    const int result = c.SendReqByXMLGet(5, true);
    c.m_strResponse = c.m_pRespBuf ? std::string(c.m_pRespBuf, c.m_RespLen) : std::string();
    return result;
}

}  // namespace

TEST(CurlKeptHandleTest, SecondRequestOfAClientReusesTheConnection)
{
    const struct {
        const char* name;
        std::function<int(OWHttpClient&, const std::string&)> send;
    } cases[] = {{"by record", GetByRecord}, {"xml get", GetXml}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        FakeDevice dev;
        dev.On("GET", "/a").Reply(FakeReply::Ok("<a/>"));
        dev.On("GET", "/b").Reply(FakeReply::Ok("<b/>"));
        OWHttpClient c("127.0.0.1", dev.Port(), "", "admin", "pw", 5);
        ASSERT_EQ(0, tc.send(c, "a"));
        EXPECT_EQ("<a/>", c.m_strResponse);
        ASSERT_EQ(0, tc.send(c, "b"));
        EXPECT_EQ("<b/>", c.m_strResponse);
        ASSERT_EQ(2u, dev.RequestCount());
        EXPECT_EQ(1, dev.ConnectionCount());
        EXPECT_EQ(1, dev.Request(1).indexOnConnection);
        EXPECT_EQ(dev.Request(0).raw, [&] {
            std::string first = dev.Request(1).raw;
            first.replace(first.find("/b"), 2, "/a");
            return first;
        }());

        // Another client, or the same client sent to another camera, opens its own connection.
        OWHttpClient other("127.0.0.1", dev.Port(), "", "admin", "pw", 5);
        ASSERT_EQ(0, tc.send(other, "a"));
        EXPECT_EQ(2, dev.ConnectionCount());
        FakeDevice dev2;
        dev2.On("GET", "/a").Reply(FakeReply::Ok("<a2/>"));
        c.m_Port = dev2.Port();
        ASSERT_EQ(0, tc.send(c, "a"));
        EXPECT_EQ("<a2/>", c.m_strResponse);
        EXPECT_EQ(1, dev2.ConnectionCount());
    }
}

TEST(CurlKeptHandleTest, DigestCameraAnswersTheSecondRequestWithoutANewChallenge)
{
    FakeDevice dev;
    dev.SetAuth(FakeAuth::Digest("admin", "pw"));
    dev.On("GET", "/a").Reply(FakeReply::Ok("ok"));
    OWHttpClient c("127.0.0.1", dev.Port(), "", "admin", "pw", 5);
    ASSERT_EQ(0, GetByRecord(c, "a"));
    ASSERT_EQ(0, GetByRecord(c, "a"));
    ASSERT_EQ(3u, dev.RequestCount());
    EXPECT_EQ(401, dev.Request(0).replyStatus);
    EXPECT_EQ(200, dev.Request(1).replyStatus);
    EXPECT_EQ(200, dev.Request(2).replyStatus);
    const std::string second = dev.Request(2).Header("Authorization");
    EXPECT_EQ("Digest ", second.substr(0, 7));
    EXPECT_NE(std::string::npos, second.find("nc=00000002"));
    EXPECT_EQ(1, dev.ConnectionCount());

    // A new login on the same client starts over with the camera's challenge.
    c.m_strPassword = "wrong";
    EXPECT_EQ(OWH_UNAUTHORIZED, GetByRecord(c, "a"));
    EXPECT_EQ(401, dev.LastRequest().replyStatus);
    EXPECT_EQ(std::string::npos, dev.LastRequest().Header("Authorization").find("nc=00000003"));
}

TEST(CurlKeptHandleTest, NothingOfARequestGoesOutWithTheNext)
{
    FakeDevice dev;
    dev.On("POST", "/p").Reply(FakeReply::Ok("posted"));
    dev.On("GET", "/g").Reply(FakeReply::Ok("got"));
    OWHttpClient c("127.0.0.1", dev.Port(), "", "admin", "pw", 5);

    // POST with a body, a cookie and a bearer token, then a plain GET.
    c.SetPath("p");
    HttpCurlParam post;
    post.timeOut = 5;
    post.method = OW_HTTP_METHOD_POST;
    post.bearerToken = "tok";
    post.contentType = "";
    c.m_strPath = "x=1";
    c.m_strHost = "127.0.0.1/p";
    ASSERT_EQ(0, c.SendRequestByCurl(post));
    EXPECT_EQ("posted", c.m_strResponse);
    c.m_strHost = "127.0.0.1";
    ASSERT_EQ(0, GetXml(c, "g"));
    EXPECT_EQ("got", c.m_strResponse);

    ASSERT_EQ(2u, dev.RequestCount());
    const auto get = dev.Request(1);
    EXPECT_EQ("GET", get.method);
    EXPECT_EQ("", get.body);
    EXPECT_FALSE(get.HasHeader("Content-Length"));
    EXPECT_FALSE(get.HasHeader("Authorization"));
    EXPECT_FALSE(get.HasHeader("Cookie"));
}

TEST(CurlKeptHandleTest, OneClientPerThreadKeepsItsOwnHandle)
{
    FakeDevice dev;
    dev.On("GET", "/a").Reply(FakeReply::Ok("ok"));
    constexpr int kThreads = 4;
    constexpr int kRequests = 10;
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            OWHttpClient c("127.0.0.1", dev.Port(), "", "admin", "pw", 5);
            for (int i = 0; i < kRequests; ++i) {
                if (GetByRecord(c, "a") != 0 || c.m_strResponse != "ok") {
                    ++failed;
                }
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    EXPECT_EQ(0, failed.load());
    EXPECT_EQ(static_cast<size_t>(kThreads * kRequests), dev.RequestCount());
    // Each client's requests share its connection, and no connection carries two clients'.
    EXPECT_EQ(kThreads, dev.ConnectionCount());
    std::vector<int> perConnection(kThreads + 1, 0);
    for (size_t i = 0; i < dev.RequestCount(); ++i) {
        ++perConnection.at(dev.Request(i).connection);
    }
    for (int n = 1; n <= kThreads; ++n) {
        EXPECT_EQ(kRequests, perConnection[n]);
    }
}
