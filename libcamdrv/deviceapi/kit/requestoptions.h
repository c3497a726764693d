// Named request options for new driver code: the client settings of one request set by name
// instead of by position, and the GET and POST forms that take them. Requests go through the
// same pipeline as the DeviceAPI helpers (one client, send, check, one result map).
//
//   std::string reply;
//   int ret = kit::Get(*this, "/cgi-bin/status.cgi", reply, kit::RequestOptions().Timeout(5).Cookie(sid));
//
// Unlike the helpers, the path goes out as written by default: build queries with
// kit::QueryBuilder, which encodes each value once. EncodePath(true) hands the encoding to the
// client as the driver's flag does.
#pragma once

#include <string>

#include "deviceapi/kit/kitaccess.h"

namespace kit {

class RequestOptions {
public:
    RequestOptions() { m_Profile.blEncodePath = false; }

    RequestOptions& Timeout(int seconds) { m_Profile.timeout = seconds; return *this; }
    // Credentials with the first request (true) or only after the camera's challenge (false).
    RequestOptions& CredFirst(bool blOn) { m_Profile.blCredFirst = blOn; return *this; }
    RequestOptions& HttpVersion(DPNet::HTTP_VERSION version) { m_Profile.httpVer = version; return *this; }
    RequestOptions& TlsVersion(DPNet::TLS_VERSION version) { m_Profile.tlsVer = version; return *this; }
    RequestOptions& BufferedReads(bool blOn) { m_Profile.blBufferedReads = blOn; return *this; }
    // The client percent-encodes the query values, keeping `keepChars`.
    RequestOptions& EncodePath(bool blOn, const std::string& keepChars = "")
    {
        m_Profile.blEncodePath = blOn;
        m_Profile.unencodedChars = keepChars;
        return *this;
    }
    RequestOptions& Cookie(const std::string& cookie) { m_Profile.cookie = cookie; return *this; }
    RequestOptions& UserAgent(const std::string& agent) { m_Profile.userAgent = agent; return *this; }
    // Largest reply body a GET reads (8192 bytes by default).
    RequestOptions& ReplyBytes(int bytes) { m_ReplyBytes = bytes; return *this; }
    // A GET reads the whole reply body (a listing cut short loses names), bounded by the
    // client's limit for one body; a longer body fails the request.
    RequestOptions& WholeReply() { m_blWholeReply = true; return *this; }

    // The profile for one request of the path.
    DeviceAPIKitAccess::Profile ProfileFor(const std::string& path) const
    {
        DeviceAPIKitAccess::Profile p = m_Profile;
        p.path = path;
        return p;
    }
    int ReplyBytes() const { return m_ReplyBytes; }
    bool IsWholeReply() const { return m_blWholeReply; }
    int Timeout() const { return m_Profile.timeout; }

private:
    DeviceAPIKitAccess::Profile m_Profile;
    int m_ReplyBytes = 8192;
    bool m_blWholeReply = false;
};

// GET of the path over the raw socket; the reply form reads the body.
int Get(const DeviceAPI& api, const std::string& path, const RequestOptions& options = RequestOptions());
int Get(const DeviceAPI& api, const std::string& path, std::string& reply,
        const RequestOptions& options = RequestOptions());
// POST of the body with its content type over the library transport; the reply is the body read.
int Post(const DeviceAPI& api, const std::string& path, const std::string& body, const std::string& contentType,
         std::string& reply, const RequestOptions& options = RequestOptions());

}  // namespace kit
