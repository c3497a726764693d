// AES and RSA against OpenSSL's command-line tool as the independent peer.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "utils/dputils.h"
#include "logcapture.h"
#include "tempdir.h"

namespace {

unsigned char kSalt[8] = {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0};
const char* const kPass = "camera pass phrase";

// Runs the tool with the given arguments (no shell); its exit status, -1 when it did not run.
int RunTool(const std::vector<std::string>& args)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDERR_FILENO);
        }
        std::vector<char*> argv;
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Hex(const unsigned char* p, size_t n)
{
    std::string s;
    char b[3];
    for (size_t i = 0; i < n; ++i) {
        snprintf(b, sizeof(b), "%02x", p[i]);
        s += b;
    }
    return s;
}

// Key and IV as the pass-phrase derivation defines them (SHA-1, 5 rounds, with salt),
// computed here step by step rather than through the library's derivation call.
void DeriveByHand(std::string& keyHex, std::string& ivHex)
{
    std::string material;
    std::string prev;
    while (material.size() < 48) {
        std::string d = prev + kPass + std::string(reinterpret_cast<char*>(kSalt), 8);
        for (int round = 0; round < 5; ++round) {
            unsigned char md[20];
            unsigned int n = 0;
            EVP_Digest(d.data(), d.size(), md, &n, EVP_sha1(), nullptr);
            d.assign(reinterpret_cast<char*>(md), n);
        }
        material += d;
        prev = d;
    }
    const unsigned char* m = reinterpret_cast<const unsigned char*>(material.data());
    keyHex = Hex(m, 32);
    ivHex = Hex(m + 32, 16);
}

}  // namespace

TEST(DpCryptoTest, AesRoundTripWithOpensslTool)
{
    owtest::TempDir dir(false);
    std::string key, iv;
    DeriveByHand(key, iv);
    const std::vector<std::string> enc{"openssl", "enc", "-aes-256-cbc", "-K", key, "-iv", iv,
                                       "-base64", "-A"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = enc;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };

    for (const std::string& text : {std::string("{\"user\":\"admin\",\"pwd\":\"x\"}"),
                                   std::string(16, 'b'), std::string("a")}) {
        // Ours encrypts, the tool decrypts.
        const std::string ours = EncryptAESstr(text, kSalt, kPass);
        std::vector<unsigned char> raw(ours.size());
        EXPECT_EQ(static_cast<int>((text.size() / 16 + 1) * 16),
                  Base64Decode(ours, raw.data(), false));
        dir.WriteFile("ours.b64", ours + "\n");
        ASSERT_EQ(0, RunTool(with({"-d", "-in", dir.Path() + "/ours.b64", "-out", dir.Path() + "/plain"})));
        EXPECT_EQ(text, dir.ReadFile("plain"));

        // The tool encrypts, ours decrypts.
        dir.WriteFile("text", text);
        ASSERT_EQ(0, RunTool(with({"-in", dir.Path() + "/text", "-out", dir.Path() + "/theirs.b64"})));
        EXPECT_EQ(text, DecryptAESstr(dir.ReadFile("theirs.b64"), kSalt, kPass));
        const std::string theirs = dir.ReadFile("theirs.b64");
        EXPECT_EQ(ours, theirs.substr(0, theirs.find_last_not_of('\n') + 1));
    }
}

TEST(DpCryptoTest, AesEdges)
{
    owtest::LogCapture log;
    const std::string empty = EncryptAESstr("", kSalt, kPass);
    EXPECT_EQ(24u, empty.size());
    EXPECT_EQ("", DecryptAESstr(empty, kSalt, kPass));

    const std::string c = EncryptAESstr("secret text", kSalt, kPass);
    EXPECT_EQ("secret text", DecryptAESstr(c, kSalt, kPass));
    EXPECT_EQ("", DecryptAESstr(c, kSalt, "other"));
    unsigned char salt2[8] = {0};
    EXPECT_EQ("", DecryptAESstr(c, salt2, kPass));
    EXPECT_TRUE(log.Contains("Failed to decrypt in final step"));
    EXPECT_EQ("", DecryptAESstr("not*base64", kSalt, kPass));
    EXPECT_EQ("", DecryptAESstr("", kSalt, kPass));
    EXPECT_EQ("", EncryptAESstr("x", kSalt, nullptr));

    const std::string withNul = EncryptAESstr(std::string("ab\0cd", 5), kSalt, kPass);
    EXPECT_EQ("ab", DecryptAESstr(withNul, kSalt, kPass));
}

TEST(DpCryptoTest, RsaEncryptDecryptsWithOpensslTool)
{
    owtest::TempDir dir(false);
    const std::string priv = dir.Path() + "/key.pem";
    const std::string pub = dir.Path() + "/pub.pem";
    ASSERT_EQ(0, RunTool({"openssl", "genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048",
                          "-out", priv}));
    ASSERT_EQ(0, RunTool({"openssl", "pkey", "-in", priv, "-pubout", "-out", pub}));
    const std::string pem = dir.ReadFile("pub.pem");

    const std::string text(245, 'p');
    std::string out = "unset";
    ASSERT_EQ(0, EncryptRSA(pem, text, out));
    EXPECT_EQ(344u, out.size());
    std::vector<unsigned char> raw(out.size());
    const int n = Base64Decode(out, raw.data(), false);
    ASSERT_EQ(256, n);
    dir.WriteFile("ct.bin", std::string(reinterpret_cast<char*>(raw.data()), 256));
    ASSERT_EQ(0, RunTool({"openssl", "pkeyutl", "-decrypt", "-inkey", priv, "-pkeyopt",
                          "rsa_padding_mode:pkcs1", "-in", dir.Path() + "/ct.bin", "-out",
                          dir.Path() + "/pt"}));
    EXPECT_EQ(text, dir.ReadFile("pt"));

    out = "unset";
    EXPECT_EQ(-1, EncryptRSA(pem, std::string(246, 'p'), out));
    EXPECT_EQ("unset", out);

    owtest::LogCapture log;
    EXPECT_EQ(-1, EncryptRSA("-----BEGIN PUBLIC KEY-----\nnope\n-----END PUBLIC KEY-----\n", "x", out));
    EXPECT_EQ(-1, EncryptRSA("", "x", out));
    EXPECT_TRUE(log.Contains("Get PublicEvpKey failed!"));

    // A public key that is not RSA is refused at the padding step.
    ASSERT_EQ(0, RunTool({"openssl", "genpkey", "-algorithm", "EC", "-pkeyopt",
                          "ec_paramgen_curve:P-256", "-out", dir.Path() + "/ec.pem"}));
    ASSERT_EQ(0, RunTool({"openssl", "pkey", "-in", dir.Path() + "/ec.pem", "-pubout", "-out",
                          dir.Path() + "/ecpub.pem"}));
    EXPECT_EQ(-1, EncryptRSA(dir.ReadFile("ecpub.pem"), "x", out));
    EXPECT_EQ("unset", out);
}
