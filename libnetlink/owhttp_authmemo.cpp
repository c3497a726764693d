// The per-camera memory of the authentication scheme.
#include "owhttp_authmemo.h"

#include <cctype>
#include <list>
#include <mutex>
#include <unordered_map>

#include "owhttp.h"
#include "owhttp_internal.h"

namespace DPNet {

namespace {

struct AuthMemo {
    std::mutex mutex;
    std::unordered_map<std::string, AuthScheme> schemes;
    std::list<std::string> order;  // keys, oldest first
};

AuthMemo& Memo()
{
    static AuthMemo* memo = new AuthMemo();  // never destroyed: clients may run at exit
    return *memo;
}

std::string MemoKey(const std::string& host, int port)
{
    std::string key;
    key.reserve(host.size() + 8);
    for (const char c : host) {
        key += static_cast<char>(tolower(static_cast<unsigned char>(c)));
    }
    return key + "|" + std::to_string(port);
}

}  // namespace

AuthScheme AuthSchemeOfChallenge(const std::string& challenge)
{
    if (challenge.find_first_not_of(" \t") == std::string::npos) {
        return AuthScheme::UNKNOWN;
    }
    if (ContainsNoCase(challenge, "digest")) {
        return AuthScheme::DIGEST;
    }
    if (ContainsNoCase(challenge, "basic")) {
        return AuthScheme::BASIC;
    }
    return AuthScheme::OTHER;
}

AuthScheme KnownAuthScheme(const std::string& host, int port)
{
    if (host.empty()) {
        return AuthScheme::UNKNOWN;
    }
    AuthMemo& memo = Memo();
    const std::string key = MemoKey(host, port);
    std::lock_guard<std::mutex> lock(memo.mutex);
    const auto it = memo.schemes.find(key);
    return it == memo.schemes.end() ? AuthScheme::UNKNOWN : it->second;
}

void RememberAuthScheme(const std::string& host, int port, AuthScheme scheme)
{
    if (scheme == AuthScheme::UNKNOWN || host.empty()) {
        return;
    }
    AuthMemo& memo = Memo();
    const std::string key = MemoKey(host, port);
    std::lock_guard<std::mutex> lock(memo.mutex);
    const auto it = memo.schemes.find(key);
    if (it != memo.schemes.end()) {
        it->second = scheme;
        return;
    }
    if (memo.schemes.size() >= kAuthMemoSize) {
        memo.schemes.erase(memo.order.front());
        memo.order.pop_front();
    }
    memo.schemes.emplace(key, scheme);
    memo.order.push_back(key);
}

bool BasicBeforeChallenge(const OWHttpClient& client)
{
    return client.m_blBasicAuth && BasicFirstSafe(client);
}

bool BasicFirstSafe(const OWHttpClient& client)
{
    const AuthScheme known = KnownAuthScheme(client.m_strHost, client.m_Port);
    return known == AuthScheme::BASIC || (known == AuthScheme::UNKNOWN && client.m_blSSL);
}

void NoteChallenge(const OWHttpClient& client)
{
    if (client.m_HttpCode == 401 || client.m_HttpCode == 403) {
        RememberAuthScheme(client.m_strHost, client.m_Port,
                           AuthSchemeOfChallenge(client.m_strWWWAuth));
    }
}

void ForgetAuthSchemes()
{
    AuthMemo& memo = Memo();
    std::lock_guard<std::mutex> lock(memo.mutex);
    memo.schemes.clear();
    memo.order.clear();
}

}  // namespace DPNet
