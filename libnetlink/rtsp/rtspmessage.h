// RTSP 1.0 messages of the RTSP client: response heads, bounded bodies, URLs and Transport
// values. The sizes a peer may announce are bounded here, so no peer can make the client hold
// more than these.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "owexport.h"

namespace DPNet {

// Longest response head (status line and headers) read before the connection is given up.
const size_t kRtspMaxHead = 16384;
// Longest response body (an SDP document, a parameter answer).
const size_t kRtspMaxBody = 65536;

struct OW_EXPORT RtspResponse {
    int status = 0;
    std::string reason;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The value of the first header of that name (any case), blanks trimmed; "" when absent.
    std::string Header(const std::string& name) const;
    // Every value of headers of that name, in order.
    std::vector<std::string> Headers(const std::string& name) const;
};

// Parses "RTSP/1.0 <status> <reason>" and the header lines of `head` (without the blank line).
// A request line of the server ("<METHOD> <url> RTSP/1.0") gives status 0 and the line in
// `reason`. False when the first line is neither.
OW_EXPORT bool ParseRtspHead(const std::string& head, RtspResponse& out);

// The Content-Length of a response: 0 when absent, -1 when malformed or above kRtspMaxBody.
OW_EXPORT long RtspBodyLength(const RtspResponse& response);

struct RtspUrl {
    std::string host;
    int port = 554;
    std::string path = "/";  // from the first "/" after the authority, query included
};

// Reads "rtsp://host[:port][/path]" (IPv6 literal in brackets). Credentials in the URL are not
// accepted: the client takes them separately. False on anything else.
OW_EXPORT bool ParseRtspUrl(const std::string& url, RtspUrl& out);

// The control URL of a track: `control` when absolute (or "*", or empty: then `base`), else
// `base` joined to it with one "/".
OW_EXPORT std::string ResolveControlUrl(const std::string& base, const std::string& control);

// One parameter of a Transport or Session value ("server_port=5000-5001", "timeout=60"): its
// value; "" when absent. `present` tells whether the name was there at all.
OW_EXPORT std::string TransportParam(const std::string& value, const std::string& name,
                           bool* present = nullptr);
// "a-b" or "a": the two numbers (b = a + 1 when only one is given); false when malformed or
// outside 0..65535.
OW_EXPORT bool ParsePortPair(const std::string& text, int& first, int& second);

}  // namespace DPNet
