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

HeaderList ParseQuery(const std::string& query)
{
    HeaderList out;
    size_t pos = 0;
    while (pos <= query.size() && !query.empty()) {
        size_t amp = query.find('&', pos);
        std::string part = query.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
        if (!part.empty()) {
            size_t eq = part.find('=');
            if (eq == std::string::npos) {
                out.emplace_back(PercentDecode(part), "");
            } else {
                out.emplace_back(PercentDecode(part.substr(0, eq)), PercentDecode(part.substr(eq + 1)));
            }
        }
        if (amp == std::string::npos) {
            break;
        }
        pos = amp + 1;
    }
    return out;
}

HeaderList ParseCookies(const std::string& value)
{
    HeaderList out;
    size_t pos = 0;
    while (pos < value.size()) {
        size_t semi = value.find(';', pos);
        std::string part = TrimBlanks(value.substr(pos, semi == std::string::npos ? std::string::npos : semi - pos));
        if (!part.empty()) {
            size_t eq = part.find('=');
            if (eq == std::string::npos) {
                out.emplace_back(part, "");
            } else {
                out.emplace_back(TrimBlanks(part.substr(0, eq)), TrimBlanks(part.substr(eq + 1)));
            }
        }
        if (semi == std::string::npos) {
            break;
        }
        pos = semi + 1;
    }
    return out;
}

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

bool FakeRequest::HasCookie(const std::string& name) const
{
    for (const auto& value : HeaderValues("Cookie")) {
        for (const auto& c : ParseCookies(value)) {
            if (c.first == name) {
                return true;
            }
        }
    }
    return false;
}

std::string FakeRequest::Cookie(const std::string& name) const
{
    for (const auto& value : HeaderValues("Cookie")) {
        for (const auto& c : ParseCookies(value)) {
            if (c.first == name) {
                return c.second;
            }
        }
    }
    return "";
}

std::string FakeRequest::Query(const std::string& name) const
{
    auto it = query.find(name);
    return it == query.end() ? "" : it->second;
}

bool ParseRequestHead(const std::string& head, FakeRequest& req)
{
    size_t lineEnd = head.find("\r\n");
    if (lineEnd == std::string::npos) {
        return false;
    }
    req.requestLine = head.substr(0, lineEnd);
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
