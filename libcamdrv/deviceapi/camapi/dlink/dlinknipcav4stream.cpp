// NIPCA generation 4: stream profiles, the fisheye view and the sensor flicker.
#include "deviceapi/camapi/dlink/dlinknipcav4api.h"

#include "deviceapi/camapi/dlink/dlinkpage.h"
#include "deviceapi/camapi/dlink/dlinkpaths.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/retcamapi.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const kit::ValueMap kNipca4MountType{{0, "Ceiling"}, {1, "Wall"}, {2, "Desktop"}};
const kit::ValueMap kNipca4FlickerByTv{{1, "60"}, {2, "50"}};
const kit::ValueMap kNipca4QualityV1Form0{{1, "Standard"}, {2, "Good"}, {3, "Good"}, {4, "Excellent"}, {5, "Excellent"}};
const kit::ValueMap kNipca4QualityV1Form1{{1, "2"}, {2, "1"}, {3, "1"}, {4, "0"}, {5, "0"}};
const kit::ValueMap kNipca4QualityV2{{1, "70"}, {2, "70"}, {3, "50"}, {4, "50"}, {5, "30"}};

const kit::ValueMap kNipca4DisplayMode = kit::ValueMap::Texts({
    {"Original View", "1O"},
    {"Normal Mode", "1R"},
    {"Multi-View with Panoramic", "1P2R"},
    {"Multi-View with Fisheye", "1O3R"},
    {"Multi-View", "4R"},
});

std::string Nipca4CodecName(const DeviceCap& cap, int vdoType)
{
    switch (vdoType) {
    case VDO_TYPE_MJPEG:
        return "MJPEG";
    case VDO_TYPE_MPEG4:
        return "MPEG4";
    case VDO_TYPE_H264:
        return cap.GetModel() == "DCS-6010L" ? "H.264" : "H264";
    default:
        return "";
    }
}

std::string Nipca4QualityValue(const DeviceCap& cap, const std::string& quality, int form)
{
    const int level = TextToInt(quality);
    if (cap.IsApiSpecified("VBR_VALUE_MAP_V1")) {
        if (form == 0) {
            return kNipca4QualityV1Form0.ToCam(level);
        }
        return form == 1 ? kNipca4QualityV1Form1.ToCam(level) : "";
    }
    if (cap.IsApiSpecified("VBR_VALUE_MAP_V2")) {
        return kNipca4QualityV2.ToCam(level);
    }
    return quality;
}

std::string Nipca4DisplayModeOf(const DeviceCap& cap, const std::string& fov, int mountType)
{
    if (mountType == 1 && cap.IsApiSpecified("CGI_FOV_V1")) {
        return "1P";
    }
    if (fov == "Panoramic Mode") {
        return mountType == 1 ? "1P2R" : "2P";
    }
    return kNipca4DisplayMode.TextToCam(fov);
}

}  // namespace

void DLinkNIPCAAPI_V4::InitChannel(const STM_PROFILE& profile)
{
    if (m_DevCap.GetModel() == "DCS-3715") {
        m_strChRec = "1";
        m_strChLive = "4";
    } else if (m_DevCap.GetMultiStmCnt() < 1) {
        m_strChRec = "1";
        m_strChLive = "2";
    } else {
        m_strChRec = itos(profile.RecStm.StmNo);
        m_strChLive = itos(profile.LiveStm.StmNo);
        m_strChMobile = itos(profile.MobileStm.StmNo);
    }
    DRVLOG(LOG_LEVEL_INFO, "m_strChRec:[%s] m_strChLive:[%s]\n", m_strChRec.c_str(), m_strChLive.c_str());
}

bool DLinkNIPCAAPI_V4::IsLiveChDiffer() const
{
    return TextToInt(m_strChRec) != TextToInt(m_strChLive);
}

void DLinkNIPCAAPI_V4::RebootAndWait()
{
    (void)dlink::SendCommand(*this, dlink::kRebootGoPage, {{"reboot", "go"}});
    DRVLOG(LOG_LEVEL_INFO, "Reboot Cam...\n");
    kit::WaitAfterChange(dlink::kRebootWaitSec)();
}

int DLinkNIPCAAPI_V4::SetStmProfile(STM_PROFILE& profile)
{
    const STM_ELEMENT rec(0, profile);
    const STM_ELEMENT live(1, profile);
    const STM_ELEMENT mobile(2, profile);
    InitChannel(profile);
    int ret = 0;
    if (m_DevCap.GetNativeDewarpType() != 0) {
        ret = SetFisheyeView(profile.Fov, profile.MountType);
        if (ret != 0) {
            return ret;
        }
    }
    if (profile.TvStandard != 0) {
        ret = SetFlicker(profile.TvStandard);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_NOTICE, "Set tv standard fail\n");
            return ret;
        }
    }
    bool blReboot = false;
    ret = SetSingleStmProfile(rec, m_strChRec, blReboot);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to set record stream. [%d]\n", ret);
        return ret;
    }
    if (NeedSetLiveStm(profile) || (profile.LiveStm.StmNo == 0 && IsLiveChDiffer())) {
        ret = SetSingleStmProfile(live, m_strChLive, blReboot);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to set liveview stream. [%d]\n", ret);
            return ret;
        }
    }
    // A camera without stream profiles of its own has no mobile profile id to write to.
    if (NeedSetMobileStm(profile) && !m_strChMobile.empty()) {
        ret = SetSingleStmProfile(mobile, m_strChMobile, blReboot);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to set mobile stream. [%d]\n", ret);
            return ret;
        }
    }
    if (blReboot) {
        RebootAndWait();
    }
    SaveStmProfileParams(profile);
    return 0;
}

int DLinkNIPCAAPI_V4::SetSingleStmProfile(const STM_ELEMENT& ele, const std::string& profileId, bool& blReboot)
{
    // "bitrate" is read with the others, so that a constant bit rate equal to the camera's is
    // not written (and does not restart the camera) again.
    dlink::Pairs cur{{"profileid", ""}, {"resolution", ""}, {"codec", ""}, {"framerate", ""},
                     {"quality", ""},   {"qualitymode", ""}, {"bitrate", ""}};
    int ret = dlink::ReadKeys(*this, dlink::kVideoProfilePage + profileId, cur, false);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get video params. [%d]\n", ret);
        return ret;
    }
    bool blChanged = false;
    blChanged |= dlink::SetIfDiffers(cur, "codec", Nipca4CodecName(m_DevCap, ele.VdoType));
    blChanged |= dlink::SetIfDiffers(cur, "resolution", ele.Reso);
    blChanged |= dlink::SetIfDiffers(cur, "framerate", ele.Fps);
    if (ele.VdoType == VDO_TYPE_MPEG4 || ele.VdoType == VDO_TYPE_H264) {
        if (ele.BitrateCtrl == 1) {
            blChanged |= dlink::SetIfDiffers(cur, "qualitymode", "Fixquality");
            blChanged |= dlink::SetIfDiffers(cur, "quality", Nipca4QualityValue(m_DevCap, ele.Quality, 0));
        } else if (ele.BitrateCtrl == 2) {
            blChanged |= dlink::SetIfDiffers(cur, "qualitymode", "CBR");
            blChanged |= dlink::SetIfDiffers(cur, "bitrate", itos(ele.Cbr));
        }
    } else {
        blChanged |= dlink::SetIfDiffers(cur, "quality", Nipca4QualityValue(m_DevCap, ele.Quality, 0));
    }
    if (!m_DevCap.IsApiSpecified("QUALITY_NOT_ALWAYS_SET")) {
        // The write names the quality in its second form.
        cur["quality"] = Nipca4QualityValue(m_DevCap, ele.Quality, 1);
    }
    if (!blChanged) {
        return 0;
    }
    ret = SetParams(dlink::kVideoPage, cur);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to set video params. [%d]\n", ret);
        return ret;
    }
    kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    if (m_DevCap.IsApiSpecified("REBOOT_AFTER_SETTING")) {
        blReboot = ele.VdoType == VDO_TYPE_MPEG4 || ele.VdoType == VDO_TYPE_H264;
    }
    return 0;
}

int DLinkNIPCAAPI_V4::SetFisheyeView(const std::string& fov, int mountType)
{
    const std::string mode = Nipca4DisplayModeOf(m_DevCap, fov, mountType);
    const std::string mount = kNipca4MountType.ToCam(mountType);
    int ret = 0;
    if (m_DevCap.IsApiSpecified("CGI_FOV_V1")) {
        ret = SetParam(dlink::kFisheyePage, "mounttype", mount);
        if (ret != 0) {
            return ret;
        }
        ret = SetParam(dlink::kFisheyePage, "displaymode", mode);
    } else {
        ret = SetParams(dlink::kFisheyePage, {{"displaymode", mode}, {"mounttype", mount}});
    }
    if (ret != 0) {
        return ret;
    }
    kit::WaitAfterChange(2)();
    if (fov == "Multi-View with Fisheye") {
        // A click on the fisheye pane picks the view the multi-view shows.
        ret = SetParams(dlink::kFisheyePage,
                        {{"KeepDown", "true"}, {"LmousedownX", "555"}, {"LmousedownY", "111"}, {"streamid", "1"}});
        if (ret == 0) {
            kit::WaitAfterChange(2)();
        }
    }
    return ret;
}

int DLinkNIPCAAPI_V4::SetFlicker(int tvStandard)
{
    dlink::Pairs cur{{"flicker", ""}};
    const int ret = dlink::ReadKeys(*this, dlink::kSensorPage, cur, false);
    if (ret != 0) {
        return ret;
    }
    const std::string wanted = kNipca4FlickerByTv.ToCam(tvStandard);
    if (cur["flicker"] == wanted) {
        return 0;
    }
    const int setRet = SetParam(dlink::kSensorPage, "flicker", wanted);
    if (setRet == 0) {
        kit::WaitAfterChange(10)();
    }
    return setRet;
}
