// The GET and POST forms with named options, over DeviceAPI's request pipeline.
#include "deviceapi/kit/requestoptions.h"

#include <vector>

#include "deviceapi/kit/drvlog.h"
#include "owsocket.h"
#include "utils/textint.h"

namespace kit {

namespace {

const char* const kXmlType = "application/xml; charset=UTF-8";

int SendGet(const DeviceAPI& api, const std::string& path, const RequestOptions& options,
            std::unique_ptr<DPNet::OWHttpClient>& client)
{
    client = DeviceAPIKitAccess::MakeClient(api, options.ProfileFor(path));
    DRVLOG(LOG_LEVEL_INFO, "strPath: [%s]\n", DeviceAPIKitAccess::MaskForLog(api, path).c_str());
    return DeviceAPIKitAccess::SendAndCheck(*client, client->SendRequest(DPNet::OW_HTTP_METHOD_GET, "?", kXmlType),
                                            true);
}

// The body to its end, in reads of 8192 bytes, at most the client's limit for one body.
int ReadWholeReply(DPNet::OWHttpClient& client, std::string& reply)
{
    std::vector<char> buf(8192);
    reply.clear();
    for (;;) {
        const int cnt = client.ReadData(buf.data(), static_cast<int>(buf.size()));
        if (cnt < 0) {
            DRVLOG(LOG_LEVEL_INFO, "Wrong ReadCnt. [%d]\n", cnt);
            return RET_CAMAPI_RESPONSE_ERROR;
        }
        if (cnt == 0) {
            break;
        }
        reply.append(buf.data(), static_cast<size_t>(cnt));
        if (reply.size() > static_cast<size_t>(DPNet::OWHttpClient::MAX_BODY_BYTES)) {
            DRVLOG(LOG_LEVEL_INFO, "Reply longer than %d bytes.\n", DPNet::OWHttpClient::MAX_BODY_BYTES);
            return RET_CAMAPI_RESPONSE_ERROR;
        }
        if (client.m_pSocket && client.m_pSocket->IsEOF()) {
            break;
        }
    }
    // A body that ends before its announced length was cut short: not the whole reply.
    std::string length;
    if (client.GetHttpContent(DPNet::HTTP_CONTENT_LENGTH, length) == 0 && !length.empty() &&
        reply.size() < static_cast<size_t>(TextToInt64(length))) {
        DRVLOG(LOG_LEVEL_INFO, "Reply cut at %zu of %s bytes.\n", reply.size(), length.c_str());
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    return 0;
}

}  // namespace

int Get(const DeviceAPI& api, const std::string& path, const RequestOptions& options)
{
    std::unique_ptr<DPNet::OWHttpClient> client;
    return SendGet(api, path, options, client);
}

int Get(const DeviceAPI& api, const std::string& path, std::string& reply, const RequestOptions& options)
{
    std::unique_ptr<DPNet::OWHttpClient> client;
    const int ret = SendGet(api, path, options, client);
    if (ret != 0) {
        return ret;
    }
    if (options.IsWholeReply()) {
        return ReadWholeReply(*client, reply);
    }
    return DeviceAPIKitAccess::ReadReplyOnce(*client, reply, options.ReplyBytes());
}

int Post(const DeviceAPI& api, const std::string& path, const std::string& body, const std::string& contentType,
         std::string& reply, const RequestOptions& options)
{
    auto client = DeviceAPIKitAccess::MakeClient(api, options.ProfileFor(path));
    DRVLOG(LOG_LEVEL_INFO, "strPath: [%s]\n", DeviceAPIKitAccess::MaskForLog(api, path).c_str());
    const int ret =
        DeviceAPIKitAccess::SendAndCheck(*client, client->SendReqByPost(body, contentType, "", false), false);
    if (ret != 0) {
        return ret;
    }
    if (!client->GetResponse(reply)) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    return 0;
}

}  // namespace kit
