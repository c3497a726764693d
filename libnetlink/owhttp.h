// The HTTP client of the device pack: one object per device conversation, with two transports
// (its own TCP/TLS socket, on which it writes the requests and parses the responses itself,
// and libcurl), Basic, Digest, bearer and caller-supplied authorization, and cookies.
//
// Sources by job: owhttp_client.cpp (object, setters, results, socket pass-through),
// owhttp_socket.cpp (raw-socket exchange), owhttp_requests.cpp (raw-socket request operations),
// owhttp_authsocket.cpp (authenticated raw-socket requests), owhttp_auth.cpp (authorization
// lines), owhttp_curl.cpp (libcurl transport), owhttp_curlput.cpp (PUT and POST over libcurl),
// owhttp_method.cpp (libcurl method requests), owhttp_xml.cpp (XML requests over libcurl),
// owhttp_cookiepost.cpp (cookie POST), owhttp_cookiejar.cpp (cookie-jar reading),
// owhttp_download.cpp (downloads and raw uploads), owhttp_free.cpp (one-call requests).
#pragma once

#include <json/value.h>

#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <string>

#include "owexport.h"
#include "owhttpdefs.h"

// libcurl and libxml2 types are only named here; their headers are included where they are used.
struct curl_slist;
struct _xmlDoc;
typedef struct _xmlDoc xmlDoc;

namespace DPNet {

class OWSocket;

enum RET_OWHTTP {
    OWH_SUCCESS = 0,
    OWH_FAIL = 1,
    OWH_PARAM_INCORRECT = 2,
    OWH_CONNECT_FAILED = 3,
    OWH_UNAUTHORIZED = 4,
    OWH_HTTP_RESPONSE_INCORRECT = 5,
    OWH_NOT_FOUND = 6,
    OWH_PAGE_REDIRECT = 7,
    OWH_URL_TOO_LONG = 8,
    OWH_SSL_CERT_FAILED = 9,
    OWH_NUM_OF_RET = 10,
};

enum HTTP_MAP_KEY {
    HTTP_CONTENT_TYPE = 0,
    HTTP_CONTENT_LENGTH = 1,
    HTTP_CONTENT_RANGE = 2,
};

struct OW_EXPORT HttpClientParam {
    HttpClientParam();
    HttpClientParam(const std::string& hostName, int port, const std::string& path,
                    const std::string& userName, const std::string& password, bool blSSL);
    void Init(const std::string& hostName, int port, const std::string& path,
              const std::string& userName, const std::string& password, bool blSSL);

    int32_t port;
    int32_t timeOut;
    int32_t bufSize;
    bool blSSL;
    bool blBufferedRead;
    bool blEncodeQuery;
    bool blBasicAuth;
    bool blSocketPause;
    bool blCustomAuth;
    std::string hostName;
    std::string path;
    std::string userName;
    std::string password;
    std::string urlUnencodedChars;
    std::string authHeader;
    HTTP_VERSION httpVersion;
    Json::Value reqOpts;
};

// Request record of the record form of SendRequestByCurl.
struct OW_EXPORT HttpCurlParam {
    HttpCurlParam();

    int timeOut;
    OW_HTTP_METHOD method;
    bool blFollowLocation;
    bool blGetRedirectUrl;
    bool sslVerify;
    long authType;
    int pathType;
    int cookieType;
    std::string contentType;
    std::list<std::string> cookieNames;
    std::string cookieSeparator;
    std::string cookieJarFile;
    std::string cookie;
    std::string redirectUrl;
    std::string userAgent;
    std::string bearerToken;
    int cookieLength;
};

// Request record of DownloadFileByCurl.
struct OW_EXPORT HttpDownloadParam {
    int timeOut = 30;
    OW_HTTP_METHOD method = OW_HTTP_METHOD_GET;
    int64_t maxRecvSpeed = 0;
    bool sslVerify = true;
    std::string contentType;
    std::string cipherList;
};

// Body tee of libcurl transfers: every chunk goes to the handler, and to `pTee` when set.
struct OW_EXPORT ResponseTrap {
    std::string* pTee;
    void* pArg;
    size_t (*pfnHandle)(char* data, size_t size, size_t count, void* user);

    static size_t CallHandle(char* data, size_t size, size_t count, void* trap);
    static size_t Tee(char* data, size_t size, size_t count, void* trap);
};

class OW_EXPORT OWHttpClient {
public:
    // Observer of the client's libcurl requests; installed with SetMetaTrap, not owned.
    class MetaTrap {
    public:
        virtual ~MetaTrap() = default;
        virtual void OnUrl(const char* url) = 0;
        virtual void OnMethod(OW_HTTP_METHOD method) = 0;
        virtual void OnBody(const std::string& body) = 0;
        virtual void OnCurlCode(int code) = 0;
        virtual void OnStatus(long status) = 0;
        virtual void OnResponse(std::string* response) = 0;
        virtual void OnStart() = 0;
        virtual void OnEnd() = 0;
    };

    // Request states of the raw socket.
    static constexpr int SOCK_STATE_IDLE = 0;
    static constexpr int SOCK_STATE_REQ_SENT = 1;
    static constexpr int SOCK_STATE_HEADERS_READ = 2;

    OWHttpClient();
    OWHttpClient(std::string host, int port, std::string path, std::string user,
                 std::string password, int timeOut = 30, bool blSSL = false,
                 bool blBufferedRead = true, bool blEncodeQuery = true, bool blBasicAuth = true,
                 HTTP_VERSION httpVersion = HTTP_VER_DEF, std::string urlUnencodedChars = "",
                 bool blSocketPause = true, bool blCustomAuth = false, std::string authHeader = "",
                 const Json::Value& reqOpts = Json::Value(Json::objectValue),
                 TLS_VERSION tlsVersion = TLS_VERSION_DEF);
    explicit OWHttpClient(const HttpClientParam& param);
    virtual ~OWHttpClient();
    OWHttpClient(const OWHttpClient&) = delete;
    OWHttpClient& operator=(const OWHttpClient&) = delete;

    void Init(std::string path, std::string host, int port, std::string user,
              std::string password, int timeOut, bool blBufferedRead, bool blEncodeQuery,
              bool blBasicAuth, HTTP_VERSION httpVersion, std::string urlUnencodedChars,
              bool blSSL, bool blSocketPause, bool blCustomAuth, std::string authHeader,
              const Json::Value& reqOpts, TLS_VERSION tlsVersion);
    void Init(const HttpClientParam& param);
    void InitSocket(int timeOut, bool blBufferedRead, TLS_VERSION tlsVersion);
    void FreeSocket();

    // Setters and getters.
    void SetPath(std::string path);
    std::string GetPath();
    // The password the client authenticates with: for masking it in log lines only.
    const std::string& GetPasswordForMask() const { return m_strPassword; }
    void SetUserAgent(const std::string& userAgent);
    void SetReferer(const std::string& referer);
    int SetCookie(std::string cookie);
    int GetCookie(std::string& cookie);
    std::string GetTransferEncoding();
    void SetCurlRespFile(FILE* file);
    void SetMetaTrap(MetaTrap* trap);
    // A secret besides the password (a session token the path carries) that the client's log
    // lines mask, as it is and percent-encoded; empty: none. Replaces the previous one.
    void SetLogSecret(const std::string& secret);
    // `text` with the password and the log secret masked, for log lines.
    std::string MaskForLog(const std::string& text) const;

    // Pass-through to the raw socket.
    int ReadToLineEnd(char* buf, int size);
    int Read(char* buf, int len);
    int ReadData(char* buf, int len);
    int WriteData(const char* buf, int len);
    int RestoreData(char* buf, int len);
    bool HasDataToRead(int seconds);
    void SetSocketRemoteAddr(unsigned int addr);

    // Authorization lines.
    std::string GenBasicAccessAuth();
    std::string GenDigestAccessAuth(const std::string& method, const std::string& body);
    void SetReqAuth(const std::string& line);
    // A text literal is one line (not a JSON value).
    void SetReqAuth(const char* line) { SetReqAuth(std::string(line ? line : "")); }
    void SetReqAuth(const Json::Value& lines);
    void SetReqAuthToken(const std::string& token);
    std::string GetReqAuthStr() const;
    void AppendHeaders(curl_slist*& list);
    std::string ToHashStr(const std::string& input, bool blText);

    // Results.
    int CheckResponse(int& code);
    int GetHttpContent(HTTP_MAP_KEY key, std::string& value) const;

    // Raw-socket exchange.
    int SendRequestBySocket(std::string method, std::string body, std::string connection,
                            std::string cacheControl, std::string contentType,
                            std::string userAgent, int contentLength, bool blReadResponse,
                            bool blAuth, HTTP_VERSION httpVersion);
    int SendRequestBySocketPost(std::string body, std::string connection, std::string cacheControl,
                                std::string contentType, std::string userAgent, int contentLength,
                                bool blReadResponse, bool blAuth, HTTP_VERSION httpVersion);
    int SendRequestBySocketPut(std::string body, std::string connection, std::string cacheControl,
                               std::string contentType, std::string userAgent, int contentLength,
                               bool blReadResponse, bool blAuth, HTTP_VERSION httpVersion);
    int SendRequestBySocketGet(std::string body, std::string connection, std::string cacheControl,
                               std::string contentType, std::string userAgent, int contentLength,
                               bool blReadResponse, bool blAuth, HTTP_VERSION httpVersion);
    int CheckHttpResponse();
    int CheckContentType();
    int GetContentByLen(unsigned char** content, int length);
    int GetContent(unsigned char** content, int* length);
    std::string GetResp();

    // libcurl transport.
    void* InitCurl(int timeOut);
    int SendRequestByCurl(OW_HTTP_METHOD method, bool sslVerify, int timeOut, long authType,
                          const std::string& contentType);
    int FillCurlRequest(void* curl, curl_slist*& headers, const HttpCurlParam& request);
    int SendRequestByCurl(HttpCurlParam& request);

    // Downloads and raw uploads.
    int DownloadFileByCurl(const HttpDownloadParam& request, bool (*abort)(void*), void* user);
    int FillCurlRequest(void* curl, curl_slist*& headers, const HttpDownloadParam& request);
    int OpenRawDataUpload(uint64_t length, const std::string& contentType);

    // PUT and POST over libcurl.
    int SendRequestByPut(bool sslVerify);
    int SendRequestByPut(std::string separators, const std::string& contentType, long authType,
                         const std::string& extraParams, bool sslVerify);
    int SendRequestByPost(std::string separators, long authType, const std::string& contentType,
                          const std::string& extraParams, bool sslVerify);
    int SendFormDataFileByPut(const std::string& filePath, bool sslVerify,
                              const std::string& fieldName);
    bool GetResponse(std::string& text);

    // libcurl method requests.
    int SendReqByMethod(OW_HTTP_METHOD method, const std::string& body,
                        const std::string& contentType, const std::string& extraHeader,
                        bool sslVerify);
    int SendReqByPut(const std::string& body, const std::string& contentType,
                     const std::string& extraHeader, bool sslVerify);
    int SendReqByPost(const std::string& body, const std::string& contentType,
                      const std::string& extraHeader, bool sslVerify);
    int SendReqByDelete(const std::string& body, const std::string& contentType,
                        const std::string& extraHeader, bool sslVerify);

    // XML requests over libcurl.
    int SendReqByXMLGet(int timeOut, bool sslVerify);
    int SendReqByXMLPost(xmlDoc*& doc, Json::Value& options, bool sslVerify);
    int SendReqByXMLPut(xmlDoc*& doc, bool sslVerify);
    int SendReqByXMLDelete(bool sslVerify);
    bool GetResponseXML(xmlDoc*& doc);

    // Raw-socket request operations.
    int SendRequest(OW_HTTP_METHOD method, std::string separators = "?",
                    const std::string& contentType = "application/xml; charset=UTF-8");
    int SendRequestByGet();
    int SendRequestBySocketPost(std::string body);
    int SendReqBySocketPost(const std::string& soapBody, std::string& reply);
    int SendSocketRequest(const Json::Value& request);
    int SendReqGetContent(unsigned char** content, int* length);

    // Authenticated raw-socket requests.
    int SendAuthReqBySocketPut(std::string body, std::string connection, std::string cacheControl,
                               std::string contentType);
    int SendAuthReqBySocketPost(const std::string& soapBody, std::string& reply);
    int SendReqByMultipartFormData(std::map<std::string, std::string>& fields, bool put);
    int SendRequestByMultipartFormData(std::map<std::string, std::string>& fields, bool put);
    int BuildConnectionByMethod(const std::string& method, std::string body,
                                std::string connection, std::string cacheControl,
                                std::string contentType, std::string userAgent,
                                int contentLength);
    int SendReqByXMLSocketPost(std::string soapBody, xmlDoc*& doc, bool blanksForLineBreaks);

    // Cookie POST over libcurl.
    int SendRequestByPostCookie(Json::Value& options, bool sslVerify);

    // Cookie-jar reading.
    int GetCurlCookieByFileName(const char* file, const std::list<std::string>& names, int length,
                                const std::string& separator);
    int GetCurlCookieByFileName(const char* file, const std::string& name, int length);

    // Largest body the client takes from a device in one piece (a device-sent length or a
    // body read to its end): 64 MiB.
    static constexpr int MAX_BODY_BYTES = 64 * 1024 * 1024;

    OWSocket* m_pSocket;
    std::map<HTTP_MAP_KEY, std::string> m_RespHeaders;
    int32_t m_SockState;
    bool m_blSSL;
    bool m_blEncodeQuery;
    int32_t m_Result;
    bool m_blBasicAuth;
    int32_t m_HttpCode;
    int32_t m_Port;
    int32_t m_TimeOut;
    std::string m_strHost;
    std::string m_strPath;
    std::string m_strUser;
    std::string m_strPassword;
    std::string m_strCookie;
    std::string m_strWWWAuth;
    std::string m_strTransferEncoding;
    std::string m_strUrlUnencodedChars;
    std::string m_strResponse;
    std::string m_strUserAgent;
    std::string m_strReferer;
    char* m_pRespBuf;
    uint32_t m_RespLen;
    HTTP_VERSION m_HttpVersion;
    FILE* m_pCurlRespFile;
    bool m_blSocketPause;
    bool m_blCustomAuth;
    Json::Value m_jsonReqOpts;
    MetaTrap* m_pMetaTrap;
    std::list<std::string> m_ReqAuthList;

private:
    // After a refusal (m_Result 4): adds the Digest line for `method` when the challenge names
    // Digest, else a Basic line when it names Basic. False when it names neither.
    bool AddAuthForChallenge(const std::string& method);
    // Reads one header or status line into `buf` (room for `size` + 1 bytes); the rest of an
    // over-long line is read and dropped. Length kept, or -1.
    int ReadHeaderLine(char* buf, int size);

    std::string m_strLogSecret;
};

// One-call requests; each builds its own client.
// `text` with every occurrence of the secret (as it is and percent-encoded) masked, for log
// lines that would otherwise carry a password or a session token.
OW_EXPORT std::string MaskSecret(const std::string& text, const std::string& secret);

OW_EXPORT int SendHttpGet(const std::string& host, int port, std::string path, Json::Value& result,
                          int timeOut, bool encodeQuery);
OW_EXPORT int SendHttpPost(const std::string& host, int port, const std::string& path,
                           const std::string& form, const std::string& cookie, int timeOut);
OW_EXPORT int SendHttpsGet(const std::string& host, int port, const std::string& path,
                           Json::Value& result, int timeOut, bool sslVerify);
OW_EXPORT int SendHttpsByMethod(OW_HTTP_METHOD method, Json::Value& request, std::string& reply);
OW_EXPORT int SendHttpsByMethod(const HttpClientParam& param, HttpCurlParam& curlParam,
                                std::string& reply);

}  // namespace DPNet
