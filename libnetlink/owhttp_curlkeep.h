// The libcurl handle a client object keeps between its requests, so that a later request to
// the same camera reuses the connection and libcurl's Digest state. Handles live in a table
// keyed by the client (the client's own layout stays as the recorder knows it); a request takes
// its client's handle out of the table and gives it back when it ends, so a handle is never
// used by two threads at once. Internal to the library.
#pragma once

#include <curl/curl.h>

#include <string>

namespace DPNet {

class OWHttpClient;

// What a kept handle was last used for: scheme, host, port and login of the client.
std::string CurlPeerKey(const OWHttpClient& client);
// The handle `client` kept for the same `peer`, now owned by the caller; null when there is
// none (a handle kept for another peer is released: no connection or Digest state crosses
// over).
CURL* TakeKeptCurl(const OWHttpClient* client, const std::string& peer);
// Puts every option a request may set back to the value of a fresh handle and keeps the
// handle for `client`'s next request (released instead when an option is refused or the
// client already keeps one).
void KeepCurl(const OWHttpClient* client, const std::string& peer, CURL* curl);
// Releases the handle `client` keeps (the client is going away).
void DropKeptCurl(const OWHttpClient* client);

}  // namespace DPNet
