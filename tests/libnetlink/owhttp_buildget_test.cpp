// A channel opened by GET (two-way audio of cameras that take the audio on a kept-alive GET):
// one GET reaches the camera when it takes the request as it is, the challenge and the
// authorised GET when it asks for credentials; the body then goes on the open connection.
#include <gtest/gtest.h>

#include "fakedevice.h"
#include "owhttp.h"
#include "owhttp_authmemo.h"

using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

TEST(BuildConnectionGet, OneGetPerChannel)
{
    struct Case {
        const char* name;
        FakeAuth auth;
        std::vector<std::string> auths;  // the Authorization scheme of each GET ("" none)
    };
    const Case cases[] = {
        {"no credentials asked", FakeAuth::None(), {""}},
        {"Digest asked", FakeAuth::Digest("admin", "pw"), {"", "Digest"}},
        {"Basic asked", FakeAuth::Basic("admin", "pw"), {"", "Basic"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DPNet::ForgetAuthSchemes();
        FakeDevice dev;
        dev.On("GET", "/audio_out/socket").Auth(c.auth).Reply(FakeReply::Ok()).TakeOver(owtest::FakeSession::Drain);
        DPNet::OWHttpClient client("127.0.0.1", dev.Port(), "audio_out/socket", "admin", "pw", 5, false, true, true,
                                   false, DPNet::HTTP_VER_1_1, "", false, false, "", Json::Value(Json::objectValue),
                                   DPNet::TLS_VERSION_DEF);
        ASSERT_EQ(0, client.BuildConnectionByMethod("GET", "", "keep-alive", "", "audio/mulaw", "UA", 0));
        EXPECT_EQ(DPNet::OWHttpClient::SOCK_STATE_HEADERS_READ, client.m_SockState);
        EXPECT_EQ(3, client.WriteData("\x01\x02\x03", 3));
        ASSERT_TRUE(dev.WaitForRequests(c.auths.size()));
        // The channel's request was written without waiting for the camera: give a second GET
        // the time to arrive before the count is taken.
        EXPECT_FALSE(dev.WaitForRequests(c.auths.size() + 1, 300));
        std::vector<std::string> auths;
        for (const owtest::FakeRequest& r : dev.Requests()) {
            const std::string line = r.Header("Authorization");
            auths.push_back(line.substr(0, line.find(' ')));
        }
        EXPECT_EQ(c.auths, auths);
    }
    DPNet::ForgetAuthSchemes();
}
