// One HTTP request as the fake device (fakedevice.h) received it: the exact bytes on the wire
// and their parsed form. Tests read these to assert what a client sent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace owtest {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// How the authorization of a request was judged (see FakeAuth in fakeauth.h).
enum class AuthOutcome {
    NotRequired,     // no authentication configured for the route
    Missing,         // no (usable) Authorization header: answered with a challenge
    Wrong,           // credentials present but wrong: answered with a fresh challenge
    ChallengedFirst, // "challenge first": refused although the credentials may be right
    Accepted,        // credentials checked and right
};

struct FakeRequest {
    std::string raw;         // head and body exactly as received (body still chunked if it was)
    std::string requestLine; // first line without its line end
    std::string method;      // "GET", "POST", ...
    std::string target;      // request target as written ("/a/b?x=1")
    std::string path;        // target up to "?" (not decoded)
    std::string queryString; // target after "?" (not decoded), empty without "?"
    std::string version;     // "HTTP/1.1", "HTTP/1.0"
    HeaderList headers;      // in order, names and values as sent (values trimmed of blanks)
    HeaderList queryList;    // decoded query pairs in order ("%41" and "+" decoded)
    std::map<std::string, std::string> query; // decoded query; the first of repeated names wins
    std::string body;        // decoded body (de-chunked when sent chunked)
    bool chunkedBody = false;

    int connection = 0;      // 1-based number of the connection it arrived on
    int indexOnConnection = 0; // 0 for the first request of a connection (keep-alive reuse > 0)
    bool tls = false;
    std::string sni;         // server name the TLS client sent, empty without SNI or TLS
    AuthOutcome auth = AuthOutcome::NotRequired;
    int replyStatus = 0;     // status the device answered with (0: no status line was sent)
    bool streamed = false;   // taken over by a session: `body`/`raw` grow as the session reads
    uint64_t id = 0;         // sequence number given by the device (1, 2, ...)

    // First value of a header, the name compared without regard to case; "" when absent.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
    // Every value of a header, in order.
    std::vector<std::string> HeaderValues(const std::string& name) const;
    // Value of a cookie from the Cookie header(s); "" when absent. HasCookie tells them apart.
    std::string Cookie(const std::string& name) const;
    bool HasCookie(const std::string& name) const;
    // Decoded query value; "" when absent.
    std::string Query(const std::string& name) const;
};

// Helpers shared by the kit.
bool EqualsNoCase(const std::string& a, const std::string& b);
std::string TrimBlanks(const std::string& s);
// %XX and "+" decoding of one query component.
std::string PercentDecode(const std::string& s);
// Splits "a=1&b=2" into decoded pairs.
HeaderList ParseQuery(const std::string& query);
// Splits a Cookie header value ("a=1; b=2") into pairs.
HeaderList ParseCookies(const std::string& value);

// Parses the head of a request (everything up to and including the blank line). Returns false
// when the request line is malformed. `raw`, `body`, `connection`... are left to the caller.
bool ParseRequestHead(const std::string& head, FakeRequest& req);

}  // namespace owtest
