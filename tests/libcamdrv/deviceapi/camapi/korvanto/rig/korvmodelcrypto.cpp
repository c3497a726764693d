// The own-camera model's RSA side.
#include "korvmodelcrypto.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>
#include <vector>

#include "korvmodel.h"

namespace owtest {

namespace {

std::string BioText(BIO* bio)
{
    char* data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(len));
}

}  // namespace

void MakeRsaKeyPair(std::string& privatePem, std::string& publicPem)
{
    EVP_PKEY* key = EVP_RSA_gen(2048);
    std::unique_ptr<BIO, decltype(&BIO_free)> priv(BIO_new(BIO_s_mem()), BIO_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> pub(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_PrivateKey(priv.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    PEM_write_bio_PUBKEY(pub.get(), key);
    privatePem = BioText(priv.get());
    publicPem = BioText(pub.get());
    EVP_PKEY_free(key);
}

std::string DecryptCipher(const std::string& privatePem, const std::string& base64)
{
    std::vector<unsigned char> raw(base64.size());
    const int rawLen = EVP_DecodeBlock(raw.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                                       static_cast<int>(base64.size()));
    if (rawLen <= 0) {
        return "";
    }
    size_t pad = 0;
    for (size_t i = base64.size(); i > 0 && base64[i - 1] == '='; --i) {
        ++pad;
    }
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(privatePem.data(), static_cast<int>(privatePem.size())),
                                                  BIO_free);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
    if (!key) {
        return "";
    }
    std::string plain;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
    size_t outLen = 0;
    if (ctx && EVP_PKEY_decrypt_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0 &&
        EVP_PKEY_decrypt(ctx, nullptr, &outLen, raw.data(), static_cast<size_t>(rawLen) - pad) > 0) {
        std::vector<unsigned char> out(outLen);
        if (EVP_PKEY_decrypt(ctx, out.data(), &outLen, raw.data(), static_cast<size_t>(rawLen) - pad) > 0) {
            plain.assign(reinterpret_cast<char*>(out.data()), outLen);
        }
    }
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(key);
    return plain;
}

void KorvModel::MakeKeyPair()
{
    std::string privatePem, publicPem;
    MakeRsaKeyPair(privatePem, publicPem);
    std::string flat;
    for (char c : publicPem) {
        if (c != '\n') {
            flat += c;
        }
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PrivateKeyPem = privatePem;
    m_State["security/encryption_key"] = flat;
}

}  // namespace owtest
