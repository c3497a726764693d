// Helpers shared by the sources of the HTTP client (internal to the library).
#pragma once

#include <string>

namespace DPNet {

// Basic or Digest, whichever the camera asks for (libcurl's CURLAUTH_BASIC | CURLAUTH_DIGEST,
// spelled without libcurl's header).
constexpr long kAuthBasicDigest = 3;

// User agent the client sends unless told otherwise.
extern const char* const kOwUserAgent;

// The RET_OWHTTP result of a status outside 200-299.
int HttpCodeToResult(int code);
// The URL or path with the value of every query parameter percent-encoded.
std::string EncodeUrlQuery(const std::string& url, const std::string& keepChars);
// True when `word` occurs in `text`, comparing characters after tolower.
bool ContainsNoCase(const std::string& text, const std::string& word);
// The value of the Host header: the host (an IPv6 literal in brackets), then ":" and the port
// unless the port is the scheme's default (80, or 443 with `ssl`) or not above 0.
std::string HostHeaderValue(const std::string& host, int port, bool ssl);
// The Authorization value ("Digest username=...") answering the Digest `challenge` (RFC 2617,
// MD5, qop auth and auth-int, fresh client nonce): `uri` is hashed, `headerUri` is written;
// empty when no random source gives a client nonce.
std::string DigestAuthValue(const std::string& challenge, const std::string& user,
                            const std::string& password, const std::string& method,
                            const std::string& uri, const std::string& headerUri,
                            const std::string& body);
// The Authorization value "Basic <base64 of user:password>".
std::string BasicAuthValue(const std::string& user, const std::string& password);

}  // namespace DPNet

namespace DPNet {

// Joins URL-encoded form data: "&" goes between two non-empty parts unless `extra` has one.
void AppendFormData(std::string& data, const std::string& extra);

}  // namespace DPNet
