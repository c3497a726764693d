// DeviceAPI: stream path and port by profile, preset and PTZ limits and checks, the
// edge-storage profile and the routing of detection parameters.

#include "deviceapi/deviceapi.h"
#include "deviceapi/kit/driverhelpers.h"
#include "utils/dputils.h"
#include "owdebuglog.h"
#include "vbaseutf8.h"
#include "utils/textint.h"

namespace {

bool IsZero(const std::pair<int, int>& range)
{
    return range.first == 0 && range.second == 0;
}

}  // namespace

// The live stream's capability found with an empty channel, mount type 0 and no video mode.
StreamCap* DeviceAPI::LiveStmCapLoosely()
{
    return m_DevCap.GetStmCap(m_TvStandard, m_Fov, m_LiveStm.StmNo, "", 0, "");
}

// A stream's capability found with the driver's channel, mount type and video mode; -1 is the
// live stream.
StreamCap* DeviceAPI::StmCapExactly(int stmNo)
{
    return m_DevCap.GetStmCap(m_TvStandard, m_Fov, stmNo == -1 ? m_LiveStm.StmNo : stmNo, m_Channel, m_MountType,
                              m_VideoMode);
}

int DeviceAPI::GetPathPortByProfile(CAM_PROFILE_TYPE type, std::string& path, int& port)
{
    int ret;
    if (type == CAM_PROFILE_LIVE) {
        ret = GetLivePathPort(path, port);
    } else if (type == CAM_PROFILE_MOBILE) {
        ret = GetMobilePathPort(path, port);
    } else {
        ret = GetPathPort(path, port);
    }
    // A customised RTSP port replaces the answer's port when the stream goes over RTSP only.
    if (ret == 0 && (m_VdoType == 0 || m_DevCap.GetStreamingCap(m_VdoType) == 1)) {
        int customPort = 0;
        if (m_DevCap.GetApiSpecifiedVal("CUSTOMIZED_RTSP_PORT", customPort) && customPort > 0) {
            port = customPort;
        }
    }
    return ret;
}

int DeviceAPI::GetPresetCnt()
{
    const int cnt = m_DevCap.GetPresetCnt();
    if (cnt > 0) {
        return cnt;
    }
    StreamCap* stmCap = LiveStmCapLoosely();
    return stmCap ? stmCap->GetPresetCnt() : cnt;
}

int DeviceAPI::GetPTZSpeedMax()
{
    const int max = m_DevCap.GetPTZSpeedMax();
    if (max > 0) {
        return max;
    }
    StreamCap* stmCap = LiveStmCapLoosely();
    return stmCap ? stmCap->GetPTZSpeedMax() : max;
}

int DeviceAPI::GetPTZSpeedMaxByStmNo(int stmNo)
{
    StreamCap* stmCap = StmCapExactly(stmNo);
    if (stmCap && stmCap->GetPTZSpeedMax() > 0) {
        return stmCap->GetPTZSpeedMax();
    }
    return m_DevCap.GetPTZSpeedMax();
}

std::pair<int, int> DeviceAPI::GetZoomSpeedRange()
{
    const std::pair<int, int> range = m_DevCap.GetZoomSpeedRange();
    if (!IsZero(range)) {
        return range;
    }
    StreamCap* stmCap = LiveStmCapLoosely();
    return stmCap ? stmCap->GetZoomSpeedRange() : range;
}

std::pair<int, int> DeviceAPI::GetZoomSpeedRangeByStmNo(int stmNo)
{
    StreamCap* stmCap = StmCapExactly(stmNo);
    if (stmCap) {
        const std::pair<int, int> range = stmCap->GetZoomSpeedRange();
        if (!IsZero(range)) {
            return range;
        }
    }
    return m_DevCap.GetZoomSpeedRange();
}

int DeviceAPI::IsPTZValid(int cmd, int stmNo)
{
    if (m_DevCap.IsPTZValid(cmd)) {
        return 0;
    }
    StreamCap* stmCap = StmCapExactly(stmNo);
    if (stmCap && stmCap->IsPTZValid(cmd)) {
        return 0;
    }
    return RET_CAMAPI_NO_CAPABILITY;
}

int DeviceAPI::IsPresetIdValid(int pos)
{
    return CheckPresetNo(pos, GetPresetCnt());
}

int DeviceAPI::IsPresetNameValid(int pos, const std::string& name, bool blCheckUtf8)
{
    int no = -1;
    if ((!blCheckUtf8 || VBASEUnicodeIsUTF8(name.c_str())) && GetPresetNoFromName(name, no) && no == pos) {
        return 0;
    }
    OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO, "[%s::%s] Invalid preset name: %s at Pos %d\n",
          m_DevCap.GetVendor().c_str(), m_DevCap.GetModel().c_str(), name.c_str(), pos);
    return RET_CAMAPI_INVALID_PARAM;
}

int DeviceAPI::IsPresetValid(int pos, const std::string& name, bool blCheckUtf8)
{
    const int ret = IsPresetIdValid(pos);
    return ret != 0 ? ret : IsPresetNameValid(pos, name, blCheckUtf8);
}

void DeviceAPI::FillEdgeStorageProfile(std::map<std::string, std::string>& settings, EDGE_STORAGE_PROFILE& out)
{
    out.RecTime = TextToInt(settings["RecTime"]);
    out.PreRecTime = TextToInt(settings["PreRecTime"]);
    out.PostRecTime = TextToInt(settings["PostRecTime"]);
    out.RecStartTime = settings["RecStartTime"];
    out.RecStopTime = settings["RecStopTime"];
    out.RecMode = TextToInt(settings["RecMode"]);
    out.RecDays = TextToInt(settings["RecDays"]);
    const auto stmNo = settings.find("DropFrameEdgeStreamNo");
    out.DropFrameEdgeStreamNo = stmNo == settings.end() ? 0 : TextToInt(stmNo->second);
    const auto enabled = settings.find("DropFrameEdgeEnabled");
    out.DropFrameEdgeEnabled = enabled == settings.end() ? false : String2Bool(enabled->second, false);
}

int DeviceAPI::SetDetParam(int detType, const std::map<int, std::string>& params, int index)
{
    switch (detType) {
    case DET_TYPE_MOTION: return SetMDParam(params);
    case DET_TYPE_DI: {
        // Only parameter 7, the input's normal state, applies to a digital input.
        const auto it = params.find(7);
        if (it == params.end()) {
            return RET_CAMAPI_NOT_SUPPORT;
        }
        return SetDINormalState({{index, TextToInt(it->second)}});
    }
    case DET_TYPE_TAMPERING: return SetTDParam(params);
    case DET_TYPE_AUDIO: return SetADParam(params);
    case DET_TYPE_PIR: return SetPDParam(params);
    case DET_TYPE_QRCODE: return SetQRParam(params);
    case DET_TYPE_DIO: return SetDIOParam(params, index);
    default: return RET_CAMAPI_NOT_SUPPORT;
    }
}
