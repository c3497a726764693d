// The DE driver's stream profile: the camera-wide prerequisites, view and mounting, the
// model-specific stream policies, then the encoder settings of each distinct stream.
#include <algorithm>

#include "deviceapi/camapi/acti/actideapi.h"
#include "deviceapi/camapi/acti/actidepage.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

bool ACTiAPI_DE::NeedSetStmParams(const std::string& fov, int stmNo)
{
    return !(m_DevCap.IsApiSpecified("HIGH_FPS_MODE") && fov != "High Frame Mode Disabled" &&
             m_DevCap.IsApiSpecified("HIGH_FPS_NO_SET_SUBSTREAM") && stmNo != 1);
}

int ACTiAPI_DE::SetStmProfile(STM_PROFILE& profile)
{
    const int rec = std::max(profile.RecStm.StmNo, 1);
    const int live = std::max(profile.LiveStm.StmNo, 1);
    const int mobile = std::max(profile.MobileStm.StmNo, 1);
    bool blChange = false;
    const bool blSafeReboot = m_DevCap.IsApiSpecified("SAFE_REBOOT");
    const bool blFisheyeV3 = m_DevCap.IsApiSpecified("FISHEYE_V3");
    auto saveAndReboot = [&]() {
        const int r = RestartCam();
        if (r != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to save and reboot the camera. (%d)\n", r);
            return r;
        }
        kit::WaitAfterChange(m_DevCap.GetActivateTime())();
        blChange = false;
        return 0;
    };

    int ret = SetRtpOverUdpAndRtspAuth();
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to SetRtpOverUdpAndRtspAuth. (%d)\n", ret);
        return ret;
    }
    ret = SetB2FrameDisable();
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to SetB2FrameDisable. (%d)\n", ret);
        return ret;
    }
    if (m_DevCap.IsApiSpecified("HIGH_FPS_ROTATE_0") && profile.Fov != "High Frame Mode Disabled") {
        ret = SetRotate0(blChange);
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to rotation to 0. (%d)\n", ret);
            return ret;
        }
    }
    if (profile.TvStandard != 0) {
        ret = IsVideoServer() ? SetTvStandard_V2(profile.TvStandard, blChange)
                              : SetTvStandard(profile.TvStandard, blChange);
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to SetTvStandard. (%d)\n", ret);
            return ret;
        }
    }
    if (blSafeReboot && blChange && blFisheyeV3 && (ret = saveAndReboot()) != 0) {
        return ret;
    }
    ret = SetFov(profile, blChange);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to SetFov. (%d)\n", ret);
        return ret;
    }
    if (m_DevCap.IsApiSpecified("FISHEYE_V2")) {
        ret = SetSubFov(profile, blChange);
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to SetSubFov. (%d)\n", ret);
            return ret;
        }
    }
    if (blSafeReboot && blChange && !blFisheyeV3 && (ret = saveAndReboot()) != 0) {
        return ret;
    }
    if (m_DevCap.GetNativeDewarpType() == 1 || m_DevCap.IsApiSpecified("FORCE_SET_MNT_TYPE")) {
        ret = SetFisheyeMountType(profile.MountType, profile.Fov);
        if (ret != 0) {
            return ret;
        }
    }
    if (m_DevCap.IsApiSpecified("RESIZE_MJPEG_STREAM1_RESO") && profile.VdoType == VDO_TYPE_MJPEG) {
        ret = SetStream1Reso2Def(profile);
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set SetStream1Reso2Def (%d)\n", ret);
            return ret;
        }
    }
    STM_ELEMENT recEle(0, profile);
    const bool blAllOn2 = rec == 2 && live == 2 && mobile == 2;
    if ((m_DevCap.IsApiSpecified("RESIZE_STM1_RESO_BY_STM2_FPS") && blAllOn2) ||
        m_DevCap.IsApiSpecified("FORCE_DROP_STM1_RESO")) {
        ret = SetStm1ResoByStm2Fps(TextToInt(recEle.Fps));
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set SetStm1ResoByStm2Fps (%d)\n", ret);
            return ret;
        }
    }
    const bool blOneOn2 = SetOneStmOnly(profile) && rec == 2;
    if (m_DevCap.IsApiSpecified("SET_STM1_MIN_RESO") && blOneOn2) {
        ret = SetStmSpecificReso(profile, 1, "MIN");
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set SetStmSpecificReso (%d)\n", ret);
            return ret;
        }
    }
    if (m_DevCap.IsApiSpecified("FORCE_SET_STM1_RESO") && blOneOn2 && profile.RecStm.Reso == "N2048x1536") {
        ret = SetStmSpecificReso(profile, 1, "MAX");
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set SetStmSpecificReso (%d)\n", ret);
            return ret;
        }
    }
    if (m_DevCap.IsApiSpecified("ADJUST_STM1_STM2_RESO")) {
        ret = SetStm1ResoByStm2MaxReso(profile);
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set SetStm1ResoByStm2MaxReso (%d)\n", ret);
            return ret;
        }
        ret = SetStmSpecificReso(profile, 2, "MIN");
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set SetStmSpecificReso (%d)\n", ret);
            return ret;
        }
    }
    int minStm = 0;
    int minFps = 0;
    if (!IsStmUsed(profile, 1) && m_DevCap.GetApiSpecifiedVals("STM_MIN_FPS", minStm, minFps)) {
        ret = SetStmMinFps(profile, minStm, minFps);
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set SetStmMinFps (%d)\n", ret);
            return ret;
        }
    }
    if (m_DevCap.IsApiSpecified("ADJUST_STM1_STM3_RESO") && profile.Fov.find("Surveillance Mode") != std::string::npos &&
        profile.Fov.find("Fish eye") != std::string::npos) {
        ret = SetStm1ResoByStm3Reso(profile);
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set SetStm1ResoByOtherStmMaxReso by stream [%d] (%d)\n", 3, ret);
            return ret;
        }
    }
    if (m_DevCap.IsApiSpecified("USE_SAME_FPS_LIST") && !IsStmUsed(profile, 1)) {
        ret = SetStm1ResoByOtherStmFps(profile);
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set SetStm1ResoByOtherStmFps (%d)\n", ret);
            return ret;
        }
    }
    if (NeedSetStmParams(profile.Fov, rec)) {
        ret = SetStmParams(recEle, rec);
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set record stream params (%d)\n", ret);
            return ret;
        }
    }
    if (live != rec && NeedSetStmParams(profile.Fov, live)) {
        STM_ELEMENT liveEle(1, profile);
        ret = SetStmParams(liveEle, live);
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set liveview stream params (%d)\n", ret);
            return ret;
        }
    }
    if (NeedSetStmParams(profile.Fov, mobile) && mobile != live && mobile != rec) {
        STM_ELEMENT mobileEle(2, profile);
        ret = SetStmParams(mobileEle, mobile);
        if (ret != 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set mobile stream params (%d)\n", ret);
            return ret;
        }
    }
    SaveStmProfileParams(profile);
    return 0;
}
