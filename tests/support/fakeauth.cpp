#include "fakeauth.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace owtest {

static FakeAuth WithCredentials(AuthMode mode, const std::string& user, const std::string& password)
{
    FakeAuth a;
    a.mode = mode;
    a.user = user;
    a.password = password;
    return a;
}

FakeAuth FakeAuth::Basic(const std::string& user, const std::string& password)
{
    return WithCredentials(AuthMode::Basic, user, password);
}

FakeAuth FakeAuth::Digest(const std::string& user, const std::string& password)
{
    return WithCredentials(AuthMode::Digest, user, password);
}

static std::string ToHex(const unsigned char* data, size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0x0f];
    }
    return out;
}

std::string Md5Hex(const std::string& data)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), md, &len, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 failed");
    }
    return ToHex(md, len);
}

std::string MakeNonce()
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1) {
        throw std::runtime_error("RAND_bytes failed");
    }
    return ToHex(bytes, sizeof(bytes));
}

static const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(const std::string& in)
{
    std::string out;
    size_t i = 0;
    while (i + 2 < in.size()) {
        uint32_t v = (static_cast<unsigned char>(in[i]) << 16) |
                     (static_cast<unsigned char>(in[i + 1]) << 8) | static_cast<unsigned char>(in[i + 2]);
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        out += kB64[(v >> 6) & 63];
        out += kB64[v & 63];
        i += 3;
    }
    if (i + 1 == in.size()) {
        uint32_t v = static_cast<unsigned char>(in[i]) << 16;
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        uint32_t v = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8);
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        out += kB64[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

bool Base64Decode(const std::string& in, std::string& out)
{
    out.clear();
    uint32_t acc = 0;
    int bits = 0;
    size_t pad = 0;
    for (char c : in) {
        if (c == '=') {
            ++pad;
            continue;
        }
        if (pad > 0) {
            return false;  // data after padding
        }
        const char* p = std::char_traits<char>::find(kB64, 64, c);
        if (p == nullptr) {
            return false;
        }
        acc = (acc << 6) | static_cast<uint32_t>(p - kB64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xff);
        }
    }
    return pad <= 2;
}

std::map<std::string, std::string> ParseAuthParams(const std::string& value, std::string& scheme)
{
    std::map<std::string, std::string> params;
    std::string v = TrimBlanks(value);
    size_t sp = v.find(' ');
    scheme = v.substr(0, sp);
    if (sp == std::string::npos) {
        return params;
    }
    size_t pos = sp + 1;
    while (pos < v.size()) {
        while (pos < v.size() && (v[pos] == ' ' || v[pos] == ',' || v[pos] == '\t')) {
            ++pos;
        }
        size_t eq = v.find('=', pos);
        if (eq == std::string::npos) {
            break;
        }
        std::string name = TrimBlanks(v.substr(pos, eq - pos));
        pos = eq + 1;
        while (pos < v.size() && v[pos] == ' ') {
            ++pos;
        }
        std::string val;
        if (pos < v.size() && v[pos] == '"') {
            ++pos;
            while (pos < v.size() && v[pos] != '"') {
                if (v[pos] == '\\' && pos + 1 < v.size()) {
                    ++pos;
                }
                val += v[pos++];
            }
            ++pos;  // closing quote
        } else {
            size_t comma = v.find(',', pos);
            val = TrimBlanks(v.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
            pos = comma == std::string::npos ? v.size() : comma;
        }
        params[name] = val;
    }
    return params;
}

std::string ChallengeValue(const FakeAuth& auth, const std::string& nonce)
{
    if (!auth.challenge.empty()) {
        std::string c = auth.challenge;
        size_t p = c.find("{nonce}");
        if (p != std::string::npos) {
            c.replace(p, 7, nonce);
        }
        return c;
    }
    if (auth.mode == AuthMode::Basic) {
        return "Basic realm=\"" + auth.realm + "\"";
    }
    std::string c = "Digest realm=\"" + auth.realm + "\"";
    if (!auth.qop.empty()) {
        c += ", qop=\"" + auth.qop + "\"";
    }
    c += ", nonce=\"" + nonce + "\"";
    if (!auth.opaque.empty()) {
        c += ", opaque=\"" + auth.opaque + "\"";
    }
    if (!auth.algorithm.empty()) {
        c += ", algorithm=" + auth.algorithm;
    }
    return c;
}

std::string DigestResponse(const std::string& user, const std::string& realm,
                           const std::string& password, const std::string& method,
                           const std::string& uri, const std::string& nonce, const std::string& nc,
                           const std::string& cnonce, const std::string& qop, const std::string& body)
{
    std::string ha1 = Md5Hex(user + ":" + realm + ":" + password);
    std::string ha2 = qop == "auth-int" ? Md5Hex(method + ":" + uri + ":" + Md5Hex(body))
                                        : Md5Hex(method + ":" + uri);
    if (qop == "auth" || qop == "auth-int") {
        return Md5Hex(ha1 + ":" + nonce + ":" + nc + ":" + cnonce + ":" + qop + ":" + ha2);
    }
    return Md5Hex(ha1 + ":" + nonce + ":" + ha2);
}

AuthOutcome CheckAuthorization(const FakeAuth& auth, const FakeRequest& req,
                               const std::function<bool(const std::string&)>& nonceIssued)
{
    if (auth.mode == AuthMode::None) {
        return AuthOutcome::NotRequired;
    }
    if (!req.HasHeader("Authorization")) {
        return AuthOutcome::Missing;
    }
    std::string scheme;
    auto params = ParseAuthParams(req.Header("Authorization"), scheme);
    if (auth.mode == AuthMode::Basic) {
        if (!EqualsNoCase(scheme, "Basic")) {
            return AuthOutcome::Missing;
        }
        std::string token = TrimBlanks(TrimBlanks(req.Header("Authorization")).substr(scheme.size()));
        std::string decoded;
        if (!Base64Decode(token, decoded)) {
            return AuthOutcome::Wrong;
        }
        return decoded == auth.user + ":" + auth.password ? AuthOutcome::Accepted : AuthOutcome::Wrong;
    }
    if (!EqualsNoCase(scheme, "Digest")) {
        return AuthOutcome::Missing;
    }
    const std::string& nonce = params["nonce"];
    if (params["username"] != auth.user || params["realm"] != auth.realm || !nonceIssued(nonce)) {
        return AuthOutcome::Wrong;
    }
    if (auth.checkUri && params["uri"] != req.target) {
        return AuthOutcome::Wrong;
    }
    std::string expected = DigestResponse(auth.user, auth.realm, auth.password, req.method, params["uri"],
                                          nonce, params["nc"], params["cnonce"], params["qop"], req.body);
    return params["response"] == expected ? AuthOutcome::Accepted : AuthOutcome::Wrong;
}

}  // namespace owtest
