// The generation-7 v2 Vivotek driver: class, connection, stream profile and locations.
#include "deviceapi/camapi/vivotek/vivotek7v2api.h"

#include "camsearch/namenormalize.h"
#include "deviceapi/camapi/vivotek/vivocgi.h"
#include "deviceapi/camapi/vivotek/vivotekpaths.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/valuemap.h"

OW_DRIVER(vivotek7v2, Vivotek7v2API, NewCommonForm);

namespace {

const kit::ValueMap kVivo7v2Codecs{{VDO_TYPE_MJPEG, "mjpeg"}, {VDO_TYPE_MPEG4, "mpeg4"}};
const char kVivo7v2StmHead[] = "videoin_c0_s";
// Models whose snapshot page takes no resolution.
const char* const kVivo7v2FixedShot[] = {"FD7141", "PZ7111", "PZ7121", "PZ7112", "PZ7122"};

std::string Vivo7v2StmPrefix(int stmNo)
{
    return kVivo7v2StmHead + std::to_string(stmNo - 1);
}

int Vivo7v2StreamOr(int stmNo, int defStm, int fallback)
{
    if (stmNo > 0) {
        return stmNo;
    }
    return defStm > 0 ? defStm : fallback;
}

}  // namespace

Vivotek7v2API::Vivotek7v2API(const std::string& host, int port, const std::string& user, const std::string& password,
                             const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

Vivotek7v2API::~Vivotek7v2API() = default;

int Vivotek7v2API::TestConn()
{
    return vivocgi::GetPage(*this, vivopath::kHostnameProbe);
}

int Vivotek7v2API::GetModel(std::string& model)
{
    const int ret = GetParamByPathV2("system_info_modelname", model, vivopath::kGetParam, true);
    if (ret != 0) {
        return ret;
    }
    std::string vendor = "vivotek";
    return GetRealVendorDeviceName(vendor, model, 1) ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

std::string Vivotek7v2API::GetUsrAgent()
{
    return vivopath::kUserAgent;
}

int Vivotek7v2API::GetRecStmNo(int vdoType, int stmNo) const
{
    if (m_DevCap.IsApiSpecified("REC_FROM_STM2")) {
        return 2;
    }
    return Vivo7v2StreamOr(stmNo, m_DevCap.GetDefRecStm(vdoType), 1);
}

void Vivotek7v2API::FillStmParams(int vdoType, const STM_SETTING& stm, std::map<std::string, std::string>& wants,
                                  int stmNo) const
{
    const std::string p = Vivo7v2StmPrefix(stmNo);
    wants[p + "_codectype"] = kVivo7v2Codecs.ToCam(vdoType);
    wants[p + "_resolution"] = stm.Reso;
    wants[p + "_mpeg4_intraperiod"] = "1000";
    if (!stm.Fps.empty()) {
        wants[p + "_mjpeg_maxframe"] = stm.Fps;
        wants[p + "_mpeg4_maxframe"] = stm.Fps;
    }
    if (!stm.Quality.empty()) {
        wants[p + "_mpeg4_ratecontrolmode"] = "vbr";
        wants[p + "_mpeg4_quant"] = stm.Quality;
        wants[p + "_mjpeg_quant"] = stm.Quality;
    }
    if (m_DevCap.GetModel() == "VS7100") {
        wants[p + "_field2frame"] = "1";
    }
}

int Vivotek7v2API::SetStmProfile(STM_PROFILE& profile)
{
    const int rec = GetRecStmNo(profile.VdoType, profile.RecStm.StmNo);
    const int live = Vivo7v2StreamOr(profile.LiveStm.StmNo, m_DevCap.GetDefLiveStm(profile.VdoType), 2);
    const int mobile = Vivo7v2StreamOr(profile.MobileStm.StmNo, m_DevCap.GetDefLiveStm(profile.VdoType), 2);
    std::map<std::string, std::string> wants;
    if (profile.VdoType == VDO_TYPE_MPEG4) {
        wants["network_rtsp_authmode"] = "basic";
    }
    // Later streams first, so that the recording stream's values win where two share a number.
    if (mobile != live && mobile != rec) {
        FillStmParams(profile.VdoType, profile.MobileStm, wants, mobile);
    }
    if (live != rec) {
        FillStmParams(profile.VdoType, profile.LiveStm, wants, live);
    }
    FillStmParams(profile.VdoType, profile.RecStm, wants, rec);
    // Every stream's keys are read with the others, so a profile the camera holds writes
    // nothing; an empty value is never sent (the camera keeps that setting).
    kit::ParamEdit edit(*this, vivocgi::ParamPage());
    edit.OnMissing(kit::MissingKey::AsEmpty);
    vivocgi::WantAll(edit, wants, true);
    const int ret = edit.Commit(kit::WaitAfterChange(6));
    if (ret != 0) {
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}

int Vivotek7v2API::GetStmPathPort(int index, std::string& path, int& port)
{
    const std::string n = std::to_string(index);
    std::string access;
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_HTTP) {
        std::map<std::string, std::string> keys{{"network_http_s" + n + "_accessname", ""}};
        const int ret = vivocgi::ReadParams(*this, keys);
        if (ret == 0) {
            path = "/" + keys.begin()->second;
            port = m_Port;
        }
        return ret;
    }
    if (m_VdoType != VDO_TYPE_MPEG4 || m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::map<std::string, std::string> keys{{"network_rtsp_s" + n + "_accessname", ""}};
    int ret = vivocgi::ReadParams(*this, keys);
    if (ret != 0) {
        return ret;
    }
    path = "/" + keys.begin()->second;
    std::map<std::string, std::string> rtsp{{"network_rtsp_port", ""}};
    ret = vivocgi::ReadParams(*this, rtsp);
    if (ret == 0) {
        port = vivocgi::PortNumber(rtsp.begin()->second);
    }
    return ret;
}

int Vivotek7v2API::LiveIndex(int stmNo) const
{
    if (stmNo > 0) {
        return stmNo - 1;
    }
    const int def = m_DevCap.GetDefLiveStm(m_VdoType);
    return def > 0 ? def - 1 : 1;
}

int Vivotek7v2API::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(GetRecStmNo(m_VdoType, m_RecStm.StmNo) - 1, path, port);
}

int Vivotek7v2API::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(LiveIndex(m_LiveStm.StmNo), path, port);
}

int Vivotek7v2API::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(LiveIndex(m_MobileStm.StmNo), path, port);
}

int Vivotek7v2API::GetDetPathPort(std::string& path, int& port)
{
    return GetLivePathPort(path, port);
}

int Vivotek7v2API::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = vivopath::kViewerVideoJpg;
    bool blFixed = false;
    for (const char* model : kVivo7v2FixedShot) {
        blFixed = blFixed || m_DevCap.GetModel() == model;
    }
    if (!blFixed && !m_ShotReso.empty()) {
        path += "?resolution=" + m_ShotReso;
    }
    port = m_Port;
    shotType = 1;
    return 0;
}
