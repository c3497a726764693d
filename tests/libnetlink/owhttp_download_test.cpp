#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "fakedevice.h"
#include "logcapture.h"
#include "owhttp.h"
#include "tempdir.h"

using namespace DPNet;
using owtest::FakeDevice;
using owtest::FakeReply;

namespace {

int64_t MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

bool AbortAtOnce(void*) { return true; }

bool AbortAfter(void* user)
{
    int* passes = static_cast<int*>(user);
    return --*passes < 0;
}

}  // namespace

TEST(DownloadTest, IntoFileStatusAndEmptyHost)
{
    std::string body;
    for (int i = 0; i < 300000; ++i) {
        body += static_cast<char>('0' + i % 10);
    }
    FakeDevice dev;
    dev.On("GET", "/rec/file.mp4").Reply(FakeReply::Ok(body, "video/mp4"));
    dev.On("GET", "/missing").Reply(FakeReply::Status(404));
    owtest::TempDir dir(false);
    const std::string path = dir.Path() + "/out.bin";
    FILE* file = fopen(path.c_str(), "wb");
    OWHttpClient c("127.0.0.1", dev.Port(), "rec/file.mp4", "admin", "pw", 5);
    c.SetCurlRespFile(file);
    HttpDownloadParam p;
    p.timeOut = 1;
    // A long, steady (throttled) download is not cut short by the idle budget.
    p.maxRecvSpeed = 200000;
    p.contentType = "application/octet-stream";
    ASSERT_EQ(0, c.DownloadFileByCurl(p, nullptr, nullptr));
    fclose(file);
    EXPECT_EQ(body, dir.ReadFile("out.bin"));
    EXPECT_EQ("keep-alive", dev.LastRequest().Header("Connection"));
    EXPECT_EQ("application/octet-stream", dev.LastRequest().Header("Content-Type"));
    EXPECT_EQ(OWH_FAIL, c.m_Result);  // the download does not store its result

    OWHttpClient t("127.0.0.1", dev.Port(), "missing", "admin", "pw", 5);
    EXPECT_EQ(OWH_HTTP_RESPONSE_INCORRECT, t.DownloadFileByCurl(p, nullptr, nullptr));
    OWHttpClient empty("", dev.Port(), "x", "", "", 5);
    EXPECT_EQ(OWH_CONNECT_FAILED, empty.DownloadFileByCurl(p, nullptr, nullptr));
}

TEST(DownloadTest, AbortCheckAndIdleBudget)
{
    FakeDevice dev;
    dev.SetFallback(FakeReply::Stalled("0123456789", 4));
    OWHttpClient c("127.0.0.1", dev.Port(), "x", "", "", 5);
    HttpDownloadParam p;
    p.timeOut = 0;  // no wait of its own: a pass lasts 100 ms while libcurl sets no timer
    EXPECT_EQ(OWH_CONNECT_FAILED, c.DownloadFileByCurl(p, AbortAtOnce, nullptr));

    int passes = 5;
    EXPECT_EQ(OWH_CONNECT_FAILED, c.DownloadFileByCurl(p, AbortAfter, &passes));

    // A device that stalls: the idle budget ends the transfer in bounded time.
    owtest::LogCapture logs;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(OWH_CONNECT_FAILED, c.DownloadFileByCurl(p, nullptr, nullptr));
    EXPECT_LT(MsSince(start), 15000);
    EXPECT_TRUE(logs.Contains("Curl connection timeout."));
}

TEST(RawUploadTest, HeadThenStreamedBody)
{
    FakeDevice dev;
    dev.On("POST", "/audio/upload").Reply(FakeReply::Ok("stored")).TakeOver(owtest::FakeSession::Drain);
    OWHttpClient c("127.0.0.1", dev.Port(), "audio/upload", "admin", "pw", 5);
    EXPECT_EQ(-1, c.WriteData("x", 1));
    ASSERT_EQ(0, c.OpenRawDataUpload(6, ""));
    EXPECT_EQ(6, c.WriteData("abcdef", 6));
    char line[256];
    ASSERT_GT(c.ReadToLineEnd(line, 255), 0);
    EXPECT_STREQ("HTTP/1.1 200 OK", line);
    ASSERT_TRUE(dev.WaitForRequests(1));
    const auto req = dev.Request(0);
    EXPECT_EQ("POST /audio/upload HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(dev.Port()) +
                  "\r\nContent-Type: \r\nContent-Length: 6\r\nCache-Control: no-cache\r\n"
                  "Connection: keep-alive\r\n\r\n",
              req.raw.substr(0, req.raw.find("\r\n\r\n") + 4));
    EXPECT_FALSE(req.HasHeader("Authorization"));
}
