// The Vivotek video-server driver: class, connection, stream profile and locations.
#include "deviceapi/camapi/vivotek/vivotekvsapi.h"

#include "capmodel/streamcap.h"
#include "deviceapi/camapi/vivotek/vivocgi.h"
#include "deviceapi/camapi/vivotek/vivotekpaths.h"
#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

OW_DRIVER(vivotekvs, VivotekVsAPI, NewCommonForm);

namespace {

const kit::ValueMap kVivoVsCodecs{{VDO_TYPE_MJPEG, "mjpeg"}, {VDO_TYPE_MPEG4, "mpeg4"}, {VDO_TYPE_H264, "h264"}};
const kit::ValueMap kVivoVsQuant = kit::ValueMap::Texts({{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}});
const unsigned int kVivoVsMpeg4Bit = 0x2;
const unsigned int kVivoVsH264Bit = 0x4;

// The recorder's one-based channel as the device's zero-based index.
std::string VivoVsIndex(const std::string& channel)
{
    return std::to_string(TextToInt(channel) - 1);
}

}  // namespace

VivotekVsAPI::VivotekVsAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                           const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, VivoVsIndex(channel), true, false)
{
    m_DevCap = cap;
}

VivotekVsAPI::~VivotekVsAPI() = default;

std::string VivotekVsAPI::ChName(const std::string& head, const std::string& tail) const
{
    return head + m_Channel + tail;
}

int VivotekVsAPI::TestConn()
{
    return vivocgi::GetPage(*this, vivopath::kHostnameProbe);
}

std::string VivotekVsAPI::GetUsrAgent()
{
    return vivopath::kUserAgent;
}

int VivotekVsAPI::GetStmPathPort(int vdoType, int stmType, int stmNo, std::string& path, int& port)
{
    const std::string s = "_s" + std::to_string(stmNo) + "_accessname";
    std::string access;
    if (vdoType == VDO_TYPE_MJPEG) {
        if (stmType != STM_TYPE_HTTP) {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        const int ret = vivocgi::ReadParam(*this, ChName("network_http_c", s), access);
        if (ret == 0) {
            path = "/" + access;
            port = m_Port;
        }
        return ret;
    }
    if ((vdoType != VDO_TYPE_MPEG4 && vdoType != VDO_TYPE_H264) || stmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    int ret = vivocgi::ReadParam(*this, ChName("network_rtsp_c", s), access);
    if (ret != 0) {
        return ret;
    }
    path = "/" + access;
    std::string rtsp;
    ret = vivocgi::ReadParam(*this, "network_rtsp_port", rtsp);
    if (ret == 0) {
        port = vivocgi::PortNumber(rtsp);
    }
    return ret;
}

int VivotekVsAPI::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(m_VdoType, m_StmType, 0, path, port);
}

int VivotekVsAPI::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(m_VdoType, m_StmType, m_DevCap.GetResoIndependentCap() != 0 ? 1 : 0, path, port);
}

int VivotekVsAPI::GetDetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(m_DetVdoType, m_DetStmType, 0, path, port);
}

int VivotekVsAPI::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    path = std::string(vivopath::kViewerVideoJpg) + "?channel=" + m_Channel;
    if (!m_ShotReso.empty()) {
        path += "&resolution=" + m_ShotReso;
    }
    port = m_Port;
    shotType = 1;
    return 0;
}

bool VivotekVsAPI::IsMjpegCbrSup(const std::string& fov, int stmNo) const
{
    const StreamCap* cap = m_DevCap.GetStmCap(0, fov, stmNo, "", 0, "");
    return cap != nullptr && (cap->GetBitrateCtrlCap(VDO_TYPE_MJPEG) & 0x2) != 0;
}

int VivotekVsAPI::FillStmParams(const STM_PROFILE& profile, const STM_SETTING& stm, int stmNo,
                                std::map<std::string, std::string>& wants) const
{
    const unsigned int mask = m_DevCap.GetVdoTypeCap();
    const std::string p = ChName("videoin_c", "_s" + std::to_string(stmNo));
    wants[p + "_codectype"] = kVivoVsCodecs.ToCam(profile.VdoType);
    wants[p + "_resolution"] = stm.Reso;
    wants[p + "_mjpeg_maxframe"] = stm.Fps;
    wants[p + "_mpeg4_maxframe"] = stm.Fps;
    wants[p + "_mpeg4_intraperiod"] = "1000";
    if ((mask & kVivoVsH264Bit) != 0) {
        wants[p + "_h264_maxframe"] = stm.Fps;
        wants[p + "_h264_intraperiod"] = "1000";
    }
    std::string mode;
    std::string valueTail;
    std::string value;
    if (stm.BitrateCtrl == 1) {
        mode = "vbr";
        valueTail = "_quant";
        value = kVivoVsQuant.TextToCam(stm.Quality);
        if (value.empty()) {
            return RET_CAMAPI_INVALID_PARAM;  // no quant for this quality: nothing is sent
        }
    } else if (stm.BitrateCtrl == 2) {
        mode = "cbr";
        valueTail = "_bitrate";
        value = std::to_string(static_cast<int64_t>(stm.Cbr) * 1000);
    } else {
        DRVLOG(LOG_LEVEL_INFO, "Unsupported bitrate control mode: %d.\n", stm.BitrateCtrl);
        return 0;
    }
    if (IsMjpegCbrSup(profile.Fov, stmNo)) {
        wants[p + "_mjpeg_ratecontrolmode"] = mode;
    }
    wants[p + "_mjpeg" + valueTail] = value;
    if ((mask & kVivoVsMpeg4Bit) != 0) {
        wants[p + "_mpeg4_ratecontrolmode"] = mode;
        wants[p + "_mpeg4" + valueTail] = value;
    }
    if ((mask & kVivoVsH264Bit) != 0) {
        wants[p + "_h264_ratecontrolmode"] = mode;
        wants[p + "_h264" + valueTail] = value;
    }
    return 0;
}

int VivotekVsAPI::SetStmProfile(STM_PROFILE& profile)
{
    std::map<std::string, std::string> wants;
    if (profile.VdoType == VDO_TYPE_MPEG4 || profile.VdoType == VDO_TYPE_H264) {
        wants["network_rtsp_authmode"] = "basic";
    }
    int ret = FillStmParams(profile, profile.RecStm, 0, wants);
    if (ret == 0 && m_DevCap.GetResoIndependentCap() != 0) {
        ret = FillStmParams(profile, profile.LiveStm, 1, wants);
    }
    if (ret != 0) {
        return ret;
    }
    // Every name is read with the others (bit rates too), so a profile the device holds writes
    // nothing.
    kit::ParamEdit edit(*this, vivocgi::ParamPage());
    edit.OnMissing(kit::MissingKey::AsEmpty);
    vivocgi::WantAll(edit, wants, false);
    ret = edit.Commit(kit::WaitAfterChange(2));
    if (ret != 0) {
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}
