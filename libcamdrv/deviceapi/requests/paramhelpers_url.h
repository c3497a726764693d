// The URL building of the parameter helpers.
#pragma once

#include <map>
#include <string>

namespace paramurl {

// Appends one query part: "?" before it when the path has no "?" yet, else "&".
inline void Append(std::string& url, const std::string& part)
{
    url += (url.find('?') == std::string::npos ? "?" : "&") + part;
}

// Appends every key of the map, in key order.
inline void AppendKeys(std::string& url, const std::map<std::string, std::string>& params)
{
    for (const auto& kv : params) {
        Append(url, kv.first);
    }
}

}  // namespace paramurl
