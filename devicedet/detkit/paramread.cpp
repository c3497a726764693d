#include "detkit/paramread.h"

#include <vector>

#include "owhttp.h"
#include "transport/replyreader.h"
#include "transport/sharedchannel.h"
#include "utils/dputils.h"

namespace detkit {

bool ReadParamValue(DPNet::OWHttpClient& client, int camId, const std::string& key, std::string& value, int maxBody,
                    bool equalsIsNone)
{
    if (client.SendRequest(DPNet::OW_HTTP_METHOD_GET, "?", "application/xml; charset=UTF-8") != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to send request.\n", camId);
        return false;
    }
    int code = 0;
    if (client.CheckResponse(code) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to check response.\n", camId);
        return false;
    }
    std::string contentType;
    if (client.GetHttpContent(DPNet::HTTP_CONTENT_TYPE, contentType) != 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to get content.\n", camId);
        return false;
    }
    if (contentType.empty() || (equalsIsNone && contentType.find_first_not_of('=') == std::string::npos)) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Content type null.\n", camId);
        return false;
    }
    std::vector<char> body(static_cast<size_t>(maxBody > 0 ? maxBody : 0) + 1, '\0');
    const int n = client.m_pSocket == nullptr
                      ? -1
                      : dettransport::ReadReplyBody(*client.m_pSocket, dettransport::FramingOfResponse(client),
                                                    body.data(), maxBody);
    if (n < 0) {
        TRLOG(LOG_LEVEL_INFO, "Cam[%d]: Failed to read data.\n", camId);
        return false;
    }
    if (FindKeyVal(std::string(body.data(), static_cast<size_t>(n)), key, value, "=", "\n") != 0) {
        TRLOG(LOG_LEVEL_INFO, "strKey:%s is not found\n", key.c_str());
        return false;
    }
    return true;
}

}  // namespace detkit
