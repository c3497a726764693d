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

QueryBuilder::QueryBuilder(const std::string& keepChars) : m_Keep(Kept(keepChars)) {}

QueryBuilder& QueryBuilder::Add(const std::string& name, const std::string& value)
{
    Part(name + "=" + DPCommonUtils::urlEncoding(value, m_Keep));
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
