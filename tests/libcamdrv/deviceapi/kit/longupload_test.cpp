// The long upload shape: challenge answered first, the announced length, the caller's bytes
// unchanged in raw, single-part and multi-part framing, and the count of the caller's bytes.
#include <gtest/gtest.h>

#include "deviceapi/kit/longupload.h"
#include "fakeclock.h"
#include "fakedevice.h"

namespace {

using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

TEST(LongUpload, FramingsCarryTheBytesUnchanged)
{
    struct Row {
        kit::LongUpload::Framing framing;
        const char* expected;
    } rows[] = {
        {kit::LongUpload::Framing::Raw, "ab\0\r\ncd"},
        {kit::LongUpload::Framing::SinglePart, "--xyz\r\nContent-Type: audio/G.711A\r\n\r\nab\0\r\ncd"},
        {kit::LongUpload::Framing::MultiPart,
         "--xyz\r\nContent-Type: audio/G.711A\r\nContent-Length: 2\r\n\r\nab\r\n"
         "--xyz\r\nContent-Type: audio/G.711A\r\nContent-Length: 5\r\n\r\n\0\r\ncd\r\n"},
    };
    for (const Row& r : rows) {
        FakeDevice dev;
        dev.On("PUT", "/audio/upload").Auth(FakeAuth::Digest("admin", "pw")).Reply(FakeReply::Ok())
            .TakeOver(owtest::FakeSession::Drain);
        kit::LongUpload up;
        kit::LongUpload::Options o;
        o.method = "PUT";
        o.contentType = "multipart/form-data; boundary=xyz";
        o.contentLength = 1000000;
        o.framing = r.framing;
        o.boundary = "xyz";
        o.partType = "audio/G.711A";
        ASSERT_EQ(0, up.Open({"127.0.0.1", dev.Port(), "admin", "pw", false}, "/audio/upload", o));
        EXPECT_TRUE(up.IsOpen());
        EXPECT_EQ(2, up.Write("ab", 2));
        EXPECT_EQ(5, up.Write(std::string("\0\r\ncd", 5).data(), 5));
        const std::string expected(r.expected, r.framing == kit::LongUpload::Framing::Raw ? 7
                                               : r.framing == kit::LongUpload::Framing::SinglePart ? 44 : 123);
        ASSERT_TRUE(dev.WaitForBody(1, expected.size()));
        up.Close();
        EXPECT_FALSE(up.IsOpen());
        EXPECT_EQ(-1, up.Write("x", 1));
        const auto reqs = dev.Requests();
        EXPECT_EQ("0", reqs[0].Header("Content-Length"));
        EXPECT_EQ(401, reqs[0].replyStatus);
        EXPECT_EQ("1000000", reqs[1].Header("Content-Length"));
        EXPECT_EQ("multipart/form-data; boundary=xyz", reqs[1].Header("Content-Type"));
        EXPECT_TRUE(expected == reqs[1].body) << reqs[1].body;
    }
}

// The request line's version is the caller's: an HTTP/1.0 head has no Host line, the challenge
// is still answered first and the bytes follow unchanged.
TEST(LongUpload, HttpVersionOfTheHead)
{
    struct Row {
        DPNet::HTTP_VERSION version;
        const char* line;
        bool blHost;
    } rows[] = {
        {DPNet::HTTP_VER_1_0, "POST /bha/transmit HTTP/1.0", false},
        {DPNet::HTTP_VER_1_1, "POST /bha/transmit HTTP/1.1", true},
    };
    for (const Row& r : rows) {
        FakeDevice dev;
        dev.On("POST", "/bha/transmit").Auth(FakeAuth::Basic("admin", "pw")).Reply(FakeReply::Ok())
            .TakeOver(owtest::FakeSession::Drain);
        kit::LongUpload up;
        kit::LongUpload::Options o;
        o.contentType = "audio/basic";
        o.contentLength = 9999999;
        o.httpVersion = r.version;
        ASSERT_EQ(0, up.Open({"127.0.0.1", dev.Port(), "admin", "pw", false}, "/bha/transmit", o));
        EXPECT_EQ(3, up.Write("\x7f\x00\xff", 3));
        ASSERT_TRUE(dev.WaitForBody(1, 3));
        up.Close();
        const auto reqs = dev.Requests();
        ASSERT_EQ(2u, reqs.size());
        for (const auto& q : reqs) {
            EXPECT_EQ(r.line, q.requestLine);
            EXPECT_EQ(r.blHost, q.HasHeader("Host"));
        }
        EXPECT_FALSE(reqs[0].HasHeader("Authorization"));
        EXPECT_EQ(401, reqs[0].replyStatus);
        EXPECT_EQ("Basic YWRtaW46cHc=", reqs[1].Header("Authorization"));
        EXPECT_EQ("9999999", reqs[1].Header("Content-Length"));
        EXPECT_EQ(std::string("\x7f\x00\xff", 3), reqs[1].body);
    }
}

// An upload channel that takes no credentials: with the answer unread and the credentials
// switched off the head goes once without an Authorization line, the client pauses 150 ms on
// the clock, and the bytes follow unchanged; with them on, the Basic line goes with the head.
TEST(LongUpload, UnreadHeadWithOrWithoutCredentials)
{
    for (bool blCred : {false, true}) {
        SCOPED_TRACE(blCred ? "credentials" : "no credentials");
        owtest::FakeClock clock;
        FakeDevice dev;
        dev.On("POST", "/cgi-bin/fifo.cgi").NoAuth().TakeOver(owtest::FakeSession::Drain);
        kit::LongUpload up;
        kit::LongUpload::Options o;
        o.cacheControl = "";
        o.contentLength = 409600;
        o.blReadAnswer = false;
        o.blCredentials = blCred;
        ASSERT_EQ(0, up.Open({"127.0.0.1", dev.Port(), "admin", "pw", false}, "/cgi-bin/fifo.cgi", o));
        EXPECT_EQ(std::vector<int64_t>{150000}, clock.Sleeps());
        EXPECT_EQ(4, up.Write("\x01\x00\r\n", 4));
        ASSERT_TRUE(dev.WaitForBody(0, 4));
        up.Close();
        const auto reqs = dev.Requests();
        ASSERT_EQ(1u, reqs.size());
        EXPECT_EQ(blCred, reqs[0].HasHeader("Authorization"));
        EXPECT_FALSE(reqs[0].HasHeader("Cache-Control"));
        EXPECT_EQ("409600", reqs[0].Header("Content-Length"));
        EXPECT_EQ(std::string("\x01\x00\r\n", 4), reqs[0].body);
    }
}

// An upload channel that takes no credentials: the head goes once, without an Authorization
// line and without waiting for an answer, and the bytes follow it.
TEST(LongUpload, HeadWithoutCredentials)
{
    FakeDevice dev;
    dev.On("POST", "/bha/transmit").Reply(FakeReply::Raw("")).TakeOver(owtest::FakeSession::Drain);
    kit::LongUpload up;
    kit::LongUpload::Options o;
    o.contentType = "audio/basic";
    o.blReadAnswer = false;
    o.blCredentials = false;
    ASSERT_EQ(0, up.Open({"127.0.0.1", dev.Port(), "admin", "pw", false}, "/bha/transmit", o));
    EXPECT_EQ(2, up.Write("\x01\x02", 2));
    ASSERT_TRUE(dev.WaitForBody(0, 2));
    up.Close();
    const auto reqs = dev.Requests();
    ASSERT_EQ(1u, reqs.size());
    EXPECT_FALSE(reqs[0].HasHeader("Authorization"));
    EXPECT_EQ("99959999", reqs[0].Header("Content-Length"));
    EXPECT_EQ(std::string("\x01\x02"), reqs[0].body);
}

}  // namespace
