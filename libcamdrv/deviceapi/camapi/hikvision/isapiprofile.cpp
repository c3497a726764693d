// The recorder's stream profile: applied in one ordered sequence (video-input modes, restarts,
// camera limitations, one write per distinct streaming channel) and checked against the camera.
#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/camapi/hikvision/isapipaths.h"

namespace {

const char* const kCapturePath = "/ISAPI/Image/channels/1/CaptureMode";
const char* const kCaptureKey = "CaptureMode/mode";

}  // namespace

int HIKVISIONV3API::SetStmProfile(STM_PROFILE& profile)
{
    const STM_ELEMENT rec(0, profile);
    const STM_ELEMENT live(1, profile);
    const STM_ELEMENT mobile(2, profile);
    const int dewarp = m_DevCap.GetNativeDewarpType();
    bool blReboot = false;
    bool blMountReboot = false;
    int ret = 0;

    // Values the camera has no text for are refused before anything is written.
    if (profile.TvStandard != 0 && GetTvStandardStr(profile.TvStandard).empty()) {
        HIKLOG(LOG_LEVEL_INFO, "Invalid TV standard %d\n", profile.TvStandard);
        return RET_CAMAPI_INVALID_PARAM;
    }
    for (const STM_ELEMENT* ele : {&rec, &live, &mobile}) {
        if ((ret = CheckStmValues(*ele)) != 0) {
            return ret;
        }
    }

    if (profile.TvStandard != 0) {
        ret = m_DevCap.IsApiSpecified("TV_STD_V2") ? SetTvStandardV2(profile.TvStandard, blReboot)
                                                   : SetTvStandard(profile.TvStandard, blReboot);
        if (ret != 0) {
            return ret;
        }
    }
    if (m_DevCap.IsApiSpecified("PANORAMIC_CAM") && (ret = SetPanoramicMode(profile.Fov, blReboot)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Failed to set panoramic mode %d\n", ret);
        return ret;
    }
    if (dewarp != 0 || m_DevCap.IsApiSpecified("NEED_SET_MOUNT_TYPE")) {
        if ((ret = SetMountType(profile.VideoMode, profile.MountType, blMountReboot)) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Set mount type error %d\n", ret);
            return ret;
        }
        if (m_DevCap.IsApiSpecified("REBOOT_AFTER_SET_VIDEOMODE") && blMountReboot) {
            if ((ret = RestartCamAndWait()) != 0) {
                HIKLOG(LOG_LEVEL_INFO, "Reboot failed %d\n", ret);
                return ret;
            }
            blReboot = false;
        } else {
            blReboot = blReboot || blMountReboot;
        }
    }
    if (m_DevCap.IsApiSpecified("VCA_RESOURCE")) {
        if ((ret = SetVCAResourceMode(profile.Fov, blReboot)) != 0) {
            return ret;
        }
    } else if (m_DevCap.IsApiSpecified("VCA_RESOURCE_V2")) {
        if ((ret = SetVCAResourceModeV2(profile.Fov)) != 0) {
            return ret;
        }
    }
    if (!m_DevCap.IsApiSpecified("NOT_SUPPORT_CAPTURE_MODE")) {
        const std::string mode = m_DevCap.IsApiSpecified("SET_FOV_BY_CAPTURE_MODE") ? profile.Fov : "close";
        if ((ret = SetParam(kCapturePath, kCaptureKey, mode)) != 0) {
            HIKLOG(LOG_LEVEL_DEBUG, "Set capture mode %s failed %d\n", mode.c_str(), ret);
        }
    }
    const unsigned int smartBits = 0x20 | 0x40;
    if (m_DevCap.IsApiSpecified("H264_PLUS_SUPPORT") || (m_DevCap.GetVdoTypeCap() & smartBits) != 0) {
        if ((ret = CheckSmartCodec(profile.VdoType, blReboot)) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Failed to set smart codec.\n");
            return ret;
        }
    }
    const int recId = GetStmId(profile.VideoMode, profile.Fov, profile.RecStm.StmNo);
    const int liveId = GetStmId(profile.VideoMode, profile.Fov, profile.LiveStm.StmNo);
    const int mobileId = GetStmId(profile.VideoMode, profile.Fov, profile.MobileStm.StmNo);
    if (m_DevCap.IsApiSpecified("SUB_STREAM_SWITCHABLE")) {
        EnableDisableSubStm(2, IsStmUsed(profile, 2), blReboot);
    }
    if (recId == 3 || liveId == 3 || mobileId == 3) {
        const bool blLts = m_DevCap.GetVendor().find("LTS") != std::string::npos ||
                           m_DevCap.GetModel().find("CD2") != std::string::npos;
        const bool blOpen = blLts ? IsFirmwareGreaterOrEqual(5, 4, 4) : m_DevCap.IsApiSpecified("NEED_ENABLE_THIRD_STREAM");
        if (blOpen) {
            EnableDisableSubStm(3, true, blReboot);
        }
    }
    if (blReboot && (ret = RestartCamAndWait()) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Reboot failed %d\n", ret);
        return ret;
    }
    if ((ret = ModifyStmForCamLimitation(profile)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set dependency failed\n");
        return ret;
    }
    if ((ret = SetStmParams(rec, recId)) != 0) {
        return ret;
    }
    if (liveId != recId && (ret = SetStmParams(live, liveId)) != 0) {
        return ret;
    }
    if (mobileId != recId && mobileId != liveId && (ret = SetStmParams(mobile, mobileId)) != 0) {
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}

int HIKVISIONV3API::CheckStmProfile(const STM_PROFILE& profile, bool& blSame)
{
    const STM_ELEMENT rec(0, profile);
    const STM_ELEMENT live(1, profile);
    const STM_ELEMENT mobile(2, profile);
    const int dewarp = m_DevCap.GetNativeDewarpType();
    bool blDiffers = false;
    const auto compare = [&blDiffers](const std::string& a, const std::string& b) { blDiffers = blDiffers || a != b; };
    int ret = 0;
    std::string value;

    if (profile.TvStandard != 0) {
        const bool blV2 = m_DevCap.IsApiSpecified("TV_STD_V2");
        if ((ret = blV2 ? GetTvStandardV2(value) : GetTvStandard(value)) != 0) {
            blSame = true;
            return ret;
        }
        compare(GetTvStandardStr(profile.TvStandard), value);
    }
    if (m_DevCap.IsApiSpecified("SET_FOV_BY_CAPTURE_MODE")) {
        value.clear();
        if ((ret = GetParam(kCapturePath, kCaptureKey, value)) != 0) {
            blSame = !blDiffers;
            return ret;
        }
        compare(profile.Fov, value);
    }
    if (m_DevCap.IsApiSpecified("PANORAMIC_CAM") && !GetPanoramicModeStr(profile.Fov).empty()) {
        if ((ret = GetPanoramicMode(value)) != 0) {
            blSame = !blDiffers;
            return ret;
        }
        compare(GetPanoramicModeStr(profile.Fov), value);
    }
    if (dewarp != 0 || m_DevCap.IsApiSpecified("NEED_SET_MOUNT_TYPE")) {
        KeyMap mount;
        if ((ret = GetMountParams(mount)) != 0) {
            blSame = !blDiffers;
            return ret;
        }
        compare(GetMountTypeStr(profile.MountType), mount["FishEye/type"]);
        if (!m_DevCap.IsApiSpecified("NO_FISHEYE_STM_MODE")) {
            compare(mount["FishEye/streamingMode"], WantedStreamingMode(profile.VideoMode));
        }
    }
    const int recId = GetStmId(profile.VideoMode, profile.Fov, profile.RecStm.StmNo);
    const int liveId = GetStmId(profile.VideoMode, profile.Fov, profile.LiveStm.StmNo);
    const int mobileId = GetStmId(profile.VideoMode, profile.Fov, profile.MobileStm.StmNo);
    if (m_DevCap.IsApiSpecified("H264_PLUS_SUPPORT") || (m_DevCap.GetVdoTypeCap() & (0x20 | 0x40)) != 0) {
        KeyMap smart;
        if ((ret = GetSmartCodecParams(smart)) != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Failed to set smart codec.\n");
            blSame = !blDiffers;
            return ret;
        }
        const bool blWanted = profile.VdoType == VDO_TYPE_SMART_264 || profile.VdoType == VDO_TYPE_SMART_265;
        compare(blWanted ? "true" : "false", smart[isapipath::kStmSmartCodec] == "true" ? "true" : "false");
    }
    KeyMap keys;
    KeyMap ranges;
    if ((ret = GetStmParams(rec, recId, keys, ranges)) != 0) {
        return ret;
    }
    blDiffers = FillStmParams(rec, keys, ranges) || blDiffers;
    if (NeedSetLiveStm(profile)) {
        if ((ret = GetStmParams(live, liveId, keys, ranges)) != 0) {
            return ret;
        }
        blDiffers = FillStmParams(live, keys, ranges) || blDiffers;
    }
    if (NeedSetMobileStm(profile)) {
        if ((ret = GetStmParams(mobile, mobileId, keys, ranges)) == 0) {
            blDiffers = FillStmParams(mobile, keys, ranges) || blDiffers;
        }
    }
    blSame = !blDiffers;
    return ret;
}
