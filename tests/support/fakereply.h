// One scripted reply of the fake device (fakedevice.h): status, headers, body and how the
// body is framed on the wire, including the broken framings clients must survive.
//
//   FakeReply::Ok("<xml/>", "text/xml")              200 with Content-Length
//   FakeReply::Status(500)                           500 with a short text body
//   FakeReply::Chunked("abcdef", {2, 3})             chunks "ab", "cde", "f", then "0"
//   FakeReply::Truncated("0123456789", 4)            announces 10 bytes, sends 4, closes
//   FakeReply::Stalled("", 0)                        headers only, then hangs until Stop()
//   FakeReply::Abrupt()                              closes without a byte
//   FakeReply::Raw("HTTP/1.1 2OO OK\r\n\r\n")        exactly these bytes, then closes
//   FakeReply::Ok("x").Header("X-A", "1").SetCookie("sid=42; Path=/")
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "fakerequest.h"

namespace owtest {

enum class Framing {
    ContentLength,  // "Content-Length: <body size>" (unless given), body; connection may persist
    CloseDelimited, // no length, body, then close
    Chunked,        // "Transfer-Encoding: <transferEncoding>" and the body in chunks
    Abrupt,         // close without sending anything
    Raw,            // send `raw` verbatim, then close (unless keepOpen)
};

// What happens once `cutAt` bytes of the reply went out.
enum class Cut {
    None,  // send everything
    Close, // close the connection (a truncated reply)
    Reset, // close with a TCP reset (SO_LINGER 0)
    Stall, // keep the connection open, send nothing more, until the device stops
};

struct FakeReply {
    int status = 200;
    std::string reason;                  // empty: the usual text for `status`
    std::string version = "HTTP/1.1";
    HeaderList headers;                  // written in order, after the status line
    std::string body;
    Framing framing = Framing::ContentLength;
    std::string contentType;             // written as Content-Type when not empty

    // Chunked: sizes of the successive chunks; the last size repeats. Empty: one chunk.
    std::vector<size_t> chunkSizes;
    std::string transferEncoding = "chunked"; // value as written, e.g. "Chunked"

    // Cut: after `cutAt` bytes, counted from the start of the body on the wire (after the
    // blank line; chunk framing counts), or from the very first byte when `cutFromStart`.
    Cut cut = Cut::None;
    size_t cutAt = 0;
    bool cutFromStart = false;

    // Oversized header block: `fillerLines` lines "X-Filler-<n>: <fillerValue>" and, when
    // `hugeHeaderBytes` > 0, one header "X-Huge" with a value of that many bytes.
    size_t fillerLines = 0;
    std::string fillerValue = "filler";
    size_t hugeHeaderBytes = 0;

    std::string raw;                      // Raw framing: the exact bytes
    bool keepOpen = false;                // Raw framing: keep reading requests afterwards
    bool closeAfter = false;              // close after this reply even if keep-alive
    // Automatic headers (Content-Length / Transfer-Encoding / Connection) are only added when
    // the header is not already in `headers`; with `autoHeaders` false none is added.
    bool autoHeaders = true;

    // Builders.
    static FakeReply Ok(const std::string& body = "", const std::string& contentType = "");
    static FakeReply Status(int status, const std::string& body = "");
    static FakeReply CloseDelimited(const std::string& body);
    static FakeReply Chunked(const std::string& body, std::vector<size_t> sizes = {},
                             const std::string& transferEncoding = "chunked");
    // Announces body.size() bytes with Content-Length, sends the first `sent`, then closes.
    static FakeReply Truncated(const std::string& body, size_t sent);
    // Sends the head and the first `sent` body bytes, then hangs until the device stops.
    static FakeReply Stalled(const std::string& body, size_t sent);
    // Sends only the first `sent` bytes of the head (status line and headers), then hangs.
    static FakeReply StalledInHead(size_t sent);
    // Closes the connection without a byte; with `reset` by a TCP reset.
    static FakeReply Abrupt(bool reset = false);
    static FakeReply Raw(const std::string& bytes);
    // A 200 whose header block has `lines` filler lines and one header of `hugeBytes`.
    static FakeReply Oversized(size_t lines, size_t hugeBytes, const std::string& body = "");

    // Chainable setters.
    FakeReply& Header(const std::string& name, const std::string& value);
    FakeReply& SetCookie(const std::string& cookie); // adds "Set-Cookie: <cookie>"
    FakeReply& Type(const std::string& contentType);
    FakeReply& Close();

    bool HasHeader(const std::string& name) const;
};

// The usual reason phrase of a status ("OK", "Unauthorized", ...), "Unknown" otherwise.
std::string ReasonPhrase(int status);

// The reply's bytes: `head` up to and including the blank line, `body` as framed on the wire.
// `closing` tells whether the connection closes after the reply (adds "Connection: close"),
// `keepAliveHeader` adds "Connection: keep-alive" (an HTTP/1.0 client that asked for it).
void SerializeReply(const FakeReply& reply, bool closing, bool keepAliveHeader, std::string& head,
                    std::string& body);

}  // namespace owtest
