// NIPCA generation 4: class, writes, connection test, model, stream paths, fisheye moves.
#include "deviceapi/camapi/dlink/dlinknipcav4api.h"

#include "deviceapi/camapi/dlink/dlinkpage.h"
#include "deviceapi/camapi/dlink/dlinkpaths.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/retcamapi.h"
#include "utils/textint.h"

OW_DRIVER(dlinknipcav4, DLinkNIPCAAPI_V4, NewCommonForm);

namespace {

// A fisheye move: the command and its query text.
struct Nipca4Move {
    int cmd;
    const char* text;
};

// Moves whose direction needs "action=pan&" only on the first fisheye page form.
const Nipca4Move kNipca4StartMoves[] = {
    {1, "action=pan&direction=right"},     {5, "direction=right_up"},
    {9, "action=tilt&direction=up"},       {13, "direction=left_up"},
    {17, "action=pan&direction=left"},     {21, "direction=left_down"},
    {25, "action=tilt&direction=down"},    {29, "direction=right_down"},
    {34, "action=zoom&direction=zoom_in"}, {35, "action=zoom&direction=zoom_out"},
};

const Nipca4Move kNipca4StopMoves[] = {
    {1, "action=pan&direction=stop"},  {17, "action=pan&direction=stop"}, {5, "direction=stop"},
    {13, "direction=stop"},            {21, "direction=stop"},            {29, "direction=stop"},
    {9, "action=tilt&direction=stop"}, {25, "action=tilt&direction=stop"}, {34, "getzoom=1"},
    {35, "getzoom=1"},
};

const char* Nipca4MoveText(const Nipca4Move* rows, size_t count, int cmd)
{
    for (size_t i = 0; i < count; ++i) {
        if (rows[i].cmd == cmd) {
            return rows[i].text;
        }
    }
    return nullptr;
}

// The query text as name=value pairs for the page request (the texts are the driver's own).
dlink::Query Nipca4QueryOf(const std::string& text)
{
    dlink::Query query;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t amp = text.find('&', pos);
        if (amp == std::string::npos) {
            amp = text.size();
        }
        const std::string part = text.substr(pos, amp - pos);
        const size_t eq = part.find('=');
        if (!part.empty()) {
            query.emplace_back(part.substr(0, eq), eq == std::string::npos ? "" : part.substr(eq + 1));
        }
        pos = amp + 1;
    }
    return query;
}

}  // namespace

DLinkNIPCAAPI_V4::DLinkNIPCAAPI_V4(const std::string& host, int port, const std::string& user,
                                   const std::string& password, const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

DLinkNIPCAAPI_V4::~DLinkNIPCAAPI_V4() = default;

int DLinkNIPCAAPI_V4::SetParam(const std::string& path, const std::string& key, const std::string& value)
{
    dlink::WriteForm form;
    form.blSendEmpty = true;  // "key=" too
    form.blNoReplyIsOk = true;
    form.blNoConnIsOk = m_DevCap.IsApiSpecified("CGI_NO_RESPONSE");
    return dlink::WritePairs(*this, path, dlink::Pairs{{key, value}}, form);
}

int DLinkNIPCAAPI_V4::SetParams(const std::string& path, const std::map<std::string, std::string>& params)
{
    dlink::WriteForm form;
    form.blNoReplyIsOk = true;
    // Some models drop the connection while they apply a setting.
    form.blNoConnIsOk = m_DevCap.IsApiSpecified("CGI_NO_RESPONSE");
    return dlink::WritePairs(*this, path, params, form);
}

int DLinkNIPCAAPI_V4::TestConn()
{
    return dlink::SendCommand(*this, dlink::kVideoPage, {{"profileid", "1"}});
}

int DLinkNIPCAAPI_V4::GetModel(std::string& model)
{
    dlink::Pairs keys{{"model", ""}};
    const int ret = dlink::ReadKeys(*this, dlink::kInfoPage, keys, true);
    if (ret == 0) {
        model = keys["model"];
    }
    return ret == RET_CAMAPI_KEY_NOT_FOUND ? 0 : ret;
}

int DLinkNIPCAAPI_V4::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    path = dlink::kNipcaSnapshotPath;
    port = m_Port;
    shotType = 1;
    return 0;
}

int DLinkNIPCAAPI_V4::StreamPathPort(const std::string& profileId, std::string& path, int& port)
{
    if (m_VdoType == VDO_TYPE_MJPEG) {
        if (m_StmType != STM_TYPE_HTTP) {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        path = std::string(dlink::kNipcaMjpegPath) + "?profileid=" + profileId;
        port = m_Port;
        return 0;
    }
    if ((m_VdoType != VDO_TYPE_MPEG4 && m_VdoType != VDO_TYPE_H264) || m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    dlink::Pairs url{{"urlentry", ""}};
    int ret = dlink::ReadKeys(*this, dlink::kRtspUrlPage + profileId, url, false);
    path = "/" + url["urlentry"];
    if (ret != 0) {
        return ret;
    }
    dlink::Pairs net{{"rtspport", ""}};
    ret = dlink::ReadKeys(*this, dlink::kNetworkPage, net, true);
    if (ret == RET_CAMAPI_KEY_NOT_FOUND) {
        return 0;  // the port as it was
    }
    if (ret == 0) {
        port = TextToInt(net["rtspport"]);
    }
    return ret;
}

int DLinkNIPCAAPI_V4::GetPathPort(std::string& path, int& port)
{
    // Before any SetStmProfile the profile ids follow the saved profile.
    if (m_strChRec.empty()) {
        STM_PROFILE saved;
        saved.RecStm = m_RecStm;
        saved.LiveStm = m_LiveStm;
        saved.MobileStm = m_MobileStm;
        InitChannel(saved);
    }
    return StreamPathPort(m_strChRec, path, port);
}

int DLinkNIPCAAPI_V4::GetLivePathPort(std::string& path, int& port)
{
    if (m_strChLive.empty()) {
        STM_PROFILE saved;
        saved.RecStm = m_RecStm;
        saved.LiveStm = m_LiveStm;
        saved.MobileStm = m_MobileStm;
        InitChannel(saved);
    }
    return StreamPathPort(m_strChLive, path, port);
}

int DLinkNIPCAAPI_V4::LensPTZ(int cmd, int /*option*/)
{
    if (cmd != 33) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return dlink::SendCommand(*this, dlink::kFisheyePage, {{"action", "gohome"}});
}

int DLinkNIPCAAPI_V4::LensPTZStart(int cmd, int /*option*/)
{
    const char* text = Nipca4MoveText(kNipca4StartMoves, sizeof(kNipca4StartMoves) / sizeof(kNipca4StartMoves[0]), cmd);
    if (text == nullptr) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const bool blV1 = m_DevCap.IsApiSpecified("CGI_PTZ_V1");
    const bool blDiagonal = cmd == 5 || cmd == 13 || cmd == 21 || cmd == 29;
    dlink::Query query;
    if (blV1 && blDiagonal) {
        query.emplace_back("action", "pan");
    }
    for (const auto& kv : Nipca4QueryOf(text)) {
        query.push_back(kv);
    }
    if (blV1) {
        query.emplace_back("fisheyepanspeed", "5");
        query.emplace_back("fisheyetiltspeed", "5");
        query.emplace_back("fisheyezoomspeed", "5");
    }
    return dlink::SendCommand(*this, dlink::kFisheyePage, query);
}

int DLinkNIPCAAPI_V4::LensPTZStop(int cmd, int /*option*/)
{
    const char* text = Nipca4MoveText(kNipca4StopMoves, sizeof(kNipca4StopMoves) / sizeof(kNipca4StopMoves[0]), cmd);
    if (text == nullptr) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (cmd == 34 || cmd == 35) {
        (void)dlink::SendCommand(*this, dlink::kFisheyePage, {{"action", "zoom"}, {"direction", "stop"}});
    }
    return dlink::SendCommand(*this, dlink::kFisheyePage, Nipca4QueryOf(text));
}
