#include "rtsp/sdp.h"

#include <cstdlib>

namespace DPNet {

namespace {

SdpDirection DirectionOf(const std::string& attr, SdpDirection current)
{
    if (attr == "sendonly") {
        return SdpDirection::SendOnly;
    }
    if (attr == "recvonly") {
        return SdpDirection::RecvOnly;
    }
    if (attr == "inactive") {
        return SdpDirection::Inactive;
    }
    if (attr == "sendrecv") {
        return SdpDirection::SendRecv;
    }
    return current;
}

// Decimal prefix of at most 9 digits; -1 when there is none.
long LeadingNumber(const std::string& text, size_t& used)
{
    long v = 0;
    used = 0;
    while (used < text.size() && used < 9 && text[used] >= '0' && text[used] <= '9') {
        v = v * 10 + (text[used] - '0');
        ++used;
    }
    return used == 0 ? -1 : v;
}

// The static payload types of RFC 3551 the pack meets.
void StaticFormat(SdpMedia& m)
{
    switch (m.payloadType) {
    case 0: m.codec = "PCMU"; m.clockRate = 8000; break;
    case 8: m.codec = "PCMA"; m.clockRate = 8000; break;
    case 26: m.codec = "JPEG"; m.clockRate = 90000; break;
    default: break;
    }
}

void ReadRtpmap(const std::string& value, SdpMedia& m)
{
    size_t used = 0;
    const long pt = LeadingNumber(value, used);
    if (pt != m.payloadType || used >= value.size() || value[used] != ' ') {
        return;
    }
    const std::string rest = value.substr(used + 1);
    const size_t slash = rest.find('/');
    m.codec = rest.substr(0, slash);
    if (slash == std::string::npos) {
        return;
    }
    const std::string rateText = rest.substr(slash + 1);
    const long rate = LeadingNumber(rateText, used);
    m.clockRate = rate > 0 ? static_cast<unsigned>(rate) : 0;
    if (used < rateText.size() && rateText[used] == '/') {
        size_t chUsed = 0;
        const long ch = LeadingNumber(rateText.substr(used + 1), chUsed);
        m.channels = ch > 0 && ch <= 255 ? static_cast<unsigned>(ch) : 1;
    }
}

}  // namespace

bool ParseSdp(const std::string& text, SdpSession& out)
{
    out = SdpSession();
    size_t pos = 0;
    size_t lines = 0;
    bool first = true;
    SdpMedia* cur = nullptr;
    while (pos < text.size()) {
        if (++lines > kSdpMaxLines) {
            return false;
        }
        size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        if (first) {
            if (line != "v=0") {
                return false;
            }
            first = false;
            continue;
        }
        if (line.size() < 2 || line[1] != '=') {
            continue;
        }
        const std::string value = line.substr(2);
        if (line[0] == 'm') {
            if (out.media.size() >= kSdpMaxMedia) {
                return false;
            }
            SdpMedia m;
            m.direction = out.direction;
            const size_t s1 = value.find(' ');
            const size_t s2 = s1 == std::string::npos ? s1 : value.find(' ', s1 + 1);
            if (s2 == std::string::npos) {
                return false;
            }
            m.media = value.substr(0, s1);
            size_t used = 0;
            const long port = LeadingNumber(value.substr(s1 + 1), used);
            m.port = port >= 0 && port <= 65535 ? static_cast<int>(port) : 0;
            const size_t s3 = value.find(' ', s2 + 1);
            m.proto = value.substr(s2 + 1, s3 == std::string::npos ? std::string::npos : s3 - s2 - 1);
            if (s3 != std::string::npos) {
                const long pt = LeadingNumber(value.substr(s3 + 1), used);
                m.payloadType = pt >= 0 && pt <= 127 ? static_cast<int>(pt) : -1;
            }
            StaticFormat(m);
            out.media.push_back(m);
            cur = &out.media.back();
            continue;
        }
        if (line[0] != 'a') {
            continue;
        }
        const size_t colon = value.find(':');
        const std::string name = value.substr(0, colon);
        const std::string attr = colon == std::string::npos ? "" : value.substr(colon + 1);
        if (name == "control") {
            (cur ? cur->control : out.control) = attr;
        } else if (name == "rtpmap" && cur) {
            ReadRtpmap(attr, *cur);
        } else if (name == "fmtp" && cur) {
            size_t used = 0;
            if (LeadingNumber(attr, used) == cur->payloadType && used < attr.size()) {
                cur->fmtp = attr.substr(used + 1);
            }
        } else if (colon == std::string::npos) {
            SdpDirection& dir = cur ? cur->direction : out.direction;
            dir = DirectionOf(name, dir);
        }
    }
    return !first && !out.media.empty();
}

const SdpMedia* FindBackChannel(const SdpSession& session)
{
    for (const SdpMedia& m : session.media) {
        if (m.media == "audio" && m.direction == SdpDirection::SendOnly) {
            return &m;
        }
    }
    return nullptr;
}

}  // namespace DPNet
