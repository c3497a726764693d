// A request query built from name=value pairs: each value percent-encoded exactly once, so a
// recorder text (preset, region, NTP server or application name) stays one value and can
// never add a parameter. Names are the driver's own constants and go as written.
//
//   kit::QueryBuilder q;
//   q.Add("action", "set").Add("name", presetName).Add("pos", pos);
//   kit::Get(*this, q.AppendTo("/cgi-bin/preset.cgi"));
#pragma once

#include <map>
#include <string>

namespace kit {

class QueryBuilder {
public:
    // keepChars: characters a camera needs unencoded in its values (as the capability's
    // url_unencoded_chars); "&", "=", "#", "%", "+" and line breaks are always encoded.
    explicit QueryBuilder(const std::string& keepChars = "");

    QueryBuilder& Add(const std::string& name, const std::string& value);
    QueryBuilder& Add(const std::string& name, const char* value) { return Add(name, std::string(value)); }
    QueryBuilder& Add(const std::string& name, int value);
    // Every pair of the map, in the map's order.
    QueryBuilder& AddAll(const std::map<std::string, std::string>& pairs);
    // A bare name without "=" (the key list of a read).
    QueryBuilder& AddName(const std::string& name);

    bool Empty() const { return m_Query.empty(); }
    // "a=1&b=x%26y"
    const std::string& Str() const { return m_Query; }
    // The path with the query after "?" or, when the path has a query already, after "&".
    std::string AppendTo(const std::string& path) const;

private:
    void Part(const std::string& part);

    std::string m_Keep;
    std::string m_Query;
};

// A query value percent-encoded once: unreserved characters and `keepChars` as they are, a
// blank as "%20", every other byte (line breaks included) as its own "%XX".
std::string EncodeValue(const std::string& value, const std::string& keepChars = "");

// Appends one query part as written: "?" before it when the URL has no "?" yet, else "&".
void AppendQueryPart(std::string& url, const std::string& part);

}  // namespace kit
