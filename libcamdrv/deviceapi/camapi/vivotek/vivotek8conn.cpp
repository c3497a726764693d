// Connection test, model, the stream, snapshot and event WebSocket locations of the
// generation-8 cameras.
#include <json/json.h>

#include "camsearch/namenormalize.h"
#include "deviceapi/camapi/vivotek/vivotek8api.h"
#include "deviceapi/camapi/vivotek/vivotek8page.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/retcamapi.h"
#include "deviceapi/stmprofile.h"
#include "utils/textint.h"

namespace {

// The codecs a generation-8 camera streams, each over one transport; the access name of a
// stream is the parameter <base>[_c<channel>]_s<stream>_accessname.
struct Vivo8StreamRow {
    int vdoType;
    int stmType;
    const char* base;
};
const Vivo8StreamRow kVivo8StreamRows[] = {
    {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "network_http"},
    {VDO_TYPE_MPEG4, STM_TYPE_RTSP, "network_rtsp"},
    {VDO_TYPE_H264, STM_TYPE_RTSP, "network_rtsp"},
    {VDO_TYPE_H265, STM_TYPE_RTSP, "network_rtsp"},
};

}  // namespace

int Vivotek8API::TestConn()
{
    return SendHttpGetV2(vivopath::kHostnameProbe);
}

int Vivotek8API::GetModel(std::string& model)
{
    kit::ParamEdit edit(*this, vivo8::ParamPage(m_HttpParam.httpVersion));
    const int ret = edit.Current("system_info_modelname", model);
    if (ret != 0) {
        return ret;
    }
    std::string vendor = "vivotek";
    return GetRealVendorDeviceName(vendor, model, 1) ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int Vivotek8API::GetStmPathPort(std::string& path, int& port, int stmNo)
{
    const Vivo8StreamRow* row = nullptr;
    for (const Vivo8StreamRow& r : kVivo8StreamRows) {
        if (r.vdoType == m_VdoType && r.stmType == m_StmType) {
            row = &r;
        }
    }
    if (row == nullptr) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    // Only the second and later channels name their channel in these parameters.
    const bool withChannel = GetChannelIdx() != "0";
    std::string value;
    {
        kit::ParamEdit edit(*this, vivo8::ParamPage(m_HttpParam.httpVersion));
        const int ret = edit.Current(GetParamPrefix(row->base, stmNo, withChannel) + "_accessname", value);
        if (ret != 0) {
            return ret;
        }
    }
    path = "/" + value;
    if (row->stmType == STM_TYPE_HTTP) {
        port = m_Port;
        return 0;
    }
    kit::ParamEdit edit(*this, vivo8::ParamPage(m_HttpParam.httpVersion));
    const int ret = edit.Current("network_rtsp_port", value);
    if (ret != 0) {
        return ret;
    }
    port = TextToInt(value);
    return 0;
}

int Vivotek8API::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, GetRecStmNo(m_VdoType, m_RecStm.StmNo));
}

int Vivotek8API::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, GetLiveStmNo(m_VdoType, m_LiveStm.StmNo));
}

int Vivotek8API::GetMobilePathPort(std::string& path, int& port)
{
    // The mobile stream follows the live stream's rule.
    return GetStmPathPort(path, port, GetLiveStmNo(m_VdoType, m_MobileStm.StmNo));
}

int Vivotek8API::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    // No snapshot of a dewarped view: only the original view is offered.
    if (m_DevCap.GetNativeDewarpType() != 0 && !m_ShotReso.empty() && m_Channel != "Original View") {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::QueryBuilder query;
    query.Add("channel", GetChannelIdx());
    if (!m_ShotReso.empty()) {
        query.Add("resolution", m_ShotReso);
    }
    path = query.AppendTo(vivopath::kViewerVideoJpg);
    port = m_Port;
    shotType = 1;
    return 0;
}

int Vivotek8API::GetDetPathPortProtocol(std::string& path, int& port, std::string& protocol)
{
    const char* portKey = m_blHttps ? "AuthWSSPort" : "AuthWSPort";
    Json::Value reply;
    const int ret = SendHttpJsonGet(GetVcaConfigPath() + "/AE/WebSocket", reply, 10);
    if (ret != 0) {
        DRVLOG_AS(vivo8::kLogSource, LOG_LEVEL_NOTICE, "Get VCA cap failed. [%d]\n", ret);
        return ret;
    }
    path = "/ws/vca";
    if (m_DevCap.GetMultilensCnt() >= 2) {
        path += "/c" + GetChannelIdx();
    }
    path += "?data=event,meta";
    port = m_Port;
    protocol = "tracker-protocol";
    if (reply.isObject()) {
        if (reply[portKey].isInt()) {
            port = reply[portKey].asInt();
        }
        if (reply["ProtocolName"].isString()) {
            protocol = reply["ProtocolName"].asString();
        }
    }
    return 0;
}
