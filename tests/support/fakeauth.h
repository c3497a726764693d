// Authentication of the fake device (fakedevice.h): none, Basic, or Digest (MD5, RFC 2617),
// and "challenge first". The device checks what a client sends against `user`/`password`;
// a refusal carries a challenge (a Digest challenge always with a fresh random nonce).
//
//   device.SetAuth(FakeAuth::Digest("admin", "pw"));                   whole device
//   device.On("GET", "/x").Auth(FakeAuth::Basic("u", "p").ChallengeFirst());  one route
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fakerequest.h"

namespace owtest {

enum class AuthMode { None, Basic, Digest };

struct FakeAuth {
    AuthMode mode = AuthMode::None;
    std::string user;
    std::string password;
    std::string realm = "FakeDevice";
    // Digest challenge parameters. An empty `qop` gives an RFC 2069 challenge (no qop); empty
    // `opaque` / `algorithm` are left out of the challenge.
    std::string qop = "auth";
    std::string opaque;
    std::string algorithm = "MD5";
    // Digest: the "uri" of the Authorization header must equal the request target as written
    // on the request line. Turn off for clients that deliberately hash another form.
    bool checkUri = true;
    // The first request in this scope (the device, or the route when set on a route) is
    // refused with a challenge even when it carries the right credentials.
    bool challengeFirst = false;
    // Status of a refusal: 401, or 403 for devices that refuse that way.
    int refuseStatus = 401;
    // Replaces the generated WWW-Authenticate value; "{nonce}" in it becomes a fresh nonce.
    std::string challenge;
    // More WWW-Authenticate lines written after the main one (e.g. a Basic next to Digest).
    std::vector<std::string> extraChallenges;

    static FakeAuth None() { return FakeAuth(); }
    static FakeAuth Basic(const std::string& user, const std::string& password);
    static FakeAuth Digest(const std::string& user, const std::string& password);
    FakeAuth& ChallengeFirst()
    {
        challengeFirst = true;
        return *this;
    }
};

// 32 lower-case hexadecimal digits of the MD5 digest of `data`.
std::string Md5Hex(const std::string& data);
// 32 hexadecimal digits from 16 bytes of OpenSSL's RAND_bytes.
std::string MakeNonce();
// Plain Base64 decoding; false on characters outside the alphabet.
bool Base64Decode(const std::string& in, std::string& out);
std::string Base64Encode(const std::string& in);

// Parameters of an authorization header value "Digest a=\"1\", b=2" (scheme in `scheme`).
// Names are kept as written; quoted values are unquoted (backslash escapes undone).
std::map<std::string, std::string> ParseAuthParams(const std::string& value, std::string& scheme);

// The WWW-Authenticate value of a refusal, with `nonce` for Digest.
std::string ChallengeValue(const FakeAuth& auth, const std::string& nonce);

// Checks the Authorization header of `req` against `auth`. `nonceIssued` tells whether the
// device gave out a nonce. Returns Accepted, Missing (no header or another scheme) or Wrong.
AuthOutcome CheckAuthorization(const FakeAuth& auth, const FakeRequest& req,
                               const std::function<bool(const std::string&)>& nonceIssued);

// The Digest response a correct client computes (used by the device and by tests).
std::string DigestResponse(const std::string& user, const std::string& realm,
                           const std::string& password, const std::string& method,
                           const std::string& uri, const std::string& nonce, const std::string& nc,
                           const std::string& cnonce, const std::string& qop,
                           const std::string& body = "");

}  // namespace owtest
