// Authenticated raw-socket requests: one retry with Digest or Basic after a refusal, the
// multipart form request, the long request whose body the caller streams, and the SOAP POST
// with an XML reply.
#include <libxml/parser.h>

#include "owdebuglog.h"
#include "owhttp.h"
#include "owhttp_authmemo.h"
#include "owhttp_internal.h"
#include "owsocket.h"
#include "utils.h"

namespace DPNet {

namespace {

const char* const kBoundary = "------------------------boundary";

}  // namespace

bool OWHttpClient::AddAuthForChallenge(const std::string& method)
{
    // The Basic or Digest line the camera has just refused is of no further use: it goes, so
    // that a client used again does not send it beside the fresh one.
    m_ReqAuthList.remove_if([](const std::string& line) {
        return line.compare(0, 21, "Authorization: Basic ") == 0 ||
               line.compare(0, 22, "Authorization: Digest ") == 0;
    });
    if (ContainsNoCase(m_strWWWAuth, "digest")) {
        SetReqAuth(GenDigestAccessAuth(method, ""));
        return true;
    }
    if (ContainsNoCase(m_strWWWAuth, "basic")) {
        SetReqAuth(GenBasicAccessAuth());
        return true;
    }
    return false;
}

int OWHttpClient::SendAuthReqBySocketPut(std::string body, std::string connection,
                                         std::string cacheControl, std::string contentType)
{
    auto attempt = [&] {
        return SendRequestBySocketPut(body, connection, cacheControl, contentType, kOwUserAgent, 0,
                                      true, true, HTTP_VER_1_1);
    };
    int ret = attempt();
    if (m_Result == OWH_UNAUTHORIZED && AddAuthForChallenge("PUT")) {
        ret = attempt();
    }
    int code;
    return ret != 0 ? ret : CheckResponse(code);
}

int OWHttpClient::SendAuthReqBySocketPost(const std::string& soapBody, std::string& reply)
{
    int ret = SendReqBySocketPost(soapBody, reply);
    if (m_Result == OWH_UNAUTHORIZED && AddAuthForChallenge("POST")) {
        ret = SendReqBySocketPost(soapBody, reply);
    }
    int code;
    return ret != 0 ? ret : CheckResponse(code);
}

int OWHttpClient::SendReqByMultipartFormData(std::map<std::string, std::string>& fields, bool put)
{
    if (BasicBeforeChallenge(*this)) {
        SetReqAuth(GenBasicAccessAuth());
    }
    int ret = SendRequestByMultipartFormData(fields, put);
    if (m_Result == OWH_UNAUTHORIZED && AddAuthForChallenge(put ? "PUT" : "POST")) {
        ret = SendRequestByMultipartFormData(fields, put);
    }
    return ret;
}

int OWHttpClient::SendRequestByMultipartFormData(std::map<std::string, std::string>& fields,
                                                 bool put)
{
    int result;
    if (m_pSocket == nullptr || m_pSocket->Connect() != 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Connection failed!\n");
        result = OWH_CONNECT_FAILED;
    } else {
        const std::string path =
            m_blEncodeQuery ? EncodeUrlQuery(m_strPath, m_strUrlUnencodedChars) : m_strPath;
        const bool http11 = m_HttpVersion == HTTP_VER_1_1;
        std::string body;
        for (const auto& field : fields) {
            body += std::string("--") + kBoundary + "\r\n";
            body += "Content-Disposition: form-data; name=\"" + field.first + "\"\r\n\r\n";
            body += field.second + "\r\n";
        }
        body += std::string("--") + kBoundary + "--\r\n";

        std::string req = std::string(put ? "PUT" : "POST") + " /" + path + " " +
                          (http11 ? "HTTP/1.1" : "HTTP/1.0") + "\r\n";
        req += "User-Agent: " + m_strUserAgent + "\r\n";
        if (!m_strCookie.empty()) {
            req += "Cookie: " + m_strCookie + "\r\n";
        }
        if (!m_ReqAuthList.empty()) {
            req += GetReqAuthStr();
            m_ReqAuthList.clear();
        }
        if (http11) {
            req += "Host: " + HostHeaderValue(m_strHost, m_Port, m_blSSL) + "\r\n";
        }
        req += "Accept: */*\r\nConnection: close\r\nContent-Length: " +
               itos(static_cast<long long>(body.size())) +
               "\r\nContent-Type: multipart/form-data; boundary=" + kBoundary + "\r\n\r\n";
        req += body;
        if (m_pSocket->WriteData(req.data(), static_cast<int>(req.size())) <= 0) {
            OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Write data faild.\n");
            result = OWH_CONNECT_FAILED;
        } else {
            m_SockState = SOCK_STATE_REQ_SENT;
            result = CheckHttpResponse();
        }
    }
    m_Result = result;
    return result;
}

int OWHttpClient::BuildConnectionByMethod(const std::string& method, std::string body,
                                          std::string connection, std::string cacheControl,
                                          std::string contentType, std::string userAgent,
                                          int contentLength)
{
    auto send = [&](int length, bool readResponse) {
        if (method == "PUT") {
            return SendRequestBySocketPut(body, connection, cacheControl, contentType, userAgent,
                                          length, readResponse, true, m_HttpVersion);
        }
        if (method == "GET") {
            return SendRequestBySocketGet(body, connection, cacheControl, contentType, userAgent,
                                          length, readResponse, true, m_HttpVersion);
        }
        return SendRequestBySocketPost(body, connection, cacheControl, contentType, userAgent,
                                       length, readResponse, true, m_HttpVersion);
    };
    const int probe = send(0, true);
    if (m_Result == OWH_UNAUTHORIZED) {
        if (!AddAuthForChallenge(method)) {
            return probe;
        }
    } else if (method == "GET" && probe == OWH_SUCCESS && m_Result == OWH_SUCCESS &&
               (contentLength == 0 || contentLength == static_cast<long long>(body.size()))) {
        // The camera took the GET itself: its connection is the channel, open for the body. A
        // second GET would open a second channel on the camera.
        return probe;
    } else if (BasicFirstSafe(*this)) {
        // Not refused: credentials only for a camera known to take Basic (or over TLS).
        SetReqAuth(GenBasicAccessAuth());
    }
    return send(contentLength, false);
}

int OWHttpClient::SendReqByXMLSocketPost(std::string soapBody, xmlDoc*& doc,
                                         bool blanksForLineBreaks)
{
    std::string reply;
    const int ret = SendReqBySocketPost(soapBody, reply);
    if (ret != 0) {
        return ret;
    }
    const std::string lineBreak = blanksForLineBreaks ? " " : "";
    ReplaceSubstr(reply, "\r", lineBreak);
    ReplaceSubstr(reply, "\n", lineBreak);
    if (reply.find("&#") != std::string::npos) {
        for (const char* ref : {"&#XA;", "&#Xa;", "&#xA;", "&#xa;", "&#XD;", "&#Xd;", "&#xD;",
                                "&#xd;"}) {
            ReplaceSubstr(reply, ref, "");
        }
    }
    if (doc != nullptr) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    doc = xmlReadMemory(reply.data(), static_cast<int>(reply.size()), nullptr, "utf-8",
                        XML_PARSE_RECOVER | XML_PARSE_NOBLANKS | XML_PARSE_NONET);
    return OWH_SUCCESS;
}

}  // namespace DPNet
