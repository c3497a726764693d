#include "rtsp/rtspmessage.h"

#include <cctype>
#include <cstdlib>

namespace DPNet {

namespace {

std::string TrimBlanks(const std::string& s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) {
        ++b;
    }
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) {
        --e;
    }
    return s.substr(b, e - b);
}

bool SameNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Non-negative decimal of at most `maxDigits` digits filling the whole text; -1 otherwise.
long StrictDecimal(const std::string& text, size_t maxDigits)
{
    if (text.empty() || text.size() > maxDigits) {
        return -1;
    }
    long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return -1;
        }
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

std::string RtspResponse::Header(const std::string& name) const
{
    for (const auto& h : headers) {
        if (SameNoCase(h.first, name)) {
            return h.second;
        }
    }
    return "";
}

std::vector<std::string> RtspResponse::Headers(const std::string& name) const
{
    std::vector<std::string> all;
    for (const auto& h : headers) {
        if (SameNoCase(h.first, name)) {
            all.push_back(h.second);
        }
    }
    return all;
}

bool ParseRtspHead(const std::string& head, RtspResponse& out)
{
    out = RtspResponse();
    size_t lineEnd = head.find('\n');
    const std::string statusLine = TrimBlanks(head.substr(0, lineEnd));
    if (statusLine.compare(0, 5, "RTSP/") != 0) {
        // A request of the server ("GET_PARAMETER rtsp://... RTSP/1.0"): status 0.
        if (statusLine.find(" RTSP/1.0") == std::string::npos) {
            return false;
        }
        out.reason = statusLine;
    } else {
        const size_t sp = statusLine.find(' ');
        if (sp == std::string::npos) {
            return false;
        }
        const size_t sp2 = statusLine.find(' ', sp + 1);
        const long status = StrictDecimal(
            statusLine.substr(sp + 1, sp2 == std::string::npos ? std::string::npos : sp2 - sp - 1),
            3);
        if (status < 100) {
            return false;
        }
        out.status = static_cast<int>(status);
        out.reason = sp2 == std::string::npos ? "" : statusLine.substr(sp2 + 1);
    }
    while (lineEnd != std::string::npos) {
        const size_t start = lineEnd + 1;
        lineEnd = head.find('\n', start);
        const std::string line =
            head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) {
            continue;
        }
        out.headers.emplace_back(TrimBlanks(line.substr(0, colon)),
                                 TrimBlanks(line.substr(colon + 1)));
    }
    return true;
}

long RtspBodyLength(const RtspResponse& response)
{
    const std::string text = response.Header("Content-Length");
    if (text.empty()) {
        return 0;
    }
    const long n = StrictDecimal(text, 9);
    if (n < 0 || static_cast<size_t>(n) > kRtspMaxBody) {
        return -1;
    }
    return n;
}

bool ParseRtspUrl(const std::string& url, RtspUrl& out)
{
    out = RtspUrl();
    const std::string scheme = "rtsp://";
    if (url.size() <= scheme.size() || !SameNoCase(url.substr(0, scheme.size()), scheme)) {
        return false;
    }
    const size_t authStart = scheme.size();
    const size_t slash = url.find('/', authStart);
    const std::string authority =
        url.substr(authStart, slash == std::string::npos ? std::string::npos : slash - authStart);
    if (authority.empty() || authority.find('@') != std::string::npos) {
        return false;
    }
    std::string portText;
    if (authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) {
            return false;
        }
        out.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') {
                return false;
            }
            portText = authority.substr(close + 2);
        }
    } else {
        const size_t colon = authority.find(':');
        out.host = authority.substr(0, colon);
        if (colon != std::string::npos) {
            portText = authority.substr(colon + 1);
        }
    }
    if (out.host.empty()) {
        return false;
    }
    if (!portText.empty()) {
        const long port = StrictDecimal(portText, 5);
        if (port <= 0 || port > 65535) {
            return false;
        }
        out.port = static_cast<int>(port);
    }
    out.path = slash == std::string::npos ? "/" : url.substr(slash);
    for (char c : url) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
            return false;  // no blanks or control characters on a request line
        }
    }
    return true;
}

std::string ResolveControlUrl(const std::string& base, const std::string& control)
{
    if (control.empty() || control == "*") {
        return base;
    }
    if (control.size() > 7 && SameNoCase(control.substr(0, 7), "rtsp://")) {
        return control;
    }
    if (!base.empty() && base.back() == '/') {
        return base + (control[0] == '/' ? control.substr(1) : control);
    }
    return base + (control[0] == '/' ? "" : "/") + control;
}

std::string TransportParam(const std::string& value, const std::string& name, bool* present)
{
    if (present) {
        *present = false;
    }
    size_t pos = 0;
    while (pos <= value.size()) {
        const size_t semi = value.find(';', pos);
        const std::string part = TrimBlanks(
            value.substr(pos, semi == std::string::npos ? std::string::npos : semi - pos));
        const size_t eq = part.find('=');
        if (SameNoCase(part.substr(0, eq), name)) {
            if (present) {
                *present = true;
            }
            return eq == std::string::npos ? "" : part.substr(eq + 1);
        }
        if (semi == std::string::npos) {
            break;
        }
        pos = semi + 1;
    }
    return "";
}

bool ParsePortPair(const std::string& text, int& first, int& second)
{
    const size_t dash = text.find('-');
    const long a = StrictDecimal(text.substr(0, dash), 5);
    const long b = dash == std::string::npos ? a + 1 : StrictDecimal(text.substr(dash + 1), 5);
    if (a < 0 || a > 65535 || b < 0 || b > 65535) {
        return false;
    }
    first = static_cast<int>(a);
    second = static_cast<int>(b);
    return true;
}

}  // namespace DPNet
