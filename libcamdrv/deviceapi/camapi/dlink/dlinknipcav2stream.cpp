// NIPCA generation 2: stream profiles, the sensor's field of view, stream and snapshot paths.
#include "deviceapi/camapi/dlink/dlinknipcav2api.h"

#include "deviceapi/camapi/dlink/dlinkpage.h"
#include "deviceapi/camapi/dlink/dlinkpaths.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "deviceapi/retcamapi.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const kit::ValueMap kNipca2Quality = kit::ValueMap::Texts({{"1", "55"}, {"2", "65"}, {"3", "75"}, {"4", "85"}, {"5", "95"}});
const kit::ValueMap kNipca2Bitrate =
    kit::ValueMap::Texts({{"1", "64"}, {"2", "256"}, {"3", "512"}, {"4", "1024"}, {"5", "2048"}});
const kit::ValueMap kNipca2ResoInput = kit::ValueMap::Texts({{"1280x960", "8"},
                                                             {"1280x720", "7"},
                                                             {"640x352", "7"},
                                                             {"320x176", "7"},
                                                             {"640x480", "0"},
                                                             {"320x240", "0"},
                                                             {"160x112", "0"}});
const kit::ValueMap kNipca2FovInput =
    kit::ValueMap::Texts({{"4VGA (1280x960)", "8"}, {"HDTV (1280x720)", "7"}, {"VGA (640x480)", "0"}});
const kit::ValueMap kNipca2Codec{{VDO_TYPE_MJPEG, "MJPEG"}, {VDO_TYPE_MPEG4, "MPEG4"}, {VDO_TYPE_H264, "H264"}};

}  // namespace

int DLinkNIPCAAPI_V2::GetStmProfileId(int vdoType, int stmNo)
{
    if (stmNo > 0) {
        return stmNo;
    }
    if (vdoType != VDO_TYPE_MJPEG) {
        return 1;
    }
    return m_DevCap.IsApiSpecified("MJPEG_USE_STM3") ? 3 : 2;
}

int DLinkNIPCAAPI_V2::SetStmProfile(STM_PROFILE& profile)
{
    const int recId = GetStmProfileId(profile.VdoType, profile.RecStm.StmNo);
    const int liveId = GetStmProfileId(profile.VdoType, profile.LiveStm.StmNo);
    const int mobileId = GetStmProfileId(profile.VdoType, profile.MobileStm.StmNo);
    const STM_ELEMENT rec(0, profile);
    int ret = 0;
    if (m_DevCap.IsApiSpecified("SET_FOV")) {
        ret = SetFov(profile.Fov, rec.Reso);
        if (ret != 0) {
            return ret;
        }
    }
    ret = SetStmParams(rec, recId);
    if (ret != 0) {
        return ret;
    }
    if (liveId != recId) {
        ret = SetStmParams(STM_ELEMENT(1, profile), liveId);
        if (ret != 0) {
            return ret;
        }
    }
    if (mobileId != liveId && mobileId != recId) {
        ret = SetStmParams(STM_ELEMENT(2, profile), mobileId);
        if (ret != 0) {
            return ret;
        }
    }
    SaveStmProfileParams(profile);
    return 0;
}

int DLinkNIPCAAPI_V2::SetStmParams(const STM_ELEMENT& ele, int profileId)
{
    const bool blRealVbr = m_DevCap.IsApiSpecified("SUPPORT_REAL_VBR");
    dlink::Pairs cur{{"codec", ""}, {"resolution", ""}, {"framerate", ""}};
    if (blRealVbr) {
        cur["qualitymode"] = "";
    }
    if (ele.VdoType == VDO_TYPE_MJPEG || (blRealVbr && ele.BitrateCtrl == 1)) {
        cur["quality"] = "";
    } else {
        cur["bitrate"] = "";
    }
    const std::string page = dlink::kVideoProfilePage + itos(profileId);
    int ret = dlink::ReadKeys(*this, page, cur, false);
    if (ret != 0) {
        return ret;
    }
    const bool blFits = (ele.VdoType == VDO_TYPE_MJPEG && ele.StmType == STM_TYPE_HTTP) ||
                        ((ele.VdoType == VDO_TYPE_MPEG4 || ele.VdoType == VDO_TYPE_H264) && ele.StmType == STM_TYPE_RTSP);
    if (!blFits) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    bool blChanged = dlink::SetIfDiffers(cur, "codec", kNipca2Codec.ToCam(ele.VdoType));
    blChanged |= dlink::SetIfDiffers(cur, "resolution", ele.Reso);
    blChanged |= dlink::SetIfDiffers(cur, "framerate", ele.Fps);
    if (ele.BitrateCtrl == 2) {
        if (blRealVbr) {
            blChanged |= dlink::SetIfDiffers(cur, "qualitymode", "CBR");
        }
        blChanged |= dlink::SetIfDiffers(cur, "bitrate", itos(ele.Cbr));
    } else if (blRealVbr) {
        blChanged |= dlink::SetIfDiffers(cur, "qualitymode", "Fixquality");
        blChanged |= dlink::SetIfDiffers(cur, "quality", kNipca2Quality.TextToCam(ele.Quality));
    } else if (ele.VdoType == VDO_TYPE_MJPEG) {
        blChanged |= dlink::SetIfDiffers(cur, "quality", kNipca2Quality.TextToCam(ele.Quality));
    } else {
        blChanged |= dlink::SetIfDiffers(cur, "bitrate", kNipca2Bitrate.TextToCam(ele.Quality));
    }
    if (!blChanged) {
        return 0;
    }
    dlink::WriteForm form;  // a GET query after the profile id, empty values left out
    ret = dlink::WritePairs(*this, page, cur, form);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set params failed.\n");
        return ret;
    }
    kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    return 0;
}

int DLinkNIPCAAPI_V2::SetFov(const std::string& fov, const std::string& reso)
{
    const std::string wanted = fov.empty() ? kNipca2ResoInput.TextToCam(reso) : kNipca2FovInput.TextToCam(fov);
    dlink::Pairs cur{{"inputsize", ""}};
    int ret = dlink::ReadKeys(*this, dlink::kSensorInfoPage, cur, false);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_DEBUG, "Get mode faild. (%d)\n", ret);
        return ret;
    }
    // The camera reports its input size as a resolution.
    if (kNipca2ResoInput.TextToCam(cur["inputsize"]) == wanted) {
        return 0;
    }
    DRVLOG(LOG_LEVEL_DEBUG, "Set Fov:%s\n", fov.c_str());
    ret = SetParam(dlink::kAdvAudioVideoPage, "inputSize", wanted);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_DEBUG, "Set stream parameter faild. (%d)\n", ret);
        return ret;
    }
    kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    return 0;
}

int DLinkNIPCAAPI_V2::GetStmPathPort(std::string& path, int& port, int stmNo)
{
    const std::string id = itos(GetStmProfileId(m_VdoType, stmNo));
    if (m_VdoType == VDO_TYPE_MJPEG) {
        if (m_StmType != STM_TYPE_HTTP) {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        path = std::string(dlink::kNipcaMjpegPath) + "?profileid=" + id;
        port = m_Port;
        return 0;
    }
    if ((m_VdoType != VDO_TYPE_MPEG4 && m_VdoType != VDO_TYPE_H264) || m_StmType != STM_TYPE_RTSP) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    dlink::Pairs url{{"urlentry", ""}};
    int ret = dlink::ReadKeys(*this, dlink::kRtspUrlPage + id, url, true);
    if (ret != 0 && ret != RET_CAMAPI_KEY_NOT_FOUND) {
        DRVLOG(LOG_LEVEL_INFO, "Get params failed.\n");
        return ret;
    }
    if (ret == 0) {
        // The camera names the entry without its leading "/" ("live1.sdp").
        path = (url["urlentry"].empty() || url["urlentry"][0] != '/' ? "/" : "") + url["urlentry"];
    }
    dlink::Pairs net{{"rtspport", ""}};
    ret = dlink::ReadKeys(*this, dlink::kNetworkPage, net, false);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get params failed.\n");
        return ret;
    }
    port = TextToInt(net["rtspport"]);
    return 0;
}

int DLinkNIPCAAPI_V2::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_RecStm.StmNo);
}

int DLinkNIPCAAPI_V2::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_LiveStm.StmNo);
}

int DLinkNIPCAAPI_V2::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_MobileStm.StmNo);
}

int DLinkNIPCAAPI_V2::GetShotPathPort(std::string& path, int& port, int& shotType, int /*option*/)
{
    path = dlink::kNipcaSnapshotPath;
    port = m_Port;
    shotType = 1;
    return 0;
}
