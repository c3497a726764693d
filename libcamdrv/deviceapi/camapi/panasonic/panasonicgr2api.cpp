// The group-2 driver: settings page, lens, presets, motion window, JPEG quality and paths.
#include "deviceapi/camapi/panasonic/panasonicgr2api.h"

#include "deviceapi/camapi/panasonic/panarawvalue.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

OW_DRIVER(panasonicgr2, PanasonicGr2API, NewCommonForm);

namespace {

const char* const kPanaGr2LogSource = "deviceapi/camapi/camapi-panasonic-gr2.cpp";
const char* const kPanaGr2Window = "?area1_ulx=0&area1_uly=56&area1_brx=638&area1_bry=438&area1_state=enable";

kit::RequestOptions PanaGr2Options()
{
    return kit::RequestOptions().Timeout(10).CredFirst(true);
}

}  // namespace

PanasonicGr2API::PanasonicGr2API(const std::string& host, int port, const std::string& user,
                                 const std::string& password, const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

PanasonicGr2API::~PanasonicGr2API() = default;

std::string PanasonicGr2API::GetResoWidthText(const std::string& reso)
{
    static const kit::ValueMap kWidths = kit::ValueMap::Texts({{"QVGA", "320"}, {"VGA", "640"}});
    return kWidths.TextToCam(reso);
}

std::string PanasonicGr2API::GetJpegQualityText(const std::string& quality)
{
    static const kit::ValueMap kQual =
        kit::ValueMap::Texts({{"1", "9"}, {"2", "6"}, {"3", "4"}, {"4", "2"}, {"5", "0"}});
    return kQual.TextToCam(quality);
}

std::string PanasonicGr2API::GetSensitivityText(int s)
{
    return s < 16 ? "low" : s <= 30 ? "mid" : s <= 45 ? "high" : s <= 60 ? "high3" : s <= 75 ? "high2" : "high1";
}

int PanasonicGr2API::ReadGetdata(const std::string& key, std::string& raw)
{
    std::string reply;
    const int ret = kit::Get(*this, "/cgi-bin/getdata", reply, PanaGr2Options());
    if (ret != 0) {
        return ret;
    }
    return PanaRawKeyValue(reply, key, ',', raw) ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int PanasonicGr2API::GetParam(const std::string& key, std::string& value)
{
    std::string raw;
    const int ret = ReadGetdata(key, raw);
    if (ret != 0) {
        return ret;
    }
    // The camera leads every value with one character; an empty value has nothing to strip.
    if (raw.empty()) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    value = raw.substr(1);
    return 0;
}

int PanasonicGr2API::TestConn()
{
    return kit::Get(*this, "/cgi-bin/getdata", PanaGr2Options());
}

int PanasonicGr2API::GetModel(std::string& model)
{
    return GetParam("CAMTITLE", model);
}

int PanasonicGr2API::LensPTZ(int cmd, int)
{
    if (!m_DevCap.IsPTZValid(cmd)) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    static const kit::ValueMap kSteps{{1, "pan=2&tilt=0"}, {9, "pan=0&tilt=-2"}, {17, "pan=-2&tilt=0"},
                                      {25, "pan=0&tilt=2"}, {33, "preset=0"},    {34, "zoom=3"},
                                      {35, "zoom=-3"}};
    const std::string query = kSteps.ToCam(cmd);
    if (query.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    return kit::Get(*this, "cgi-bin/camctrl?" + query, PanaGr2Options());
}

int PanasonicGr2API::CheckPresetNo(int no)
{
    const int count = m_DevCap.GetPresetCnt();
    if (count <= 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    return no < 1 || no > count ? RET_CAMAPI_INVALID_PARAM : 0;
}

int PanasonicGr2API::LensPreset(int no, std::string)
{
    const int ret = CheckPresetNo(no);
    return ret != 0 ? ret : kit::Get(*this, "cgi-bin/camctrl?preset=" + std::to_string(no), PanaGr2Options());
}

int PanasonicGr2API::DelPreset(int no, std::string)
{
    const int ret = CheckPresetNo(no);
    return ret != 0 ? ret : kit::Get(*this, "cgi-bin/camposiset?presetdel=" + std::to_string(no), PanaGr2Options());
}

int PanasonicGr2API::SetPreset(int no, std::string name)
{
    int ret = CheckPresetNo(no);
    if (ret != 0) {
        return ret;
    }
    int number = -1;
    if (!GetPresetNoFromName(name, number) || number != no) {
        DRVLOG_AS(kPanaGr2LogSource, LOG_LEVEL_INFO, "Invalid preset name length: %s\n", name.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string n = std::to_string(no);
    // The slot is cleared before the position and the name go into it.
    if ((ret = kit::Get(*this, "cgi-bin/camposiset?presetdel=" + n, PanaGr2Options())) != 0 ||
        (ret = kit::Get(*this, "cgi-bin/camposiset?presetset=" + n, PanaGr2Options())) != 0) {
        return ret;
    }
    const std::string path = kit::QueryBuilder()
                                 .Add("preno", n)
                                 .Add("preposiid_display", "1")
                                 .Add("preposiid", name)
                                 .AppendTo("cgi-bin/set_preposi");
    return kit::Get(*this, path, PanaGr2Options());
}

int PanasonicGr2API::SetMotion(int)
{
    return kit::Get(*this, std::string("/cgi-bin/set_vmdarea") + kPanaGr2Window + "&preno=1", PanaGr2Options());
}

int PanasonicGr2API::SetMDParam(const std::map<int, std::string>& params)
{
    const auto it = params.find(1);
    if (it == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int sensitivity = TextToInt(it->second);
    std::string raw;
    int ret = ReadGetdata("VMDSENSE", raw);
    if (ret != 0) {
        return ret;
    }
    // The camera wraps the value in one character each side.
    if (raw.size() < 2) {
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    const std::string current = raw.substr(1, raw.size() - 2);
    if (sensitivity < 0 || GetSensitivityText(sensitivity) == current) {
        return 0;
    }
    return kit::Get(*this,
                    std::string("/cgi-bin/set_vmdarea") + kPanaGr2Window + "&area_sens=" +
                        GetSensitivityText(sensitivity) + "&preno=1",
                    PanaGr2Options());
}

int PanasonicGr2API::GetShotPathPort(std::string& path, int& port, int& method, int)
{
    port = m_Port;
    method = 1;
    path = "/cgi-bin/camera";
    if (!m_ShotReso.empty()) {
        path += "?resolution=" + GetResoWidthText(m_ShotReso);
    }
    return 0;
}

int PanasonicGr2API::GetUid(int vdoType, std::string& uid)
{
    static const kit::ValueMap kCodecs{{VDO_TYPE_MJPEG, "jpeg"}, {VDO_TYPE_MPEG4, "mpeg4"}};
    const std::string codec = kCodecs.ToCam(vdoType);
    if (codec.empty()) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string reply;
    const int ret =
        kit::Get(*this, "/cgi-bin/getuid?FILE=2&vcodec=" + codec + "&ch=" + m_Channel, reply, PanaGr2Options());
    if (ret != 0) {
        return ret;
    }
    return PanaRawKeyValue(reply, "UID", '=', uid) ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

int PanasonicGr2API::JpegPathPort(const STM_SETTING& stm, std::string& path, int& port)
{
    std::string uid;
    const int ret = GetUid(m_VdoType, uid);
    if (ret != 0) {
        return ret;
    }
    if (m_VdoType != VDO_TYPE_MJPEG || m_StmType != STM_TYPE_HTTP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    path = "cgi-bin/jpeg?connect=start";
    if (!stm.Fps.empty()) {
        path += "&framerate=" + stm.Fps;
    }
    if (!stm.Reso.empty()) {
        path += "&resolution=" + GetResoWidthText(stm.Reso);
    }
    path += "&UID=" + uid + "&ch=" + m_Channel;
    port = m_Port;
    return 0;
}

int PanasonicGr2API::GetPathPort(std::string& path, int& port)
{
    return JpegPathPort(m_RecStm, path, port);
}

int PanasonicGr2API::GetLivePathPort(std::string& path, int& port)
{
    return JpegPathPort(m_LiveStm, path, port);
}

int PanasonicGr2API::SetJpegStream(STM_SETTING& saved, const std::string& reso, const std::string& fps,
                                   const std::string& quality)
{
    std::string current;
    int ret = GetParam("LIVEQUAL", current);
    if (ret != 0) {
        return ret;
    }
    const std::string wanted = GetJpegQualityText(quality);
    if (!quality.empty() && wanted != current &&
        (ret = kit::Get(*this, "/cgi-bin/set_jpeg?jpeg_quality=" + wanted, PanaGr2Options())) != 0) {
        return ret;
    }
    for (const auto& field : {std::make_pair(&saved.Reso, &reso), std::make_pair(&saved.Fps, &fps),
                              std::make_pair(&saved.Quality, &quality)}) {
        if (!field.second->empty()) {
            *field.first = *field.second;
        }
    }
    return 0;
}

int PanasonicGr2API::SetStream(std::string reso, std::string fps, std::string quality)
{
    return SetJpegStream(m_RecStm, reso, fps, quality);
}

int PanasonicGr2API::SetLiveStream(std::string reso, std::string fps, std::string quality)
{
    return SetJpegStream(m_LiveStm, reso, fps, quality);
}
