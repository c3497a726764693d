#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <cstring>

#include "utils/dputils.h"
#include "fakeclock.h"
#include "logcapture.h"

static std::string Encode(const std::string& text, bool urlSafe)
{
    char* p = HttpBase64Encode(text.c_str(), urlSafe);
    EXPECT_NE(nullptr, p);
    std::string s = p ? p : "";
    free(p);
    return s;
}

static std::string Decode(const std::string& text, bool urlSafe, int* n = nullptr)
{
    std::vector<unsigned char> out(text.size() + 3, 0xEE);
    const int got = Base64Decode(text, out.data(), urlSafe);
    if (n) {
        *n = got;
    }
    return std::string(reinterpret_cast<char*>(out.data()), static_cast<size_t>(got));
}

TEST(DpEncodingTest, Base64Rfc4648Vectors)
{
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(v.second, Encode(v.first, false)) << v.first;
        EXPECT_EQ(v.second, Encode(v.first, true)) << v.first;
        EXPECT_EQ(v.first, Decode(v.second, false)) << v.second;
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(v.first.data());
        EXPECT_EQ(v.second, HttpBase64EncodeUnsigned(bytes, static_cast<unsigned>(v.first.size()),
                                                     false));
    }
    EXPECT_EQ(nullptr, HttpBase64Encode(nullptr, false));
}

TEST(DpEncodingTest, Base64AlphabetsAndJunk)
{
    const unsigned char ff[] = {0xFF};
    const unsigned char fbff[] = {0xFB, 0xFF};
    EXPECT_EQ("/w==", HttpBase64EncodeUnsigned(ff, 1, false));
    EXPECT_EQ("_w==", HttpBase64EncodeUnsigned(ff, 1, true));
    EXPECT_EQ("+/8=", HttpBase64EncodeUnsigned(fbff, 2, false));
    EXPECT_EQ("-_8=", HttpBase64EncodeUnsigned(fbff, 2, true));
    EXPECT_EQ("", HttpBase64EncodeUnsigned(ff, 0, false));

    struct Case {
        std::string text;
        bool urlSafe;
        int n;
        std::string bytes;
    };
    const Case cases[] = {
        {"YWJjZA==", false, 4, "abcd"},
        {"YWJj ZA==", false, 3, "abc"},
        {"-_8=", true, 2, "\xFB\xFF"},
        {"-_8=", false, 0, ""},  // '-' is foreign to the standard alphabet
        {"Y", false, 0, ""},
        {"YW", false, 1, "a"},
        {"YWJ", false, 2, "ab"},
        {"YWJj\r\nZA==", false, 3, "abc"},
        {"", false, 0, ""},
        {"\xff\x80YWJj", false, 0, ""},
    };
    for (const Case& c : cases) {
        int n = -1;
        EXPECT_EQ(c.bytes, Decode(c.text, c.urlSafe, &n)) << c.text;
        EXPECT_EQ(c.n, n) << c.text;
    }
    EXPECT_EQ(0, Base64Decode("YWJj", nullptr, false));
}

static std::string Sha1Hex(const std::string& data, size_t chunk)
{
    SHA1_CTX ctx;
    SHA1Init(&ctx);
    for (size_t i = 0; i < data.size(); i += chunk) {
        const size_t n = std::min(chunk, data.size() - i);
        SHA1Update(&ctx, reinterpret_cast<const unsigned char*>(data.data()) + i,
                   static_cast<unsigned>(n));
    }
    unsigned char d[20];
    SHA1Final(d, &ctx);
    static const SHA1_CTX zero{};
    EXPECT_EQ(0, memcmp(&zero, &ctx, sizeof(ctx)));  // the context is wiped
    char hex[41];
    for (int i = 0; i < 20; ++i) {
        snprintf(hex + 2 * i, 3, "%02x", d[i]);
    }
    return hex;
}

TEST(DpEncodingTest, Sha1Fips180Vectors)
{
    const std::pair<std::string, std::string> vectors[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& v : vectors) {
        for (size_t chunk : {size_t(1), size_t(63), size_t(64), size_t(1000001)}) {
            if (chunk == 1 && v.first.size() > 100000) {
                continue;
            }
            EXPECT_EQ(v.second, Sha1Hex(v.first, chunk)) << v.first.size() << "/" << chunk;
        }
    }
}

TEST(DpEncodingTest, Md5Rfc1321Vectors)
{
    const std::pair<std::string, std::string> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(v.second, GetMd5String(v.first)) << v.first;
    }
}

TEST(DpEncodingTest, HmacMd5Rfc2202Vectors)
{
    const struct {
        std::string key, data, mac;
    } vectors[] = {
        {std::string(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
        {"Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
        {std::string(16, '\xaa'), std::string(50, '\xdd'), "56be34521d144c88dbb8c733f0e8b3f6"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(v.mac, GetHMacstr(v.key, v.data)) << v.data;
    }
    EXPECT_EQ("", GetHMacstr("", "data"));
    EXPECT_EQ("", GetHMacstr("key", ""));
}

TEST(DpEncodingTest, WsseTokenFollowsTheProfile)
{
    owtest::FakeClock clock(1700000000);
    const WSSE_USERNAME a = GenWSSEUsernameToken("admin", "secret");
    EXPECT_EQ("admin", a.strUsername);
    EXPECT_EQ("2023-11-14T22:13:20Z", a.strCreated);
    ASSERT_EQ(24u, a.strNonce.size());
    ASSERT_EQ(28u, a.strPasswordDigest.size());

    // Recompute the digest independently: SHA-1 (OpenSSL) of nonce + created + password.
    unsigned char nonce[24];
    ASSERT_EQ(16, Base64Decode(a.strNonce, nonce, false));
    std::string input(reinterpret_cast<char*>(nonce), 16);
    input += a.strCreated + "secret";
    unsigned char md[20];
    unsigned int n = 0;
    ASSERT_EQ(1, EVP_Digest(input.data(), input.size(), md, &n, EVP_sha1(), nullptr));
    EXPECT_EQ(HttpBase64EncodeUnsigned(md, 20, false), a.strPasswordDigest);

    // The clock stands still: the nonce is fresh all the same, and so is the digest.
    const WSSE_USERNAME same = GenWSSEUsernameToken("admin", "secret");
    EXPECT_EQ(a.strCreated, same.strCreated);
    EXPECT_NE(a.strNonce, same.strNonce);
    EXPECT_NE(a.strPasswordDigest, same.strPasswordDigest);
}

namespace {

int NoRandomBytes(unsigned char*, int) { return 0; }
int NoRandomStatus() { return 0; }

// Makes OpenSSL's random source fail while it lives.
struct FailingRandom {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const RAND_METHOD* prev = RAND_get_rand_method();
    RAND_METHOD failing{nullptr, NoRandomBytes, nullptr, nullptr, NoRandomBytes, NoRandomStatus};
    FailingRandom() { RAND_set_rand_method(&failing); }
    ~FailingRandom() { RAND_set_rand_method(prev); }
#pragma GCC diagnostic pop
};

}  // namespace

TEST(DpEncodingTest, WsseTokenWithoutRandomBytesHasNoDigest)
{
    owtest::FakeClock clock(1700000000);
    owtest::LogCapture log;
    WSSE_USERNAME t;
    {
        FailingRandom fail;
        t = GenWSSEUsernameToken("admin", "secret");
    }
    EXPECT_EQ("admin", t.strUsername);
    EXPECT_EQ("", t.strPasswordDigest);
    EXPECT_EQ("", t.strNonce);
    EXPECT_TRUE(log.Contains("No random bytes for the WS-Security nonce."));
    EXPECT_FALSE(log.Contains("secret"));
    EXPECT_EQ(28u, GenWSSEUsernameToken("admin", "secret").strPasswordDigest.size());
}
