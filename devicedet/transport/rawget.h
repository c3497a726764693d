// A hand-built HTTP GET over a plain TCP socket, for cameras whose event pages the HTTP
// client cannot poll: the request line, the agent and the host, nothing else.
#pragma once

#include <string>

namespace DPNet {
class OWSocket;
}

namespace dettransport {

// The request text of `path` (leading "/" characters dropped) on `host`.
std::string RawGetRequest(const std::string& path, const std::string& host);

// Connects the socket (set up by the caller), writes the request and reads the whole reply
// into buf as ReadWholeReply does. 0, or -1 with a log line.
int RawGet(DPNet::OWSocket& socket, const std::string& path, const std::string& host, char* buf,
           int size);

}  // namespace dettransport
