// Query building with one encoding of each value.
#include "deviceapi/kit/querybuilder.h"

#include "commonutils.h"

namespace kit {

namespace {

// Characters that would change the structure of the query or of the request line.
const char kNeverKept[] = "&=#%+?";

std::string Kept(const std::string& keepChars)
{
    std::string out;
    for (char c : keepChars) {
        if (std::string(kNeverKept).find(c) == std::string::npos && c != ' ' && (c < '\t' || c > '\r')) {
            out += c;
        }
    }
    return out;
}

}  // namespace

// The client's encoding of query values, except that every control character keeps its own
// code ("\n" is "%0A", not a blank): the camera reads back exactly the value given.
std::string EncodeValue(const std::string& value, const std::string& keepChars)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : value) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == ' ' || (c >= '\t' && c <= '\r')) {
            if (c == ' ') {
                out += "%20";
                continue;
            }
        } else if (keepChars.find(ch) != std::string::npos) {
            out += ch;
            continue;
        }
        const std::string one = DPCommonUtils::urlEncoding(std::string(1, ch), "");
        if (one.size() == 1) {
            out += one;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

QueryBuilder::QueryBuilder(const std::string& keepChars) : m_Keep(Kept(keepChars)) {}

QueryBuilder& QueryBuilder::Add(const std::string& name, const std::string& value)
{
    Part(name + "=" + EncodeValue(value, m_Keep));
    return *this;
}

QueryBuilder& QueryBuilder::AddAll(const std::map<std::string, std::string>& pairs)
{
    for (const auto& kv : pairs) {
        Add(kv.first, kv.second);
    }
    return *this;
}

QueryBuilder& QueryBuilder::Add(const std::string& name, int value)
{
    Part(name + "=" + std::to_string(value));
    return *this;
}

QueryBuilder& QueryBuilder::AddName(const std::string& name)
{
    Part(name);
    return *this;
}

std::string QueryBuilder::AppendTo(const std::string& path) const
{
    std::string url = path;
    if (!m_Query.empty()) {
        AppendQueryPart(url, m_Query);
    }
    return url;
}

void QueryBuilder::Part(const std::string& part)
{
    if (!m_Query.empty()) {
        m_Query += '&';
    }
    m_Query += part;
}

void AppendQueryPart(std::string& url, const std::string& part)
{
    url += (url.find('?') == std::string::npos ? "?" : "&") + part;
}

}  // namespace kit
