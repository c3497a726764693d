// The long upload's HTTP version of the head and the bounded read of a line the camera sends
// on the open upload (the status line that ends a talk channel).
#include <gtest/gtest.h>

#include "deviceapi/kit/longupload.h"
#include "fakedevice.h"

namespace {

TEST(LongUploadReadLine, HeadVersionAndBoundedLines)
{
    owtest::FakeDevice dev;
    const std::string longLine(200, 'x');
    dev.On("POST", "/talk").Auth(owtest::FakeAuth::Basic("admin", "pw")).Reply(owtest::FakeReply::Raw(""))
        .TakeOver([&longLine](owtest::FakeSession& s) {
            s.ReadExactly(4);
            s.Write("HTTP/1.1 200 OK\r\n" + longLine + "\n");
            s.ReadToEnd();
        });
    kit::LongUpload up;
    std::string line;
    EXPECT_EQ(-1, up.ReadLine(line, 128));
    kit::LongUpload::Options o;
    o.contentType = "audio/ACAS";
    o.httpVersion = DPNet::HTTP_VER_1_0;
    ASSERT_EQ(0, up.Open({"127.0.0.1", dev.Port(), "admin", "pw", false}, "/talk", o));
    EXPECT_EQ("HTTP/1.0", dev.LastRequest().version);
    EXPECT_EQ(4, up.Write("abcd", 4));
    EXPECT_EQ(15, up.ReadLine(line, 128));
    EXPECT_EQ("HTTP/1.1 200 OK", line);
    EXPECT_EQ(128, up.ReadLine(line, 128));
    EXPECT_EQ(std::string(128, 'x'), line);
    up.Close();
    EXPECT_EQ(-1, up.ReadLine(line, 128));
}

}  // namespace
