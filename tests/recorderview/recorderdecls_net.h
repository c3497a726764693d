// libnetlink as the recorder and the other modules see it: the client sockets, the WebSocket
// client and the whole HTTP client, declared as written for them.
#pragma once

#include <json/json.h>
#include <libxml/tree.h>
#include <netdb.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <string>

struct curl_slist;

namespace DPNet {

enum OW_HTTP_METHOD { OW_HTTP_METHOD_GET = 0, OW_HTTP_METHOD_POST = 1, OW_HTTP_METHOD_PUT = 2, OW_HTTP_METHOD_DELETE = 3 };
enum HTTP_VERSION { HTTP_VER_DEF = 0, HTTP_VER_1_0 = 1, HTTP_VER_1_1 = 2 };
enum TLS_VERSION { TLS_VERSION_DEF = 0, TLS_VERSION_1_2 = 1 };
enum HTTP_MAP_KEY { HTTP_CONTENT_TYPE = 0, HTTP_CONTENT_LENGTH = 1, HTTP_CONTENT_RANGE = 2 };

int ConnectWithTimeout(int fd, addrinfo* addr, int timeoutSec);

// The client socket, its members in the written order (the object is made here).
class OWSocket {
public:
    enum SELECT_TYPE { SELECT_READ = 0, SELECT_WRITE = 1 };

    OWSocket();
    OWSocket(const std::string& host, int port, int timeoutSec, bool buffered, bool tcp);
    virtual ~OWSocket();
    virtual int Connect();
    virtual int PostConnect();
    virtual void Disconnect();
    virtual bool HasDataToRead(int seconds);
    virtual int DoEpoll(SELECT_TYPE type);
    virtual void SetSocketFd(int fd);
    virtual int _Read(void* buf, unsigned len);
    virtual int _Write(const void* buf, unsigned len);
    virtual int SetServerName(const std::string& name);

    void SetSocketInfo(const std::string& host, int port, int timeoutSec, bool buffered, bool tcp);
    void SetRemoteAddr(unsigned int addr);
    int SetKeepAliveOpt(int enable, int idleSec, int intervalSec, int count);
    int ConnectSocket();
    void CloseFd();
    bool IsConnected();
    bool IsEOF();
    int ReadData(char* buf, int len);
    int Read(char* buf, int len);
    int ReadToLineEnd(char* buf, int size);
    int RestoreData(char* data, int len);
    int WriteData(const char* data, int len);

    int32_t m_SocketFd;
    std::string m_strHost;
    int32_t m_Port;
    int32_t m_TimeOut;
    bool m_blBuffered;
    bool m_blConnected;
    bool m_blEOF;
    bool m_blTCP;
    char m_ReadBuf[65536];
    int32_t m_BufPos;
    int32_t m_BufLen;
    uint32_t m_SrcAddr;
};

// The TLS socket: the client socket, then the context and the TLS object.
class SSLSocket : public OWSocket {
public:
    explicit SSLSocket(TLS_VERSION version);
    SSLSocket(const std::string& host, int port, int timeoutSec, bool buffered, TLS_VERSION version);
    ~SSLSocket() override;
    int Connect() override;
    void Disconnect() override;
    bool HasDataToRead(int seconds) override;
    int DoEpoll(SELECT_TYPE type) override;
    void SetSocketFd(int fd) override;
    int _Read(void* buf, unsigned len) override;
    int _Write(const void* buf, unsigned len) override;
    int SetServerName(const std::string& name) override;

    void InitSSL(TLS_VERSION version);
    int DoConnect();
    void ShutdownSSL();

    void* m_pCtx;
    void* m_pSSL;
};

struct HttpClientParam {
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

struct HttpCurlParam {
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

struct HttpDownloadParam {
    int timeOut = 30;
    OW_HTTP_METHOD method = OW_HTTP_METHOD_GET;
    int64_t maxRecvSpeed = 0;
    bool sslVerify = true;
    std::string contentType;
    std::string cipherList;
};

// The HTTP client. Made here in storage with room to spare: only its members are called.
class OWHttpClient {
public:
    class MetaTrap;

    OWHttpClient();
    OWHttpClient(std::string host, int port, std::string path, std::string user,
                 std::string password, int timeOut, bool blSSL, bool blBufferedRead,
                 bool blEncodeQuery, bool blBasicAuth, HTTP_VERSION httpVersion,
                 std::string urlUnencodedChars, bool blSocketPause, bool blCustomAuth,
                 std::string authHeader, const Json::Value& reqOpts, TLS_VERSION tlsVersion);
    explicit OWHttpClient(const HttpClientParam& param);
    virtual ~OWHttpClient();

    void Init(std::string path, std::string host, int port, std::string user, std::string password,
              int timeOut, bool blBufferedRead, bool blEncodeQuery, bool blBasicAuth,
              HTTP_VERSION httpVersion, std::string urlUnencodedChars, bool blSSL,
              bool blSocketPause, bool blCustomAuth, std::string authHeader,
              const Json::Value& reqOpts, TLS_VERSION tlsVersion);
    void Init(const HttpClientParam& param);
    void InitSocket(int timeOut, bool blBufferedRead, TLS_VERSION tlsVersion);
    void FreeSocket();
    void SetPath(std::string path);
    std::string GetPath();
    void SetUserAgent(const std::string& userAgent);
    void SetReferer(const std::string& referer);
    int SetCookie(std::string cookie);
    int GetCookie(std::string& cookie);
    std::string GetTransferEncoding();
    void SetCurlRespFile(FILE* file);
    int ReadToLineEnd(char* buf, int size);
    int Read(char* buf, int len);
    int ReadData(char* buf, int len);
    int WriteData(const char* buf, int len);
    int RestoreData(char* buf, int len);
    bool HasDataToRead(int seconds);
    void SetSocketRemoteAddr(unsigned int addr);
    std::string GenBasicAccessAuth();
    std::string GenDigestAccessAuth(const std::string& method, const std::string& body);
    void SetReqAuth(const std::string& line);
    void SetReqAuth(const Json::Value& lines);
    void SetReqAuthToken(const std::string& token);
    std::string GetReqAuthStr() const;
    void AppendHeaders(curl_slist*& list);
    std::string ToHashStr(const std::string& input, bool blText);
    int CheckResponse(int& code);
    int GetHttpContent(HTTP_MAP_KEY key, std::string& value) const;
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
    void* InitCurl(int timeOut);
    int SendRequestByCurl(OW_HTTP_METHOD method, bool sslVerify, int timeOut, long authType,
                          const std::string& contentType);
    int FillCurlRequest(void* curl, curl_slist*& headers, const HttpCurlParam& request);
    int SendRequestByCurl(HttpCurlParam& request);
    int DownloadFileByCurl(const HttpDownloadParam& request, bool (*abort)(void*), void* user);
    int FillCurlRequest(void* curl, curl_slist*& headers, const HttpDownloadParam& request);
    int OpenRawDataUpload(uint64_t length, const std::string& contentType);
    int SendRequestByPut(bool sslVerify);
    int SendRequestByPut(std::string separators, const std::string& contentType, long authType,
                         const std::string& extraParams, bool sslVerify);
    int SendRequestByPost(std::string separators, long authType, const std::string& contentType,
                          const std::string& extraParams, bool sslVerify);
    int SendFormDataFileByPut(const std::string& filePath, bool sslVerify,
                              const std::string& fieldName);
    bool GetResponse(std::string& text);
    int SendReqByMethod(OW_HTTP_METHOD method, const std::string& body,
                        const std::string& contentType, const std::string& extraHeader,
                        bool sslVerify);
    int SendReqByPut(const std::string& body, const std::string& contentType,
                     const std::string& extraHeader, bool sslVerify);
    int SendReqByPost(const std::string& body, const std::string& contentType,
                      const std::string& extraHeader, bool sslVerify);
    int SendReqByDelete(const std::string& body, const std::string& contentType,
                        const std::string& extraHeader, bool sslVerify);
    int SendReqByXMLGet(int timeOut, bool sslVerify);
    int SendReqByXMLPost(xmlDoc*& doc, Json::Value& options, bool sslVerify);
    int SendReqByXMLPut(xmlDoc*& doc, bool sslVerify);
    int SendReqByXMLDelete(bool sslVerify);
    bool GetResponseXML(xmlDoc*& doc);
    int SendRequest(OW_HTTP_METHOD method, std::string separators, const std::string& contentType);
    int SendRequestByGet();
    int SendRequestBySocketPost(std::string body);
    int SendReqBySocketPost(const std::string& soapBody, std::string& reply);
    int SendSocketRequest(const Json::Value& request);
    int SendReqGetContent(unsigned char** content, int* length);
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
    int SendRequestByPostCookie(Json::Value& options, bool sslVerify);
    int GetCurlCookieByFileName(const char* file, const std::list<std::string>& names, int length,
                                const std::string& separator);
    int GetCurlCookieByFileName(const char* file, const std::string& name, int length);
};

int SendHttpGet(const std::string& host, int port, std::string path, Json::Value& result,
                int timeOut, bool encodeQuery);
int SendHttpPost(const std::string& host, int port, const std::string& path,
                 const std::string& form, const std::string& cookie, int timeOut);
int SendHttpsGet(const std::string& host, int port, const std::string& path, Json::Value& result,
                 int timeOut, bool sslVerify);
int SendHttpsByMethod(OW_HTTP_METHOD method, Json::Value& request, std::string& reply);
int SendHttpsByMethod(const HttpClientParam& param, HttpCurlParam& curlParam, std::string& reply);

}  // namespace DPNet

// The WebSocket client (no namespace). Made here with room to spare: the connection data are
// written through Init only.
class WebSocketClient {
public:
    WebSocketClient();
    virtual ~WebSocketClient();
    virtual void OnWsReceive(void* data, unsigned int len);
    virtual int UpdateConnectionInfo();
    void Init(const std::string& user, const std::string& password, const std::string& path,
              const std::string& host, int port, bool ssl, const std::string& protocol,
              int recvTimeoutSec);
    void* ReceiveLoop();
    void StopWS();
    void PauseWS(bool pause);
    bool IsConnValid();
    void UpdateRecvTime();
    void OnWsClose();
    void OnWsAppend(void* in);
    void OnSetDigestInfo(void* in, unsigned int len);
};
