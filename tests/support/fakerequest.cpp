#include "fakerequest.h"

#include <cctype>

namespace owtest {

bool EqualsNoCase(const std::string& a, const std::string& b)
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

std::string TrimBlanks(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) {
        return "";
    }
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

static int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() &&
                   HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Splits "a=1<sep>b<sep>c=3" into pairs, each name and value passed through `clean`.
static HeaderList SplitPairs(const std::string& text, char sep, std::string (*clean)(const std::string&))
{
    HeaderList out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(sep, pos);
        std::string part = TrimBlanks(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        if (!part.empty()) {
            size_t eq = part.find('=');
            out.emplace_back(clean(part.substr(0, eq)),
                             eq == std::string::npos ? "" : clean(part.substr(eq + 1)));
        }
        if (end == std::string::npos) {
            break;
        }
        pos = end + 1;
    }
    return out;
}

HeaderList ParseQuery(const std::string& query) { return SplitPairs(query, '&', PercentDecode); }

HeaderList ParseCookies(const std::string& value) { return SplitPairs(value, ';', TrimBlanks); }

std::string FakeRequest::Header(const std::string& name) const
{
    for (const auto& h : headers) {
        if (EqualsNoCase(h.first, name)) {
            return h.second;
        }
    }
    return "";
}

bool FakeRequest::HasHeader(const std::string& name) const
{
    for (const auto& h : headers) {
        if (EqualsNoCase(h.first, name)) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> FakeRequest::HeaderValues(const std::string& name) const
{
    std::vector<std::string> out;
    for (const auto& h : headers) {
        if (EqualsNoCase(h.first, name)) {
            out.push_back(h.second);
        }
    }
    return out;
}

// The value of cookie `name` from the Cookie header(s); false when absent.
static bool FindCookie(const FakeRequest& req, const std::string& name, std::string& value)
{
    for (const auto& header : req.HeaderValues("Cookie")) {
        for (const auto& c : ParseCookies(header)) {
            if (c.first == name) {
                value = c.second;
                return true;
            }
        }
    }
    return false;
}

bool FakeRequest::HasCookie(const std::string& name) const
{
    std::string value;
    return FindCookie(*this, name, value);
}

std::string FakeRequest::Cookie(const std::string& name) const
{
    std::string value;
    FindCookie(*this, name, value);
    return value;
}

std::string FakeRequest::Query(const std::string& name) const
{
    auto it = query.find(name);
    return it == query.end() ? "" : it->second;
}

bool ParseRequestHead(const std::string& head, FakeRequest& req)
{
    // Empty lines before the request line are ignored (RFC 7230, 3.5): a client that sent more
    // body bytes than it announced leaves its line end there.
    const size_t begin = head.find_first_not_of("\r\n");
    size_t lineEnd = begin == std::string::npos ? std::string::npos : head.find("\r\n", begin);
    if (lineEnd == std::string::npos) {
        return false;
    }
    req.requestLine = head.substr(begin, lineEnd - begin);
    size_t sp1 = req.requestLine.find(' ');
    size_t sp2 = sp1 == std::string::npos ? std::string::npos : req.requestLine.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos || sp1 == 0 || sp2 == sp1 + 1) {
        return false;
    }
    req.method = req.requestLine.substr(0, sp1);
    req.target = req.requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    req.version = req.requestLine.substr(sp2 + 1);
    if (req.version.compare(0, 5, "HTTP/") != 0) {
        return false;
    }
    size_t q = req.target.find('?');
    req.path = req.target.substr(0, q);
    req.queryString = q == std::string::npos ? "" : req.target.substr(q + 1);
    req.queryList = ParseQuery(req.queryString);
    for (const auto& p : req.queryList) {
        req.query.emplace(p.first, p.second);  // emplace keeps the first
    }

    size_t pos = lineEnd + 2;
    while (pos < head.size()) {
        size_t end = head.find("\r\n", pos);
        if (end == std::string::npos || end == pos) {
            break;
        }
        std::string line = head.substr(pos, end - pos);
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
            req.headers.emplace_back(line.substr(0, colon), TrimBlanks(line.substr(colon + 1)));
        }
        pos = end + 2;
    }
    return true;
}

}  // namespace owtest
