// The long upload of two-way audio: challenge first, then the open body.
#include "deviceapi/kit/longupload.h"

#include <json/value.h>

#include <algorithm>
#include <new>

#include "deviceapi/retcamapi.h"

namespace kit {

LongUpload::LongUpload() = default;

LongUpload::~LongUpload()
{
    Close();
}

int LongUpload::Open(const UploadTarget& target, const std::string& path, const Options& options)
{
    Close();
    m_Options = options;
    // Without reading the answer the client uses Basic credentials and pauses after the head.
    const bool blUnread = !options.blReadAnswer;
    m_Client.reset(new (std::nothrow) DPNet::OWHttpClient(
        target.host, target.port, "", target.user, target.password, options.timeoutSec, target.blTls, true, true,
        blUnread, options.httpVersion, "", blUnread, false, "", Json::Value(Json::objectValue),
        DPNet::TLS_VERSION_DEF));
    if (!m_Client) {
        return RET_CAMAPI_FAIL;
    }
    m_Client->SetPath(path);
    int ret = 0;
    if (blUnread) {
        if (options.blCredentials) {
            m_Client->SetReqAuth(m_Client->GenBasicAccessAuth());
        }
        for (int i = 0; i < std::max(1, options.headCount) && ret == 0; ++i) {
            ret = m_Client->SendRequestBySocket(options.method, "", options.connection, options.cacheControl,
                                                options.contentType, options.userAgent, options.contentLength, false,
                                                options.blCredentials, options.httpVersion);
        }
    } else {
        if (options.blBasicFirst && target.blTls) {
            m_Client->SetReqAuth(m_Client->GenBasicAccessAuth());
        }
        ret = m_Client->BuildConnectionByMethod(options.method, "", options.connection, options.cacheControl,
                                                options.contentType, options.userAgent, options.contentLength);
    }
    if (ret != 0) {
        return ret;
    }
    m_blOpen = true;
    if (options.framing == Framing::SinglePart || options.framing == Framing::BoundaryParts) {
        const std::string head = options.framing == Framing::SinglePart ? PartHead(-1) : Boundary();
        if (!WriteAll(head.data(), static_cast<int>(head.size()))) {
            m_blOpen = false;
            return RET_CAMAPI_CONNECT_FAIL;
        }
    }
    return 0;
}

std::string LongUpload::Boundary() const
{
    return "--" + m_Options.boundary + "\r\n";
}

std::string LongUpload::PartHead(int length) const
{
    std::string head = "--" + m_Options.boundary + "\r\n";
    if (!m_Options.partType.empty()) {
        head += "Content-Type: " + m_Options.partType + "\r\n";
    }
    if (length >= 0) {
        head += "Content-Length: " + std::to_string(length) + "\r\n";
    }
    return head + "\r\n";
}

bool LongUpload::WriteAll(const char* data, int length)
{
    while (length > 0) {
        const int n = m_Client->WriteData(data, length);
        if (n <= 0) {
            return false;
        }
        data += n;
        length -= n;
    }
    return true;
}

int LongUpload::Write(const char* data, int length)
{
    if (!m_blOpen || !m_Client || data == nullptr || length <= 0) {
        return -1;
    }
    if (m_Options.framing == Framing::BoundaryParts) {
        const std::string head =
            "Content-Type: " + m_Options.partType + "\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
        const std::string next = "\r\n" + Boundary();
        if (!WriteAll(head.data(), static_cast<int>(head.size())) || !WriteAll(data, length) ||
            !WriteAll(next.data(), static_cast<int>(next.size()))) {
            return -1;
        }
        return length;
    }
    if (m_Options.framing == Framing::MultiPart) {
        const std::string head = PartHead(length);
        if (!WriteAll(head.data(), static_cast<int>(head.size())) || !WriteAll(data, length) ||
            !WriteAll("\r\n", 2)) {
            return -1;
        }
        return length;
    }
    return WriteAll(data, length) ? length : -1;
}

int LongUpload::ReadLine(std::string& line, int maxBytes)
{
    line.clear();
    if (!m_blOpen || !m_Client || maxBytes < 1) {
        return -1;
    }
    std::string buf(static_cast<size_t>(maxBytes) + 1, '\0');
    const int n = m_Client->ReadToLineEnd(&buf[0], maxBytes);
    if (n < 0) {
        return -1;
    }
    line.assign(buf.c_str());
    return static_cast<int>(line.size());
}

void LongUpload::Close()
{
    m_blOpen = false;
    m_Client.reset();
}

}  // namespace kit
