// The libcurl side of the HTTP client, shared by all its libcurl operations: transfer
// callbacks, handle options, temporary files and CurlExchange, the one request frame
// (handle, options with their failure messages, header list, temporary file, form, transfer,
// status mapping, result and observer hooks). Internal to the library.
#pragma once

#include <curl/curl.h>

#include <cstdio>
#include <functional>
#include <string>

#include "owdebuglog.h"
#include "owhttp.h"

namespace DPNet {

size_t CurlDiscardData(char* data, size_t size, size_t count, void* user);
size_t CurlWriteString(char* data, size_t size, size_t count, void* text);
size_t CurlReadFile(char* buffer, size_t size, size_t count, void* file);
// Appends to the client's response buffer (`client` is the OWHttpClient).
size_t CurlWriteBuffer(char* data, size_t size, size_t count, void* client);
bool IsSameCharNoCase(unsigned char a, unsigned char b);
int CurlSeekFile(void* file, curl_off_t offset, int origin);
size_t CurlWriteFile(char* data, size_t size, size_t count, void* file);
size_t CurlWriteHeader(char* data, size_t size, size_t count, void* file);

// A new, empty file "<prefix>owtmpfile.XXXXXX" made with mkstemp (unique, not guessable);
// its name, or "" when it could not be made. The caller removes it.
std::string MakeTmpFileName(const std::string& prefix);
// The temporary folder of the pack with a trailing "/".
std::string TmpPrefix();

int SetCurlSSLOpt(CURL* curl);
int SetCurlCallbackOpt(CURL* curl, std::string* text);

// "https://" or "http://".
inline const char* Scheme(bool ssl) { return ssl ? "https://" : "http://"; }

// The scheme, then, when the host is not empty, host ":" port "/".
std::string UrlBase(const OWHttpClient& client);
// Cuts the path at its first character out of `separators`: what stands before is the URL
// path, what follows the body (empty without such a character), joined with `extra` by
// AppendFormData.
void CutPath(const std::string& path, const std::string& separators, const std::string& extra,
             std::string& urlPath, std::string& body);

class CurlExchange {
public:
    // `observe`: the client's request observer (when installed) hears about this request.
    CurlExchange(OWHttpClient& client, OW_HTTP_METHOD method, bool observe);
    ~CurlExchange();
    CurlExchange(const CurlExchange&) = delete;
    CurlExchange& operator=(const CurlExchange&) = delete;

    // Makes the handle (InitCurl with `timeOut`), unless `sslVerify` switches certificate
    // checks off, and sets the authentication to Basic (SetAuth). False: no handle (3 is
    // returned to the caller without storing it) or an option was refused (the request is then
    // ended through Fail()).
    bool Open(int timeOut, bool sslVerify);
    bool HasHandle() const { return m_pCurl != nullptr; }
    // The result after a failed Open: 3, stored (with the closing hooks) only when a handle
    // had been made.
    int Refused() { return HasHandle() ? Fail() : OWH_CONNECT_FAILED; }
    CURL* Handle() const { return m_pCurl; }

    // One option; a refusal logs `failFmt` (with "%d" for the code) at debug level, or, with a
    // null `failFmt`, "CURL Error(%d): %s\n" at error level.
    template <typename T>
    bool Set(CURLoption option, T value, const char* failFmt = nullptr)
    {
        if (option == CURLOPT_COOKIEFILE || option == CURLOPT_COOKIEJAR) {
            DontKeep();
        }
        const CURLcode code = curl_easy_setopt(m_pCurl, option, value);
        if (code != CURLE_OK) {
            LogRefused(code, failFmt);
            return false;
        }
        return true;
    }
    bool SetUrl(const std::string& url);
    // The authentication methods `mask` allows. For a client that may send credentials first
    // (m_blBasicAuth), a camera known to ask for Basic gets Basic alone, sent with the first
    // request (one round trip); any other camera, and every camera of a passive client (flag
    // clear), gets the mask and libcurl sends no credentials before the camera's challenge
    // (Basic alone waits for the challenge too, except over TLS from a client that may send
    // first to a camera whose scheme is not known). Open sets Basic.
    bool SetAuth(long mask, const char* failFmt = nullptr);
    // How to empty the body sink before the transfer runs once more (see Perform).
    void RewindWith(std::function<void()> rewind) { m_Rewind = std::move(rewind); }
    // HTTP version 1.0 or 1.1 of the client, nothing for the default.
    bool SetHttpVersion();
    void AddHeader(const std::string& line);
    curl_slist*& Headers() { return m_pHeaders; }
    bool ApplyHeaders(const char* failFmt = nullptr);
    // The client's response buffer as the body sink (emptied first: no reply carries an
    // earlier request's body).
    bool CollectIntoBuffer(const char* funcFailFmt, const char* dataFailFmt);
    // A nameless temporary file (mkstemp in the temporary folder, removed from the folder at
    // once) open for reading and writing, closed when the exchange ends; null on failure.
    FILE* TempFile();
    // The upload body: `size` bytes of `file` from its start (read and seek callbacks set by
    // the caller).
    bool UploadFrom(FILE* file, long long size);
    // A multipart form on the handle, freed when the exchange ends.
    curl_mime* Mime()
    {
        if (m_pMime == nullptr) {
            m_pMime = curl_mime_init(m_pCurl);
        }
        return m_pMime;
    }
    void Observe(const std::string& what, const std::string& text);

    // Runs the transfer and maps the outcome: 0 for 200-299 (request state 1), the status's
    // result otherwise, 3 when the transfer failed (9 for a rejected certificate when
    // `certResult`). Stores the result and runs the closing hooks. The scheme the camera
    // offered is remembered; when Basic went first and the camera now asks for Digest (and
    // the mask allows it), the transfer runs once more answering that challenge (if the sink
    // can be rewound).
    int Perform(bool certResult = false);
    // Ends the request with `result` without a transfer.
    int Fail(int result = OWH_CONNECT_FAILED);
    long Status() const { return m_Status; }
    // The handle is released when the request ends instead of being kept for the client's
    // next request (a request that turned libcurl's cookie engine on: the cookies it stored
    // must not go out with later requests).
    void DontKeep() { m_Keep = false; }
    // Releases the handle now (libcurl writes its cookie jar at this moment).
    void ReleaseHandle();

private:
    void LogRefused(CURLcode code, const char* failFmt);
    int Finish(int result);
    // One transfer; the status, 0 when none came.
    CURLcode Transfer();

    OWHttpClient& m_Client;
    OWHttpClient::MetaTrap* m_pTrap;
    CURL* m_pCurl = nullptr;
    curl_slist* m_pHeaders = nullptr;
    curl_mime* m_pMime = nullptr;
    FILE* m_pTemp = nullptr;
    int m_CurlCode = 0;
    long m_Status = 0;
    bool m_Finished = false;
    long m_AuthMask = 0;
    bool m_BasicFirst = false;
    bool m_Keep = true;
    std::string m_Peer;
    std::function<void()> m_Rewind;
};

}  // namespace DPNet
