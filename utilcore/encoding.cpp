// Base64 (RFC 4648, standard and URL-safe alphabets, "=" padding) and MD5 text.
#include <openssl/evp.h>

#include <cstdio>

#include "owutilcore.h"

namespace OWUtilCore {

static const char* Alphabet(bool urlSafe)
{
    static const char* const kStandard =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static const char* const kUrlSafe =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    return urlSafe ? kUrlSafe : kStandard;
}

std::string Base64Encode(const unsigned char* data, size_t length, bool urlSafe)
{
    std::string out;
    if (!data || length == 0) {
        return out;
    }
    const char* abc = Alphabet(urlSafe);
    out.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < length; i += 3) {
        const uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += abc[(v >> 6) & 63];
        out += abc[v & 63];
    }
    if (i + 1 == length) {
        const uint32_t v = uint32_t(data[i]) << 16;
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == length) {
        const uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += abc[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

int Base64Decode(const std::string& text, unsigned char* out, bool urlSafe)
{
    if (!out) {
        return 0;
    }
    int8_t rev[256];
    for (int8_t& r : rev) {
        r = -1;
    }
    const char* abc = Alphabet(urlSafe);
    for (int i = 0; i < 64; ++i) {
        rev[static_cast<unsigned char>(abc[i])] = static_cast<int8_t>(i);
    }
    int written = 0;
    uint32_t acc = 0;
    int have = 0;
    for (char c : text) {
        const int8_t v = rev[static_cast<unsigned char>(c)];
        if (v < 0) {
            break;  // '=', the end of the padding, or any foreign character
        }
        acc = (acc << 6) | static_cast<uint32_t>(v);
        if (++have == 4) {
            out[written++] = static_cast<unsigned char>(acc >> 16);
            out[written++] = static_cast<unsigned char>(acc >> 8);
            out[written++] = static_cast<unsigned char>(acc);
            acc = 0;
            have = 0;
        }
    }
    if (have == 2) {
        out[written++] = static_cast<unsigned char>(acc >> 4);
    } else if (have == 3) {
        out[written++] = static_cast<unsigned char>(acc >> 10);
        out[written++] = static_cast<unsigned char>(acc >> 2);
    }
    return written;
}

std::string HexString(const unsigned char* data, size_t length)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    if (!data) {
        return out;
    }
    out.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        out += kHex[data[i] >> 4];
        out += kHex[data[i] & 15];
    }
    return out;
}

std::string GetMd5String(const std::string& text)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(text.data(), text.size(), md, &n, EVP_md5(), nullptr) != 1 || n != 16) {
        return "";
    }
    return HexString(md, n);
}

}  // namespace OWUtilCore
