// The RTSP fetch stand-in: delivery switch, growable extension buffer, event bytes.
#include "recorderhost/rtspfetch.h"

#include <gtest/gtest.h>

namespace {

TEST(RtspFetch, DeliversOnlyWhenSwitchedOn)
{
    RtspFetch fetch;
    fetch.PushExtData({1, 2, 3});
    fetch.PushEventBytes("<evt/>");
    unsigned char* buf = nullptr;
    unsigned size = 0;
    unsigned len = 9;
    char text[4];
    EXPECT_EQ(fetch.FetchExtData(buf, size, len), 1);
    EXPECT_EQ(len, 0u);
    EXPECT_EQ(fetch.ReadData(text, sizeof(text)), 0u);

    fetch.Enable(true);
    EXPECT_TRUE(fetch.Enabled());
    ASSERT_EQ(fetch.FetchExtData(buf, size, len), 0);
    ASSERT_NE(buf, nullptr);
    EXPECT_EQ(len, 3u);
    EXPECT_GE(size, 3u);
    EXPECT_EQ(buf[2], 3);
    // A longer packet grows the buffer.
    fetch.PushExtData(std::vector<unsigned char>(100, 5));
    ASSERT_EQ(fetch.FetchExtData(buf, size, len), 0);
    EXPECT_EQ(len, 100u);
    EXPECT_EQ(size, 100u);
    EXPECT_EQ(fetch.FetchExtData(buf, size, len), 1);
    delete[] buf;

    EXPECT_EQ(fetch.ReadData(text, sizeof(text)), 4u);
    EXPECT_EQ(std::string(text, 4), "<evt");
    EXPECT_EQ(fetch.ReadData(text, sizeof(text)), 2u);
    EXPECT_EQ(fetch.ReadData(text, sizeof(text)), 0u);
}

}  // namespace
