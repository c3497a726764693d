// The authentication scheme each camera asked for in its last challenge, kept process-wide
// for all clients (keyed by host and port, bounded, thread-safe). The clients send Basic
// credentials before any challenge only to a camera known to ask for Basic; any other camera
// first gets the request without credentials and its challenge is answered. Internal to the
// library.
#pragma once

#include <string>

namespace DPNet {

class OWHttpClient;

enum class AuthScheme { UNKNOWN, BASIC, DIGEST, OTHER };

// The scheme a WWW-Authenticate value names: Digest when it names Digest (also beside Basic),
// else Basic, else OTHER; UNKNOWN for an empty value.
AuthScheme AuthSchemeOfChallenge(const std::string& challenge);

// The scheme last remembered for the camera, UNKNOWN when none. A client without a host
// (the whole URL in its path) names no camera: nothing is remembered for it.
AuthScheme KnownAuthScheme(const std::string& host, int port);
// Remembers the camera's scheme; UNKNOWN (or an empty host) leaves the memory as it is.
void RememberAuthScheme(const std::string& host, int port, AuthScheme scheme);
// Forgets every camera (tests start from a clean memory).
void ForgetAuthSchemes();

// Whether Basic credentials may go to the client's camera before any challenge: the camera is
// known to ask for Basic, or the connection is TLS and the camera is not known to ask for
// anything else.
bool BasicFirstSafe(const OWHttpClient& client);
// Whether a raw-socket request of the client carries Basic credentials before any challenge:
// the client asks for it (m_blBasicAuth) and BasicFirstSafe.
bool BasicBeforeChallenge(const OWHttpClient& client);
// After a raw-socket response: a refusal (401 or 403) with a challenge updates the camera's
// scheme.
void NoteChallenge(const OWHttpClient& client);

// Cameras remembered at most; the oldest entry goes first.
const size_t kAuthMemoSize = 1024;

}  // namespace DPNet
