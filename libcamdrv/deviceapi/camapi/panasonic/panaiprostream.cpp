// The i-PRO driver's streams: applying and comparing a stream profile through the "setdata"
// page, and the stream paths. Camera stream 1 is the JPEG stream, streams 2 to 5 the encoder
// streams (keys without a suffix for stream 2, "_1" ... for the next ones).
#include <string>
#include <vector>

#include "capmodel/streamcap.h"
#include "deviceapi/camapi/panasonic/panaiprolog.h"
#include "deviceapi/camapi/panasonic/panasoniciproapi.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/streampath.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

namespace {

// The codec mask bit of H.265.
const unsigned int kPanaIProH265Mask = 0x10;

// Paths of channel 1 (the stream's suffix follows) and of the other channels (stream 1 named).
const kit::StreamPathRow kPanaIProPaths[] = {
    {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "cgi-bin/mjpeg"},
    {VDO_TYPE_MPEG4, STM_TYPE_RTSP, "/MediaInput/mpeg4", kit::kPortOnPage},
    {VDO_TYPE_H264, STM_TYPE_RTSP, "/MediaInput/h264", kit::kPortOnPage},
    {VDO_TYPE_H265, STM_TYPE_RTSP, "/Src/MediaInput", kit::kPortOnPage},
};
const kit::StreamPathRow kPanaIProChannelPaths[] = {
    {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "cgi-bin/mjpeg?ch=%c"},
    {VDO_TYPE_MPEG4, STM_TYPE_RTSP, "/MediaInput/mpeg4/stream_1/ch_%c", kit::kPortOnPage},
    {VDO_TYPE_H264, STM_TYPE_RTSP, "/MediaInput/h264/stream_1/ch_%c", kit::kPortOnPage},
    {VDO_TYPE_H265, STM_TYPE_RTSP, "/Src/MediaInput", kit::kPortOnPage},
};

std::string& PanaIProAt(PanasonicIProAPI::ParamMap& read, const std::string& key)
{
    return read[key];
}

}  // namespace

std::string PanasonicIProAPI::GetStmKeySuffix(int stmNo)
{
    return stmNo <= 2 ? std::string() : "_" + std::to_string(stmNo - 1);
}

std::string PanasonicIProAPI::GetStmPathSuffix(int stmNo)
{
    if (m_DevCap.IsApiSpecified("STM_KEY_V2")) {
        return stmNo <= 1 ? "/stream" : "/stream_" + std::to_string(stmNo - 1);
    }
    return stmNo <= 2 ? std::string() : "/stream_" + std::to_string(stmNo - 1);
}

std::string PanasonicIProAPI::GetWidthText(const std::string& reso)
{
    return reso.substr(0, reso.find('x'));
}

bool PanasonicIProAPI::SetIfDiffers(ParamMap& changes, const std::string& key, const std::string& current,
                                    const std::string& wanted)
{
    if (current == wanted) {
        return false;
    }
    changes[key] = wanted;
    return true;
}

std::string PanasonicIProAPI::GetQualityText(const std::string& quality)
{
    static const kit::ValueMap kQual =
        kit::ValueMap::Texts({{"1", "9"}, {"2", "7"}, {"3", "5"}, {"4", "2"}, {"5", "0"}});
    return kQual.TextToCam(quality);
}

std::string PanasonicIProAPI::GetMpeg4QualityText(const std::string& quality)
{
    static const kit::ValueMap kQual =
        kit::ValueMap::Texts({{"1", "low"}, {"2", "low"}, {"3", "normal"}, {"4", "normal"}, {"5", "fine"}});
    return kQual.TextToCam(quality);
}

std::string PanasonicIProAPI::GetCamFpsText(const std::string& fps)
{
    static const kit::ValueMap kFloatFps = kit::ValueMap::Texts({{"4", "4.2"}, {"6", "6.25"}, {"8", "8.3"}});
    if (fps == "7") {
        return "7.5";
    }
    if (m_DevCap.IsApiSpecified("FLOAT_FPS")) {
        return kFloatFps.TextToCam(fps, fps);
    }
    return fps;
}

std::string PanasonicIProAPI::GetBitRateByReso(const std::string& reso, const std::string& quality)
{
    // Columns: MAX_BITRATE_4096, MAX_BITRATE_3072, width above 640, the rest.
    static const char* const kRates[5][4] = {
        {"256", "256", "256", "64"},
        {"512", "512", "1024", "512"},
        {"1024", "1024", "2048", "1024"},
        {"2048", "2048", "4096", "2048"},
        {"4096", "3072", "8192", "4096"},
    };
    if (quality.size() != 1 || quality[0] < '1' || quality[0] > '5') {
        return "";
    }
    int column = 3;
    if (m_DevCap.IsApiSpecified("MAX_BITRATE_4096")) {
        column = 0;
    } else if (m_DevCap.IsApiSpecified("MAX_BITRATE_3072")) {
        column = 1;
    } else if (TextToInt(GetWidthText(reso)) > 640) {
        column = 2;
    }
    return kRates[quality[0] - '1'][column];
}

int PanasonicIProAPI::ResolveStmNo(int stmNo, int defStmNo, int vdoType)
{
    if (stmNo > 0) {
        return stmNo;
    }
    if (m_DevCap.IsApiSpecified("STREAM_NO_V2") || defStmNo <= 0) {
        return vdoType == VDO_TYPE_MJPEG ? 1 : 2;
    }
    return defStmNo;
}

int PanasonicIProAPI::GetRecStmNo(int stmNo, int vdoType)
{
    return ResolveStmNo(stmNo, m_DevCap.GetDefRecStm(vdoType), vdoType);
}

int PanasonicIProAPI::GetLiveStmNo(int stmNo, int vdoType)
{
    return ResolveStmNo(stmNo, m_DevCap.GetDefLiveStm(vdoType), vdoType);
}

int PanasonicIProAPI::GetMobileStmNo(int stmNo, int vdoType)
{
    return ResolveStmNo(stmNo, m_DevCap.GetDefLiveStm(vdoType), vdoType);
}

int PanasonicIProAPI::AddStmParamKeys(ParamMap& read, const STM_PROFILE& profile, int stmNo)
{
    std::vector<std::string> keys = {"IMAGESELECT", "IMAGERATIO", "STREAMMODE"};
    if (m_DevCap.GetNativeDewarpType() != 0) {
        keys.insert(keys.end(), {"FISHEYE_UPSIDEDOWN", "FISHEYE_IMAGEMODE"});
    }
    if (m_DevCap.IsApiSpecified("SET_FOV_IMG_FPS")) {
        keys.push_back("IMAGEFPS");
    }
    if (m_DevCap.IsApiSpecified("SET_FOV_IMG_SVGA")) {
        keys.push_back("IMAGESVGA");
    }
    const std::string s = GetStmKeySuffix(stmNo);
    switch (profile.VdoType) {
    case VDO_TYPE_MJPEG:
        if (stmNo != 1 || profile.StmType != STM_TYPE_HTTP) {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        keys.insert(keys.end(), {"LIVESIZE", "LIVEINT", "LIVEQUAL"});
        if (m_DevCap.IsApiSpecified("MULTI_MJPEG")) {
            keys.insert(keys.end(), {"LIVESIZE2", "LIVESIZE3", "LIVEQUALBASE"});
        }
        keys.insert(keys.end(), {"MPEG", "MPEG_2", "H264", "H264_2"});
        if (m_DevCap.IsApiSpecified("H264_4STREAM")) {
            keys.insert(keys.end(), {"H264_3", "H264_4"});
        }
        break;
    case VDO_TYPE_MPEG4:
        if (profile.StmType != STM_TYPE_RTSP) {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        for (const char* k : {"MPEG", "MPEGBWC", "NRFRAMERATE", "MPEGSIZE", "RTSPMODE", "FPRIORITY", "MPEGQUAL",
                              "MPEGRINT"}) {
            keys.push_back(k + s);
        }
        break;
    case VDO_TYPE_H264:
    case VDO_TYPE_H265:
        if (profile.StmType != STM_TYPE_RTSP) {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        for (const char* k : {"H264", "H264BWC", "H264NRFRAMERATE", "H264SIZE", "H264RTSPMODE", "H264FPRIORITY",
                              "H264RINT"}) {
            keys.push_back(k + s);
        }
        if (m_DevCap.GetVdoTypeCap() & kPanaIProH265Mask) {
            keys.push_back("STREAMENCMODE" + s);
        }
        if (m_DevCap.IsApiSpecified("REAL_VBR")) {
            keys.push_back("H264QUAL" + s);
        }
        break;
    default:
        return RET_CAMAPI_NO_CAPABILITY;
    }
    for (const std::string& key : keys) {
        read.emplace(key, "");
    }
    return 0;
}

int PanasonicIProAPI::CheckStmMode(int vdoType, std::string current)
{
    std::string wanted;
    switch (vdoType) {
    case VDO_TYPE_MJPEG: return 0;
    case VDO_TYPE_MPEG4: wanted = "0"; break;
    case VDO_TYPE_H264:
    case VDO_TYPE_H265: wanted = "1"; break;
    default: return RET_CAMAPI_NO_CAPABILITY;
    }
    if (current.empty() || current == wanted) {
        return 0;
    }
    const int ret = SetParam("set_stream", "stream_mode", wanted);
    if (ret != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "Set Stream Params failed. RetDevApi=%d\n", ret);
    }
    return ret;
}

bool PanasonicIProAPI::DisableVideoStms(ParamMap& changes, ParamMap& read, const std::string& streamMode)
{
    std::vector<std::string> keys;
    if (streamMode.empty() || streamMode == "0") {
        keys = {"MPEG", "MPEG_2"};
    } else if (streamMode == "1") {
        keys = {"H264", "H264_2"};
        if (m_DevCap.IsApiSpecified("H264_4STREAM")) {
            keys.insert(keys.end(), {"H264_3", "H264_4"});
        }
    }
    bool changed = false;
    for (const std::string& key : keys) {
        changed |= SetIfDiffers(changes, key, PanaIProAt(read, key), "0");
    }
    return changed;
}

bool PanasonicIProAPI::ResolveMultiMjpegSizes(ParamMap& changes, ParamMap& read, const std::string& fov,
                                              const std::string& recReso, int recStmNo)
{
    StreamCap* stmCap = m_DevCap.GetStmCap(0, fov, recStmNo, "", 0, "");
    if (stmCap == nullptr) {
        return false;
    }
    const std::list<std::string> resos = stmCap->GetResoList(VDO_TYPE_MJPEG);
    if (resos.empty()) {
        return false;
    }
    const std::string width = GetWidthText(recReso);
    const std::string size2 = PanaIProAt(read, "LIVESIZE2");
    const std::string size3 = PanaIProAt(read, "LIVESIZE3");
    // The three JPEG sizes must differ: a second or third size equal to the new first one
    // moves to a size none of the others holds.
    const char* moved = nullptr;
    std::string other;
    if (size3 == width) {
        moved = "LIVESIZE3";
        other = size2;
    } else if (size2 == width) {
        moved = "LIVESIZE2";
        other = size3;
    } else {
        return false;
    }
    for (const std::string& reso : resos) {
        const std::string w = GetWidthText(reso);
        if (w != other && w != width) {
            changes[moved] = w;
            return true;
        }
    }
    return false;
}

bool PanasonicIProAPI::DisableUnusedStms(ParamMap& changes, ParamMap& read, int vdoType, int rec, int live,
                                         int mobile)
{
    std::string prefix;
    if (vdoType == VDO_TYPE_MPEG4) {
        prefix = "MPEG";
    } else if (vdoType == VDO_TYPE_H264 || vdoType == VDO_TYPE_H265) {
        prefix = "H264";
    } else {
        return false;
    }
    const int last = m_DevCap.IsApiSpecified("H264_4STREAM") ? 5 : 3;
    bool changed = false;
    for (int i = 2; i <= last; ++i) {
        if (i == rec || i == live || i == mobile) {
            continue;
        }
        const std::string key = prefix + GetStmKeySuffix(i);
        changed |= SetIfDiffers(changes, key, PanaIProAt(read, key), "0");
    }
    return changed;
}

int PanasonicIProAPI::FillStmParams(bool& changed, ParamMap& changes, int vdoType, const STM_ELEMENT& ele,
                                    ParamMap& read, int stmNo)
{
    const std::string s = GetStmKeySuffix(stmNo);
    const std::string width = GetWidthText(ele.Reso);
    std::string sizeKey;
    std::string fpsKey;
    std::string fps;
    std::string qualKey;
    std::string qual;
    std::string rtspKey;
    std::string prioKey;
    std::string prio;
    std::string onKey;
    std::string gopKey;
    switch (vdoType) {
    case VDO_TYPE_MJPEG:
        if (ele.BitrateCtrl != 1) {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        if (m_DevCap.IsApiSpecified("SET_MJPEG_3M_V2") && width == "2048") {
            if (SetParam("set_jpeg", "jpeg_resolution", width) != 0) {
                DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "Set MJPEG resolution by set jpeg cgi failed.\n");
            }
        }
        sizeKey = "LIVESIZE";
        fpsKey = "LIVEINT";
        fps = GetCamFpsText(ele.Fps);
        qualKey = "LIVEQUAL";
        qual = GetQualityText(ele.Quality);
        break;
    case VDO_TYPE_MPEG4:
        sizeKey = "MPEGSIZE" + s;
        fpsKey = "NRFRAMERATE" + s;
        fps = ele.Fps;
        rtspKey = "RTSPMODE" + s;
        prioKey = "FPRIORITY" + s;
        onKey = "MPEG" + s;
        gopKey = "MPEGRINT" + s;
        if (m_DevCap.IsApiSpecified("MPEG4_CBR_MODE")) {
            qualKey = "MPEGQUAL" + s;
            qual = GetMpeg4QualityText(ele.Quality);
            prio = "0";
        } else {
            qualKey = "MPEGBWC" + s;
            prio = "1";
            qual = ele.BitrateCtrl == 2 ? std::to_string(ele.Cbr) : GetBitRateByReso(ele.Reso, ele.Quality);
        }
        break;
    case VDO_TYPE_H264:
    case VDO_TYPE_H265: {
        const bool realVbr = m_DevCap.IsApiSpecified("REAL_VBR");
        sizeKey = "H264SIZE" + s;
        fpsKey = "H264NRFRAMERATE" + s;
        fps = GetCamFpsText(ele.Fps);
        qualKey = "H264BWC" + s;
        rtspKey = "H264RTSPMODE" + s;
        prioKey = "H264FPRIORITY" + s;
        onKey = "H264" + s;
        gopKey = "H264RINT" + s;
        if (ele.BitrateCtrl == 2) {
            prio = realVbr ? "0" : "1";
            qual = std::to_string(ele.Cbr);
        } else if (realVbr) {
            prio = "4";
            qual = GetBitRateByQual(ele);
            changed |= SetIfDiffers(changes, "H264QUAL" + s, PanaIProAt(read, "H264QUAL" + s),
                                    GetQualityText(ele.Quality));
        } else {
            prio = "1";
            qual = GetBitRateByReso(ele.Reso, ele.Quality);
        }
        break;
    }
    default:
        return RET_CAMAPI_NO_CAPABILITY;
    }
    changed |= SetIfDiffers(changes, sizeKey, PanaIProAt(read, sizeKey), width);
    changed |= SetIfDiffers(changes, fpsKey, PanaIProAt(read, fpsKey), fps);
    changed |= SetIfDiffers(changes, qualKey, PanaIProAt(read, qualKey), qual);
    if (!rtspKey.empty()) {
        changed |= SetIfDiffers(changes, rtspKey, PanaIProAt(read, rtspKey), "1");
        changed |= SetIfDiffers(changes, prioKey, PanaIProAt(read, prioKey), prio);
        changed |= SetIfDiffers(changes, onKey, PanaIProAt(read, onKey), "1");
    }
    if (vdoType != VDO_TYPE_MJPEG && vdoType != VDO_TYPE_MPEG4 && (m_DevCap.GetVdoTypeCap() & kPanaIProH265Mask)) {
        // The camera reports the encoder under one key and takes it under another.
        const std::string enc = vdoType == VDO_TYPE_H265 ? "2" : "1";
        if (PanaIProAt(read, "STREAMENCMODE" + s) != enc) {
            changes["ENCODE_TYPE" + s] = enc;
            changed = true;
        }
    }
    if (!gopKey.empty()) {
        const std::string gop = m_KeyFrameInterval < 1 ? "1" : std::to_string(m_KeyFrameInterval);
        changed |= SetIfDiffers(changes, gopKey, PanaIProAt(read, gopKey), gop);
    }
    return 0;
}

int PanasonicIProAPI::SetStmProfile(STM_PROFILE& profile)
{
    const int vdo = profile.VdoType;
    const int rec = GetRecStmNo(profile.RecStm.StmNo, vdo);
    const int live = GetLiveStmNo(profile.LiveStm.StmNo, vdo);
    const int mobile = GetMobileStmNo(profile.MobileStm.StmNo, vdo);
    int ret = 0;
    if (profile.TvStandard != 0 && (ret = SyncTvStd(profile.TvStandard)) != 0) {
        return ret;
    }
    ParamMap read;
    for (int stmNo : {rec, live, mobile}) {
        if ((ret = AddStmParamKeys(read, profile, stmNo)) != 0) {
            return ret;
        }
    }
    const STM_ELEMENT recEle(0, profile);
    const STM_ELEMENT liveEle(1, profile);
    const STM_ELEMENT mobileEle(2, profile);
    const bool setLive = NeedSetLiveStm(profile);
    const bool setMobile = NeedSetMobileStm(profile);
    // A JPEG stream takes only VBR: refused before the image and stream mode are written.
    if (vdo == VDO_TYPE_MJPEG && (recEle.BitrateCtrl != 1 || (setLive && liveEle.BitrateCtrl != 1) ||
                                  (setMobile && mobileEle.BitrateCtrl != 1))) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    // The on keys of the encoder streams the profile leaves unused are read too, so that a
    // stream already off is not switched off again.
    if (vdo != VDO_TYPE_MJPEG) {
        const int last = m_DevCap.IsApiSpecified("H264_4STREAM") ? 5 : 3;
        const std::string prefix = vdo == VDO_TYPE_MPEG4 ? "MPEG" : "H264";
        for (int i = 2; i <= last; ++i) {
            read.emplace(prefix + GetStmKeySuffix(i), "");
        }
    }
    if ((ret = GetParams("setdata", read, ",")) != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "GetParams failed. RetDevApi=%d\n", ret);
        return ret;
    }
    if (m_DevCap.IsApiSpecified("MODIFY_MJPEG_RESO") && ModifyMjpegReso(read, profile.Fov) != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "Force modify MJPEG reso failed.\n");
    }
    if ((ret = SetImageMode(read, profile.Fov, profile.RecStm.Reso, profile.MountType)) != 0) {
        return ret;
    }
    if (m_DevCap.IsApiSpecified("5M_FISHEYE") && (ret = GetParams("setdata", read, ",")) != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "GetParams failed. RetDevApi=%d\n", ret);
        return ret;
    }
    if ((ret = CheckStmMode(vdo, PanaIProAt(read, "STREAMMODE"))) != 0) {
        return ret;
    }
    ParamMap changes;
    bool changed = false;
    if (vdo == VDO_TYPE_MJPEG) {
        changed |= DisableVideoStms(changes, read, PanaIProAt(read, "STREAMMODE"));
        if (!PanaIProAt(read, "LIVEQUALBASE").empty()) {
            changed |= SetIfDiffers(changes, "LIVEQUALBASE", PanaIProAt(read, "LIVEQUALBASE"), "1");
        }
        // "LIVESIZE" holds a width: only a new width can clash with the other two sizes.
        if (m_DevCap.IsApiSpecified("MULTI_MJPEG") && PanaIProAt(read, "LIVESIZE") != GetWidthText(profile.RecStm.Reso)) {
            changed |= ResolveMultiMjpegSizes(changes, read, profile.Fov, profile.RecStm.Reso, rec);
        }
    }
    if ((ret = FillStmParams(changed, changes, vdo, recEle, read, rec)) != 0) {
        return ret;
    }
    if (setLive && (ret = FillStmParams(changed, changes, vdo, liveEle, read, live)) != 0) {
        return ret;
    }
    if (setMobile && (ret = FillStmParams(changed, changes, vdo, mobileEle, read, mobile)) != 0) {
        return ret;
    }
    if (vdo != VDO_TYPE_MJPEG) {
        changed |= DisableUnusedStms(changes, read, vdo, rec, live, mobile);
    }
    if (changed && (ret = SetParams("setdata", changes)) != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "SetStream failed. RetDevApi=%d\n", ret);
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}

int PanasonicIProAPI::CheckStmProfile(const STM_PROFILE& profile, bool& matched)
{
    const int vdo = profile.VdoType;
    const int rec = GetRecStmNo(profile.RecStm.StmNo, vdo);
    const int live = GetLiveStmNo(profile.LiveStm.StmNo, vdo);
    const int mobile = GetMobileStmNo(profile.MobileStm.StmNo, vdo);
    bool changed = false;
    ParamMap read;
    ParamMap scratch;
    int ret = 0;
    for (int stmNo : {rec, live, mobile}) {
        if (ret == 0) {
            ret = AddStmParamKeys(read, profile, stmNo);
        }
    }
    if (ret == 0 && (ret = GetParams("setdata", read, ",")) != 0) {
        DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "GetParams failed. RetDevApi=%d\n", ret);
    }
    if (ret == 0) {
        ret = FillStmParams(changed, scratch, vdo, STM_ELEMENT(0, profile), read, rec);
    }
    if (ret == 0 && NeedSetLiveStm(profile)) {
        ret = FillStmParams(changed, scratch, vdo, STM_ELEMENT(1, profile), read, live);
    }
    if (ret == 0 && NeedSetMobileStm(profile)) {
        ret = FillStmParams(changed, scratch, vdo, STM_ELEMENT(2, profile), read, mobile);
    }
    matched = !changed;
    return ret;
}

int PanasonicIProAPI::GetStmPathPort(std::string& path, int& port, int stmNo)
{
    const kit::StreamPathRow* row = nullptr;
    const bool blChannel1 = m_Channel == "1";
    for (const kit::StreamPathRow& r : blChannel1 ? kPanaIProPaths : kPanaIProChannelPaths) {
        if (r.vdoType == m_VdoType) {
            row = &r;
        }
    }
    if (row == nullptr || row->stmType != m_StmType) {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    int newPort = m_Port;
    if (row->port == kit::kPortOnPage) {
        std::string rtspPort;
        const int ret = GetParam("setdata", "RTSPPORT", rtspPort, ",");
        if (ret != 0) {
            DRVLOG_AS(kPanaIProLogSource, LOG_LEVEL_DEBUG, "GetParams failed. RetDevApi=%d\n", ret);
            return ret;
        }
        newPort = TextToInt(rtspPort);
    }
    std::string newPath = kit::StreamPathOf(*this, *row, stmNo);
    if (m_VdoType == VDO_TYPE_H265) {
        newPath += GetStmPathSuffix(stmNo);
    } else if (m_VdoType != VDO_TYPE_MJPEG && blChannel1) {
        // RTSP tunnelled over HTTP has paths of its own.
        newPath = (m_RtspProtocol == 3 ? "/Src" : "") + newPath + GetStmPathSuffix(stmNo);
    }
    port = newPort;
    path = newPath;
    return 0;
}

int PanasonicIProAPI::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, GetRecStmNo(m_RecStm.StmNo, m_VdoType));
}

int PanasonicIProAPI::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, GetLiveStmNo(m_LiveStm.StmNo, m_VdoType));
}

int PanasonicIProAPI::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, GetMobileStmNo(m_MobileStm.StmNo, m_VdoType));
}
