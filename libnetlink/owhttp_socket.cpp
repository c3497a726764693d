// Raw-socket HTTP exchange: the general request writer and the response side (status line,
// headers, bodies) that every raw-socket request of the client uses.
#include <cstdlib>
#include <cstring>

#include "owclock.h"
#include "owdebuglog.h"
#include "owhttp.h"
#include "owhttp_authmemo.h"
#include "owhttp_internal.h"
#include "owsocket.h"
#include "utils.h"

namespace DPNet {

namespace {

// A status or header line is kept up to this many characters.
const int kLineLimit = 4096;
// An over-long line is read and dropped up to this many characters in all; a longer one
// fails the response.
const int kMaxLineBytes = 64 * 1024;
// Header lines read before the response is refused as malformed.
const int kMaxHeaderLines = 100;
// Body pieces of GetResp.
const int kRespPiece = 8192;
// First size of the GetContent buffer.
const int kContentStart = 131072;
// Hexadecimal digits of a chunk size (beyond leading zeros) that still fit the body limit.
const int kMaxChunkDigits = 7;

const char* const kRespFailure = "{\"error\":true}";

// Does the header line begin with `name`, compared without regard to case?
bool NameStartsWith(const char* nameBegin, size_t nameLen, const char* name)
{
    const size_t len = strlen(name);
    return nameLen >= len && strncasecmp(nameBegin, name, len) == 0;
}

// Size of the chunk announced on `line`; -1 when it is larger than `limit`.
int ParseChunkSize(const char* line, int limit)
{
    while (*line == '0' && isxdigit(static_cast<unsigned char>(line[1]))) {
        ++line;
    }
    int digits = 0;
    while (isxdigit(static_cast<unsigned char>(line[digits]))) {
        ++digits;
    }
    if (digits > kMaxChunkDigits) {
        return -1;
    }
    const int size = StringHex2Decimal(line, digits);
    return size > limit ? -1 : size;
}

}  // namespace

int OWHttpClient::ReadHeaderLine(char* buf, int size)
{
    if (m_pSocket == nullptr) {
        return -1;
    }
    const int len = m_pSocket->ReadToLineEnd(buf, size);
    if (len < size) {
        return len;
    }
    // The line did not end within the limit: keep its start, drop the rest, so that the tail
    // is never taken for a line of its own (nor its line end for the end of the headers).
    char rest[1024];
    int total = len;
    for (;;) {
        const int n = m_pSocket->ReadToLineEnd(rest, static_cast<int>(sizeof(rest)) - 1);
        if (n < 0) {
            return -1;
        }
        total += n;
        if (total > kMaxLineBytes) {
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Line longer than %d bytes.\n",
                  kMaxLineBytes);
            return -1;
        }
        if (n < static_cast<int>(sizeof(rest)) - 1) {
            return len;
        }
    }
}

int OWHttpClient::SendRequestBySocket(std::string method, std::string body,
                                      std::string connection, std::string cacheControl,
                                      std::string contentType, std::string userAgent,
                                      int contentLength, bool blReadResponse, bool blAuth,
                                      HTTP_VERSION httpVersion)
{
    if (m_pSocket == nullptr || m_pSocket->Connect() != 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Connection failed!\n");
        return OWH_CONNECT_FAILED;
    }

    const bool http11 = httpVersion == HTTP_VER_1_1;
    std::string req = method + " /" + m_strPath + (http11 ? " HTTP/1.1" : " HTTP/1.0") + "\r\n";
    if (!userAgent.empty()) {
        req += "User-Agent: " + userAgent + "\r\n";
    }
    if (http11) {
        req += "Host: " + HostHeaderValue(m_strHost, m_Port, m_blSSL) + "\r\n";
    }
    if (!m_strCookie.empty()) {
        req += "Cookie: " + m_strCookie + "\r\n";
    }
    if (!connection.empty()) {
        req += "Connection: " + connection + "\r\n";
    }
    if (!cacheControl.empty()) {
        req += "Cache-Control: " + cacheControl + "\r\n";
    }
    if (!contentType.empty()) {
        req += "Content-Type: " + contentType + "\r\n";
    }
    req += "Content-Length: " + itos(contentLength != 0 ? contentLength
                                                         : static_cast<long long>(body.size())) +
           "\r\n";
    if (blAuth) {
        if (BasicBeforeChallenge(*this)) {
            req += GenBasicAccessAuth() + "\r\n";
        } else {
            req += GetReqAuthStr();
        }
    }
    req += "\r\n";
    req += body;

    if (m_pSocket->WriteData(req.data(), static_cast<int>(req.size())) <= 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Write data faild.\n");
        return OWH_CONNECT_FAILED;
    }

    if (blReadResponse) {
        m_SockState = SOCK_STATE_REQ_SENT;
        m_Result = CheckHttpResponse();
    } else {
        m_SockState = SOCK_STATE_HEADERS_READ;
    }
    if (m_blSocketPause) {
        OWClock::SleepMs(150);
    }
    return OWH_SUCCESS;
}

int OWHttpClient::SendRequestBySocketPost(std::string body, std::string connection,
                                          std::string cacheControl, std::string contentType,
                                          std::string userAgent, int contentLength,
                                          bool blReadResponse, bool blAuth,
                                          HTTP_VERSION httpVersion)
{
    return SendRequestBySocket("POST", body, connection, cacheControl, contentType, userAgent,
                               contentLength, blReadResponse, blAuth, httpVersion);
}

int OWHttpClient::SendRequestBySocketPut(std::string body, std::string connection,
                                         std::string cacheControl, std::string contentType,
                                         std::string userAgent, int contentLength,
                                         bool blReadResponse, bool blAuth,
                                         HTTP_VERSION httpVersion)
{
    return SendRequestBySocket("PUT", body, connection, cacheControl, contentType, userAgent,
                               contentLength, blReadResponse, blAuth, httpVersion);
}

int OWHttpClient::SendRequestBySocketGet(std::string body, std::string connection,
                                         std::string cacheControl, std::string contentType,
                                         std::string userAgent, int contentLength,
                                         bool blReadResponse, bool blAuth,
                                         HTTP_VERSION httpVersion)
{
    return SendRequestBySocket("GET", body, connection, cacheControl, contentType, userAgent,
                               contentLength, blReadResponse, blAuth, httpVersion);
}

int OWHttpClient::CheckHttpResponse()
{
    m_HttpCode = 0;
    if (m_SockState != SOCK_STATE_REQ_SENT) {
        return OWH_FAIL;
    }
    char line[kLineLimit + 1];
    if (ReadHeaderLine(line, kLineLimit) < 0) {
        return OWH_CONNECT_FAILED;
    }
    char* save = nullptr;
    const char* version = strtok_r(line, " ", &save);
    if (version == nullptr) {
        return OWH_CONNECT_FAILED;
    }
    if (strncmp(version, "HTTP/1.0", 8) != 0 && strncmp(version, "HTTP/1.1", 8) != 0) {
        return OWH_HTTP_RESPONSE_INCORRECT;
    }
    const char* status = strtok_r(nullptr, " ", &save);
    if (status == nullptr) {
        return OWH_CONNECT_FAILED;
    }
    m_HttpCode = static_cast<int32_t>(strtol(status, nullptr, 10));

    const int headers = CheckContentType();
    NoteChallenge(*this);
    if (headers != 0) {
        return headers;
    }
    if (m_HttpCode >= 200 && m_HttpCode <= 299) {
        return OWH_SUCCESS;
    }
    return HttpCodeToResult(m_HttpCode);
}

// Reads the header block up to the empty line. Every line is looked at: a device that sends
// many headers does not get its later ones taken for the body.
int OWHttpClient::CheckContentType()
{
    static const char* const kSeps = " :;=";
    m_RespHeaders.clear();
    m_strCookie.clear();
    m_strWWWAuth.clear();

    char line[kLineLimit + 1];
    for (int count = 0; count < kMaxHeaderLines; ++count) {
        if (ReadHeaderLine(line, kLineLimit) < 0) {
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Connect failed!\n\n");
            return OWH_CONNECT_FAILED;
        }
        if (line[0] == '\0') {
            m_SockState = SOCK_STATE_HEADERS_READ;
            return OWH_SUCCESS;
        }
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG3, "%s\n", line);

        const size_t nameBegin = strspn(line, kSeps);
        if (line[nameBegin] == '\0') {
            return OWH_FAIL;
        }
        const size_t nameLen = strcspn(line + nameBegin, kSeps);
        const char* name = line + nameBegin;
        enum { NONE, TYPE, LENGTH, RANGE, COOKIE, AUTH, ENCODING } kind = NONE;
        if (NameStartsWith(name, nameLen, "content-type")) {
            kind = TYPE;
        } else if (NameStartsWith(name, nameLen, "content-length")) {
            kind = LENGTH;
        } else if (NameStartsWith(name, nameLen, "Content-Range")) {
            kind = RANGE;
        } else if (NameStartsWith(name, nameLen, "Set-Cookie")) {
            kind = COOKIE;
        } else if (NameStartsWith(name, nameLen, "WWW-Authenticate")) {
            kind = AUTH;
        } else if (NameStartsWith(name, nameLen, "Transfer-Encoding")) {
            kind = ENCODING;
        }
        if (kind == NONE) {
            continue;
        }
        const char* valueBegin = name + nameLen;
        if (*valueBegin != '\0') {
            ++valueBegin;  // the one separator that ended the name
        }
        if (*valueBegin == '\0') {
            return OWH_FAIL;
        }
        const std::string value(valueBegin);
        switch (kind) {
        case TYPE:
            m_RespHeaders.emplace(HTTP_CONTENT_TYPE, Trim(value, " "));
            break;
        case LENGTH:
            m_RespHeaders.emplace(HTTP_CONTENT_LENGTH, Trim(value, " "));
            break;
        case RANGE:
            m_RespHeaders.emplace(HTTP_CONTENT_RANGE, Trim(value, " "));
            break;
        case COOKIE: {
            // The name=value pair with its ";"; a value without any ";" is kept whole.
            const size_t semi = value.find(';');
            m_strCookie = Trim(semi == std::string::npos ? value : value.substr(0, semi + 1), " ");
            break;
        }
        case AUTH:
            m_strWWWAuth = value;
            break;
        case ENCODING:
            m_strTransferEncoding = Trim(value, " ");
            break;
        default:
            break;
        }
    }
    OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "More than %d header lines.\n", kMaxHeaderLines);
    return OWH_CONNECT_FAILED;
}

int OWHttpClient::GetContentByLen(unsigned char** content, int length)
{
    if (content == nullptr || length == 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Invalid function parameters\n");
        return -1;
    }
    // A length the device announced is taken only within what the client can hold.
    if (length < 0 || length > MAX_BODY_BYTES) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Content length %d out of range.\n", length);
        return -1;
    }
    *content = static_cast<unsigned char*>(malloc(static_cast<size_t>(length)));
    if (*content == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Memory allocation failed.\n");
        return -1;
    }
    if (ReadData(reinterpret_cast<char*>(*content), length) < 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Read data failed\n");
        free(*content);
        *content = nullptr;
        return -1;
    }
    return 0;
}

int OWHttpClient::GetContent(unsigned char** content, int* length)
{
    if (content == nullptr || length == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Invalid function parameters\n");
        return -1;
    }
    *content = static_cast<unsigned char*>(malloc(kContentStart));
    if (*content == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Memory allocation failed.\n");
        return -1;
    }
    int capacity = kContentStart;
    int count = 0;
    for (;;) {
        const int n = ReadData(reinterpret_cast<char*>(*content) + count, capacity - count);
        if (n < 0) {
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Read content failed\n");
            free(*content);
            *content = nullptr;
            return -1;
        }
        if (n == 0) {
            return 0;
        }
        count += n;
        *length = count;
        if (count == capacity) {
            // A body read to its end is bounded too: a device that never stops sending does
            // not make the client grow without limit.
            if (capacity >= MAX_BODY_BYTES) {
                OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Content exceeds %d bytes.\n",
                      MAX_BODY_BYTES);
                free(*content);
                *content = nullptr;
                return -1;
            }
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Double content buffer\n");
            void* grown = realloc(*content, static_cast<size_t>(capacity) * 2);
            if (grown == nullptr) {
                OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Realloc content buffer failed\n");
                free(*content);
                *content = nullptr;
                return -1;
            }
            *content = static_cast<unsigned char*>(grown);
            capacity *= 2;
        }
    }
}

std::string OWHttpClient::GetResp()
{
    std::string body;
    m_SockState = SOCK_STATE_REQ_SENT;
    if (CheckHttpResponse() != 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Http Resp error\n");
        return kRespFailure;
    }

    char buf[kRespPiece + 1];
    if (GetTransferEncoding() == "chunked") {
        for (;;) {
            const int lineLen = m_pSocket->ReadToLineEnd(buf, kRespPiece);
            if (lineLen <= 0 && m_pSocket->IsEOF()) {
                // The body ended before its last chunk: a cut reply is no reply.
                OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Read data error\n");
                return kRespFailure;
            }
            const int size = lineLen < 0 ? 0 : ParseChunkSize(buf, MAX_BODY_BYTES - static_cast<int>(body.size()));
            if (size < 0) {
                OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Chunk too large: %s\n", buf);
                return kRespFailure;
            }
            if (size == 0) {
                break;
            }
            int left = size;
            while (left > 0) {
                const int n = m_pSocket->ReadData(buf, left < kRespPiece ? left : kRespPiece);
                if (n < 0) {
                    OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Read data error\n");
                    return kRespFailure;
                }
                body.append(buf, static_cast<size_t>(n));
                left -= n;
                if (m_pSocket->IsEOF()) {
                    break;
                }
            }
            if (left > 0) {
                OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Read data error\n");
                return kRespFailure;
            }
            m_pSocket->ReadData(buf, 2);
        }
    } else {
        for (;;) {
            const int n = m_pSocket->ReadData(buf, kRespPiece);
            if (n < 0) {
                OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Read data error\n");
                return kRespFailure;
            }
            if (n == 0) {
                break;
            }
            if (body.size() + static_cast<size_t>(n) > static_cast<size_t>(MAX_BODY_BYTES)) {
                OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Content exceeds %d bytes.\n",
                      MAX_BODY_BYTES);
                return kRespFailure;
            }
            body.append(buf, static_cast<size_t>(n));
        }
    }
    OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG2, "strRet = %s\n", body.c_str());
    return body;
}

}  // namespace DPNet
