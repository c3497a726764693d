// DeviceAPI multipart, form-data file and raw-socket request helpers: thin forms of the request
// pipeline (httphelpers.cpp).
#include "deviceapi/deviceapi.h"
#include "deviceapi/kit/drvlog.h"
#include "owdebuglog.h"

namespace {

const int kReplyBytes = 8192;
const char* const kUserAgent = "Korvanto Ostwatch Suite";

}  // namespace

int DeviceAPI::SendHttpMultipartFormData(const std::string& path, std::map<std::string, std::string>& fields,
                                         std::string& reply, int timeout, bool blCredFirst, bool blMultipart)
{
    ClientProfile p;
    p.path = path;
    p.timeout = timeout;
    p.blCredFirst = blCredFirst;
    auto client = MakeClient(p);
    const int ret = SendAndCheck(*client, client->SendReqByMultipartFormData(fields, blMultipart), false);
    return ret != 0 ? ret : ReadReplyOnce(*client, reply, kReplyBytes);
}

int DeviceAPI::SendHttpFormDataFilePut(const std::string& path, const std::string& filePath, std::string& reply,
                                       int timeout, const std::string& partName)
{
    ClientProfile p;
    p.path = path;
    p.timeout = timeout;
    auto client = MakeClient(p);
    const int sendRet = client->SendFormDataFileByPut(filePath, false, partName);
    reply = client->m_strResponse;
    if (sendRet != DPNet::OWH_SUCCESS) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to put command, path: [%s]. [%d]\n", filePath.c_str(), sendRet);
        return ConvHttpRetCode(sendRet);
    }
    return 0;
}

int DeviceAPI::SendHttpSocketPost(const std::string& path, const std::string& body, const std::string& connection,
                                  const std::string& cacheControl, const std::string& contentType,
                                  const std::string& cookie, int timeout)
{
    ClientProfile p;
    p.path = path;
    p.timeout = timeout;
    p.cookie = cookie;
    auto client = MakeClient(p);
    const int sendRet = client->SendRequestBySocketPost(body, connection, cacheControl, contentType, kUserAgent, 0,
                                                        true, false, DPNet::HTTP_VER_1_1);
    return SendAndCheck(*client, sendRet, false);
}

int DeviceAPI::SendHttpSocketPut(const std::string& path, std::string& reply, const std::string& body,
                                 const std::string& connection, const std::string& cacheControl,
                                 const std::string& contentType, const std::string& cookie, int timeout)
{
    ClientProfile p;
    p.path = path;
    p.timeout = timeout;
    p.blCredFirst = false;
    p.cookie = cookie;
    auto client = MakeClient(p);
    const int ret =
        SendAndCheck(*client, client->SendAuthReqBySocketPut(body, connection, cacheControl, contentType), false);
    return ret != 0 ? ret : ReadReplyOnce(*client, reply, kReplyBytes);
}

int DeviceAPI::SendSocketRequest(DPNet::OWHttpClient& client, const Json::Value& request)
{
    const int ret = client.SendSocketRequest(request);
    return ret == DPNet::OWH_SUCCESS ? 0 : ConvHttpRetCode(ret);
}
