// Connection test, model, stream and snapshot locations, digital outputs and diagnostic data.
#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "deviceapi/camapi/korvanto/korvlog.h"
#include "deviceapi/kit/jsonpage.h"
#include "deviceapi/kit/streampath.h"
#include "deviceapi/retcamapi.h"
#include "owhttp.h"

namespace {

// One RTSP stream per stream number, at "/<n>"; the port is the camera's RTSP (or SRTP) port.
const kit::StreamPathRow kKorvStreamPaths[] = {{0, 0, "/%d", kit::kPortOnPage}};

}  // namespace

int KorvantoAPI::TestConn()
{
    Json::Value reply;
    if (!m_User.empty()) {
        const int ret = SendJsonGet("streaming", reply, 10);
        if (ret != 0) {
            KORVLOG(LOG_LEVEL_INFO, "Test connection failed. [%d]\n", ret);
        }
        return ret;
    }
    const int ret = SendJsonGet("security/info/serial_number", reply, 10);
    if (ret != 0) {
        return ret;
    }
    KORVLOG(LOG_LEVEL_INFO, "User is empty but connect successfully.\n");
    return RET_CAMAPI_UNAUTHORIZED;
}

int KorvantoAPI::GetModel(std::string& model)
{
    Json::Value reply;
    const int ret = SendGet("security/info", reply, 10);
    if (ret != 0) {
        return ret;
    }
    model = reply.isObject() && reply["model"].isString() ? reply["model"].asString() : "";
    return 0;
}

int KorvantoAPI::GetStmPathPort(std::string& path, int& port, int stmNo)
{
    // The path is written first, so also on a failed port read.
    path = kit::StreamPathOf(*this, kKorvStreamPaths[0], stmNo);
    kit::JsonPage page("korv-api/security/network/port", "");
    page.JsonValues().ReadWith([this](DeviceAPI&, Json::Value& doc) {
        const int ret = SendJsonGet("security/network/port", doc, 10);
        if (ret == 0 && !doc.isObject()) {
            doc = Json::Value(Json::objectValue);  // a reply that is no object names no port
        }
        return ret;
    });
    kit::PortOnPage portOnPage(std::move(page), m_blSrtp ? "srtp" : "rtsp");
    const int ret = portOnPage.Read(*this, port);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to get network port param. [%d]\n", ret);
    }
    return ret;
}

int KorvantoAPI::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_RecStm.StmNo);
}

int KorvantoAPI::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_LiveStm.StmNo);
}

int KorvantoAPI::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_MobileStm.StmNo);
}

int KorvantoAPI::GetShotPathPort(std::string& path, int& port, int& type, int stream)
{
    type = 3;
    port = m_Port;
    path = "korv-api/snapshot";
    if (stream != -1 && IsFirmwareGreaterOrEqual("1.0.4-0173")) {
        path = "korv-api/snapshot/" + std::to_string(stream);
    }
    return 0;
}

int KorvantoAPI::TriggerDO(int output, bool on)
{
    std::string reply;
    Json::Value body;
    const int ret =
        SendJsonPutReply("do/trigger/" + std::to_string(output) + (on ? "/on" : "/off"), body, reply);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Faild to trigger do. [%d]\n", ret);
        return ret;
    }
    return reply == "OK" ? 0 : RET_CAMAPI_INVALID_PARAM;
}

int KorvantoAPI::GetInfoFromCam(Json::Value& result, const int& items)
{
    int failed = 0;
    if (items & 1) {
        Json::Value reply(Json::objectValue);
        if (SendGet("wifi/scan_result", reply, 30) == 0) {
            result["wifi_list"] = reply;
        } else {
            result["wifi_list"] = Json::Value(Json::arrayValue);
            failed |= 1;
        }
    }
    if (items & 2) {
        DPNet::HttpClientParam param = m_HttpParam;
        param.path = "korv-api/maintenance/system/report?ReportItem=allItem";
        param.bufSize = 40960;
        param.timeOut = 30;
        std::string report;
        const int ret = SendHttpGetNoTruncate(param, report);
        if (ret == 0) {
            result["systemReport"] = report;
        } else {
            KORVLOG(LOG_LEVEL_INFO, "Failed to get system report. [%d]\n", ret);
            failed |= 2;
        }
    }
    result["failed"] = failed;
    return 0;
}
