#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "fakeclock.h"
#include "logcapture.h"
#include "utils.h"

TEST(NetUtilsTest, TimeTextAndBaseName)
{
    EXPECT_EQ("20170714T024203.456Z", GetISO8601MsTimeText(1500000123456789LL));
    EXPECT_EQ("19700101T000000.000Z", GetISO8601MsTimeText(0));
    EXPECT_EQ("19691231T235959.999Z", GetISO8601MsTimeText(-1000));
    EXPECT_EQ("c.txt", GetFileBaseName("/a/b/c.txt"));
    EXPECT_EQ("c.txt", GetFileBaseName("C:\\b\\c.txt"));
    EXPECT_EQ("plain", GetFileBaseName("plain"));
    EXPECT_EQ("", GetFileBaseName("dir/"));
}

TEST(NetUtilsTest, Base64AndDigestText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"Aladdin:open sesame", "QWxhZGRpbjpvcGVuIHNlc2FtZQ=="}, {"\xfb\xff", "+/8="}};
    for (const auto& c : cases) {
        char* out = HttpBase64Encode(c.first);
        ASSERT_NE(nullptr, out);
        EXPECT_STREQ(c.second, out);
        free(out);
    }
    EXPECT_EQ(nullptr, HttpBase64Encode(nullptr));
    const unsigned char digest[16] = {0xd4, 0x1d, 0x8c, 0xd9, 0x8f, 0x00, 0xb2, 0x04,
                                      0xe9, 0x80, 0x09, 0x98, 0xec, 0xf8, 0x42, 0x7e};
    EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", DigestToHexString(digest));
    EXPECT_EQ(GetMd5String(""), DigestToHexString(digest));
    EXPECT_EQ("", DigestToHexString(nullptr));
}

TEST(NetUtilsTest, SharedCopiesBehaveAsTheDriverUtilities)
{
    std::string value = "unset";
    EXPECT_EQ(-1, FindKeyVal("a=1", "a", value, nullptr, "\n"));
    EXPECT_EQ(-1, FindKeyVal("a=1", "a", value, "=", nullptr));
    EXPECT_EQ("unset", value);
    EXPECT_EQ(0, FindKeyVal("WWW-Authenticate: Digest\r\nrealm=x\r\n", "realm", value, "=", "\r\n"));
    EXPECT_EQ("x", value);
    Json::Value v;
    EXPECT_EQ(-2, JsonParse("{\"success\":false}", v, true));
    EXPECT_EQ("12", itos(12));
    EXPECT_EQ((std::vector<int>{1, 2}), String2IntVector("1 2", " "));
    EXPECT_EQ(5.0, GetTimeDiff(0, 5));
}

TEST(NetUtilsTest, WriteFdWritesAllAndReportsFailures)
{
    owtest::LogCapture log;
    EXPECT_EQ(0, WriteFd(-1, "x", 0));
    EXPECT_EQ(0, WriteFd(-1, "abc", 3));
    EXPECT_TRUE(log.Contains("Write fd[-1] error[9]"));

    // A non-blocking pipe that fills up: EAGAIN waits through the delay timer and retries.
    owtest::FakeClock clock;
    int fds[2];
    ASSERT_EQ(0, pipe(fds));
    ASSERT_EQ(0, fcntl(fds[1], F_SETFL, O_NONBLOCK));
    const std::string data(1 << 20, 'z');
    size_t got = 0;
    std::thread reader([&] {
        char buf[4096];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof(buf))) > 0) {
            got += static_cast<size_t>(n);
        }
    });
    EXPECT_EQ(static_cast<int>(data.size()), WriteFd(fds[1], data.data(), static_cast<int>(data.size())));
    close(fds[1]);
    reader.join();
    close(fds[0]);
    EXPECT_EQ(data.size(), got);
}
