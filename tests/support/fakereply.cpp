#include "fakereply.h"

#include <algorithm>
#include <cstdio>

namespace owtest {

FakeReply FakeReply::Ok(const std::string& body, const std::string& contentType)
{
    FakeReply r;
    r.body = body;
    r.contentType = contentType;
    return r;
}

FakeReply FakeReply::Status(int status, const std::string& body)
{
    FakeReply r;
    r.status = status;
    r.body = body;
    return r;
}

FakeReply FakeReply::CloseDelimited(const std::string& body)
{
    FakeReply r;
    r.body = body;
    r.framing = Framing::CloseDelimited;
    return r;
}

FakeReply FakeReply::Chunked(const std::string& body, std::vector<size_t> sizes,
                             const std::string& transferEncoding)
{
    FakeReply r;
    r.body = body;
    r.framing = Framing::Chunked;
    r.chunkSizes = std::move(sizes);
    r.transferEncoding = transferEncoding;
    return r;
}

static FakeReply CutAfter(const std::string& body, Cut cut, size_t sent)
{
    FakeReply r;
    r.body = body;
    r.cut = cut;
    r.cutAt = sent;
    return r;
}

FakeReply FakeReply::Truncated(const std::string& body, size_t sent) { return CutAfter(body, Cut::Close, sent); }

FakeReply FakeReply::Stalled(const std::string& body, size_t sent)
{
    FakeReply r = CutAfter(body, Cut::Stall, sent);
    if (body.empty()) {
        // Nothing to announce: no length, so the client keeps waiting for a body.
        r.framing = Framing::CloseDelimited;
    }
    return r;
}

FakeReply FakeReply::StalledInHead(size_t sent)
{
    FakeReply r = CutAfter("", Cut::Stall, sent);
    r.cutFromStart = true;
    return r;
}

FakeReply FakeReply::Abrupt(bool reset)
{
    FakeReply r;
    r.framing = Framing::Abrupt;
    r.cut = reset ? Cut::Reset : Cut::None;
    return r;
}

FakeReply FakeReply::Raw(const std::string& bytes)
{
    FakeReply r;
    r.framing = Framing::Raw;
    r.raw = bytes;
    return r;
}

FakeReply FakeReply::Oversized(size_t lines, size_t hugeBytes, const std::string& body)
{
    FakeReply r;
    r.body = body;
    r.fillerLines = lines;
    r.hugeHeaderBytes = hugeBytes;
    return r;
}

FakeReply& FakeReply::Header(const std::string& name, const std::string& value)
{
    headers.emplace_back(name, value);
    return *this;
}

FakeReply& FakeReply::SetCookie(const std::string& cookie) { return Header("Set-Cookie", cookie); }

FakeReply& FakeReply::Type(const std::string& type)
{
    contentType = type;
    return *this;
}

FakeReply& FakeReply::Close()
{
    closeAfter = true;
    return *this;
}

bool FakeReply::HasHeader(const std::string& name) const
{
    for (const auto& h : headers) {
        if (EqualsNoCase(h.first, name)) {
            return true;
        }
    }
    return false;
}

std::string ReasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Unknown";
    }
}

static std::string Hex(size_t n)
{
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%zx", n);
    return buf;
}

void SerializeReply(const FakeReply& reply, bool closing, bool keepAliveHeader, std::string& head,
                    std::string& body)
{
    head.clear();
    body.clear();
    if (reply.framing == Framing::Abrupt) {
        return;
    }
    if (reply.framing == Framing::Raw) {
        head = reply.raw;
        return;
    }
    head = reply.version + " " + std::to_string(reply.status) + " " +
           (reply.reason.empty() ? ReasonPhrase(reply.status) : reply.reason) + "\r\n";
    auto add = [&head](const std::string& name, const std::string& value) {
        head += name + ": " + value + "\r\n";
    };
    if (!reply.contentType.empty() && !reply.HasHeader("Content-Type")) {
        add("Content-Type", reply.contentType);
    }
    for (const auto& h : reply.headers) {
        add(h.first, h.second);
    }
    for (size_t i = 0; i < reply.fillerLines; ++i) {
        add("X-Filler-" + std::to_string(i), reply.fillerValue);
    }
    if (reply.hugeHeaderBytes > 0) {
        add("X-Huge", std::string(reply.hugeHeaderBytes, 'h'));
    }
    if (reply.autoHeaders) {
        if (reply.framing == Framing::ContentLength && !reply.HasHeader("Content-Length")) {
            add("Content-Length", std::to_string(reply.body.size()));
        }
        if (reply.framing == Framing::Chunked && !reply.HasHeader("Transfer-Encoding")) {
            add("Transfer-Encoding", reply.transferEncoding);
        }
        if (!reply.HasHeader("Connection")) {
            if (closing) {
                add("Connection", "close");
            } else if (keepAliveHeader) {
                add("Connection", "keep-alive");
            }
        }
    }
    head += "\r\n";

    if (reply.framing != Framing::Chunked) {
        body = reply.body;
        return;
    }
    size_t pos = 0;
    size_t idx = 0;
    while (pos < reply.body.size()) {
        size_t size = reply.body.size() - pos;
        if (!reply.chunkSizes.empty()) {
            size_t want = reply.chunkSizes[std::min(idx, reply.chunkSizes.size() - 1)];
            if (want > 0 && want < size) {
                size = want;
            }
        }
        body += Hex(size) + "\r\n" + reply.body.substr(pos, size) + "\r\n";
        pos += size;
        ++idx;
    }
    body += "0\r\n\r\n";
}

}  // namespace owtest
