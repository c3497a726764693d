// Edimax VP driver: checking and setting the recorder's stream profile on the camera's codec
// groups, with the adjustments of the other groups that a change needs.
#include "commonutils.h"
#include "deviceapi/camapi/edimax/edimaxvpapi.h"
#include "deviceapi/camapi/edimax/edimaxvplog.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {
const char kVpGroupMjpeg[] = "Image.MJPEG";
const char kVpGroupH264[] = "Image.H264";
const char kVpGroupH264Second[] = "Image.H264_2";
const char kVpGroupMpeg4[] = "Image.MPEG4";
const char kVpGroup3gpp[] = "Image.3GPP";
const int kVpMjpegMainHeightLimit = 720;
const int kVpRewritePauseSec = 2;
const int64_t kVpHeavyPixels = 2048 * 1536;
const int kVpHeavyFps = 20;

// What one stream of a profile needs from the camera: the groups, their maps and the codes.
struct VpStmPlan {
    bool blReso = true;         // the codec group's resolution is read, compared and written
    bool blSecondGroup = false;  // H.264 stream 2 uses its own group
    bool blForceMjpeg = false;
    bool blNoMpeg4Cbr = false;
    std::string encodeFormat;
    int codecType = VDO_TYPE_H264;
    std::string codecGroup;
    EDIMAXAPI_VP::ParamMap mjpeg;
    EDIMAXAPI_VP::ParamMap codec;
    std::string resoCode;
    std::string qualityCode;
};
}  // namespace

// Reads the encode format and the codec group of the element (steps every check and set share).
static int VpReadPlan(EDIMAXAPI_VP& api, const DeviceCap& cap, const STM_ELEMENT& ele, VpStmPlan& plan)
{
    if (ele.VdoType != VDO_TYPE_MJPEG && ele.VdoType != VDO_TYPE_MPEG4 && ele.VdoType != VDO_TYPE_H264) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    plan.blReso = !(ele.StmNo == 2 && cap.IsApiSpecified("STM2_NO_RESO"));
    plan.blSecondGroup = cap.IsApiSpecified("H264_STM2_GROUP_V2");
    plan.blForceMjpeg = cap.IsApiSpecified("FORCE_MJPEG_ENABLE");
    plan.blNoMpeg4Cbr = cap.IsApiSpecified("MPEG4_NO_CBR");
    // A value outside the camera's tables would be written as an empty text: refused first.
    plan.resoCode = EDIMAXAPI_VP::ConvertReso(ele.Reso, true);
    plan.qualityCode = EDIMAXAPI_VP::GetQualityCode(ele.Quality);
    const bool blResoNeeded = ele.VdoType == VDO_TYPE_MJPEG || plan.blReso;
    if ((blResoNeeded && plan.resoCode.empty()) || plan.qualityCode.empty()) {
        return RET_CAMAPI_INVALID_PARAM;
    }

    int ret = api.GetParam("Event.Server.General", "EncodeFormat", plan.encodeFormat);
    if (ret != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Get EncodeFormat failed, [%d].\n", ret);
        return ret;
    }
    plan.mjpeg = {{"Resolution", ""}, {"Framerate", ""}, {"Quality", ""}};
    if (plan.blForceMjpeg) {
        plan.mjpeg["Enabled"];
    }
    plan.codec = {{"Framerate", ""}, {"Quality", ""}};
    if (plan.blReso) {
        plan.codec["Resolution"];
    }
    if (!(plan.encodeFormat == "MPEG4" && plan.blNoMpeg4Cbr)) {
        plan.codec["Bitrate"];
        plan.codec["Ratecontrol"];
    }
    if (plan.encodeFormat == "MPEG4") {
        plan.codecType = VDO_TYPE_MPEG4;
        plan.codecGroup = kVpGroupMpeg4;
    } else {
        plan.codecType = VDO_TYPE_H264;
        if (ele.StmNo != 2) {
            plan.codecGroup = kVpGroupH264;
        } else if (plan.blSecondGroup) {
            plan.codecGroup = kVpGroupH264Second;
        } else {
            plan.codecGroup = kVpGroup3gpp;
            plan.codec["Enabled"];
        }
    }
    ret = api.GetParams(plan.codecGroup, plan.codec);
    if (ret != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Get ParamsMP4 failed, [%d].\n", ret);
        return ret;
    }
    if (ele.VdoType == VDO_TYPE_MJPEG) {
        ret = api.GetParams(kVpGroupMjpeg, plan.mjpeg);
        if (ret != 0) {
            EDIMAXVP_LOG(LOG_LEVEL_INFO, "Get parameters failed, [%d].\n", ret);
            return ret;
        }
    }
    return 0;
}

// Assigns the element's codec values to the codec map; true when one differed.
static bool VpAssignCodec(const STM_ELEMENT& ele, VpStmPlan& plan)
{
    bool blChanged = false;
    if (plan.blReso) {
        blChanged |= EDIMAXAPI_VP::AssignIfChanged(plan.codec["Resolution"], plan.resoCode);
    }
    blChanged |= EDIMAXAPI_VP::AssignIfChanged(plan.codec["Framerate"], ele.Fps);
    blChanged |= EDIMAXAPI_VP::AssignIfChanged(plan.codec["Quality"], plan.qualityCode);
    if (ele.VdoType == VDO_TYPE_MPEG4 && plan.blNoMpeg4Cbr) {
        return blChanged;
    }
    if (ele.BitrateCtrl == 2) {
        blChanged |= EDIMAXAPI_VP::AssignIfChanged(plan.codec["Bitrate"], std::to_string(ele.Cbr));
    }
    blChanged |= EDIMAXAPI_VP::AssignIfChanged(plan.codec["Ratecontrol"], EDIMAXAPI_VP::GetRateCtrlText(ele.BitrateCtrl));
    return blChanged;
}

static bool VpAssignMjpeg(const STM_ELEMENT& ele, VpStmPlan& plan)
{
    bool blChanged = EDIMAXAPI_VP::AssignIfChanged(plan.mjpeg["Resolution"], plan.resoCode);
    blChanged |= EDIMAXAPI_VP::AssignIfChanged(plan.mjpeg["Framerate"], ele.Fps);
    blChanged |= EDIMAXAPI_VP::AssignIfChanged(plan.mjpeg["Quality"], plan.qualityCode);
    if (plan.blForceMjpeg) {
        blChanged |= EDIMAXAPI_VP::AssignIfChanged(plan.mjpeg["Enabled"], "yes");
    }
    return blChanged;
}

int EDIMAXAPI_VP::CheckSingleStm(const STM_ELEMENT& ele, bool& blUnchanged)
{
    VpStmPlan plan;
    int ret = VpReadPlan(*this, m_DevCap, ele, plan);
    if (ret != 0) {
        return ret;
    }
    const bool blChanged = (ele.VdoType == VDO_TYPE_MJPEG) ? VpAssignMjpeg(ele, plan) : VpAssignCodec(ele, plan);
    blUnchanged = !blChanged;
    return 0;
}

int EDIMAXAPI_VP::SetSingleStm(const STM_ELEMENT& ele)
{
    VpStmPlan plan;
    int ret = VpReadPlan(*this, m_DevCap, ele, plan);
    if (ret != 0) {
        return ret;
    }
    const bool blMainLarger = m_DevCap.IsApiSpecified("MAIN_STREAM_LARGER_THAN_MJPEG");
    const kit::WaitAfterChange activate(m_DevCap.GetActivateTime());
    bool blChanged = false;
    if (ele.VdoType == VDO_TYPE_MJPEG) {
        if (!IsResoHeightWithin(plan.codec["Resolution"], kVpMjpegMainHeightLimit)) {
            plan.codec["Resolution"] = ConvertReso("320x240", true);
            ret = SetParams(kVpGroupH264, plan.codec);
            if (ret != 0) {
                EDIMAXVP_LOG(LOG_LEVEL_INFO, "Set parameters failed, [%d].\n", ret);
                return ret;
            }
            activate();
        }
        if (blMainLarger) {
            ret = SetCodecReso(plan.codecType, GetMjpegResoBound(true, ele.StmNo), plan.codec);
            if (ret != 0) {
                EDIMAXVP_LOG(LOG_LEVEL_INFO, "Set H264 or mpeg4 Reso upper failed, [%d].\n", ret);
                return ret;
            }
        }
        blChanged = VpAssignMjpeg(ele, plan);
    } else {
        if (blMainLarger && ele.StmNo != 2) {
            ret = SetCodecReso(VDO_TYPE_MJPEG, GetMjpegResoBound(false, ele.StmNo), plan.mjpeg);
            if (ret != 0) {
                EDIMAXVP_LOG(LOG_LEVEL_INFO, "Set Mjpeg Reso Lower failed, [%d].\n", ret);
                return ret;
            }
        }
        if (ele.StmNo == 2) {
            // A name the read did not ask for holds the empty text, so it counts as a change.
            blChanged = AssignIfChanged(plan.codec["Enabled"], "yes");
            ret = CheckAndSetH264Reso(TextToInt(ele.Fps));
            if (ret != 0) {
                EDIMAXVP_LOG(LOG_LEVEL_INFO, "Set h264 stm1 reso lower failed, [%d].\n", ret);
                return ret;
            }
        }
        blChanged |= VpAssignCodec(ele, plan);
    }

    if ((plan.encodeFormat == "MPEG4" && ele.VdoType != VDO_TYPE_MPEG4) ||
        (plan.encodeFormat == "H264" && ele.VdoType != VDO_TYPE_H264)) {
        blChanged = true;
        if (ele.StmNo == 2 && plan.encodeFormat == "MPEG4" && ele.VdoType != VDO_TYPE_MPEG4) {
            ret = SetH264DefParams(1);
            if (ret != 0) {
                EDIMAXVP_LOG(LOG_LEVEL_INFO, "SetStm1H264 failed [%d].\n", ret);
                return ret;
            }
        }
    }
    if (!blChanged) {
        return 0;
    }
    if (ele.VdoType == VDO_TYPE_MJPEG) {
        ret = SetParams(kVpGroupMjpeg, plan.mjpeg);
    } else {
        std::string group = kVpGroupMpeg4;
        if (ele.VdoType == VDO_TYPE_H264) {
            group = (ele.StmNo != 2) ? kVpGroupH264 : (plan.blSecondGroup ? kVpGroupH264Second : kVpGroup3gpp);
        }
        ret = SetParams(group, plan.codec);
        if (ret == 0 && !m_DevCap.IsApiSpecified("ONCE_CODEC_CGI")) {
            // The camera takes a codec group reliably only on the second write.
            kit::WaitAfterChange pause(kVpRewritePauseSec);
            pause();
            ret = SetParams(group, plan.codec);
        }
    }
    if (ret != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Set Params failed, [%d].\n", ret);
        return ret;
    }
    activate();
    return 0;
}

int EDIMAXAPI_VP::CheckAndSetH264Reso(int fps)
{
    std::string code;
    int ret = GetParam(kVpGroupH264, "Resolution", code);
    if (ret != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Get stm1 h264 reso failed, [%d].\n", ret);
        return ret;
    }
    const std::string reso = ConvertReso(code, false);
    const int64_t pixels =
        static_cast<int64_t>(DPCommonUtils::GetResoWidth(reso)) * DPCommonUtils::GetResoHeight(reso);
    if (pixels >= kVpHeavyPixels && fps > kVpHeavyFps) {
        return SetH264DefParams(1);
    }
    return 0;
}

int EDIMAXAPI_VP::SetH264DefParams(int stmNo)
{
    StreamCap* stmCap = m_DevCap.GetStmCap(0, "", stmNo, "", 0, "");
    if (stmCap == nullptr) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const std::string reso = stmCap->GetDefReso(VDO_TYPE_H264);
    ParamMap params;
    params["Resolution"] = ConvertReso(reso, true);
    params["Framerate"] = stmCap->GetDefFps(VDO_TYPE_H264, reso);
    params["Quality"] = GetQualityCode(stmCap->GetDefVbrQuality(VDO_TYPE_H264));
    params["Bitrate"] = std::to_string(stmCap->GetDefCbr(VDO_TYPE_H264, reso));
    params["Ratecontrol"] = GetRateCtrlText(stmCap->GetDefBitrateCtrl(VDO_TYPE_H264));
    int ret = SetParams(kVpGroupH264, params);
    if (ret == 0) {
        kit::WaitAfterChange activate(m_DevCap.GetActivateTime());
        activate();
    }
    return ret;
}

int EDIMAXAPI_VP::SetCodecReso(int vdoType, const std::string& reso, ParamMap& params)
{
    const std::string code = ConvertReso(reso, true);
    if (code.empty()) {
        // No stream section, an empty resolution list or a resolution outside the table.
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const char* group = (vdoType == VDO_TYPE_MPEG4) ? kVpGroupMpeg4 : (vdoType == VDO_TYPE_H264 ? kVpGroupH264 : kVpGroupMjpeg);
    int ret = GetParams(group, params);
    if (ret != 0) {
        return ret;
    }
    params["Resolution"] = code;
    ret = SetParams(group, params);
    if (ret == 0) {
        kit::WaitAfterChange activate(m_DevCap.GetActivateTime());
        activate();
    }
    return ret;
}

int EDIMAXAPI_VP::CheckStmProfile(const STM_PROFILE& profile, bool& blUnchanged)
{
    // Unchanged only when every stream checked is: a later matching stream does not hide an
    // earlier difference.
    bool blAll = true;
    bool blOne = true;
    int ret = CheckSingleStm(STM_ELEMENT(0, profile), blOne);
    if (ret != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Get ParamsMP4 failed, [%d].\n", ret);
        return ret;
    }
    blAll = blAll && blOne;
    if (NeedSetLiveStm(profile)) {
        ret = CheckSingleStm(STM_ELEMENT(1, profile), blOne);
        if (ret != 0) {
            EDIMAXVP_LOG(LOG_LEVEL_INFO, "Set liveview stream failed. [%d]\n", ret);
            return ret;
        }
        blAll = blAll && blOne;
    }
    if (NeedSetMobileStm(profile)) {
        ret = CheckSingleStm(STM_ELEMENT(2, profile), blOne);
        if (ret != 0) {
            EDIMAXVP_LOG(LOG_LEVEL_INFO, "Set Params failed, [%d].\n", ret);
            return ret;
        }
        blAll = blAll && blOne;
    }
    blUnchanged = blAll;
    return 0;
}

int EDIMAXAPI_VP::SetStmProfile(STM_PROFILE& profile)
{
    int ret = SetSingleStm(STM_ELEMENT(0, profile));
    if (ret != 0) {
        EDIMAXVP_LOG(LOG_LEVEL_INFO, "Get ParamsMP4 failed, [%d].\n", ret);
        return ret;
    }
    if (NeedSetLiveStm(profile)) {
        ret = SetSingleStm(STM_ELEMENT(1, profile));
        if (ret != 0) {
            EDIMAXVP_LOG(LOG_LEVEL_INFO, "Set liveview stream failed. [%d]\n", ret);
            return ret;
        }
    }
    if (NeedSetMobileStm(profile)) {
        ret = SetSingleStm(STM_ELEMENT(2, profile));
        if (ret != 0) {
            EDIMAXVP_LOG(LOG_LEVEL_INFO, "Set Params failed, [%d].\n", ret);
            return ret;
        }
    }
    SaveStmProfileParams(profile);
    return 0;
}
