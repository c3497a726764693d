// The recorder's camera parameter profile on an ONVIF camera: NTP server, on-screen display,
// image rotation and day/night mode, each sent only where the camera's value differs; and the
// key-frame interval of the next stream setting.
#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"

namespace {

const uint32_t kMaskNtp = 0x1;
const uint32_t kMaskRotation = 0x8;
const uint32_t kMaskExposure = 0x20;
const uint32_t kMaskOsd = 0x40;

}  // namespace

int ONVIFAPI::SetCamParam(DevParamProfile& profile)
{
    int result = RET_CAMAPI_SUCCESS;
    // Every requested step is tried; the last failure decides the result.
    const struct {
        uint32_t bit;
        std::function<int()> step;
        const char* failMsg;
    } steps[] = {
        {kMaskNtp, [&] { return SetNtpIfChanged(profile.NtpServer); }, "Failed to set NTP server.\n"},
        {kMaskOsd, [&] { return SetOSDIfChanged(profile, false); }, "Failed to set osd.\n"},
        {kMaskRotation, [&] { return SetRotationIfChanged(profile.Rotation); }, "Failed to set rotation mode.\n"},
        {kMaskExposure, [&] { return SetExpoModeIfChanged(profile.ExposureMode); }, "Failed to set exposure mode.\n"},
    };
    for (const auto& s : steps) {
        if (!(profile.ParamMask & s.bit)) {
            continue;
        }
        const int ret = s.step();
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "%s", s.failMsg);
            result = ConvOnvifRetCode(ret);
        }
    }
    return result;
}

int ONVIFAPI::SetKeyFrameInterval(int interval)
{
    m_KeyFrameInterval = interval;
    return RET_CAMAPI_SUCCESS;
}

int ONVIFAPI::SetExpoModeIfChanged(int mode)
{
    std::string confTok = m_DevCap.GetOnvifVdoSrcConfToken();
    std::string srcTok;
    int ret = GetVdoSrcTokByConfTok(confTok, srcTok);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "GetVdoSrcTokByConfTok failed. [%d]\n", ret);
        return ret;
    }
    // The colour mode of the settings extension, or the IR cut filter (on for day).
    const bool colorMode = m_DevCap.IsApiSpecified("SET_EXP_MODE_V2");
    static const char* const kColor[] = {"Auto", "Color", "Mono"};
    static const char* const kIrCut[] = {"AUTO", "ON", "OFF"};
    if (mode < 0 || mode > 2) {
        DRVLOG(LOG_LEVEL_INFO, "Unsupported exposure mode. [%s]\n", "");
        return RET_ONVIFSOAP_SUCCESS;
    }
    const std::string wanted = colorMode ? kColor[mode] : kIrCut[mode];
    OVF_IMG_SETTINGS settings;
    ret = m_ImagingService.GetImagingSettings(srcTok, settings, colorMode);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "<GetImagingSettings> failed. [%d]\n", ret);
        return ret;
    }
    if (settings.DayNightMode != wanted) {
        settings.DayNightMode = wanted;
        ret = m_ImagingService.SetImagingSettings(srcTok, settings, colorMode);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "<SetImagingSettings> failed. [%d]\n", ret);
            return ret;
        }
    }
    return RET_ONVIFSOAP_SUCCESS;
}

int ONVIFAPI::SetRotationIfChanged(int mode)
{
    std::list<OVF_MED_VDO_SRC_CONF> confs;
    int ret = MediaFallBack(&OnvifMediaServiceBase::GetVideoSourceConfigurations, confs);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get video source configuration list. [%d]\n", ret);
        return ret;
    }
    for (OVF_MED_VDO_SRC_CONF& conf : confs) {
        if (mode != 0 && mode != 2) {
            DRVLOG(LOG_LEVEL_INFO, "Unsupported rotation mode [%d].\n", mode);
            continue;
        }
        const std::string wanted = mode == 0 ? "OFF" : "ON";
        if (conf.RotateMode == wanted) {
            continue;
        }
        conf.RotateMode = wanted;
        ret = MediaFallBack(&OnvifMediaServiceBase::SetVideoSourceConfiguration, conf);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to set video source configuration. [%d]\n", ret);
            return ret;
        }
    }
    return RET_ONVIFSOAP_SUCCESS;
}
