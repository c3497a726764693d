// Reading one HTTP reply of a polled event page to its end: the body framed by its length, in
// chunks or by the peer's close, the read stopping early only when the caller's buffer is full.
// A reply cut before its announced end is a failed read, never a shorter page.
#pragma once

#include <string>

namespace DPNet {
class OWSocket;
class OWHttpClient;
}  // namespace DPNet

namespace dettransport {

// How the body of a reply ends.
struct BodyFraming {
    long long length = -1;  // Content-Length; -1 when the reply has none
    bool chunked = false;   // Transfer-Encoding: chunked (the length is then ignored)
};

// The framing named by a header block ("Name: value" lines).
BodyFraming FramingOfHead(const std::string& head);
// The framing of the response the client has read the head of.
BodyFraming FramingOfResponse(DPNet::OWHttpClient& client);

// Reads the body into buf (at most room bytes; chunk sizes removed): the count, or -1 when
// the read fails or the reply ends before its announced end.
int ReadReplyBody(DPNet::OWSocket& socket, const BodyFraming& framing, char* buf, int room);

// Reads a whole reply, head and body, as sent: at most size - 1 bytes, every NUL byte turned
// into a blank, terminated. The count, or -1 on failure.
int ReadWholeReply(DPNet::OWSocket& socket, char* buf, int size);

}  // namespace dettransport
