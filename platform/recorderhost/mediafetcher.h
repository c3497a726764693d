// The recorder's media fetcher: an HTTP client that reads an endless multipart response (an
// MJPEG stream or a camera's event stream) one part at a time. It connects on the first
// GetNextPart after SetConnParam, answers a Basic or Digest challenge once per connection,
// speaks TLS when asked ("blOverSSL"), and after a cut, a stall beyond the time-out or a
// broken part drops the connection; the next GetNextPart connects again. The time-out bounds
// each GetNextPart and FetchContent call as a whole (a stream that trickles ends the call as a
// stall does).
//
// Framing: the boundary comes from the response's Content-Type ("boundary=", quotes allowed);
// each part is a boundary line, header lines, an empty line and the content. A part with a
// Content-Length has exactly that many content bytes; one without ends before the next
// boundary line (its CRLF excluded). A part longer than kMaxPartBytes fails (status
// MF_TOO_LARGE) and the connection is dropped.
//
// Modes (SetConnParam): 1, the JPEG reader, skips parts whose Content-Type is not an image;
// -1, the multipart reader, takes every part.
//
// Options (SetOption, all texts): "HttpVersion" "HTTP_VER_1_0" | "HTTP_VER_1_1" |
// "HTTP_VER_DEF" (the default, HTTP/1.0); "blForceBasicAuth" "false": never send Basic
// credentials before a challenge (by default the client may, where libnetlink deems it safe);
// "blUseBuff" "false": unbuffered socket reads; "blMsgTruncByLength" "true": bytes after a
// part's Content-Length up to the next boundary are dropped rather than kept as back option;
// "blOverSSL" "true": HTTPS.
//
// Option data: the front option of a part is its header block (lines joined by CRLF), the
// back option the bytes between its content and the next boundary. FetchFrontOpt and
// FetchBackOpt take no buffer size: they write at most the part's length (GetNextPart's len)
// plus a terminating NUL, the size every caller has allocated for the content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "libcamdrv/interface/dpobjectbase.h"
#include "owexport.h"

namespace DPNet {
class OWHttpClient;
}

// GetNextPart's status.
enum MF_STATUS {
    MF_OK = 0,
    MF_NO_PARAM = 1,        // SetConnParam was not called
    MF_CONN_FAILED = 2,     // connect, send or read failed (cut, stall beyond the time-out)
    MF_UNAUTHORIZED = 3,    // 401/403 after the answered challenge
    MF_HTTP_ERROR = 4,      // any other non-2xx status
    MF_NOT_MULTIPART = 5,   // no boundary in the response's Content-Type
    MF_BAD_PART = 6,        // malformed part head
    MF_TOO_LARGE = 7,       // part above kMaxPartBytes
    MF_BAD_PARAM = 8,       // path or host with control characters or blanks (never sent)
};

class OW_EXPORT MediaFetcher : public DPObjectBase {
public:
    static constexpr unsigned kMaxPartBytes = 16u * 1024 * 1024;

    MediaFetcher();
    ~MediaFetcher() override;
    MediaFetcher(const MediaFetcher&) = delete;
    MediaFetcher& operator=(const MediaFetcher&) = delete;

    // Null texts count as empty. Drops a connection of earlier parameters.
    void SetConnParam(const char* path, const char* host, int port, const char* user,
                      const char* password, int timeoutSec, int mode);
    // Reads up to the next part's content: its length into `len`, its header block into `buf`
    // (at most `size` - 1 bytes, terminated; `buf` may be null), `status` MF_STATUS.
    // 0, or -1 on failure.
    int GetNextPart(unsigned& len, char* buf, unsigned size, int& status);
    // Copies the current part's content (at most `size` bytes); 0, or -1 when there is no
    // current part or the connection failed while reading it.
    int FetchContent(unsigned char* buf, unsigned size);
    int FetchFrontOpt(unsigned char* buf);
    int FetchBackOpt(unsigned char* buf);
    // A read or a part failed at the caller: drop the connection.
    void OnReadFail();
    void OnPartFail();
    void SetOption(std::map<std::string, std::string>& options);

    // For tests and diagnostics: connections opened so far, and the options in force.
    int Connections() const;
    std::map<std::string, std::string> Options() const;

private:
    struct Part {
        unsigned length = 0;
        bool scanned = false;     // content already in m_Buf (framed by the next boundary)
        bool consumed = false;    // content taken (or skipped) from m_Buf
        std::string header;
        std::string type;
        std::string back;         // bytes after the content up to the next boundary
        bool backRead = false;
    };

    int Fail(int& status, int code);
    void Drop();
    int Connect(int& status);
    // Waits for stream bytes until the running call's deadline; false at the deadline.
    bool WaitForData();
    bool Fill();
    bool Ensure(size_t n);
    int ReadLine(std::string& line);
    bool IsBoundary(const std::string& line) const;
    int SkipCurrent();
    int ReadPartHead(int& status);
    size_t FindBoundary(size_t limit);
    bool AnswerChallenge();
    int CopyOpt(const std::string& text, unsigned char* buf) const;

    mutable std::mutex m_Mutex;
    std::string m_Path;
    std::string m_Host;
    int m_Port = 0;
    std::string m_User;
    std::string m_Password;
    int m_TimeOutSec = 10;
    int m_Mode = -1;
    bool m_HasParam = false;
    std::map<std::string, std::string> m_Options;
    std::unique_ptr<DPNet::OWHttpClient> m_Client;
    bool m_Connected = false;
    std::string m_Boundary;
    std::string m_Buf;
    int64_t m_CallDeadlineMs = 0;  // end of the running GetNextPart or FetchContent
    std::unique_ptr<Part> m_Part;
    int m_Connections = 0;
};
