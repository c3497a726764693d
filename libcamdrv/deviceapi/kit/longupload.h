// One long HTTP upload whose body the caller streams (two-way audio to a camera's speaker): the
// request goes out first with a zero-length body so that the camera's challenge (Digest or
// Basic) is answered, then again with the announced length (never reached: the camera plays
// what arrives), and the connection stays open for the writes; closing ends the upload.
//
//   kit::LongUpload up;
//   kit::LongUpload::Options o;
//   o.contentType = "audio/axis-mulaw-128";
//   o.contentLength = 99959999;
//   if (up.Open({m_Host, m_Port, m_User, m_Password, m_blHttps}, "/axis-cgi/audio/transmit.cgi", o) != 0) ...
//   int written = up.Write(data, len);   // the caller's bytes written, -1 on failure
//   up.Close();
//
// Other drivers: an ISAPI camera opens "PUT" with its own content type; a camera that wants
// the body framed as parts sets `framing` to SinglePart (one part head after the request head)
// or MultiPart (a part head with the chunk's Content-Length before every write and "\r\n"
// after it), with `boundary` and the part's content type in `partType`; `contentType` is then
// the request's multipart type with its boundary, as the camera wants it. Write counts only the caller's bytes, never the framing.
// BoundaryParts is the multipart form of cameras that play a part once the boundary after it
// arrives: the first boundary line right after the request head, then per write the part head
// (Content-Type, Content-Length), the bytes and "\r\n--boundary\r\n".
//
// A camera that takes Basic credentials on the head itself and answers nothing before the body
// sets `blReadAnswer` false: the head goes once (`headCount` times) with the Basic line, the
// answer is not read and the connection stays open for the writes. The password then goes
// unasked, also on plain HTTP: only for cameras that need it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "owhttp.h"

namespace kit {

// Where the upload goes and whose credentials answer the challenge.
struct UploadTarget {
    std::string host;
    int port = 80;
    std::string user;
    std::string password;
    bool blTls = false;
};

class LongUpload {
public:
    enum class Framing { Raw, SinglePart, MultiPart, BoundaryParts };

    struct Options {
        std::string method = "POST";
        std::string contentType;
        std::string connection = "Keep-Alive";
        std::string cacheControl = "no-cache";
        std::string userAgent = "Korvanto Ostwatch Suite";
        // The request line's version: HTTP/1.1 (with a Host line) or HTTP/1.0 (without), as
        // the camera's upload channel takes it.
        DPNet::HTTP_VERSION httpVersion = DPNet::HTTP_VER_1_1;
        int contentLength = 99959999;
        int timeoutSec = 10;
        // The camera takes Basic credentials on the first request. They are sent unasked only
        // over TLS; on plain HTTP the password goes out only in answer to a challenge.
        bool blBasicFirst = false;
        // false: the head goes `headCount` times with Basic credentials and no answer is read.
        bool blReadAnswer = true;
        int headCount = 1;
        // With `blReadAnswer` false: false sends the head without any credentials (a camera
        // whose upload channel takes none, on a port of its own).
        bool blCredentials = true;
        Framing framing = Framing::Raw;
        std::string boundary;   // without the leading "--"
        std::string partType;   // Content-Type of each part
    };

    LongUpload();
    ~LongUpload();
    LongUpload(const LongUpload&) = delete;
    LongUpload& operator=(const LongUpload&) = delete;

    // Closes any earlier upload, then opens this one: 0 when the final head was sent (the
    // connection is open), else the client's non-zero result (the upload stays closed for
    // writes: Write answers -1).
    int Open(const UploadTarget& target, const std::string& path, const Options& options);
    // Writes the bytes unchanged (inside the framing): the number of the caller's bytes
    // written, or -1 when no upload is open or the write fails.
    int Write(const char* data, int length);
    // Reads one line the camera sends on the open upload (a status line when it ends the upload),
    // at most `maxBytes` bytes, its line end dropped: the bytes read, or -1 when nothing is open
    // or the read fails.
    int ReadLine(std::string& line, int maxBytes);
    // Ends the upload and closes the connection; safe to call when nothing is open.
    void Close();
    bool IsOpen() const { return m_blOpen; }

private:
    std::string PartHead(int length) const;
    std::string Boundary() const;
    bool WriteAll(const char* data, int length);

    std::unique_ptr<DPNet::OWHttpClient> m_Client;
    Options m_Options;
    bool m_blOpen = false;
};

}  // namespace kit
