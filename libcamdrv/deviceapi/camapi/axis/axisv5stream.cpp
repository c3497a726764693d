// AXISAPI_V5: stream profile, camera preparations, stream paths and zipstream settings.
#include "deviceapi/camapi/axis/axisv5api.h"
#include "deviceapi/camapi/axis/vapix.h"
#include "deviceapi/kit/querybuilder.h"
#include "deviceapi/kit/requestoptions.h"
#include "deviceapi/kit/streampath.h"
#include "owclock.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace vapix {

const kit::ValueMap kCompressionOfQuality =
    kit::ValueMap::Texts({{"1", "90"}, {"2", "70"}, {"3", "50"}, {"4", "35"}, {"5", "20"}});
const kit::ValueMap kZipStrengths = kit::ValueMap::Texts({{"disable", "off"},
                                                          {"zipstream-low", "10"},
                                                          {"zipstream-medium", "20"},
                                                          {"zipstream-high", "30"},
                                                          {"zipstream-higher", "40"},
                                                          {"zipstream-extreme", "50"}});

}  // namespace vapix

namespace {

// One row per codec and stream type; "%n" is the camera number of the driver's channel (a
// fisheye view has its own), "%c" the channel itself. The stream's settings follow as query
// parameters.
const kit::StreamPathRow kAxisStreamPaths[] = {
    {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "/axis-cgi/mjpg/video.cgi?camera=%n"},
    {VDO_TYPE_MPEG4, STM_TYPE_RTSP, "/mpeg4/%c/media.amp?videocodec=mpeg4"},
    {VDO_TYPE_H264, STM_TYPE_RTSP, "/axis-media/media.amp?camera=%n&videocodec=h264"},
    {VDO_TYPE_H265, STM_TYPE_RTSP, "/axis-media/media.amp?camera=%n&videocodec=h265"},
};

}  // namespace

int AXISAPI_V5::SetStmProfile(STM_PROFILE& profile)
{
    if (!m_DevCap.IsBypassSetting()) {
        if (m_DevCap.GetPTZCap() != 0) {
            DisablePtzCtlQueueing();
        }
        int ret = 0;
        if (profile.TvStandard != 0) {
            ret = CheckTvStd(profile.TvStandard);
            if (ret != 0) {
                AXISLOG(LOG_LEVEL_NOTICE, "CheckTvStd failed.\n");
                return ret;
            }
        }
        if (!m_DevCap.GetVideoModeList().empty() && !profile.VideoMode.empty()) {
            ret = SetCaptureMode(profile.VideoMode);
            if (ret != 0) {
                AXISLOG(LOG_LEVEL_NOTICE, "Failed to set video mode.[%d]\n", ret);
                return ret;
            }
            if (m_DevCap.GetNativeDewarpType() == 4) {
                ret = m_DevCap.IsApiSpecified("SET_VDO_MODE_CHANNEL_V2") ? SetVideoModeChannelV2(profile)
                                                                         : SetVideoModeChannel(profile);
                if (ret != 0) {
                    AXISLOG(LOG_LEVEL_INFO, "Failed to set video mode [%d]\n", ret);
                    return ret;
                }
            }
        }
        if (!m_DevCap.GetFovList().empty() || m_DevCap.IsApiSpecified("CHECK_CAPTURE_MODE")) {
            ret = SetCaptureModeByProfile(profile);
            if (ret != 0) {
                AXISLOG(LOG_LEVEL_NOTICE, "Failed to check capture mode\n");
                return ret;
            }
        }
        if (m_DevCap.IsFeatureSup(4)) {
            EnableAdjustableZoomSpeed();
        }
        EnableStreamUserData();
        if (m_DevCap.IsApiSpecified("DISABLE_VIEW_AREA")) {
            DisableViewArea();
        }
    }
    SaveStmProfileParams(profile);
    if (!m_DevCap.IsApiSpecified("SET_APPEAR_RESO_FOR_LENS_PTZ")) {
        return 0;
    }
    const char* const name = "root.Image.I0.Appearance.Resolution";
    std::string current;
    int ret = vapix::GetParam(*this, name, current, false);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Get Appearance_Resolution failed.\n");
        return ret;
    }
    std::string wanted;
    switch (m_PtzStmIdx) {
    case 0: wanted = m_RecStm.Reso; break;
    case 1: wanted = m_LiveStm.Reso; break;
    case 2: wanted = m_MobileStm.Reso; break;
    default: return 0;
    }
    if (wanted == current) {
        return 0;
    }
    ret = vapix::SetParam(*this, name, wanted);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "Set Appearance_Resolution failed.\n");
    }
    return ret;
}

void AXISAPI_V5::DisablePtzCtlQueueing()
{
    const std::string name = "root.PTZ.Various.V" + m_Channel + ".CtlQueueing";
    std::string value;
    if (vapix::GetParam(*this, name, value, false) != 0 || value == "false") {
        return;
    }
    vapix::SetParam(*this, name, "false");
    OWClock::SleepSec(5);
}

void AXISAPI_V5::EnableAdjustableZoomSpeed()
{
    const char* const name = "root.PTZ.UserAdv.U1.AdjustableZoomSpeedEnabled";
    std::string value;
    if (vapix::GetParam(*this, name, value, false) == 0 && value != "true") {
        vapix::SetParam(*this, name, "true");
    }
}

void AXISAPI_V5::EnableStreamUserData()
{
    // Read first, so that a profile applied again writes nothing; only listed names are written,
    // through the non-admin parameter CGI.
    vapix::ParamMap params = {{"Image.I" + ImageSource() + ".MPEG.UserDataEnabled", ""},
                              {"Image.TriggerDataEnabled", ""}};
    std::set<std::string> listed;
    if (vapix::GetParams(*this, "Image.I" + ImageSource() + ".MPEG.UserDataEnabled,Image.TriggerDataEnabled", params,
                         true, &listed) != 0) {
        return;
    }
    kit::QueryBuilder q;
    q.Add("action", "update");
    bool blChange = false;
    for (const auto& kv : vapix::ListedOnly(params, listed)) {
        if (kv.second != "yes") {
            q.Add(kv.first, "yes");
            blChange = true;
        }
    }
    if (blChange) {
        kit::Get(*this, q.AppendTo("/axis-cgi/param.cgi"), kit::RequestOptions().CredFirst(false).Timeout(10));
    }
}

void AXISAPI_V5::DisableViewArea()
{
    const char* const name = "root.PTZ.ImageSource.I0.PTZEnabled";
    std::string value;
    int ret = vapix::GetParam(*this, name, value, false);
    if (ret == 0 && value == "false") {
        return;
    }
    if (ret == 0) {
        ret = vapix::SetParam(*this, name, "false");
    }
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_NOTICE, "Failed to disable view area param. [%d]\n", ret);
    }
}

int AXISAPI_V5::CheckStmProfile(const STM_PROFILE& profile, bool& blChanged)
{
    const std::string source = GetCaptureModeSource();
    std::string current;
    if (profile.TvStandard != 0) {
        const int ret = vapix::GetParam(*this, "root.ImageSource.I0.CaptureFrequency", current, false);
        if (ret != 0) {
            AXISLOG(LOG_LEVEL_NOTICE, "Get Tv standard failed. [%d]\n", ret);
            blChanged = true;
            return ret;
        }
    }
    const bool blFreqChanged = std::string(profile.TvStandard == 1 ? "60Hz" : profile.TvStandard == 2 ? "50Hz" : "") !=
                               current;
    int result = 0;
    const bool blSkipFov = (m_DevCap.GetFovList().empty() && !m_DevCap.IsApiSpecified("CHECK_CAPTURE_MODE")) ||
                           (m_DevCap.IsApiSpecified("QUAD_NO_FOV") && m_Channel == "quad");
    if (!blSkipFov) {
        const std::string wanted = GetCapModeProf(profile.Fov);
        if (!wanted.empty()) {
            std::string mode;
            const int ret = vapix::GetParam(*this, source, mode, false);
            if (ret == 0) {
                if (mode != wanted) {
                    blChanged = false;
                    return 0;
                }
            } else {
                AXISLOG(LOG_LEVEL_NOTICE, "Get Fov failed.\n");
                result = ret;
            }
        }
    }
    blChanged = !blFreqChanged;
    return result;
}

int AXISAPI_V5::GetPathPort(std::string& path, int& port)
{
    return GetStreamPathPort(CAM_PROFILE_REC, m_RecStm, path, port);
}

int AXISAPI_V5::GetLivePathPort(std::string& path, int& port)
{
    return GetStreamPathPort(CAM_PROFILE_LIVE, m_LiveStm, path, port);
}

int AXISAPI_V5::GetMobilePathPort(std::string& path, int& port)
{
    return GetStreamPathPort(CAM_PROFILE_MOBILE, m_MobileStm, path, port);
}

int AXISAPI_V5::GetStreamPathPort(CAM_PROFILE_TYPE type, const STM_SETTING& stm, std::string& path, int& port)
{
    // Every row names its stream type: a profile without one has no path.
    if (m_StmType == 0) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    std::string out;
    int httpPort = 0;
    const int ret = kit::PathPortFromTable(*this, kAxisStreamPaths, type, out, httpPort);
    if (ret != 0) {
        return ret;
    }
    ReplaceSubstr(out, "%n", CameraNo());
    const bool blRtsp = m_StmType == STM_TYPE_RTSP;
    if (!stm.Reso.empty()) {
        out += "&resolution=" + stm.Reso;
    }
    if (!stm.Fps.empty()) {
        out += "&fps=" + stm.Fps;
        if (blRtsp) {
            const int interval = m_KeyFrameInterval > 0 ? m_KeyFrameInterval : TextToInt(stm.Fps);
            out += "&videokeyframeinterval=" + std::to_string(interval);
        }
    }
    if (stm.BitrateCtrl == 1 && !stm.Quality.empty()) {
        out += "&compression=" + vapix::kCompressionOfQuality.TextToCam(stm.Quality);
    } else if (blRtsp && stm.BitrateCtrl == 2 && stm.Cbr != 0) {
        out += "&videobitrate=" + std::to_string(stm.Cbr);
    }
    if (blRtsp && m_DevCap.IsApiSpecified("NEED_ORIG_SW")) {
        out += "&Axis-Orig-Sw=true";
    }
    path = out;
    if (!blRtsp) {
        port = httpPort;
        return 0;
    }
    return GetRtspStreamPort(port);
}

int AXISAPI_V5::GetRtspStreamPort(int& port)
{
    std::string value;
    const int ret = vapix::GetParam(*this, m_blSrtp ? "network.rtsps.port" : "network.rtsp.port", value, false);
    if (ret == 0) {
        port = TextToInt(value);
        return 0;
    }
    if (m_DevCap.IsBypassSetting()) {
        port = 554;
        return 0;
    }
    return ret;
}

int AXISAPI_V5::GetDetPathPort(std::string& path, int& port)
{
    path = "axis-cgi/motion/motiondata.cgi";
    if (GetRtspStreamPort(port) != 0) {
        port = 554;
    }
    int custom = 0;
    if (m_DevCap.GetApiSpecifiedVal("CUSTOMIZED_RTSP_PORT", custom) && custom > 0) {
        port = custom;
    }
    return 0;
}

int AXISAPI_V5::GetShotPathPort(std::string& path, int& port, int& shotType, int)
{
    if (m_DevCap.GetNativeDewarpType() == 4) {
        bool blChanged = false;
        SelectCurImageChannelSet(blChanged);
    }
    path = "/axis-cgi/jpg/image.cgi?camera=" + CameraNo();
    if (!m_ShotReso.empty()) {
        path += "&resolution=" + m_ShotReso;
    }
    port = m_Port;
    shotType = 1;
    return 0;
}

int AXISAPI_V5::SetKeyFrameInterval(int interval)
{
    m_KeyFrameInterval = interval;
    return 0;
}

int AXISAPI_V5::SetZipStreamParam(const std::string& suffix, const std::string& wanted, const char* readFail,
                                  const char* writeFail)
{
    const std::string name = "Image.I" + ImageSource() + ".MPEG." + suffix;
    vapix::ParamMap params = {{name, ""}};
    std::set<std::string> listed;
    int ret = vapix::GetParams(*this, name, params, true, &listed);
    if (ret == 0 && !listed.count(name)) {
        ret = RET_CAMAPI_KEY_NOT_FOUND;  // never write a name the camera did not list
    }
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "%s (%d)\n", readFail, ret);
        return ret;
    }
    if (params[name] == wanted) {
        return 0;
    }
    params[name] = wanted;
    ret = vapix::SetParams(*this, params);
    if (ret != 0) {
        AXISLOG(LOG_LEVEL_INFO, "%s (%d)\n", writeFail, ret);
    }
    return ret;
}

int AXISAPI_V5::SetCodecOptimizationText(const std::string& text)
{
    const std::string strength = vapix::kZipStrengths.TextToCam(text);
    if (strength.empty()) {
        AXISLOG(LOG_LEVEL_INFO, "Set unknown codec optimization[%s].\n", text.c_str());
        return RET_CAMAPI_INVALID_PARAM;
    }
    return SetZipStreamParam("ZStrength", strength, "Get codec optimization error.",
                             "Set codec optimization error.");
}

int AXISAPI_V5::SetDynamicGop(bool blOn)
{
    return SetZipStreamParam("ZGopMode", blOn ? "dynamic" : "fixed", "Get dynamic key frame error.",
                             "Set dynamic key frame error.");
}

int AXISAPI_V5::SetDynamicFps(bool blOn)
{
    return SetZipStreamParam("ZFpsMode", blOn ? "dynamic" : "fixed", "Get dynamic fps error.",
                             "Set dynamic fps error.");
}
