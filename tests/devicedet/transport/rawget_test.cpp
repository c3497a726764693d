#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "fakedevice.h"
#include "logcapture.h"
#include "owhttp.h"
#include "owsocket.h"
#include "transport/rawget.h"
#include "transport/replyreader.h"

using owtest::FakeDevice;
using owtest::FakeReply;

namespace {

struct RawCase {
    const char* name;
    FakeReply reply;
    int size;              // the caller's buffer
    int result;            // of RawGet
    const char* bodyTail;  // what the kept text ends with (result 0)
};

int64_t ElapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 since)
        .count();
}

}  // namespace

// The raw GET reads a reply to its end however it is framed, without waiting out the time-out
// of a peer that keeps the connection open, and fails a reply cut before its announced end.
TEST(RawGetTest, ReadsTheWholeReplyOfEveryFraming)
{
    const std::string longBody(6000, 'x');
    std::vector<RawCase> cases = {
        {"length", FakeReply::Ok("motion=1\n"), 4096, 0, "\r\n\r\nmotion=1\n"},
        {"chunked", FakeReply::Chunked("motion=1&level=7\n", {3}), 4096, 0, "0\r\n\r\n"},
        {"close", FakeReply::CloseDelimited("in1=on\n"), 4096, 0, "\r\n\r\nin1=on\n"},
        {"full buffer", FakeReply::Ok(longBody), 4096, 0, "xxxx"},
        {"cut", FakeReply::Truncated("motion=1\n", 4), 4096, -1, ""},
        {"no bytes", FakeReply::Abrupt(), 4096, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDevice dev;
        dev.On("GET", "/cgi-bin/event.cgi").Reply(c.reply);
        DPNet::OWSocket socket;
        socket.SetSocketInfo(dev.Host(), dev.Port(), 2, true, true);
        std::vector<char> buf(static_cast<size_t>(c.size), '\xff');
        owtest::LogCapture logs;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(c.result, dettransport::RawGet(socket, "cgi-bin/event.cgi?ch=1", "cam.local",
                                                 buf.data(), c.size));
        EXPECT_LT(ElapsedMs(start), 1500);
        ASSERT_EQ(1u, dev.RequestCount());
        EXPECT_EQ("GET /cgi-bin/event.cgi?ch=1 HTTP/1.1\r\nUser-Agent: Korvanto Ostwatch "
                  "Suite\r\nHost: cam.local\r\n\r\n",
                  dev.Request(0).raw);
        if (c.result == 0) {
            const std::string text(buf.data());
            EXPECT_EQ(0u, text.find("HTTP/1.1 200 OK\r\n"));
            EXPECT_EQ(std::string(c.bodyTail), text.substr(text.size() - strlen(c.bodyTail)));
            EXPECT_LE(text.size(), static_cast<size_t>(c.size - 1));
        } else {
            EXPECT_TRUE(logs.Contains("Read data faild.")) << logs.Text();
        }
    }
}

TEST(RawGetTest, NulBytesBecomeBlanksAndTheTextStaysTerminated)
{
    FakeDevice dev;
    dev.On("GET", "/e").Reply(FakeReply::Ok(std::string("a\0b=1", 5)));
    DPNet::OWSocket socket;
    socket.SetSocketInfo(dev.Host(), dev.Port(), 2, true, true);
    char buf[256];
    ASSERT_EQ(0, dettransport::RawGet(socket, "e", "h", buf, sizeof(buf)));
    const std::string text(buf);
    EXPECT_EQ("a b=1", text.substr(text.size() - 5));
}

TEST(RawGetTest, FailuresOfConnectBufferAndStalledPeer)
{
    owtest::LogCapture logs;
    int closedPort;
    {
        FakeDevice probe;
        closedPort = probe.Port();
    }
    DPNet::OWSocket socket;
    socket.SetSocketInfo("127.0.0.1", closedPort, 1, true, true);
    char buf[64];
    EXPECT_EQ(-1, dettransport::RawGet(socket, "e", "h", buf, sizeof(buf)));
    EXPECT_TRUE(logs.Contains("Connect faild."));

    FakeDevice dev;
    dev.On("GET", "/e").Reply(FakeReply::Stalled("motion=1", 3));
    socket.SetSocketInfo(dev.Host(), dev.Port(), 1, true, true);
    EXPECT_EQ(-1, dettransport::RawGet(socket, "e", "h", nullptr, 0));
    EXPECT_TRUE(logs.Contains("pBuf[0] or BufLen[0] error."));
    // A peer that stops in the middle of the body: the read ends with the socket's time-out.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(-1, dettransport::RawGet(socket, "e", "h", buf, sizeof(buf)));
    EXPECT_LT(ElapsedMs(start), 2500);
}

// The body of a response the client has read the head of, read to its end.
TEST(ReplyBodyTest, ClientBodyToItsEndOrAFullBuffer)
{
    struct Case {
        const char* name;
        FakeReply reply;
        int room;
        int count;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"length", FakeReply::Ok("a=1&b=2"), 100, 7, "a=1&b=2"},
        {"chunked", FakeReply::Chunked("a=1&b=2", {2}), 100, 7, "a=1&b=2"},
        {"close", FakeReply::CloseDelimited("a=1"), 100, 3, "a=1"},
        {"full", FakeReply::Ok("0123456789"), 4, 4, "0123"},
        {"chunked full", FakeReply::Chunked("0123456789", {3}), 5, 5, "01234"},
        {"cut", FakeReply::Truncated("0123456789", 4), 100, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool buffered : {true, false}) {
            FakeDevice dev;
            dev.On("GET", "/p").Reply(c.reply);
            DPNet::OWHttpClient client;
            client.Init("p", dev.Host(), dev.Port(), "", "", 2, buffered, true, false,
                        DPNet::HTTP_VER_1_1, "", false, true, false, "", Json::Value(Json::objectValue),
                        DPNet::TLS_VERSION_DEF);
            ASSERT_EQ(0, client.SendRequest(DPNet::OW_HTTP_METHOD_GET));
            std::vector<char> buf(static_cast<size_t>(c.room));
            const auto start = std::chrono::steady_clock::now();
            const int n = dettransport::ReadReplyBody(*client.m_pSocket,
                                                      dettransport::FramingOfResponse(client),
                                                      buf.data(), c.room);
            EXPECT_EQ(c.count, n) << buffered;
            EXPECT_LT(ElapsedMs(start), 1500);
            if (n >= 0) {
                EXPECT_EQ(c.body, std::string(buf.data(), static_cast<size_t>(n)));
            }
        }
    }
}
