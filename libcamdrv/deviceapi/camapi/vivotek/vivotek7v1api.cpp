// The generation-7 v1 Vivotek driver: class, connection, the single stream and its location.
#include "deviceapi/camapi/vivotek/vivotek7v1api.h"

#include "camsearch/namenormalize.h"
#include "deviceapi/camapi/vivotek/vivocgi.h"
#include "deviceapi/camapi/vivotek/vivotekpaths.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/valuemap.h"

OW_DRIVER(vivotek7v1, Vivotek7v1API, NewCommonForm);

namespace {

// Key-frame interval by frame rate.
const kit::ValueMap kVivo7v1KeyInterval = kit::ValueMap::Texts(
    {{"1", "1"}, {"5", "5"}, {"10", "10"}, {"15", "30"}, {"20", "30"}, {"25", "30"}, {"30", "30"}});
const kit::ValueMap kVivo7v1Quant = kit::ValueMap::Texts({{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}});

}  // namespace

Vivotek7v1API::Vivotek7v1API(const std::string& host, int port, const std::string& user, const std::string& password,
                             const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

Vivotek7v1API::~Vivotek7v1API() = default;

int Vivotek7v1API::TestConn()
{
    return vivocgi::GetPage(*this, vivopath::kGetParam);
}

int Vivotek7v1API::GetModel(std::string& model)
{
    const int ret = GetParamByPathV2("system_info_modelname", model, vivopath::kGetParam, true);
    if (ret != 0) {
        return ret;
    }
    std::string vendor = "vivotek";
    return GetRealVendorDeviceName(vendor, model, 1) ? 0 : RET_CAMAPI_KEY_NOT_FOUND;
}

std::string Vivotek7v1API::GetUsrAgent()
{
    return vivopath::kUserAgent;
}

int Vivotek7v1API::SetStmProfile(STM_PROFILE& profile)
{
    const STM_SETTING& rec = profile.RecStm;
    // A frame rate or quality the camera has no value for is refused before anything is sent.
    const std::string keyInterval = kVivo7v1KeyInterval.TextToCam(rec.Fps);
    const std::string quant = kVivo7v1Quant.TextToCam(rec.Quality);
    if (keyInterval.empty() || quant.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    kit::ParamEdit edit(*this, vivocgi::ParamPage());
    edit.OnMissing(kit::MissingKey::AsEmpty);
    vivocgi::WantAll(edit,
                     {{"video_keyinterval", keyInterval},
                      {"video_maxframe", rec.Fps},
                      {"video_quality", "1"},
                      {"video_quant", quant},
                      {"video_resolution", rec.Reso}},
                     false);
    const int ret = edit.Commit(kit::WaitAfterChange(2));
    if (ret != 0) {
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}

int Vivotek7v1API::RtspPathPort(int vdoType, int stmType, std::string& path, int& port)
{
    if (vdoType != VDO_TYPE_MPEG4 || stmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string access;
    int ret = vivocgi::ReadParam(*this, "network.accessname", access);
    if (ret != 0) {
        return ret;
    }
    path = "/" + access;
    std::string rtsp;
    ret = vivocgi::ReadParam(*this, "network.rtspport", rtsp);
    if (ret == 0) {
        port = vivocgi::PortNumber(rtsp);
    }
    return ret;
}

int Vivotek7v1API::GetPathPort(std::string& path, int& port)
{
    return RtspPathPort(m_VdoType, m_StmType, path, port);
}

int Vivotek7v1API::GetLivePathPort(std::string& path, int& port)
{
    return RtspPathPort(m_VdoType, m_StmType, path, port);
}

int Vivotek7v1API::GetDetPathPort(std::string& path, int& port)
{
    return RtspPathPort(m_DetVdoType, m_DetStmType, path, port);
}

int Vivotek7v1API::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = vivopath::kVideoJpg;
    port = m_Port;
    shotType = 1;
    return 0;
}
