// Base64, SHA-1, MD5, HMAC-MD5 and the WS-Security UsernameToken.
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "utils/dputils.h"
#include "owclock.h"
#include "owdebuglog.h"
#include "owutilcore.h"

char* HttpBase64Encode(const char* text, bool urlSafe)
{
    if (!text) {
        return nullptr;
    }
    const size_t len = strlen(text);
    char* out = static_cast<char*>(malloc((len + 2) / 3 * 4 + 1));
    if (!out) {
        return nullptr;
    }
    const std::string enc =
        OWUtilCore::Base64Encode(reinterpret_cast<const unsigned char*>(text), len, urlSafe);
    memcpy(out, enc.c_str(), enc.size() + 1);
    return out;
}

std::string HttpBase64EncodeUnsigned(const unsigned char* data, unsigned length, bool urlSafe)
{
    return OWUtilCore::Base64Encode(data, length, urlSafe);
}

int Base64Decode(const std::string& text, unsigned char* out, bool urlSafe)
{
    return OWUtilCore::Base64Decode(text, out, urlSafe);
}

// ---- SHA-1 (FIPS 180-4) ----

static inline uint32_t Rol(uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

void SHA1Transform(uint32_t state[5], const unsigned char block[64])
{
    uint32_t w[80];
    for (int i = 0; i < 16; ++i) {
        w[i] = (uint32_t(block[4 * i]) << 24) | (uint32_t(block[4 * i + 1]) << 16) |
               (uint32_t(block[4 * i + 2]) << 8) | uint32_t(block[4 * i + 3]);
    }
    for (int i = 16; i < 80; ++i) {
        w[i] = Rol(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        const uint32_t t = Rol(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = Rol(b, 30);
        b = a;
        a = t;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    // Clear the working copy of the block.
    volatile uint32_t* vw = w;
    for (int i = 0; i < 80; ++i) {
        vw[i] = 0;
    }
}

void SHA1Init(SHA1_CTX* ctx)
{
    if (!ctx) {
        return;
    }
    ctx->state[0] = 0x67452301;
    ctx->state[1] = 0xEFCDAB89;
    ctx->state[2] = 0x98BADCFE;
    ctx->state[3] = 0x10325476;
    ctx->state[4] = 0xC3D2E1F0;
    ctx->count[0] = ctx->count[1] = 0;
    memset(ctx->buffer, 0, sizeof(ctx->buffer));
}

void SHA1Update(SHA1_CTX* ctx, const unsigned char* data, unsigned length)
{
    if (!ctx || (!data && length)) {
        return;
    }
    uint32_t used = (ctx->count[0] >> 3) & 63;
    const uint32_t bitsLow = static_cast<uint32_t>(length) << 3;
    ctx->count[0] += bitsLow;
    if (ctx->count[0] < bitsLow) {
        ctx->count[1]++;
    }
    ctx->count[1] += static_cast<uint32_t>(length) >> 29;
    unsigned i = 0;
    if (used + length > 63) {
        i = 64 - used;
        memcpy(ctx->buffer + used, data, i);
        SHA1Transform(ctx->state, ctx->buffer);
        for (; i + 63 < length; i += 64) {
            SHA1Transform(ctx->state, data + i);
        }
        used = 0;
    }
    if (length > i) {
        memcpy(ctx->buffer + used, data + i, length - i);
    }
}

void SHA1Final(unsigned char digest[20], SHA1_CTX* ctx)
{
    if (!ctx || !digest) {
        return;
    }
    unsigned char count[8];
    for (int i = 0; i < 8; ++i) {
        count[i] = static_cast<unsigned char>(ctx->count[i < 4 ? 1 : 0] >> ((3 - (i & 3)) * 8));
    }
    static const unsigned char kOne = 0x80;
    static const unsigned char kZero = 0x00;
    SHA1Update(ctx, &kOne, 1);
    while ((ctx->count[0] & 504) != 448) {
        SHA1Update(ctx, &kZero, 1);
    }
    SHA1Update(ctx, count, 8);
    for (int i = 0; i < 20; ++i) {
        digest[i] = static_cast<unsigned char>(ctx->state[i >> 2] >> ((3 - (i & 3)) * 8));
    }
    memset(ctx, 0, sizeof(*ctx));
}

// ---- MD5 and HMAC-MD5 ----

std::string GetMd5String(const std::string& text) { return OWUtilCore::GetMd5String(text); }

std::string GetHMacstr(const std::string& key, const std::string& data)
{
    if (key.empty() || data.empty()) {
        return "";
    }
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!HMAC(EVP_md5(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(data.data()), data.size(), md, &n) ||
        n == 0) {
        return "";
    }
    return OWUtilCore::HexString(md, n);
}

// ---- WS-Security UsernameToken ----

WSSE_USERNAME GenWSSEUsernameToken(std::string user, std::string password)
{
    WSSE_USERNAME token;
    token.strUsername = user;

    // The nonce is what makes a captured token useless a second time: it comes from OpenSSL's
    // random source, never from a clock-seeded generator that a peer could guess from the created time.
    unsigned char nonce[16] = {0};
    if (RAND_bytes(nonce, sizeof(nonce)) != 1) {
        OWLOG(OW_LOG, LOG_CATEG_UTILS, LOG_LEVEL_NOTICE,
              "No random bytes for the WS-Security nonce.\n");
        return token;  // an empty digest: the camera refuses it, nothing weak is sent
    }
    token.strNonce = OWUtilCore::Base64Encode(nonce, sizeof(nonce), false);

    const int64_t sec = OWClock::NowSec();
    const time_t t = static_cast<time_t>(sec);
    struct tm tmv;
    char created[32] = "";
    if (gmtime_r(&t, &tmv)) {
        strftime(created, sizeof(created), "%Y-%m-%dT%H:%M:%SZ", &tmv);
    }
    token.strCreated = created;

    std::string input(reinterpret_cast<const char*>(nonce), sizeof(nonce));
    input += token.strCreated;
    input += password;
    SHA1_CTX ctx;
    unsigned char digest[20];
    SHA1Init(&ctx);
    SHA1Update(&ctx, reinterpret_cast<const unsigned char*>(input.data()),
               static_cast<unsigned>(input.size()));
    SHA1Final(digest, &ctx);
    token.strPasswordDigest = OWUtilCore::Base64Encode(digest, sizeof(digest), false);
    // The digest input holds the password: wipe it before it is released.
    volatile char* p = &input[0];
    for (size_t i = 0; i < input.size(); ++i) {
        p[i] = 0;
    }
    return token;
}
