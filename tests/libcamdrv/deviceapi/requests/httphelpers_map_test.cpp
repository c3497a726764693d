// The result maps and the log masking of the request helpers.
#include <gtest/gtest.h>

#include "deviceapi/deviceapi.h"

TEST(HttpResultMapTest, ClientResultsToDriverResults)
{
    const int rows[][2] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1},
                           {7, 6}, {8, 1}, {9, 1}, {10, 1}, {-1, 1}, {1000, 1}};
    for (const auto& r : rows) {
        EXPECT_EQ(r[1], DeviceAPI::ConvHttpRetCode(r[0])) << r[0];
    }
    const int https[][2] = {{0, 0}, {-1, 4}, {-2, 5}, {1, 1}, {-3, 1}};
    for (const auto& r : https) {
        EXPECT_EQ(r[1], DeviceAPI::ConvHttpsRetCode(r[0])) << r[0];
    }
}

TEST(HttpResultMapTest, StoredClientParameters)
{
    const DPNet::HttpClientParam p = DeviceAPI::GetDeviceAPIHttpParam("cam", 443, "u", "pw", true);
    EXPECT_EQ("cam", p.hostName);
    EXPECT_EQ(443, p.port);
    EXPECT_EQ("", p.path);
    EXPECT_EQ("u", p.userName);
    EXPECT_EQ("pw", p.password);
    EXPECT_TRUE(p.blSSL);
    EXPECT_EQ(10, p.timeOut);
    EXPECT_EQ(8192, p.bufSize);
    EXPECT_TRUE(p.blBufferedRead);
    EXPECT_TRUE(p.blEncodeQuery);
    EXPECT_TRUE(p.blBasicAuth);
    EXPECT_TRUE(p.blSocketPause);
    EXPECT_FALSE(p.blCustomAuth);
    EXPECT_EQ(DPNet::HTTP_VER_DEF, p.httpVersion);
    EXPECT_TRUE(p.reqOpts.isObject());
    EXPECT_TRUE(p.reqOpts.empty());
}

TEST(HttpResultMapTest, LogCopiesMaskPasswordsAndTokens)
{
    struct Row { const char* in; const char* out; };
    const Row rows[] = {
        {"cgi?user=admin&pwd=abc&x=1", "cgi?user=admin&pwd=********&x=1"},
        {"set.cgi?Password=zz", "set.cgi?Password=********"},
        {"a?access_token=t0k&b=2", "a?access_token=********&b=2"},
        {"login?name=u&pass=s3cret", "login?name=u&pass=********"},
        {"x?note=s3cret-inside", "x?note=********-inside"},
        {"plain/path?a=1", "plain/path?a=1"},
        {"auth=", "auth="},
        {"cgi?authMethod=digest&auth=abc&basicAuth=x", "cgi?authMethod=digest&auth=********&basicAuth=********"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.out, DeviceAPI::MaskSecrets(r.in, "s3cret")) << r.in;
    }
    EXPECT_EQ("a?b=1", DeviceAPI::MaskSecrets("a?b=1", ""));
    // A short password is masked as a value, not inside the key names it happens to be part of.
    EXPECT_EQ("cgi?pwd=********&pwx=1&user=a", DeviceAPI::MaskSecrets("cgi?pwd=pw&pwx=1&user=a", "pw"));
    EXPECT_EQ(R"({"pwx":"********"})", DeviceAPI::MaskSecrets(R"({"pwx":"pw"})", "pw"));
}

TEST(HttpResultMapTest, LogCopiesOfJsonMaskSecretMembers)
{
    struct Row { const char* in; const char* out; };
    const Row rows[] = {
        {R"({"password":"abc","user":"u"})", R"({"password":"********","user":"u"})"},
        {R"({"result":{"Token": "t\"0k", "session":"S1"},"id":7})",
         R"({"result":{"Token": "********", "session":"********"},"id":7})"},
        {R"({"sessionId":123456,"secret":-5,"pass":""})", R"({"sessionId":********,"secret":********,"pass":""})"},
        {R"({"auth":{"a":1},"token":null,"pwd":true})", R"({"auth":{"a":1},"token":null,"pwd":true})"},
        {R"(["password",":x",{"name":"password","value":"1"}])",
         R"(["password",":x",{"name":"password","value":"1"}])"},
        {R"({"note":"s3cret","sessions":"3"})", R"({"note":"********","sessions":"3"})"},
        {R"({"pwd":"unterminated)", R"({"pwd":"unterminated)"},
        {R"({"authMethod":"digest","Auth":"x"})", R"({"authMethod":"digest","Auth":"********"})"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.out, DeviceAPI::MaskSecrets(r.in, "s3cret")) << r.in;
    }
}
