// NIPCA generation 3 stream profiles: the device-wide settings first, then one camera video
// profile per recorder stream (or the web codec form), each followed by the camera's wait.
#include "deviceapi/camapi/dlink/nipca3api.h"
#include "deviceapi/camapi/dlink/nipca3log.h"
#include "deviceapi/camapi/dlink/nipca3values.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"
#include "utils/textint.h"

int DLinkNIPCAAPI_V3::GetStmProfileId(int stm, int type)
{
    if (stm > 0) {
        return stm;
    }
    return type == VDO_TYPE_MJPEG && HasFlag("MJPEG_STM2") ? 2 : 1;
}

int DLinkNIPCAAPI_V3::SetKeyFrameInterval(int interval)
{
    m_KeyFrameInterval = interval;
    return 0;
}

int DLinkNIPCAAPI_V3::WaitActivate()
{
    const int seconds = m_DevCap.GetActivateTime();
    kit::WaitAfterChange(seconds > 0 ? seconds : 25)();
    return 0;
}

int DLinkNIPCAAPI_V3::SetStmParams(const STM_ELEMENT& element, int id, bool& blWait)
{
    Params params;
    bool blChanged = false;
    int ret = GetAndFillStmParams(element, id, params, blChanged);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to get stream params. [%d]\n", ret);
        return ret;
    }
    if (blChanged) {
        ret = SetParams("/config/video.cgi?profileid=" + itos(id), params);
        if (ret != 0) {
            NIPCA3LOG(LOG_LEVEL_NOTICE, "Set stream params failed, %d\n", ret);
            return ret;
        }
        if (element.BitrateCtrl == nipca3::kNipca3CbrCtrl && HasFlag("SET_CBR_BY_WEB")) {
            ret = SetCbrParamsByWeb(id, params);
            if (ret != 0) {
                NIPCA3LOG(LOG_LEVEL_NOTICE, "Set cbr params by web failed, %d\n", ret);
                return ret;
            }
        }
    }
    if (blChanged || blWait) {
        if (HasFlag("SLEEP_BEFORE_REBOOT")) {
            kit::WaitAfterChange(10)();
        }
        if (HasFlag("REBOOT_AFTER_SETTING")) {
            SendRestart();
            NIPCA3LOG(LOG_LEVEL_INFO, "Reboot Cam...\n");
            kit::WaitAfterChange(80)();
        } else {
            WaitActivate();
        }
        blWait = false;
    }
    return 0;
}

int DLinkNIPCAAPI_V3::SetStmProfile(STM_PROFILE& profile)
{
    if (HasFlag("STREAM_READ_ONLY")) {
        SaveStmProfileParams(profile);
        return 0;
    }
    const STM_ELEMENT rec(0, profile);
    const STM_ELEMENT live(1, profile);
    const STM_ELEMENT mobile(2, profile);
    const int recId = GetStmProfileId(rec.StmNo, profile.VdoType);
    const int liveId = GetStmProfileId(live.StmNo, profile.VdoType);
    const int mobileId = GetStmProfileId(mobile.StmNo, profile.VdoType);
    bool blWait = false;
    int ret = 0;
    if (HasFlag("SET_HIGH_FPS_MODE") && (ret = SetProfileMode(profile.Fov)) != 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Set fps mode failed\n");
        return ret;
    }
    if ((ret = CheckAspectRatioAndProfNum(profile.Fov, rec.Reso, blWait)) != 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Check aspect ratio fail\n");
        return ret;
    }
    if (profile.TvStandard != 0 && (ret = SetTvStd(profile.TvStandard)) != 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Set tv standard fail\n");
        return ret;
    }
    if (HasFlag("MJPEG_STM2") && profile.VdoType == VDO_TYPE_MJPEG && (ret = CheckFPS(rec.Fps)) != 0) {
        return ret;
    }
    if (HasFlag("STM_RULE")) {
        bool blAny = false;
        for (int i = 1; i <= m_DevCap.GetMultiStmCnt(); ++i) {
            bool blChanged = false;
            ret = SetStmLowestSettings(profile, i, blChanged);
            if (ret != 0) {
                NIPCA3LOG(LOG_LEVEL_INFO, "Failed to set stm%d lowest setting. [%d]\n", i, ret);
                return ret;
            }
            blAny = blAny || blChanged;
        }
        if (blAny) {
            WaitActivate();
        }
    }
    if (HasFlag("SET_STM_FROM_WEB")) {
        ret = SetStmByWebCgi(profile);
        if (ret != 0) {
            return ret;
        }
    } else {
        if ((ret = SetStmParams(rec, recId, blWait)) != 0) {
            return ret;
        }
        if (NeedSetLiveStm(profile) && (ret = SetStmParams(live, liveId, blWait)) != 0) {
            return ret;
        }
        if (NeedSetMobileStm(profile) && (ret = SetStmParams(mobile, mobileId, blWait)) != 0) {
            return ret;
        }
    }
    SaveStmProfileParams(profile);
    return 0;
}

int DLinkNIPCAAPI_V3::CheckStmProfile(const STM_PROFILE& profile, bool& blSame)
{
    bool blDiffers = false;
    int ret = 0;
    const STM_ELEMENT rec(0, profile);
    const STM_ELEMENT live(1, profile);
    const STM_ELEMENT mobile(2, profile);
    Params params;
    do {
        if (HasFlag("STREAM_READ_ONLY")) {
            break;
        }
        std::string aspect;
        if (HasFlag("SET_HIGH_FPS_MODE")) {
            if ((ret = GetAndFillProfileMode(profile.Fov, params, blDiffers)) != 0) {
                NIPCA3LOG(LOG_LEVEL_INFO, "Check profile mode failed. [%d]\n", ret);
                break;
            }
            aspect = profile.Fov.substr(0, profile.Fov.find('@'));
        }
        params.clear();
        if ((ret = GetAndFillAspectRatio(aspect, rec.Reso, params, blDiffers)) != 0) {
            NIPCA3LOG(LOG_LEVEL_INFO, "Check aspect ratio failed. [%d]\n", ret);
            break;
        }
        if (profile.TvStandard != 0) {
            std::string flicker;
            if ((ret = GetParam("/config/sensor.cgi", "flicker", flicker)) != 0) {
                NIPCA3LOG(LOG_LEVEL_INFO, "Get Tv std failed. [%d]\n", ret);
                break;
            }
            if (flicker != GetFlickerByTvStd(profile.TvStandard)) {
                blDiffers = true;
            }
        }
        if (HasFlag("SET_STM_FROM_WEB")) {
            break;
        }
        if ((ret = GetAndFillStmParams(rec, GetStmProfileId(rec.StmNo, profile.VdoType), params, blDiffers)) != 0) {
            NIPCA3LOG(LOG_LEVEL_INFO, "Get rec params failed. [%d]\n", ret);
            break;
        }
        if (NeedSetLiveStm(profile) &&
            (ret = GetAndFillStmParams(live, GetStmProfileId(live.StmNo, profile.VdoType), params, blDiffers)) != 0) {
            NIPCA3LOG(LOG_LEVEL_INFO, "Get live params failed. [%d]\n", ret);
            break;
        }
        if (NeedSetMobileStm(profile) &&
            (ret = GetAndFillStmParams(mobile, GetStmProfileId(mobile.StmNo, profile.VdoType), params, blDiffers)) !=
                0) {
            NIPCA3LOG(LOG_LEVEL_INFO, "Get mobile params failed. [%d]\n", ret);
            break;
        }
    } while (false);
    blSame = !blDiffers;
    return ret;
}

int DLinkNIPCAAPI_V3::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_RecStm.StmNo);
}

int DLinkNIPCAAPI_V3::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_LiveStm.StmNo);
}

int DLinkNIPCAAPI_V3::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_MobileStm.StmNo);
}

int DLinkNIPCAAPI_V3::GetStmPathPort(std::string& path, int& port, int stm)
{
    const std::string id = itos(GetStmProfileId(stm, m_VdoType));
    const bool blKnown = m_VdoType == VDO_TYPE_MJPEG || m_VdoType == VDO_TYPE_MPEG4 || m_VdoType == VDO_TYPE_H264 ||
                         m_VdoType == VDO_TYPE_H265;
    if (m_VdoType == VDO_TYPE_MJPEG && m_StmType == STM_TYPE_HTTP) {
        path = "/video/mjpg.cgi?profileid=" + id;
        port = GetPort();
        return 0;
    }
    if (!blKnown || m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    const int ret = GetRtspPathPort(path, port, id);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Get rtsp path or port failed.\n");
    }
    return ret;
}

int DLinkNIPCAAPI_V3::GetRtspPathPort(std::string& path, int& port, const std::string& id)
{
    std::string entry;
    if (GetParam("/config/rtspurl.cgi?profileid=" + id, "urlentry", entry) != 0 || entry.empty()) {
        entry = "/live" + id + ".sdp";
    }
    path = entry;
    std::string rtspPort;
    const int ret = GetParam("/config/network.cgi", "rtspport", rtspPort);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Get rtsp port failed.\n");
        return ret;
    }
    port = TextToInt(rtspPort);
    return 0;
}
