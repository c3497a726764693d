// The multipart, form-data file and raw-socket helpers on the wire, with the exact bodies.
#include <gtest/gtest.h>

#include "deviceapi/deviceapi.h"
#include "fakedevice.h"
#include "tempdir.h"

namespace {

using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

class PartDriver : public DeviceAPI {
public:
    explicit PartDriver(int port) : DeviceAPI("127.0.0.1", port, "admin", "pw", "1", true, false) {}
};

// The boundary of a multipart body, from its content type.
std::string Boundary(const owtest::FakeRequest& r)
{
    const std::string type = r.Header("content-type");
    const std::string::size_type at = type.find("boundary=");
    return at == std::string::npos ? "" : type.substr(at + 9);
}

TEST(HttpHelpersMultipart, FormFieldsGoAsOnePartEach)
{
    FakeDevice dev;
    dev.On("POST", "/upload.cgi").Reply(FakeReply::Ok(std::string(9000, 'r')));
    PartDriver d(dev.Port());
    std::map<std::string, std::string> fields = {{"action", "set"}, {"name", "cam 1"}};
    std::string reply;
    EXPECT_EQ(0, d.SendHttpMultipartFormData("/upload.cgi", fields, reply, 5, true, false));
    EXPECT_EQ(8192u, reply.size());  // one read of at most 8192 bytes
    ASSERT_TRUE(dev.WaitForRequests(1));
    const auto& r = dev.Request(dev.Requests().size() - 1);
    const std::string b = Boundary(r);
    ASSERT_FALSE(b.empty()) << r.Header("content-type");
    EXPECT_EQ("multipart/form-data; boundary=" + b, r.Header("content-type"));
    EXPECT_EQ("--" + b + "\r\nContent-Disposition: form-data; name=\"action\"\r\n\r\nset\r\n" + "--" + b +
                  "\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\ncam 1\r\n" + "--" + b + "--\r\n",
              r.body);
}

TEST(HttpHelpersMultipart, FilePutHandsBackTheReplyInEveryCase)
{
    owtest::TempDir dir(false);
    dir.WriteFile("fw.bin", "FIRMWARE");
    FakeDevice dev;
    dev.On("PUT", "/fw").Reply(FakeReply::Ok("accepted"));
    dev.On("PUT", "/full").Reply(FakeReply::Status(500, "disk full"));
    PartDriver d(dev.Port());
    std::string reply;
    EXPECT_EQ(0, d.SendHttpFormDataFilePut("/fw", dir.Path() + "/fw.bin", reply, 30, "sendfile"));
    ASSERT_TRUE(dev.WaitForRequests(1));
    EXPECT_EQ("accepted", reply) << dev.Request(0).raw;
    EXPECT_NE(std::string::npos, dev.Request(0).body.find("name=\"sendfile\"")) << dev.Request(0).body;
    EXPECT_NE(std::string::npos, dev.Request(0).body.find("FIRMWARE"));
    reply.clear();
    EXPECT_NE(0, d.SendHttpFormDataFilePut("/full", dir.Path() + "/fw.bin", reply, 30, "sendfile"));
    EXPECT_EQ("disk full", reply);
}

TEST(HttpHelpersMultipart, SocketPostAndPut)
{
    FakeDevice dev;
    dev.On("POST", "/audio").Reply(FakeReply::Ok(""));
    dev.On("PUT", "/cfg").Auth(FakeAuth::Digest("admin", "pw")).Reply(FakeReply::Ok("saved"));
    PartDriver d(dev.Port());
    EXPECT_EQ(0, d.SendHttpSocketPost("/audio", "AUDIO", "keep-alive", "no-cache", "audio/basic", "c=1", 5));
    std::string reply;
    EXPECT_EQ(0, d.SendHttpSocketPut("/cfg", reply, "<x/>", "close", "no-cache", "text/xml", "", 5));
    EXPECT_EQ("saved", reply);
    const auto reqs = dev.Requests();
    ASSERT_GE(reqs.size(), 3u);
    EXPECT_EQ("AUDIO", reqs[0].body);
    EXPECT_EQ("audio/basic", reqs[0].Header("content-type"));
    EXPECT_EQ("no-cache", reqs[0].Header("cache-control"));
    EXPECT_EQ("Korvanto Ostwatch Suite", reqs[0].Header("user-agent"));
    EXPECT_EQ("1", reqs[0].Cookie("c"));
    EXPECT_EQ("<x/>", reqs.back().body);
    EXPECT_EQ("Digest ", reqs.back().Header("authorization").substr(0, 7));
}

}  // namespace
