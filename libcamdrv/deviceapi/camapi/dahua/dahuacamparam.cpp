// DAHUAAPI: the recorder's camera parameters, applied in a fixed order: the camera's NTP
// settings, the rotation limit of smart encoding, the model's image path, and the date and
// channel-title overlays blended into the encoded video ("VideoWidget"). Every step reads the
// camera's values first and writes only the keys that differ, in one request.
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/camapi/dahua/dahuapaths.h"
#include "deviceapi/kit/changeguard.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"

namespace {

// Codec bits of the capability: smart H.264 and smart H.265.
const unsigned int kSmartCodecs = 0x20 | 0x40;

}  // namespace

bool DAHUAAPI::HasCamParamValues(const DevParamProfile& profile)
{
    const uint32_t mask = profile.ParamMask;
    if ((mask & CAM_PARAM_ROTATION) && GetRotate90Value(profile.Rotation).empty()) {
        return false;
    }
    if ((mask & CAM_PARAM_EXPOSURE_CONTROL) && GetAntiFlickerText(profile.ExposureControl).empty()) {
        return false;
    }
    // The colour codes and the mode names of day/night cover the same recorder codes.
    return !(mask & CAM_PARAM_EXPOSURE_MODE) || !GetDayNightColorText(profile.ExposureMode).empty();
}

void DAHUAAPI::LimitRotationBySmartEncode(DevParamProfile& profile)
{
    if (!(profile.ParamMask & CAM_PARAM_ROTATION) || !(m_DevCap.GetVdoTypeCap() & kSmartCodecs)) {
        return;
    }
    const std::string c = GetChannelIndex(m_Channel);
    const std::string name = m_DevCap.IsApiSpecified("CGI_WITHOUT_CH") ? "SmartEncode" : "SmartEncode[" + c + "]";
    std::string enable;
    const int ret = GetParam(dahuapath::kGetConfig + name + ".Enable", "table.SmartEncode[" + c + "].Enable", enable,
                             false, 30, "\n", !m_DevCap.IsApiSpecified("HTTP_WITHOUT_BUF"));
    // With smart encoding on, the camera keeps only the half turn; an unread switch changes nothing.
    if (ret == 0 && enable == "on") {
        profile.Rotation = profile.Rotation == 2 ? 2 : 0;
    }
}

int DAHUAAPI::SetCamParamImage(DevParamProfile& profile)
{
    if (m_DevCap.IsApiSpecified("IMG_PARAM_BY_WEB")) {
        return SetImageParamsByWeb(profile);
    }
    if (m_DevCap.IsApiSpecified("SD_CAM")) {
        return SetImageParamsInSDCam(profile);
    }
    return SetImageParams(profile);
}

int DAHUAAPI::SetCamParam(DevParamProfile& profile)
{
    if (!HasCamParamValues(profile)) {
        DAHUALOG(LOG_LEVEL_INFO, "Camera parameter outside the camera's values.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    // Models that must not mirror or flip get both switched off for this call; the caller's
    // profile is as it came on every way out.
    const bool noMirrorFlip = m_DevCap.IsApiSpecified("DISABLE_MIRROR_FLIP");
    kit::CameraChangeGuard restore;
    if (noMirrorFlip) {
        restore.OnUndo([&profile, mask = profile.ParamMask, mirror = profile.Mirror, flip = profile.Flip] {
            profile.ParamMask = mask;
            profile.Mirror = mirror;
            profile.Flip = flip;
        });
    }

    int ret = SetCamParamNTP(profile);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to set NTP params (%d)\n", ret);
        return ret;
    }
    LimitRotationBySmartEncode(profile);
    if (noMirrorFlip) {
        profile.Mirror = false;
        profile.Flip = false;
        profile.ParamMask |= CAM_PARAM_MIRROR | CAM_PARAM_FLIP;
    }
    ret = SetCamParamImage(profile);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to set VideoInOptions params (%d)\n", ret);
        return ret;
    }
    ret = SetCamParamVideoWidget(profile);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to set VideoWidget params (%d)\n", ret);
    }
    return ret;
}

int DAHUAAPI::SetCamParamNTP(const DevParamProfile& profile)
{
    if (!(profile.ParamMask & CAM_PARAM_NTP_SERVER)) {
        return 0;
    }
    kit::ParamEdit edit(*this, ConfigPage("NTP", 30, true));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    if (profile.NtpServer == "disable") {
        edit.Want("NTP.Enable", "false");
    } else {
        edit.Want("NTP.Enable", "true").Want("NTP.Port", "123");
        // The server as the user gave it (this NAS resolved); the query builder encodes it.
        // Without an address of this NAS the camera's server stays.
        const std::string server = GetCamParamNtpServer(profile);
        if (!server.empty()) {
            edit.Want("NTP.Address", server);
        }
    }
    const int ret = edit.Commit();
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Set params failed.\n");
    }
    return ret;
}

int DAHUAAPI::SetCamParamVideoWidget(const DevParamProfile& profile)
{
    if (!(profile.ParamMask & CAM_PARAM_OSD)) {
        return 0;
    }
    const std::string p = "VideoWidget[" + GetChannelIndex(m_Channel) + "].";
    const std::string timeKey = p + "TimeTitle.EncodeBlend";
    const std::string titleKey = p + "ChannelTitle.EncodeBlend";
    // The date item blends the time title, the text item the channel title.
    const bool date = profile.OsdEnabled && (profile.OsdItems & 0x1);
    const bool text = profile.OsdEnabled && (profile.OsdItems & 0x4);
    kit::ParamEdit edit(*this, ConfigPage("VideoWidget", 30, GetParamAuthFirst()));
    const int ret = edit.OnMissing(kit::MissingKey::AsEmpty)
                        .Want(timeKey, date ? "true" : "false")
                        .Want(titleKey, text ? "true" : "false")
                        .Commit();
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Set params failed.\n");
    }
    return ret;
}
