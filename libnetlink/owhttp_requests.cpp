// Raw-socket request operations: SendRequest (GET over the socket with one authorization
// retry, other methods handed to libcurl), the socket GET, form and SOAP POSTs, the JSON-described
// request and SendReqGetContent.
#include <cstdlib>
#include <cstring>

#include "owdebuglog.h"
#include "owhttp.h"
#include "owhttp_authmemo.h"
#include "owhttp_internal.h"
#include "owsocket.h"
#include "utils.h"

namespace DPNet {

namespace {


// Decimal value of a header, 0 when it is no number.
long long HeaderNumber(const std::string& text)
{
    char* end = nullptr;
    const long long value = strtoll(text.c_str(), &end, 10);
    return end == text.c_str() ? 0 : value;
}

}  // namespace

int OWHttpClient::SendRequest(OW_HTTP_METHOD method, std::string separators,
                              const std::string& contentType)
{
    if (method == OW_HTTP_METHOD_GET) {
        if (BasicBeforeChallenge(*this)) {
            SetReqAuth(GenBasicAccessAuth());
        }
        const int first = SendRequestByGet();
        if (m_Result != OWH_UNAUTHORIZED || !AddAuthForChallenge("GET")) {
            return first;
        }
        return SendRequestByGet();
    }
    if (method == OW_HTTP_METHOD_PUT) {
        return SendRequestByPut(separators, contentType, kAuthBasicDigest, "", false);
    }
    // POST, DELETE and any other method go out as the libcurl POST (devices rely on it).
    return SendRequestByPost(separators, kAuthBasicDigest, "", "", false);
}

int OWHttpClient::SendRequestByGet()
{
    std::string path = m_strPath;
    if (m_pSocket == nullptr || m_pSocket->Connect() != 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Connection failed!\n");
        return OWH_CONNECT_FAILED;
    }
    if (m_blEncodeQuery) {
        path = EncodeUrlQuery(path, m_strUrlUnencodedChars);
    }
    const bool http11 = m_HttpVersion == HTTP_VER_1_1;
    std::string req = "GET /" + path + " " + (http11 ? "HTTP/1.1" : "HTTP/1.0") + "\r\n";
    req += "User-Agent: " + m_strUserAgent + "\r\n";
    if (!m_strCookie.empty()) {
        req += "Cookie: " + m_strCookie + "\r\n";
    }
    if (!m_ReqAuthList.empty()) {
        req += GetReqAuthStr();
        if (!m_blCustomAuth) {
            m_ReqAuthList.clear();
        }
    }
    if (http11) {
        req += "Host: " + HostHeaderValue(m_strHost, m_Port, m_blSSL) + "\r\n";
    }
    req += "\r\n";
    if (m_pSocket->WriteData(req.data(), static_cast<int>(req.size())) <= 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Write data faild.\n");
        return OWH_CONNECT_FAILED;
    }
    m_SockState = SOCK_STATE_REQ_SENT;
    m_Result = CheckHttpResponse();
    return OWH_SUCCESS;
}

int OWHttpClient::SendRequestBySocketPost(std::string body)
{
    if (m_pSocket == nullptr || m_pSocket->Connect() != 0) {
        // Path and form may carry the password: masked in the log.
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO,
              "Connection failed. host [%s:%d], path [%s], content [%s].\n", m_strHost.c_str(),
              m_Port, MaskForLog(m_strPath).c_str(),
              MaskForLog(body).c_str());
        return OWH_CONNECT_FAILED;
    }
    const bool http10 = m_HttpVersion == HTTP_VER_1_0;
    std::string req = "POST /" + m_strPath + " " + (http10 ? "HTTP/1.0" : "HTTP/1.1") + "\r\n";
    req += "Host: " + HostHeaderValue(m_strHost, m_Port, m_blSSL) + "\r\n";
    req += std::string("User-Agent: ") + kOwUserAgent + "\r\n";
    if (!m_strCookie.empty()) {
        req += "Cookie: " + m_strCookie + "\r\n";
    }
    req += "Content-Type: application/x-www-form-urlencoded; charset=utf-8\r\n";
    req += "Content-Length: " + itos(static_cast<long long>(body.size())) + "\r\n";
    if (!http10) {
        req += "Connection: close;\r\n";
    }
    req += "\r\n" + body;
    const int written = m_pSocket->WriteData(req.data(), static_cast<int>(req.size()));
    if (written < static_cast<int>(req.size())) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_ERROR, "Write data faild, write %d/%zu.\n",
              written, req.size());
        return OWH_CONNECT_FAILED;
    }
    m_SockState = SOCK_STATE_REQ_SENT;
    m_Result = CheckHttpResponse();
    return OWH_SUCCESS;
}

int OWHttpClient::SendReqBySocketPost(const std::string& soapBody, std::string& reply)
{
    if (soapBody.empty()) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Empty msg.\n");
        return OWH_CONNECT_FAILED;
    }
    if (m_pSocket == nullptr || m_pSocket->Connect() != 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Connection failed!\n\n");
        return OWH_CONNECT_FAILED;
    }
    std::string req = "POST /" + m_strPath + " HTTP/1.1\r\n";
    req += "Host: " + HostHeaderValue(m_strHost, m_Port, m_blSSL) + "\r\n";
    req += "Content-Type: application/soap+xml; charset=utf-8\r\n";
    if (!m_ReqAuthList.empty()) {
        req += GetReqAuthStr();
        m_ReqAuthList.clear();
    }
    req += "Content-Length: " + itos(static_cast<long long>(soapBody.size())) + "\r\n";
    req += "\r\n" + soapBody;
    if (m_pSocket->WriteData(req.data(), static_cast<int>(req.size())) <= 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Write data faild.\n");
        return OWH_CONNECT_FAILED;
    }
    m_SockState = SOCK_STATE_REQ_SENT;
    m_Result = CheckHttpResponse();

    // The reply body is read whatever the status (a SOAP fault is a reply too), but only as
    // far as the client can hold: the device's length is bounded before `length + 1`.
    const auto it = m_RespHeaders.find(HTTP_CONTENT_LENGTH);
    const long long length = it == m_RespHeaders.end() ? 0 : HeaderNumber(it->second);
    if (length <= 0) {
        return OWH_CONNECT_FAILED;
    }
    if (length > MAX_BODY_BYTES) {
        // The announced length itself: one more may not exist at the top of the range.
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_ERROR, "Out of memory. Need %lld bytes.\n",
              length);
        return OWH_CONNECT_FAILED;
    }
    char* buf = static_cast<char*>(malloc(static_cast<size_t>(length) + 1));
    if (buf == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_ERROR, "Out of memory. Need %lld bytes.\n",
              length + 1);
        return OWH_CONNECT_FAILED;
    }
    const int n = m_pSocket->ReadData(buf, static_cast<int>(length));
    if (n <= 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Read data faild.\n");
        free(buf);
        return OWH_CONNECT_FAILED;
    }
    buf[n] = '\0';
    reply.assign(buf);
    free(buf);
    return OWH_SUCCESS;
}

int OWHttpClient::SendSocketRequest(const Json::Value& request)
{
    std::string method = "GET";
    int result;
    if (m_pSocket == nullptr || m_pSocket->Connect() != 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Failed to connect socket.\n");
        result = OWH_CONNECT_FAILED;
    } else {
        const bool isObject = request.isObject();
        if (isObject && request.isMember("REQ_METHOD")) {
            method = request["REQ_METHOD"].asString();
        }
        const bool needAuth =
            !(isObject && request.isMember("NEED_AUTH")) || request["NEED_AUTH"].asBool();
        std::string req = method + " /" + m_strPath +
                          (m_HttpVersion == HTTP_VER_1_1 ? " HTTP/1.1" : " HTTP/1.0") + "\r\n";
        if (isObject && request.isMember("REQ_HEADERS") && request["REQ_HEADERS"].isObject()) {
            const Json::Value& headers = request["REQ_HEADERS"];
            for (const auto& name : headers.getMemberNames()) {
                req += name + ": " + headers[name].asString() + "\r\n";
            }
        }
        if (needAuth) {
            req += BasicBeforeChallenge(*this) ? GenBasicAccessAuth() + "\r\n" : GetReqAuthStr();
        }
        req += "\r\n";
        if (m_pSocket->WriteData(req.data(), static_cast<int>(req.size())) <= 0) {
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Failed to write data.\n");
            result = OWH_CONNECT_FAILED;
        } else {
            m_SockState = SOCK_STATE_REQ_SENT;
            result = CheckHttpResponse();
        }
    }
    m_Result = result;
    return result;
}

int OWHttpClient::SendReqGetContent(unsigned char** content, int* length)
{
    if (content == nullptr || length == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Invalid function parameters\n");
        return OWH_PARAM_INCORRECT;
    }
    const int sent = SendRequest(OW_HTTP_METHOD_GET, "?", "application/xml; charset=UTF-8");
    if (sent != 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Failed to send http req [%s]\n",
              MaskForLog(m_strPath).c_str());
        return sent;
    }
    int code = 0;
    const int checked = CheckResponse(code);
    if (checked != 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Check http response failed.\n");
        return checked;
    }
    if (code != 200) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "HTTP Response [%d] != 200\n", code);
        return OWH_HTTP_RESPONSE_INCORRECT;
    }
    std::string value;
    int read;
    if (GetHttpContent(HTTP_CONTENT_LENGTH, value) == 0) {
        // GetContentByLen refuses a length outside what the client can hold.
        const long long announced = HeaderNumber(value);
        *length = announced < 0 || announced > MAX_BODY_BYTES ? -1 : static_cast<int>(announced);
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Get fixed length content\n");
        read = GetContentByLen(content, *length);
    } else {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_INFO, "Get dynamic length content\n");
        read = GetContent(content, length);
    }
    return read == 0 ? OWH_SUCCESS : OWH_FAIL;
}

}  // namespace DPNet
