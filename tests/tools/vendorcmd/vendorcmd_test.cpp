// vendorcmd against a fake device route speaking the encrypted JSON protocol: exact requests,
// the printed answer, and the failures.
#include <gtest/gtest.h>

#include "fakeauth.h"
#include "fakedevice.h"
#include "toolrun.h"
#include "utils/dputils.h"
#include "vendorcmd.h"

namespace {

std::string Enc(const std::string& t) { return EncryptAESstr(t, EngeniusSalt(), EngeniusPassPhrase()); }
std::string Dec(const std::string& t) { return DecryptAESstr(t, EngeniusSalt(), EngeniusPassPhrase()); }

std::string Cmd(const std::vector<std::string>& args)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, owtest::RunTool(&VendorCmdMain, "vendorcmd", args));
    return testing::internal::GetCapturedStdout();
}

struct Camera {
    owtest::FakeDevice dev;
    Camera() { dev.On("POST", "/json/Login").Reply(owtest::FakeReply::Ok(Enc("{\"Token\":\"abc\"}"))); }
    std::string Port() const { return std::to_string(dev.Port()); }
};

TEST(VendorCmd, GetIsSentAsTypedAndTheAnswerDecrypted)
{
    Camera cam;
    cam.dev.On("GET", "/json/GetVMSEventDetectors").Reply(owtest::FakeReply::Ok(Enc("{\"MD\":true}")));
    EXPECT_EQ("Ret:{\"MD\":true}\n", Cmd({"-c", "/json/GetVMSEventDetectors?Channel=1", "-u", "admin:p:w", "-t",
                                          "SET", "127.0.0.1", "1", cam.Port()}));
    ASSERT_EQ(2u, cam.dev.RequestCount());
    const owtest::FakeRequest login = cam.dev.Request(0);
    EXPECT_EQ("/json/Login", login.target);
    EXPECT_EQ("application/x-www-form-urlencoded; charset=utf-8", login.Header("content-type"));
    EXPECT_EQ("{\"AdminUsername\":\"admin\",\"AdminPassword\":\"p:w\"}", Dec(login.body));
    const owtest::FakeRequest get = cam.dev.Request(1);
    EXPECT_EQ("GET", get.method);
    EXPECT_EQ("/json/GetVMSEventDetectors?Channel=1", get.target);
    EXPECT_EQ("HTTP/1.1", get.version);
}

TEST(VendorCmd, SetPostsTheEncryptedQuery)
{
    Camera cam;
    cam.dev.On("POST", "/json/SetVMSEventDetectors").Reply(owtest::FakeReply::Ok(Enc("{\"Result\":0}")));
    EXPECT_EQ("Ret:{\"Result\":0}\n",
              Cmd({"-t", "set", "-c", "/json/SetVMSEventDetectors?{\"MD\":true}", "127.0.0.1", cam.Port()}));
    ASSERT_EQ(2u, cam.dev.RequestCount());
    // -u missing: empty credentials.
    EXPECT_EQ("{\"AdminUsername\":\"\",\"AdminPassword\":\"\"}", Dec(cam.dev.Request(0).body));
    EXPECT_EQ("{\"MD\":true}", Dec(cam.dev.Request(1).body));
}

TEST(VendorCmd, LongRepliesAreReadWholeUpToTheBuffer)
{
    Camera cam;
    const std::string big = "{\"Text\":\"" + std::string(3000, 'x') + "\"}";
    cam.dev.On("GET", "/json/Big").Reply(owtest::FakeReply::Ok(Enc(big)));
    EXPECT_EQ("Ret:" + big + "\n", Cmd({"-c", "/json/Big", "127.0.0.1", cam.Port()}));
    // Beyond 8192 bytes the reply is cut and no longer decrypts: a failure, nothing printed.
    const std::string huge = "{\"Text\":\"" + std::string(9000, 'x') + "\"}";
    cam.dev.On("GET", "/json/Huge").Reply(owtest::FakeReply::Ok(Enc(huge)));
    EXPECT_EQ("", Cmd({"-c", "/json/Huge", "127.0.0.1", cam.Port()}));
}

TEST(VendorCmd, FailuresPrintNothing)
{
    struct Row {
        const char* name;
        owtest::FakeReply login;
        owtest::FakeReply get;
        size_t requests;
    };
    const Row rows[] = {
        {"login refused", owtest::FakeReply::Status(401), owtest::FakeReply::Ok(Enc("{}")), 1},
        {"login reply not JSON", owtest::FakeReply::Ok(Enc("not json")), owtest::FakeReply::Ok(Enc("{}")), 1},
        {"reply does not decrypt", owtest::FakeReply::Ok(Enc("{}")), owtest::FakeReply::Ok("plain text"), 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        owtest::FakeDevice dev;
        dev.On("POST", "/json/Login").Reply(r.login);
        dev.On("GET", "/json/Get").Reply(r.get);
        EXPECT_EQ("", Cmd({"-c", "/json/Get", "127.0.0.1", std::to_string(dev.Port())}));
        EXPECT_EQ(r.requests, dev.RequestCount());
    }
}

TEST(VendorCmd, UsageWithoutAddressAndPort)
{
    const std::string usage = Cmd({"-c", "/json/Get", "127.0.0.1"});
    EXPECT_EQ(0u, usage.find("Usage:\n\t-h                            Help.\n"));
    EXPECT_NE(std::string::npos, usage.find("\t                              e.g: /json/SetVMSEventDetectors?{\"AD\":false,"
                                            "\"Channel\":1,\"DI\":false,\"Enable\":true,\"IP\":\"192.0.2.20\","
                                            "\"MD\":true,\"Port\":1234,\"TD\":false}\n"));
    EXPECT_EQ(usage, Cmd({}));
}

}  // namespace
