// XML requests over libcurl: GET, POST of a document, PUT of a document from a nameless
// temporary file, DELETE; GetResponseXML parses the collected reply.
#include <libxml/parser.h>

#include <cstdlib>

#include "owhttp_authmemo.h"
#include "owhttp_curl.h"
#include "owhttp_internal.h"
#include "utils.h"

namespace DPNet {

namespace {

const char* const kXmlType = "Content-Type: application/xml; charset=UTF-8";

std::string XmlUrl(const OWHttpClient& client)
{
    return client.m_strHost.empty() ? std::string(Scheme(client.m_blSSL))
                                    : UrlBase(client) + client.m_strPath;
}

bool CollectReply(CurlExchange& ex, const char* dataFailFmt)
{
    return ex.CollectIntoBuffer("Failed to set WRITEFUNCTION, return value=%d\n", dataFailFmt);
}

}  // namespace

int OWHttpClient::SendReqByXMLGet(int timeOut, bool sslVerify)
{
    CurlExchange ex(*this, OW_HTTP_METHOD_GET, false);
    if (!ex.Open(timeOut, sslVerify)) {
        return ex.Refused();
    }
    if (!ex.Set(CURLOPT_NOSIGNAL, 1L, "Failed to set curl no signal, return value=%d\n") ||
        !ex.SetUrl(XmlUrl(*this)) ||
        !ex.SetAuth(kAuthBasicDigest, "Failed to set auth, return value=%d\n") ||
        !CollectReply(ex, "Failed to set file, return value=%d\n")) {
        return ex.Fail();
    }
    return ex.Perform();
}

int OWHttpClient::SendReqByXMLPost(xmlDoc*& doc, Json::Value& options, bool sslVerify)
{
    const std::string extraHeader =
        options.isObject() && options["extraHeader"].isString() ? options["extraHeader"].asString()
                                                                 : "";
    const bool forceBasic = options.isObject() && options["blForceBasicAuth"].isBool() &&
                            options["blForceBasicAuth"].asBool();
    const std::string referer = options.isObject() && options["referer"].isString()
                                    ? options["referer"].asString()
                                    : m_strReferer;
    const int timeOut = options.isObject() && options["timeOut"].isIntegral()
                            ? options["timeOut"].asInt()
                            : 300;

    // The whole document is sent (the body is not cut at a fixed buffer size).
    std::string body;
    if (doc != nullptr) {
        xmlChar* text = nullptr;
        int len = 0;
        xmlDocDumpFormatMemory(doc, &text, &len, 1);
        if (text) {
            body.assign(reinterpret_cast<const char*>(text), len > 0 ? len : 0);
            xmlFree(text);
        }
    } else {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Empty xml document\n");
    }

    CurlExchange ex(*this, OW_HTTP_METHOD_POST, false);
    if (!ex.Open(timeOut, sslVerify)) {
        return ex.Refused();
    }
    if (forceBasic && BasicFirstSafe(*this)) {
        ex.AddHeader(GenBasicAccessAuth());
    }
    ex.AddHeader("Accept: */*");
    ex.AddHeader(kXmlType);
    if (!extraHeader.empty()) {
        ex.AddHeader(extraHeader);
    }
    if (!ex.SetAuth(kAuthBasicDigest, "Failed to set auth, return value=%d\n") ||
        !ex.SetUrl(XmlUrl(*this)) ||
        !ex.ApplyHeaders("Failed to set custom request, return value=%d\n")) {
        return ex.Fail();
    }
    if (!m_strCookie.empty() &&
        !ex.Set(CURLOPT_COOKIE, m_strCookie.c_str(), "Failed to set COOKIE, return value=%d\n")) {
        return ex.Fail();
    }
    if (!referer.empty() &&
        !ex.Set(CURLOPT_REFERER, referer.c_str(), "Failed to set referer, return value=%d\n")) {
        return ex.Fail();
    }
    if (!ex.Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()),
                "Failed to set POST field, return value=%d\n") ||
        !ex.Set(CURLOPT_POSTFIELDS, body.c_str(), "Failed to set POST field, return value=%d\n") ||
        !CollectReply(ex, "Failed to set file, return value=%d\n")) {
        return ex.Fail();
    }
    return ex.Perform();
}

int OWHttpClient::SendReqByXMLPut(xmlDoc*& doc, bool sslVerify)
{
    CurlExchange ex(*this, OW_HTTP_METHOD_PUT, false);
    if (!ex.Open(-1, sslVerify)) {
        return ex.Refused();
    }
    ex.AddHeader("Accept: */*");
    ex.AddHeader(kXmlType);
    ex.AddHeader("Expect:");
    if (!ex.SetUrl(XmlUrl(*this)) ||
        !ex.SetAuth(kAuthBasicDigest, "Failed to set auth, return value=%d\n") ||
        !ex.ApplyHeaders("Failed to set custom request, return value=%d\n") ||
        !ex.Set(CURLOPT_READFUNCTION, CurlReadFile,
                "Failed to set READFUNCTION, return value=%d\n") ||
        !ex.Set(CURLOPT_SEEKFUNCTION, CurlSeekFile,
                "Failed to set SEEKFUNCTION, return value=%d\n") ||
        !ex.Set(CURLOPT_UPLOAD, 1L, "Failed to set upload=1, return value=%d\n")) {
        return ex.Fail();
    }
    if (doc == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Empty XML document\n");
        return ex.Fail();
    }
    FILE* file = ex.TempFile();
    if (file == nullptr) {
        return ex.Fail();
    }
    const int written = xmlDocDump(file, doc);
    if (written < 0 || fflush(file) != 0) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Failed to write xml document to temp file\n");
        return ex.Fail();
    }
    if (!ex.UploadFrom(file, written) ||
        !CollectReply(ex, "Failed to set file, return value=%d\n")) {
        return ex.Fail();
    }
    return ex.Perform();
}

int OWHttpClient::SendReqByXMLDelete(bool sslVerify)
{
    CurlExchange ex(*this, OW_HTTP_METHOD_DELETE, false);
    if (!ex.Open(-1, sslVerify)) {
        return ex.Refused();
    }
    if (!ex.SetUrl(XmlUrl(*this)) ||
        !ex.Set(CURLOPT_CUSTOMREQUEST, "DELETE", "Failed to setopt, return value=%d\n") ||
        !CollectReply(ex, "Failed to set WRITEDATA, return value=%d\n")) {
        return ex.Fail();
    }
    return ex.Perform();
}

bool OWHttpClient::GetResponseXML(xmlDoc*& doc)
{
    if (m_pRespBuf == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Empty xml response\n");
        return false;
    }
    if (doc != nullptr) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    doc = xmlReadMemory(m_pRespBuf, static_cast<int>(m_RespLen), nullptr, "utf-8",
                        XML_PARSE_RECOVER | XML_PARSE_NONET);
    free(m_pRespBuf);
    m_pRespBuf = nullptr;
    m_RespLen = 0;
    if (doc == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_HTTP, LOG_LEVEL_DEBUG, "Failed to parse response to XML\n");
        return false;
    }
    return true;
}

}  // namespace DPNet
