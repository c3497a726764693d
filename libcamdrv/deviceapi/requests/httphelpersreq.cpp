// DeviceAPI request helpers: thin forms of the request pipeline (httphelpers.cpp), each one
// client for one request.
#include <cerrno>

#include "commonutils.h"
#include "deviceapi/deviceapi.h"
#include "deviceapi/requests/contenttypes.h"
#include "deviceapi/kit/drvlog.h"
#include "utils/dputils.h"
#include "owdebuglog.h"
#include "owsocket.h"

namespace {

// Largest body SendHttpGetNoTruncate collects: the client's own limit for one body.
const size_t kMaxBodyBytes = DPNet::OWHttpClient::MAX_BODY_BYTES;

}  // namespace

// ---- GET over the raw socket ----

int DeviceAPI::SendHttpGet(DPNet::OWHttpClient& client)
{
    return SendAndCheck(client, client.SendRequest(DPNet::OW_HTTP_METHOD_GET, "?", reqtype::kXml), true);
}

int DeviceAPI::SendHttpGet(DPNet::OWHttpClient& client, std::string& reply, int bufSize)
{
    const int ret = SendHttpGet(client);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to send GET request. [%d]\n", ret);
        return ret;
    }
    return ReadReplyOnce(client, reply, bufSize);
}

// Path encoding follows the driver's flag: with it on, the client percent-encodes the values of
// the query's name=value pairs (keeping the capability's url_unencoded_chars); with it off the
// path goes out as the caller wrote it.
int DeviceAPI::SendHttpGet(const std::string& path, int timeout, bool blCredFirst, DPNet::HTTP_VERSION httpVer,
                           const std::string& userAgent, DPNet::TLS_VERSION tlsVer)
{
    ClientProfile p = GetProfile(path, timeout, blCredFirst, httpVer, tlsVer, "", userAgent, true);
    p.unencodedChars = m_DevCap.GetUrlUnencodedChars();
    auto client = MakeClient(p);
    DRVLOG(LOG_LEVEL_INFO, "strPath: [%s]\n", MaskForLog(path).c_str());
    return SendHttpGet(*client);
}

int DeviceAPI::SendHttpGetPassiveAuth(const std::string& path, int timeout)
{
    return SendHttpGet(path, timeout, false, DPNet::HTTP_VER_DEF, "", DPNet::TLS_VERSION_DEF);
}

int DeviceAPI::SendHttpGet(const std::string& path, std::string& reply, int timeout, int bufSize, bool blCredFirst,
                           DPNet::HTTP_VERSION httpVer, const std::string& cookie, const std::string& userAgent,
                           bool blBufferedReads, DPNet::TLS_VERSION tlsVer)
{
    const ClientProfile p = GetProfile(path, timeout, blCredFirst, httpVer, tlsVer, cookie, userAgent, blBufferedReads);
    auto client = MakeClient(p);
    DRVLOG(LOG_LEVEL_INFO, "strPath: [%s]\n", MaskForLog(path).c_str());
    return SendHttpGet(*client, reply, bufSize);
}

int DeviceAPI::SendHttpGetPassiveAuth(const std::string& path, std::string& reply, int timeout)
{
    return SendHttpGet(path, reply, timeout, 8192, false, DPNet::HTTP_VER_DEF, "", "", true, DPNet::TLS_VERSION_DEF);
}

int DeviceAPI::SendHttpGetV2(const std::string& path)
{
    auto client = MakeClient(m_HttpParam);
    if (!path.empty()) {
        client->SetPath(path);
    }
    DRVLOG(LOG_LEVEL_INFO, "strPath: [%s]\n", MaskForLog(client->GetPath()).c_str());
    return SendHttpGet(*client);
}

int DeviceAPI::SendHttpGetV2(const DPNet::HttpClientParam& param, std::string& reply)
{
    return SendHttpGetWithUserAgent(param, "", reply);
}

int DeviceAPI::SendHttpGetWithUserAgent(const DPNet::HttpClientParam& param, const std::string& userAgent,
                                        std::string& reply)
{
    auto client = MakeClient(param);
    if (!userAgent.empty()) {
        client->SetUserAgent(userAgent);
    }
    DRVLOG(LOG_LEVEL_INFO, "strPath: [%s]\n", MaskSecrets(client->GetPath(), param.password).c_str());
    return SendHttpGet(*client, reply, param.bufSize);
}

int DeviceAPI::SendHttpGetNoTruncate(const DPNet::HttpClientParam& param, std::string& reply)
{
    auto client = MakeClient(param);
    DRVLOG(LOG_LEVEL_INFO, "strPath: [%s]\n", MaskSecrets(client->GetPath(), param.password).c_str());
    const int ret = SendHttpGet(*client);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to send http Get request. (%d)\n", ret);
        return ret;
    }
    std::vector<char> buf(param.bufSize > 0 ? static_cast<size_t>(param.bufSize) : 8192);
    size_t total = 0;
    while (!(client->m_pSocket && client->m_pSocket->IsEOF())) {
        const int cnt = client->ReadData(buf.data(), static_cast<int>(buf.size()));
        if (cnt < 0) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to read data: %d\n", errno);
            return RET_CAMAPI_FAIL;
        }
        total += static_cast<size_t>(cnt);
        if (total > kMaxBodyBytes) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to read data: %d\n", EFBIG);
            return RET_CAMAPI_FAIL;
        }
        reply.append(buf.data(), static_cast<size_t>(cnt));
        if (cnt == 0) {
            break;  // nothing more without the end-of-stream mark: do not spin
        }
    }
    DRVLOG(LOG_LEVEL_DEBUG, "strRet: [%s]\n", MaskForLog(reply).c_str());
    return 0;
}

// ---- GET over the library transport ----

int DeviceAPI::SendHttpGetByCurl(const std::string& path, std::string& reply, int timeout, int, bool blCredFirst,
                                 DPNet::HTTP_VERSION httpVer, const std::string& cookie, const std::string& userAgent,
                                 bool blBufferedReads, DPNet::TLS_VERSION tlsVer)
{
    const ClientProfile p = GetProfile(path, timeout, blCredFirst, httpVer, tlsVer, cookie, userAgent, blBufferedReads);
    auto client = MakeClient(p);
    DRVLOG(LOG_LEVEL_INFO, "strPath: [%s]\n", MaskForLog(path).c_str());
    const int ret = client->SendRequestByCurl(DPNet::OW_HTTP_METHOD_GET, m_blHttps, timeout, 3, reqtype::kForm);
    if (ret != DPNet::OWH_SUCCESS) {
        DRVLOG(LOG_LEVEL_ERROR, "Failed to send request by curl. Result is [%d]\n", ret);
        return ConvHttpRetCode(ret);
    }
    reply = client->m_strResponse;
    DRVLOG(LOG_LEVEL_DEBUG, "strRet: [%s]\n", MaskForLog(reply).c_str());
    return 0;
}

// ---- POST, PUT, DELETE over the library transport ----

int DeviceAPI::PostOnClient(DPNet::OWHttpClient& client, const std::string& separators)
{
    return SendAndCheck(client, client.SendRequest(DPNet::OW_HTTP_METHOD_POST, separators, reqtype::kXml), false);
}


int DeviceAPI::SendHttpPost(const std::string& path, int timeout, const std::string& separators, bool blCredFirst,
                            DPNet::HTTP_VERSION httpVer)
{
    ClientProfile p;
    p.path = path;
    p.timeout = timeout;
    p.blCredFirst = blCredFirst;
    p.httpVer = httpVer;
    auto client = MakeClient(p);
    DRVLOG(LOG_LEVEL_INFO, "strPath: %s\n", MaskForLog(path).c_str());
    return PostOnClient(*client, separators);
}

int DeviceAPI::SendHttpPostPassiveAuth(const std::string& path)
{
    return SendHttpPost(path, 10, "?", false, DPNet::HTTP_VER_DEF);
}

int DeviceAPI::SendHttpPostV2(const std::string& path, const std::string& separators)
{
    auto client = MakeClient(m_HttpParam);
    if (!path.empty()) {
        client->SetPath(path);
    }
    DRVLOG(LOG_LEVEL_INFO, "strPath: %s\n", MaskForLog(client->GetPath()).c_str());
    return PostOnClient(*client, separators);
}

int DeviceAPI::SendHttpPostV2(const DPNet::HttpClientParam& param, const std::string& separators)
{
    auto client = MakeClient(param);
    DRVLOG(LOG_LEVEL_INFO, "strPath: %s\n", MaskSecrets(client->GetPath(), param.password).c_str());
    return PostOnClient(*client, separators);
}

int DeviceAPI::SendHttpPost(const std::string& url, std::string& reply, int timeout, bool blCredFirst)
{
    const std::string::size_type q = url.find('?');
    ClientProfile p;
    p.path = url.substr(0, q);
    p.timeout = timeout;
    p.blCredFirst = blCredFirst;
    const std::string body = q == std::string::npos ? std::string() : url.substr(q + 1);
    auto client = MakeClient(p);
    DRVLOG(LOG_LEVEL_INFO, "strPath: [%s]\n", MaskForLog(url).c_str());
    const int ret = SendAndCheck(*client, client->SendReqByPost(body, reqtype::kForm, "", false), false);
    if (ret != 0) {
        return ret;
    }
    std::string text;
    if (!client->GetResponse(text)) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    reply = text;
    DRVLOG(LOG_LEVEL_DEBUG, "strRet: [%s]\n", MaskForLog(reply).c_str());
    return 0;
}

int DeviceAPI::SendHttpPut(DPNet::OWHttpClient& client, const std::string& separators,
                           const std::string& contentType)
{
    return SendAndCheck(client, client.SendRequest(DPNet::OW_HTTP_METHOD_PUT, separators, contentType), false);
}

int DeviceAPI::SendHttpPut(const std::string& path, int timeout, const std::string& separators,
                           const std::string& contentType, const std::string& cookie)
{
    ClientProfile p;
    p.path = path;
    p.timeout = timeout;
    p.cookie = cookie;
    auto client = MakeClient(p);
    return SendHttpPut(*client, separators, contentType);
}

int DeviceAPI::SendHttpPutV2(const DPNet::HttpClientParam& param)
{
    auto client = MakeClient(param);
    DRVLOG(LOG_LEVEL_INFO, "strPath: [%s]\n", MaskSecrets(client->GetPath(), param.password).c_str());
    return SendHttpPut(*client, "?", reqtype::kXml);
}

int DeviceAPI::SendHttpDelete(const std::string& path, std::string& reply, const std::string& body,
                              const std::string& contentType, int timeout)
{
    ClientProfile p;
    p.path = path;
    p.timeout = timeout;
    auto client = MakeClient(p);
    const int ret = SendAndCheck(*client, client->SendReqByDelete(body, contentType, "", false), false);
    if (ret != 0) {
        return ret;
    }
    if (!client->GetResponse(reply)) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get response.\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    return 0;
}
