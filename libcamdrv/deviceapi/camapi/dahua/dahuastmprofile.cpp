// DAHUAAPI: the recorder's stream profile, checked against the camera and applied to it: TV
// standard, fisheye mount, smart encoding, third-stream mode, stream rules, then the streams of
// the profile in one write, the frame-rate-1 recovery, the main stream's extra formats and
// smart encoding back on.
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/camapi/dahua/dahuapaths.h"
#include "deviceapi/kit/waits.h"

namespace {

const unsigned int kSmartCodecBits = 0x20 | 0x40;

DAHUAAPI::CbrRange RangeOf(const DAHUAAPI::CbrRangeTable& ranges, int stmNo)
{
    const auto it = ranges.find(stmNo);
    return it == ranges.end() ? DAHUAAPI::CbrRange() : it->second;
}

}  // namespace

std::string DAHUAAPI::GetSmartCodecDecision(const STM_PROFILE& profile) const
{
    if ((m_DevCap.GetVdoTypeCap() & kSmartCodecBits) != 0) {
        return profile.VdoType == VDO_TYPE_SMART_264 || profile.VdoType == VDO_TYPE_SMART_265 ? "on" : "off";
    }
    // The profile's smart-codec text rides in its extra text.
    if (!profile.ExtraText.empty()) {
        return profile.VdoType == VDO_TYPE_H264 || profile.VdoType == VDO_TYPE_H265 ? profile.ExtraText : "off";
    }
    return "";
}

bool DAHUAAPI::IsFisheyeMountSet(const STM_PROFILE& profile) const
{
    return (!profile.Fov.empty() && m_DevCap.GetNativeDewarpType() != 0) ||
           m_DevCap.IsApiSpecified("FORCE_SET_MOUNT_TYPE");
}

int DAHUAAPI::ReadProfileStreams(const STM_PROFILE& profile, std::map<std::string, std::string>& read)
{
    AddStmEncodeKeys(read, profile.RecStm.StmNo);
    if (NeedSetLiveStm(profile)) {
        AddStmEncodeKeys(read, profile.LiveStm.StmNo);
    }
    if (NeedSetMobileStm(profile)) {
        AddStmEncodeKeys(read, profile.MobileStm.StmNo);
    }
    return GetParams(dahuapath::kGetEncode + ("[" + GetChannelIndex(m_Channel) + "]"), read, false, 30, true);
}

int DAHUAAPI::SetStmProfile(STM_PROFILE& profile)
{
    const std::string smart = GetSmartCodecDecision(profile);

    if (profile.TvStandard != 0 && m_DevCap.IsApiSpecified("MANUAL_SET_TVSTD")) {
        const int ret = SetTvStd(profile.TvStandard);
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to set Tv Std (%d)\n", ret);
            return ret;
        }
    }
    if (IsFisheyeMountSet(profile)) {
        const int ret = SetMountAndDewarpType(profile.MountType, profile.Fov);
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to set fisheye fov (%d)\n", ret);
            return ret;
        }
    }
    if (smart == "off") {
        const int ret = SetSmartCodec("off");
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to set smart codec (%d)\n", ret);
        }
    }
    if (m_DevCap.IsApiSpecified("STREAM3_SPLICING_NORMAL")) {
        const int ret = SetFlexStreamSingle();
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to set stream 3 flexstream/output mode(%d)\n", ret);
        }
    }
    int mode = -1;
    if (m_DevCap.IsApiSpecified("FPS_RULE")) {
        mode = 0;
    } else if (m_DevCap.IsApiSpecified("FPS_RULE_V2")) {
        mode = SetOneStmOnly(profile) && profile.RecStm.StmNo == 1 ? 0 : 1;
    } else if (m_DevCap.IsApiSpecified("FPS_RULE_V3")) {
        mode = 2;
    }
    if (mode >= 0) {
        const int ret = HandleRule(profile, mode);
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to handle rule (%d)\n", ret);
        }
    }
    if (m_DevCap.IsApiSpecified("STM2_FPS_LESS_THAN_STM1")) {
        const STM_SETTING* roles[] = {&profile.RecStm, &profile.LiveStm, &profile.MobileStm};
        for (int which = 0; which < 3; ++which) {
            if (roles[which]->StmNo != 1) {
                SetStm1ForFpsRule(STM_ELEMENT(which, profile));
                break;
            }
        }
    }

    CbrRangeTable ranges;
    if (!m_DevCap.IsApiSpecified("CBR_CAP_BY_TOOL")) {
        GetProfileCBRRanges(profile, ranges);
    }
    std::map<std::string, std::string> read;
    int ret = ReadProfileStreams(profile, read);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get param (%d)\n", ret);
        return ret;
    }

    // Recording, then live and mobile when they are streams of their own.
    std::map<std::string, std::string> change;
    const bool roles[] = {true, NeedSetLiveStm(profile), NeedSetMobileStm(profile)};
    bool changed = false;
    for (int which = 0; which < 3; ++which) {
        if (!roles[which]) {
            continue;
        }
        const STM_ELEMENT ele(which, profile);
        changed = FillStmParams(profile, ele, read, change, ranges[ele.StmNo]) || changed;
        if ((ret = SetRotate0(ele)) != 0) {
            return ret;
        }
    }

    if (changed) {
        std::string reply;
        const bool blByWeb = m_DevCap.IsApiSpecified("SET_STM_BY_WEB");
        ret = blByWeb ? SetStmSettingsByWeb(change) : SetParams(dahuapath::kSetConfig, change, 30, reply);
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Set params failed. [%d]\n", ret);
            return ret;
        }
        // A CGI write the camera did not answer with "OK" was refused: models with a generic
        // frame-rate error take the main stream at 1 fps instead; for the others it is a failure.
        if (!blByWeb && reply.find("OK") == std::string::npos) {
            ret = m_DevCap.IsApiSpecified("GENERIC_FPS_ERROR") ? ResetStmByFps1(profile, read, change, ranges)
                                                               : RET_CAMAPI_RESPONSE_ERROR;
            if (ret != 0) {
                DAHUALOG(LOG_LEVEL_INFO, "Set params failed. [%d]\n", ret);
                return ret;
            }
        }
        kit::WaitAfterChange{m_DevCap.GetActivateTime()}();
    }

    // The extra format entries of the main stream follow its frame rate.
    change.clear();
    if (IsStmUsed(profile, 1)) {
        const std::string& fps = profile.RecStm.StmNo == 1    ? profile.RecStm.Fps
                                 : profile.LiveStm.StmNo == 1 ? profile.LiveStm.Fps
                                                              : profile.MobileStm.Fps;
        if (FillStm1SubStmFpsGop(change, read, fps) != 0) {
            ret = SetParamsByPath(dahuapath::kSetConfig, change, 30, DPNet::OW_HTTP_METHOD_GET);
            if (ret == 0) {
                kit::WaitAfterChange{m_DevCap.GetActivateTime()}();
            } else {
                DAHUALOG(LOG_LEVEL_INFO, "Set Stm1SubStmFPS failed. [%d]\n", ret);
            }
        }
    }

    int result = 0;
    if (smart == "on") {
        result = SetSmartCodec("on");
        if (result != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to set smart codec (%d)\n", result);
        }
    }
    SaveStmProfileParams(profile);
    return result;
}

int DAHUAAPI::CheckStmProfile(const STM_PROFILE& wanted, bool& blUnchanged)
{
    STM_PROFILE profile = wanted;
    bool changed = false;
    if (profile.TvStandard != 0 && m_DevCap.IsApiSpecified("MANUAL_SET_TVSTD")) {
        int current = 0;
        const int ret = GetTvStd(current);
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to get Tv Std (%d)\n", ret);
            blUnchanged = true;
            return ret;
        }
        changed = current != profile.TvStandard;
    }
    if (IsFisheyeMountSet(profile)) {
        std::map<std::string, std::string> fisheye;
        const int ret = GetMountAndDewarpType(fisheye);
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to set fisheye fov (%d)\n", ret);
            return ret;
        }
        // Values the mount write leaves alone (outside its tables) are no difference either.
        const std::string prefix = "table.FishEye[" + GetChannelIndex(m_Channel) + "].";
        const std::string placeHolder = GetFishEyePlaceHolder(profile.MountType);
        changed = changed || (!placeHolder.empty() && fisheye[prefix + "PlaceHolder"] != placeHolder);
        if (!m_DevCap.IsApiSpecified("FORCE_SET_MOUNT_TYPE")) {
            const std::string mode = GetFishEyeCalibrateMode(profile.Fov);
            changed = changed || (!mode.empty() && fisheye[prefix + "CalibrateMode"] != mode);
        }
    }
    CbrRangeTable ranges;
    if (!m_DevCap.IsApiSpecified("CBR_CAP_BY_TOOL")) {
        GetProfileCBRRanges(profile, ranges);
    }
    std::map<std::string, std::string> read;
    const int ret = ReadProfileStreams(profile, read);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get stm param (%d)\n", ret);
        blUnchanged = !changed;
        return ret;
    }
    std::map<std::string, std::string> scratch;
    const bool roles[] = {true, NeedSetLiveStm(profile), NeedSetMobileStm(profile)};
    for (int which = 0; which < 3; ++which) {
        if (roles[which]) {
            const STM_ELEMENT ele(which, profile);
            changed = FillStmParams(profile, ele, read, scratch, RangeOf(ranges, ele.StmNo)) || changed;
        }
    }
    blUnchanged = !changed;
    return 0;
}

int DAHUAAPI::ResetStmByFps1(STM_PROFILE& profile, const std::map<std::string, std::string>& read,
                             std::map<std::string, std::string>& change, const CbrRangeTable& ranges)
{
    change.clear();
    const bool roles[] = {true, NeedSetLiveStm(profile), NeedSetMobileStm(profile)};
    bool changed = false;
    for (int which = 0; which < 3; ++which) {
        STM_ELEMENT ele(which, profile);
        if (roles[which] && ele.StmNo == 1) {
            ele.Fps = "1";
            changed = FillStmParams(profile, ele, read, change, RangeOf(ranges, 1)) || changed;
        }
    }
    if (!changed) {
        return 0;
    }
    std::string reply;
    const int ret = SetParams(dahuapath::kSetConfig, change, 30, reply);
    if (ret == 0) {
        kit::WaitAfterChange{m_DevCap.GetActivateTime()}();
    } else {
        DAHUALOG(LOG_LEVEL_INFO, "Reset params failed. [%d]\n", ret);
    }
    return ret;
}

int DAHUAAPI::SetKeyFrameInterval(int interval)
{
    m_KeyFrameInterval = interval;
    return 0;
}

int DAHUAAPI::SetCodecOptimizationText(const std::string&)
{
    return 0;
}
