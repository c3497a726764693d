// AES-256-CBC under a pass-phrase key and RSA public-key encryption (PKCS#1 v1.5), through
// OpenSSL's EVP interface. Results travel as Base64 (standard alphabet).
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "utils/dputils.h"
#include "owdebuglog.h"
#include "owutilcore.h"

namespace {

const int kKeyLen = 32;
const int kIvLen = 16;
const int kKeyIterations = 5;

// Key and IV of the pass phrase; wiped when it goes out of scope.
struct DerivedKey {
    unsigned char key[kKeyLen];
    unsigned char iv[kIvLen];
    bool ok = false;

    DerivedKey(const unsigned char* salt, const char* passPhrase)
    {
        if (!passPhrase) {
            return;
        }
        const int n = EVP_BytesToKey(EVP_aes_256_cbc(), EVP_sha1(), salt,
                                     reinterpret_cast<const unsigned char*>(passPhrase),
                                     static_cast<int>(strlen(passPhrase)), kKeyIterations, key, iv);
        ok = n == kKeyLen;
    }
    ~DerivedKey()
    {
        OPENSSL_cleanse(key, sizeof(key));
        OPENSSL_cleanse(iv, sizeof(iv));
    }
};

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

void LogNotice(const char* message)
{
    OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_NOTICE, "%s", message);
}

}  // namespace

std::string EncryptAESstr(const std::string& text, unsigned char* salt, const char* passPhrase)
{
    if (text.size() > static_cast<size_t>(INT_MAX - kIvLen)) {
        return "";
    }
    std::vector<unsigned char> out(text.size() + kIvLen, 0);
    const DerivedKey dk(salt, passPhrase);
    if (!dk.ok) {
        return "";
    }
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, dk.key, dk.iv) != 1) {
        LogNotice("Failed to encrypt init\n");
        return "";
    }
    if (EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, nullptr, nullptr) != 1) {
        LogNotice("Failed to encrypt init step\n");
        return "";
    }
    int len = 0;
    if (EVP_EncryptUpdate(ctx.get(), out.data(), &len,
                          reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size())) != 1) {
        LogNotice("Failed to encrypt in update step\n");
        return "";
    }
    int tail = 0;
    if (EVP_EncryptFinal_ex(ctx.get(), out.data() + len, &tail) != 1) {
        LogNotice("Failed to encrypt in final step\n");
        return "";
    }
    return OWUtilCore::Base64Encode(out.data(), static_cast<size_t>(len + tail), false);
}

std::string DecryptAESstr(const std::string& text, unsigned char* salt, const char* passPhrase)
{
    if (text.size() > static_cast<size_t>(INT_MAX - kIvLen)) {
        return "";
    }
    std::vector<unsigned char> cipher(text.size() + 3, 0);
    const int n = OWUtilCore::Base64Decode(text, cipher.data(), false);
    // Zero-filled and one block longer than the plain text can be: always NUL-terminated.
    std::vector<unsigned char> out(static_cast<size_t>(n) + kIvLen, 0);
    const DerivedKey dk(salt, passPhrase);
    if (!dk.ok) {
        return "";
    }
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, dk.key, dk.iv) != 1) {
        LogNotice("Failed to decrypt init\n");
        return "";
    }
    if (EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, nullptr, nullptr) != 1) {
        LogNotice("Failed to decrypt in init step\n");
        return "";
    }
    int len = 0;
    if (EVP_DecryptUpdate(ctx.get(), out.data(), &len, cipher.data(), n) != 1) {
        LogNotice("Failed to decrypt in update step\n");
        return "";
    }
    int tail = 0;
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + len, &tail) != 1) {
        LogNotice("Failed to decrypt in final step\n");
        OPENSSL_cleanse(out.data(), out.size());
        return "";
    }
    std::string plain(reinterpret_cast<const char*>(out.data()));
    OPENSSL_cleanse(out.data(), out.size());
    return plain;
}

int EncryptRSA(const std::string& publicKeyPem, const std::string& text, std::string& out)
{
    if (publicKeyPem.size() >= static_cast<size_t>(INT_MAX)) {
        return -1;
    }
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(publicKeyPem.c_str(), static_cast<int>(publicKeyPem.size() + 1)),
        &BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
    if (!key) {
        OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_INFO, "Get PublicEvpKey failed!\n");
        return -1;
    }
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
        EVP_PKEY_CTX_new(key.get(), nullptr), &EVP_PKEY_CTX_free);
    if (!ctx) {
        OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_INFO, "EVP_PKEY_CTX init failed!\n");
        return -1;
    }
    if (EVP_PKEY_encrypt_init(ctx.get()) <= 0) {
        OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_INFO, "EVP_PKEY_encrypt_init failed!\n");
        return -1;
    }
    if (EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0) {
        return -1;
    }
    const unsigned char* in = reinterpret_cast<const unsigned char*>(text.data());
    size_t outLen = 0;
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &outLen, in, text.size()) <= 0) {
        return -1;
    }
    if (outLen < 12 || text.size() > outLen - 11) {
        return -1;  // beyond what PKCS#1 v1.5 padding can carry
    }
    std::vector<unsigned char> cipher(outLen);
    if (EVP_PKEY_encrypt(ctx.get(), cipher.data(), &outLen, in, text.size()) <= 0) {
        return -1;
    }
    out = OWUtilCore::Base64Encode(cipher.data(), outLen, false);
    return 0;
}
