#include "faketls.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace owtest {

namespace {

struct Deleters {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
};

std::string BioText(BIO* bio)
{
    char* data = nullptr;
    long len = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(len));
}

void AddExtension(X509* cert, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, Deleters> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    if (!ext || X509_add_ext(cert, ext.get(), -1) != 1) {
        throw std::runtime_error("test certificate: extension failed");
    }
}

FakeTlsIdentity MakeIdentity()
{
    std::unique_ptr<EVP_PKEY, Deleters> key(EVP_RSA_gen(2048));
    std::unique_ptr<X509, Deleters> cert(X509_new());
    if (!key || !cert) {
        throw std::runtime_error("test certificate: key generation failed");
    }
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 365L * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Fake Device Test"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("fakedevice.test"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment,keyCertSign");
    AddExtension(cert.get(), NID_subject_alt_name, "DNS:localhost,DNS:fakedevice.test,IP:127.0.0.1");
    AddExtension(cert.get(), NID_subject_key_identifier, "hash");
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
        throw std::runtime_error("test certificate: signing failed");
    }

    FakeTlsIdentity id;
    std::unique_ptr<BIO, Deleters> certBio(BIO_new(BIO_s_mem()));
    std::unique_ptr<BIO, Deleters> keyBio(BIO_new(BIO_s_mem()));
    if (PEM_write_bio_X509(certBio.get(), cert.get()) != 1 ||
        PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        throw std::runtime_error("test certificate: PEM output failed");
    }
    id.certPem = BioText(certBio.get());
    id.keyPem = BioText(keyBio.get());
    return id;
}

}  // namespace

const FakeTlsIdentity& TestTlsIdentity()
{
    static const FakeTlsIdentity identity = MakeIdentity();
    return identity;
}

SSL_CTX* NewTestServerContext(int minVersion, int maxVersion)
{
    const FakeTlsIdentity& id = TestTlsIdentity();
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (ctx == nullptr) {
        return nullptr;
    }
    std::unique_ptr<BIO, Deleters> certBio(BIO_new_mem_buf(id.certPem.data(), static_cast<int>(id.certPem.size())));
    std::unique_ptr<BIO, Deleters> keyBio(BIO_new_mem_buf(id.keyPem.data(), static_cast<int>(id.keyPem.size())));
    std::unique_ptr<X509, Deleters> cert(PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr));
    std::unique_ptr<EVP_PKEY, Deleters> key(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr));
    bool ok = cert && key && SSL_CTX_use_certificate(ctx, cert.get()) == 1 &&
              SSL_CTX_use_PrivateKey(ctx, key.get()) == 1 && SSL_CTX_check_private_key(ctx) == 1;
    if (ok && minVersion != 0) {
        ok = SSL_CTX_set_min_proto_version(ctx, minVersion) == 1;
    }
    if (ok && maxVersion != 0) {
        ok = SSL_CTX_set_max_proto_version(ctx, maxVersion) == 1;
    }
    if (!ok) {
        SSL_CTX_free(ctx);
        return nullptr;
    }
    return ctx;
}

}  // namespace owtest
