// Kept libcurl handles, one per client object.
#include "owhttp_curlkeep.h"

#include <cstdio>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "owhttp.h"
#include "utils.h"

namespace DPNet {

namespace {

struct KeptCurl {
    std::string peer;
    CURL* curl;
};

std::mutex& TableLock()
{
    static std::mutex lock;
    return lock;
}

std::unordered_map<const OWHttpClient*, KeptCurl>& Table()
{
    static auto* table = new std::unordered_map<const OWHttpClient*, KeptCurl>();
    return *table;
}

// Every option the request operations set, back to libcurl's default (NOSIGNAL as OWCurlInit
// sets it). curl_easy_reset would do this too but also forgets the Digest state.
bool ClearOptions(CURL* curl)
{
    bool ok = true;
    auto set = [&](CURLoption option, auto value) {
        ok = ok && curl_easy_setopt(curl, option, value) == CURLE_OK;
    };
    set(CURLOPT_HTTPGET, 1L);  // also ends POST, upload and form modes
    set(CURLOPT_POSTFIELDS, static_cast<char*>(nullptr));
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(-1));
    set(CURLOPT_MIMEPOST, static_cast<curl_mime*>(nullptr));
    set(CURLOPT_UPLOAD, 0L);
    set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(-1));
    set(CURLOPT_CUSTOMREQUEST, static_cast<char*>(nullptr));
    set(CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    set(CURLOPT_COOKIE, static_cast<char*>(nullptr));
    set(CURLOPT_REFERER, static_cast<char*>(nullptr));
    set(CURLOPT_USERAGENT, static_cast<char*>(nullptr));
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_MAXREDIRS, -1L);
    set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_NONE));
    set(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    set(CURLOPT_PORT, 0L);
    set(CURLOPT_TIMEOUT, 0L);
    set(CURLOPT_MAX_RECV_SPEED_LARGE, static_cast<curl_off_t>(0));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_NOPROGRESS, 1L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_SSL_CIPHER_LIST, static_cast<char*>(nullptr));
    set(CURLOPT_WRITEFUNCTION, static_cast<curl_write_callback>(nullptr));
    set(CURLOPT_WRITEDATA, static_cast<void*>(stdout));
    set(CURLOPT_HEADERFUNCTION, static_cast<curl_write_callback>(nullptr));
    set(CURLOPT_HEADERDATA, static_cast<void*>(nullptr));
    set(CURLOPT_READFUNCTION, static_cast<curl_read_callback>(nullptr));
    set(CURLOPT_READDATA, static_cast<void*>(stdin));
    set(CURLOPT_SEEKFUNCTION, static_cast<curl_seek_callback>(nullptr));
    set(CURLOPT_SEEKDATA, static_cast<void*>(nullptr));
    return ok;
}

}  // namespace

std::string CurlPeerKey(const OWHttpClient& client)
{
    std::string key = client.m_blSSL ? "s " : "p ";
    key += itos(client.m_Port) + " " + itos(static_cast<long long>(client.m_strHost.size())) +
           " " + client.m_strHost + " " + itos(static_cast<long long>(client.m_strUser.size())) +
           " " + client.m_strUser + " " + client.m_strPassword;
    return key;
}

CURL* TakeKeptCurl(const OWHttpClient* client, const std::string& peer)
{
    KeptCurl kept{std::string(), nullptr};
    {
        std::lock_guard<std::mutex> hold(TableLock());
        auto it = Table().find(client);
        if (it == Table().end()) {
            return nullptr;
        }
        kept = std::move(it->second);
        Table().erase(it);
    }
    if (kept.peer != peer) {
        curl_easy_cleanup(kept.curl);
        return nullptr;
    }
    return kept.curl;
}

void KeepCurl(const OWHttpClient* client, const std::string& peer, CURL* curl)
{
    if (curl == nullptr) {
        return;
    }
    if (ClearOptions(curl)) {
        std::lock_guard<std::mutex> hold(TableLock());
        if (Table().emplace(client, KeptCurl{peer, curl}).second) {
            return;
        }
    }
    curl_easy_cleanup(curl);
}

void DropKeptCurl(const OWHttpClient* client)
{
    CURL* curl = nullptr;
    {
        std::lock_guard<std::mutex> hold(TableLock());
        auto it = Table().find(client);
        if (it == Table().end()) {
            return;
        }
        curl = it->second.curl;
        Table().erase(it);
    }
    curl_easy_cleanup(curl);
}

}  // namespace DPNet
