// The own camera's request functions (every resource under "korv-api/") and its firmware gate.
#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "deviceapi/camapi/korvanto/korvlogmask.h"
#include "deviceapi/camapi/korvanto/korvlog.h"
#include "deviceapi/kit/jsonpage.h"
#include "owhttp.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char kPrefix[] = "korv-api/";
const char kJsonType[] = "application/json";

}  // namespace

int KorvantoAPI::SendJsonGet(const std::string& resource, Json::Value& reply, int timeout)
{
    return SendHttpJsonGet(kPrefix + resource, reply, timeout, "", true);
}

int KorvantoAPI::ReadCurrent(const std::string& resource, Json::Value& current, const char* failure)
{
    const int ret = SendJsonGet(resource, current, 10);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_INFO, "%s [%d]\n", failure, ret);
    }
    return ret;
}

int KorvantoAPI::SendGet(const std::string& resource, Json::Value& reply, int timeout)
{
    const int ret = SendJsonGet(resource, reply, timeout);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to get %s params. [%d]\n", resource.c_str(), ret);
    }
    return ret;
}

int KorvantoAPI::SendJsonPut(const std::string& resource, const Json::Value& body)
{
    DPNet::HttpClientParam param = m_HttpParam;
    param.timeOut = 10;
    // The JSON text travels after the "?" as the body, byte for byte: no query encoding.
    param.blEncodeQuery = false;
    // The client ends a PUT body with a line feed of its own: the camera gets JsonWrite's text.
    param.path = kPrefix + resource + "?" + kit::JsonText(body);
    // The body may carry the account or keys: the resource at info, the masked body at debug.
    KORVLOG(LOG_LEVEL_INFO, "strPath: [%s%s]\n", kPrefix, resource.c_str());
    KORVLOG(LOG_LEVEL_DEBUG, "body: %s\n", korv::MaskedJson(body).c_str());
    auto client = MakeClient(param);
    return SendHttpPut(*client, "?", kJsonType);
}

int KorvantoAPI::SendJsonPutReply(const std::string& resource, Json::Value& body, std::string& reply)
{
    return SendHttpJsonPut(kPrefix + resource, body, reply, 10);
}

int KorvantoAPI::SendEmptyPut(const std::string& resource)
{
    return SendHttpPut(kPrefix + resource, 10, "?", kJsonType, "");
}

int KorvantoAPI::SendSocketPut(const std::string& resource, std::string& reply)
{
    return SendHttpSocketPut(kPrefix + resource, reply, "", "", "", kJsonType, "", 10);
}

int KorvantoAPI::SendSocketJsonPut(const std::string& resource, const Json::Value& body, std::string& reply)
{
    return SendHttpSocketPut(kPrefix + resource, reply, JsonWrite(body), "", "", kJsonType, "", 10);
}

bool KorvantoAPI::ParseFirmwareVersion(const std::string& text, std::string& version, int& build)
{
    const std::vector<std::string> fields = String2StrVector(text, "-");
    if (fields.size() != 2) {
        return false;
    }
    version = fields[0];
    build = TextToInt(fields[1]);
    return true;
}

bool KorvantoAPI::IsFirmwareGreaterOrEqual(const std::string& target)
{
    std::string reply;
    const int ret = SendHttpGet(std::string(kPrefix) + "maintenance/firmware/version", reply, 10, 8192, true);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to get firmware version. [%d]\n", ret);
        return false;
    }
    const std::string camFw = Trim(reply, "\"\r\n");
    std::string camVer, targetVer;
    int camBuild = 0, targetBuild = 0;
    if (!ParseFirmwareVersion(camFw, camVer, camBuild) || !ParseFirmwareVersion(target, targetVer, targetBuild)) {
        KORVLOG(LOG_LEVEL_NOTICE, "Failed to parse firmware version. Cam fw[%s], Target fw[%s]\n", camFw.c_str(),
                target.c_str());
        return false;
    }
    // The build number decides first: a lower build fails whatever its dotted version.
    if (camBuild < targetBuild) {
        return false;
    }
    const std::vector<int> cam = String2IntVector(camVer, ".");
    const std::vector<int> want = String2IntVector(targetVer, ".");
    for (size_t i = 0; i < cam.size() || i < want.size(); ++i) {
        const int c = i < cam.size() ? cam[i] : 0;
        const int w = i < want.size() ? want[i] : 0;
        if (c != w) {
            return c > w;
        }
    }
    return true;
}
