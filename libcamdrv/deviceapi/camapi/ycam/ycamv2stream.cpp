// Second-generation Y-cam driver: the recorder's streams on the camera's numbered profiles, and
// their paths.
#include "commonutils.h"
#include "deviceapi/camapi/ycam/ycamv2api.h"
#include "deviceapi/camapi/ycam/ycamv2page.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {
const kit::ValueMap kYcam2EncodeType{{VDO_TYPE_MJPEG, "2"}, {VDO_TYPE_H264, "0"}};
const kit::ValueMap kYcam2JpegQuality{{1, "1"}, {2, "20"}, {3, "40"}, {4, "60"}, {5, "80"}};
const kit::ValueMap kYcam2VbrQuality{{1, "10"}, {2, "20"}, {3, "30"}, {4, "40"}, {5, "50"}};
// kbit/s by quality 1..5 for profile 0, profile 1 and the others.
const int kYcam2VbrBitrate[3][5] = {{500, 1000, 2000, 4000, 8000}, {250, 500, 1000, 2000, 4000},
                                    {60, 125, 250, 500, 1000}};

std::string Ycam2Prefix(int index)
{
    return "profile_" + std::to_string(index);
}

// The quality text "1".."5" as 1..5; 0 for any other text.
int Ycam2QualityLevel(const std::string& quality)
{
    return (quality.size() == 1 && quality[0] >= '1' && quality[0] <= '5') ? quality[0] - '0' : 0;
}

std::string Ycam2CbrQuality(int bitrate, int index)
{
    const int divisor = index == 0 ? 200 : (index == 1 ? 100 : 25);
    return std::to_string(bitrate / divisor + 10);
}

// A stream the camera's tables cannot express: refused before any request.
bool Ycam2StreamValid(const STM_ELEMENT& ele)
{
    if (!kYcam2EncodeType.HasCode(ele.VdoType)) {
        return false;
    }
    const bool blQuality = ele.VdoType == VDO_TYPE_MJPEG || ele.BitrateCtrl == 1;
    return !blQuality || Ycam2QualityLevel(ele.Quality) != 0;
}

void Ycam2WantStream(kit::ParamEdit& edit, const STM_ELEMENT& ele, int index)
{
    const std::string p = Ycam2Prefix(index);
    const std::string width = DPCommonUtils::GetResoWidthStr(ele.Reso);
    const std::string height = DPCommonUtils::GetResoHeightStr(ele.Reso);
    edit.Want(p + ".enabled", "1")
        .Want(p + ".encode_type", kYcam2EncodeType.ToCam(ele.VdoType))
        .Want(p + ".dptz.width", width)
        .Want(p + ".dptz.height", height)
        .Want(p + ".encode.resolution.width", width)
        .Want(p + ".encode.resolution.height", height)
        .Want(p + ".resolution.width", width)
        .Want(p + ".resolution.height", height)
        .Want(p + ".framerate", ele.Fps)
        .Want(p + ".gop", ele.Fps);
    const int level = Ycam2QualityLevel(ele.Quality);
    if (ele.VdoType == VDO_TYPE_MJPEG) {
        edit.Want(p + ".jpeg_quality", kYcam2JpegQuality.ToCam(level));
    } else if (ele.BitrateCtrl == 1) {
        edit.Want(p + ".quality.value", kYcam2VbrQuality.ToCam(level))
            .Want(p + ".ratecontrol.bitrate", std::to_string(kYcam2VbrBitrate[index < 2 ? index : 2][level - 1]));
    } else if (ele.BitrateCtrl == 2) {
        edit.Want(p + ".quality.value", Ycam2CbrQuality(ele.Cbr, index))
            .Want(p + ".ratecontrol.bitrate", std::to_string(ele.Cbr));
    }
}
}  // namespace

int YCAMAPI_V2::GetProfileIndex(int stmNo, const std::string& reso)
{
    if (stmNo != 0) {
        return stmNo - 1;
    }
    if (reso == "1280x720" || reso == "640x360") {
        return 1;
    }
    return reso == "320x180" ? 2 : 0;
}

int YCAMAPI_V2::SetStmProfile(STM_PROFILE& profile)
{
    const int rec = GetProfileIndex(profile.RecStm.StmNo, profile.RecStm.Reso);
    const int live = GetProfileIndex(profile.LiveStm.StmNo, profile.LiveStm.Reso);
    const int mob = GetProfileIndex(profile.MobileStm.StmNo, profile.MobileStm.Reso);
    const STM_ELEMENT recEle(0, profile);
    const STM_ELEMENT liveEle(1, profile);
    const STM_ELEMENT mobEle(2, profile);
    if (!Ycam2StreamValid(recEle) || (live != rec && !Ycam2StreamValid(liveEle)) ||
        (mob != live && !Ycam2StreamValid(mobEle))) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    kit::ParamEdit edit(*this, ycam2::GroupPage("profile"));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    // Applied in this order: a mobile stream sharing the recording profile (not the live one)
    // is written last and wins.
    Ycam2WantStream(edit, recEle, rec);
    if (live != rec) {
        Ycam2WantStream(edit, liveEle, live);
    }
    if (mob != live) {
        Ycam2WantStream(edit, mobEle, mob);
    }
    int ret = edit.Commit();
    if (ret != 0) {
        return ret;
    }
    // The camera restarts its encoders after a profile change, and also settles when nothing changed.
    kit::WaitAfterChange activate(m_DevCap.GetActivateTime());
    activate();
    SaveStmProfileParams(profile);
    return 0;
}

int YCAMAPI_V2::GetPathPortByIndex(std::string& path, int& port, int index)
{
    std::string group;
    std::string key;
    if (m_StmType == STM_TYPE_RTSP) {
        group = "rtsp";
        key = "rtsp.port";
    } else if (m_StmType == STM_TYPE_HTTP) {
        group = "http";
        key = "http.port";
    } else {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    kit::ParamEdit edit(*this, ycam2::GroupPage(group));
    int ret = edit.Read();
    if (ret != 0) {
        return ret;
    }
    std::string value;
    edit.Current(key, value);
    path = "/v0" + std::to_string(index + 1);
    port = TextToInt(value);
    return 0;
}

int YCAMAPI_V2::GetPathPort(std::string& path, int& port)
{
    return GetPathPortByIndex(path, port, GetProfileIndex(m_RecStm.StmNo, m_RecStm.Reso));
}

int YCAMAPI_V2::GetLivePathPort(std::string& path, int& port)
{
    return GetPathPortByIndex(path, port, GetProfileIndex(m_LiveStm.StmNo, m_LiveStm.Reso));
}

int YCAMAPI_V2::GetMobilePathPort(std::string& path, int& port)
{
    return GetPathPortByIndex(path, port, GetProfileIndex(m_MobileStm.StmNo, m_MobileStm.Reso));
}
