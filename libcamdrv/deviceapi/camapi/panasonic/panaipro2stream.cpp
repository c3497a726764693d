// The second-generation i-PRO driver's streams: the image mode, the settings of the streams a
// profile uses, the other encoder streams switched off, smart coding, and the stream paths.
#include <list>
#include <map>
#include <set>
#include <string>

#include "capmodel/streamcap.h"
#include "deviceapi/camapi/panasonic/panaiprolog.h"
#include "deviceapi/camapi/panasonic/panasonicipro2api.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

namespace {

const char* const kPanaIPro2Setdata = "/cgi-bin/setdata";

bool PanaIPro2Has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

std::string PanaIPro2Width(const std::string& reso)
{
    return reso.substr(0, reso.find('x'));
}

// The used streams in ascending order, each with the first of recording, live view and mobile
// that names it.
std::map<int, const STM_SETTING*> PanaIPro2UsedStms(const STM_PROFILE& p)
{
    std::map<int, const STM_SETTING*> used;
    for (const STM_SETTING* s : {&p.RecStm, &p.LiveStm, &p.MobileStm}) {
        used.emplace(s->StmNo, s);
    }
    return used;
}

// Under a frame-rate limit every used stream's frame rate must be a whole number.
bool PanaIPro2FpsReadable(const STM_PROFILE& p)
{
    for (const auto& used : PanaIPro2UsedStms(p)) {
        const std::string& fps = used.second->Fps;
        if (fps.empty() || fps.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool PanasonicIPro2API::SetIfDiffers(KeyMap& changes, const std::string& key, const std::string& current,
                                     const std::string& wanted)
{
    if (current == wanted) {
        return false;
    }
    changes[key] = wanted;
    return true;
}

std::string PanasonicIPro2API::GetRealFpsText(const std::string& fps, const STM_PROFILE& profile)
{
    if (fps == "7") {
        return "7.5";
    }
    const bool hz25 = PanaIPro2Has(profile.Fov, "25fps") || PanaIPro2Has(profile.Fov, "50fps") ||
                      PanaIPro2Has(profile.Fov, "12.5fps") || PanaIPro2Has(profile.VideoMode, "25fps");
    if (hz25) {
        static const kit::ValueMap k25Hz = kit::ValueMap::Texts(
            {{"2", "2.1"}, {"3", "3.1"}, {"4", "4.2"}, {"6", "6.25"}, {"8", "8.3"}, {"12", "12.5"}});
        return k25Hz.TextToCam(fps, fps);
    }
    return fps;
}

std::string PanasonicIPro2API::GetImgModeFps(const std::string& text)
{
    for (const char* rate : {"30", "60", "25", "50", "12.5", "15"}) {
        if (PanaIPro2Has(text, (std::string(rate) + "fps").c_str())) {
            return rate;
        }
    }
    return "";
}

std::string PanasonicIPro2API::GetFisheyeImgModeText(const std::string& fov)
{
    static const kit::ValueMap kViews = kit::ValueMap::Texts({
        {"Fisheye", "fisheye"},
        {"Panorama", "panorama"},
        {"Double Panorama", "wpanorama"},
        {"Corridor", "corridor"},
        {"Single PTZ", "ptz_1"},
        {"Quad PTZ", "ptz_4"},
        {"Fisheye + Panorama", "double_1_f"},
        {"Fisheye + Double Panorama", "double_2_f"},
        {"Fisheye + Corridor", "double_3_f"},
        {"Fisheye + Quad PTZ", "double_f_4"},
    });
    return kViews.TextToCam(fov);
}

std::string PanasonicIPro2API::GetMountTypeText(int mountType)
{
    static const kit::ValueMap kMounts{{0, "ceiling"}, {1, "wall"}};
    return kMounts.ToCam(mountType);
}

std::string PanasonicIPro2API::GetQualityText(const std::string& quality)
{
    static const kit::ValueMap kQual =
        kit::ValueMap::Texts({{"1", "9"}, {"2", "7"}, {"3", "5"}, {"4", "2"}, {"5", "0"}});
    return kQual.TextToCam(quality);
}

std::string PanasonicIPro2API::StmChannelSuffix(int stmNo)
{
    return GetIndexSuffix(stmNo, "_") +
           GetChannelSuffix(static_cast<unsigned int>(m_DevCap.GetChannelList().size()), m_Channel, true);
}

bool PanasonicIPro2API::ImageModeApplies()
{
    return !(m_DevCap.GetFovList().empty() && m_DevCap.GetChannelList().size() > 1);
}

int PanasonicIPro2API::GetImageMode(KeyMap& current)
{
    current.clear();
    if (m_DevCap.GetNativeDewarpType() != 0) {
        current["FISHEYE_IMAGEMODE"] = current["FISHEYE_UPSIDEDOWN"] = "";
    } else {
        current["IMAGERATIO"] = "";
    }
    current["IMAGEFPS"] = current["IMAGESELECT"] = "";
    const int ret = GetParams(kPanaIPro2Setdata, current, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "Get ImageMode failed. Ret[%d]\n", ret);
    }
    return ret;
}

std::string PanasonicIPro2API::GetRealImgModeText(const STM_PROFILE& profile)
{
    const std::string& fov = profile.Fov;
    if (m_DevCap.IsApiSpecified("IMAGEMODE_V2")) {
        StreamCap* cap = m_DevCap.GetStmCap(profile.TvStandard, fov, profile.RecStm.StmNo, m_Channel,
                                            profile.MountType, profile.VideoMode);
        if (cap == nullptr) {
            DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_INFO, "Get StreamCap failed.\n");
            return "";
        }
        return cap->GetMaxReso() + "_" + GetImgModeFps(fov) + "fps" + (PanaIPro2Has(fov, "Dual mode") ? "_quad" : "");
    }
    if (PanaIPro2Has(fov, "2 mega")) {
        return "2m";
    }
    if (PanaIPro2Has(fov, "1.3 mega")) {
        return "1.3m";
    }
    return PanaIPro2Has(fov, "3 mega") ? "3m" : "";
}

bool PanasonicIPro2API::BuildImageModeParams(const STM_PROFILE& profile, KeyMap& current, KeyMap& changes)
{
    bool changed = false;
    if (m_DevCap.GetNativeDewarpType() != 0) {
        const std::string view = GetFisheyeImgModeText(profile.Fov);
        const std::string mount = GetMountTypeText(profile.MountType);
        if (current["FISHEYE_IMAGEMODE"] != view || current["FISHEYE_UPSIDEDOWN"] != mount) {
            changes["IMG_PATTERN"] = view;
            changes["LAYOUT"] = mount;
            changed = true;
        }
        if (!profile.VideoMode.empty() && !current["IMAGEFPS"].empty() && !current["IMAGESELECT"].empty()) {
            const std::string rate = GetImgModeFps(profile.VideoMode);
            if (current["IMAGEFPS"] != rate) {
                changes["img_mode"] = rate == "30" ? current["IMAGESELECT"] : current["IMAGESELECT"] + "_" + rate;
                changed = true;
            }
        }
        return changed;
    }
    if (!current["IMAGESELECT"].empty()) {
        changed |= SetIfDiffers(changes, "img_mode", current["IMAGESELECT"], GetRealImgModeText(profile));
    }
    if (!current["IMAGERATIO"].empty()) {
        std::string ratio;
        if (PanaIPro2Has(profile.Fov, "16:9")) {
            ratio = "16_9";
        } else if (PanaIPro2Has(profile.Fov, "4:3")) {
            ratio = "4_3";
        } else {
            const std::string& reso = profile.RecStm.Reso;
            const size_t x = reso.find('x');
            const double w = TextToInt(reso.substr(0, x));
            const double h = TextToInt(x == std::string::npos ? reso : reso.substr(x + 1));
            const double r = h == 0 ? 0 : w / h;
            const double d169 = r > 16.0 / 9.0 ? r - 16.0 / 9.0 : 16.0 / 9.0 - r;
            const double d43 = r > 4.0 / 3.0 ? r - 4.0 / 3.0 : 4.0 / 3.0 - r;
            ratio = h != 0 && d169 < d43 ? "16_9" : "4_3";
        }
        changed |= SetIfDiffers(changes, "imgratio", current["IMAGERATIO"], ratio);
    }
    if (!current["IMAGEFPS"].empty()) {
        changed |= SetIfDiffers(changes, "img_fps", current["IMAGEFPS"], GetImgModeFps(profile.Fov));
    }
    return changed;
}

int PanasonicIPro2API::SetImageMode(const STM_PROFILE& profile)
{
    KeyMap current;
    int ret = GetImageMode(current);
    if (ret != 0) {
        return ret;
    }
    KeyMap changes;
    if (!BuildImageModeParams(profile, current, changes)) {
        return 0;
    }
    const char* path = m_DevCap.GetNativeDewarpType() != 0 ? kPanaIPro2Setdata : "/cgi-bin/set_imgmode";
    if ((ret = SetParams(path, changes)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "Set ImageMode failed. Ret[%d]\n", ret);
    }
    return ret;
}

int PanasonicIPro2API::GetStmParams(const STM_PROFILE& profile, KeyMap& current)
{
    const int vdo = profile.VdoType;
    const bool h26x = vdo == VDO_TYPE_H264 || vdo == VDO_TYPE_H265;
    for (const auto& used : PanaIPro2UsedStms(profile)) {
        int n = used.first;
        const std::string s = GetIndexSuffix(n, "_");
        const std::string b = StmChannelSuffix(n);
        if (vdo == VDO_TYPE_MJPEG) {
            const std::string i = GetIndexSuffix(n, "");
            current["LIVESIZE" + i] = current["LIVEQUAL" + i] = current["LIVEINT"] = "";
        } else if (h26x) {
            if (!m_DevCap.IsApiSpecified("SKIP_RTSPMODE")) {
                current["H264RTSPMODE" + s] = "";
            }
            current["STREAMENCMODE" + s] = "";
            for (const char* k : {"H264NRFRAMERATE", "H264FPRIORITY", "H264BWC", "H264QUAL", "H264RINT"}) {
                current[k + b] = "";
            }
        }
    }
    for (int n = 1; n <= m_DevCap.GetMultiStmCnt(); ++n) {
        current["H264" + StmChannelSuffix(n)] = "";
        if (h26x) {
            current["H264SIZE" + StmChannelSuffix(n)] = "";
        }
    }
    return GetParams(kPanaIPro2Setdata, current, ",");
}

bool PanasonicIPro2API::IsStmResoSupported(const std::string& reso, int tvStd, const std::string& fov, int stmNo)
{
    StreamCap* cap = m_DevCap.GetStmCap(tvStd, fov, stmNo, "", 0, "");
    if (cap == nullptr) {
        return false;
    }
    for (const std::string& r : cap->GetResoList(m_VdoType)) {
        if (r == reso) {
            return true;
        }
    }
    return false;
}

bool PanasonicIPro2API::BuildStmParams(const STM_PROFILE& profile, KeyMap& current, KeyMap& changes)
{
    const int vdo = profile.VdoType;
    bool changed = false;
    auto want = [&](const std::string& key, const std::string& value) {
        changed |= SetIfDiffers(changes, key, current[key], value);
    };
    for (const auto& used : PanaIPro2UsedStms(profile)) {
        int n = used.first;
        const STM_SETTING& stm = *used.second;
        const std::string s = GetIndexSuffix(n, "_");
        const std::string b = StmChannelSuffix(n);
        const std::string width = PanaIPro2Width(stm.Reso);
        if (vdo == VDO_TYPE_MJPEG) {
            want("LIVESIZE" + GetIndexSuffix(n, ""), width);
            // The camera reports the quality per stream and takes it per size.
            static const std::map<int, std::pair<const char*, const char*>> kQualKeys = {
                {1, {"LIVEQUAL1280", "LIVEQUAL"}}, {2, {"LIVEQUAL640", "LIVEQUAL2"}}, {3, {"LIVEQUAL320", "LIVEQUAL3"}}};
            const auto q = kQualKeys.find(n);
            if (q != kQualKeys.end()) {
                changed |= SetIfDiffers(changes, q->second.first, current[q->second.second], GetQualityText(stm.Quality));
            }
            if (n == 1) {
                want("LIVEINT", GetRealFpsText(stm.Fps, profile));
            }
            continue;
        }
        if (vdo != VDO_TYPE_H264 && vdo != VDO_TYPE_H265) {
            continue;
        }
        want("H264" + b, "1");
        if (!m_DevCap.IsApiSpecified("SKIP_RTSPMODE")) {
            want("H264RTSPMODE" + s, "1");
        }
        // The camera reports the encoder under one key and takes it under another.
        const std::string enc = vdo == VDO_TYPE_H265 ? "2" : "1";
        if (current["STREAMENCMODE" + s] != enc) {
            changes["ENCODE_TYPE" + s] = enc;
            changed = true;
        }
        want("H264SIZE" + b, width);
        want("H264NRFRAMERATE" + b, GetRealFpsText(stm.Fps, profile));
        want("H264RINT" + b, m_KeyFrameInterval < 1 ? "1" : std::to_string(m_KeyFrameInterval));
        if (m_DevCap.IsApiSpecified("PAIRED_STM_RESO") && (n == 2 || n == 4)) {
            int prev = n - 1;
            want("H264SIZE" + GetIndexSuffix(prev, "_"), width);
        }
        if (m_DevCap.IsApiSpecified("LIMITED_STM_FPS")) {
            // A frame rate that is no number counts as 0: no limit applies to it.
            const int fps = TextToInt(stm.Fps);
            if ((fps >= 16 && PanaIPro2Has(profile.Fov, "30fps")) || (fps >= 13 && PanaIPro2Has(profile.Fov, "25fps"))) {
                if (!IsStmUsed(profile, 1)) {
                    want("H264NRFRAMERATE", "1");
                }
                if (!IsStmUsed(profile, 2)) {
                    want("H264SIZE_2", PanaIPro2Width(GetStmMinReso(2)));
                }
                if (!IsStmUsed(profile, 4)) {
                    want("H264SIZE_4", PanaIPro2Width(GetStmMinReso(4)));
                }
            }
        }
        if (m_DevCap.IsApiSpecified("LIMITED_STM_RESO") && n == 2 &&
            IsStmResoSupported(stm.Reso, profile.TvStandard, profile.Fov, 1)) {
            want("H264SIZE", width);
        }
        if (stm.BitrateCtrl == 2) {
            want("H264FPRIORITY" + b, "0");
            want("H264BWC" + b, std::to_string(stm.Cbr));
        } else if (stm.BitrateCtrl == 1) {
            want("H264FPRIORITY" + b, "4");
            want("H264QUAL" + b, GetQualityText(stm.Quality));
            STM_PROFILE one = profile;
            one.RecStm = stm;
            want("H264BWC" + b, GetBitRateByQual(STM_ELEMENT(0, one)));
        }
    }
    return changed;
}

bool PanasonicIPro2API::DisableUnusedStms(const STM_PROFILE& profile, KeyMap& current, KeyMap& changes)
{
    bool changed = false;
    for (int n = 1; n <= m_DevCap.GetMultiStmCnt(); ++n) {
        if (profile.VdoType == VDO_TYPE_MJPEG || !IsStmUsed(profile, n)) {
            const std::string key = "H264" + StmChannelSuffix(n);
            changed |= SetIfDiffers(changes, key, current[key], "0");
        }
    }
    return changed;
}

int PanasonicIPro2API::SetStmParams(const STM_PROFILE& profile, KeyMap& current)
{
    KeyMap changes;
    bool changed = BuildStmParams(profile, current, changes);
    changed |= DisableUnusedStms(profile, current, changes);
    if (!changed) {
        return 0;
    }
    return SetParams(kPanaIPro2Setdata, changes);
}

int PanasonicIPro2API::SetStmProfile(STM_PROFILE& profile)
{
    int ret = 0;
    if (m_DevCap.IsApiSpecified("LIMITED_STM_FPS") && !PanaIPro2FpsReadable(profile)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (ImageModeApplies() && (ret = SetImageMode(profile)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "SetImageMode failed. Ret[%d]\n", ret);
        return ret;
    }
    KeyMap current;
    if ((ret = GetStmParams(profile, current)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "GetParams failed. Ret[%d]\n", ret);
        return ret;
    }
    if ((ret = SetStmParams(profile, current)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "SetStream failed. Ret[%d]\n", ret);
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}

int PanasonicIPro2API::CheckStmProfile(const STM_PROFILE& profile, bool& matched)
{
    bool imageDiffers = false;
    KeyMap scratch;
    if (m_DevCap.IsApiSpecified("LIMITED_STM_FPS") && !PanaIPro2FpsReadable(profile)) {
        matched = false;
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (ImageModeApplies()) {
        KeyMap current;
        const int ret = GetImageMode(current);
        if (ret != 0) {
            matched = true;
            return ret;
        }
        imageDiffers = BuildImageModeParams(profile, current, scratch);
    }
    KeyMap current;
    const int ret = GetStmParams(profile, current);
    if (ret != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "GetParams failed. Ret[%d]\n", ret);
        matched = !imageDiffers;
        return ret;
    }
    const bool stmDiffers = BuildStmParams(profile, current, scratch);
    matched = !imageDiffers && !stmDiffers;
    return 0;
}

int PanasonicIPro2API::SetCodecOptimizationText(const std::string& text)
{
    std::set<int> stms = {m_RecStm.StmNo, m_LiveStm.StmNo, m_MobileStm.StmNo};
    KeyMap keys;
    for (int n : stms) {
        keys["SMARTCODING" + StmChannelSuffix(n)] = keys["STREAMENCMODE" + GetIndexSuffix(n, "_")] =
            keys["H264FPRIORITY" + StmChannelSuffix(n)] = "";
    }
    int ret = GetParams(kPanaIPro2Setdata, keys, ",");
    if (ret != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_INFO, "GetParams failed. RetDevApi = %d\n", ret);
        return ret;
    }
    static const kit::ValueMap kSmart = kit::ValueMap::Texts({{"Off", "0"}, {"On(Low)", "1"}, {"On(Mid)", "2"}});
    bool changed = false;
    for (int n : stms) {
        const std::string b = StmChannelSuffix(n);
        const bool h265Cbr = keys["STREAMENCMODE" + GetIndexSuffix(n, "_")] == "2" && keys["H264FPRIORITY" + b] == "0";
        // Smart coding of an H.265 stream under CBR is off whatever is asked.
        std::string wanted = kSmart.TextToCam(text);
        if (h265Cbr && !wanted.empty()) {
            wanted = "0";
        }
        if (keys["SMARTCODING" + b] != wanted) {
            keys["SMARTCODING" + b] = wanted;
            changed = true;
        }
    }
    if (!changed) {
        return 0;
    }
    if ((ret = SetParams(kPanaIPro2Setdata, keys)) != 0) {
        DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_INFO, "SetParams failed. RetDevApi = %d\n", ret);
    }
    return ret;
}

int PanasonicIPro2API::GetStmPathPort(std::string& path, int& port, int stmNo)
{
    if (m_StmType == STM_TYPE_RTSP) {
        std::string rtspPort;
        const int ret = GetParam(kPanaIPro2Setdata, "RTSPPORT", rtspPort, ",");
        if (ret != 0) {
            DRVLOG_AS(kPanaIPro2LogSource, LOG_LEVEL_DEBUG, "GetParam failed. Ret[%d]\n", ret);
            return ret;
        }
        port = TextToInt(rtspPort);
        const std::string tail = std::to_string(stmNo) + (m_Channel == "1" ? "" : "/ch_" + m_Channel);
        if (m_VdoType == VDO_TYPE_H265) {
            path = "/Src/MediaInput/stream_" + tail;
        } else if (m_VdoType == VDO_TYPE_H264) {
            path = m_RtspProtocol == 3                            ? "/Src/MediaInput/h264/stream_" + tail
                   : m_DevCap.IsApiSpecified("H264_RTSP_PATH_V2") ? "/Src/MediaInput/stream_" + tail
                                                                  : "/MediaInput/h264/stream_" + tail;
        } else {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        return 0;
    }
    if (m_StmType == STM_TYPE_HTTP && m_VdoType == VDO_TYPE_MJPEG) {
        KeyMap query{{"stream", std::to_string(stmNo)}};
        if (m_Channel != "1") {
            query["ch"] = m_Channel;
        }
        path = BuildQueryPath("/cgi-bin/mjpeg", query);
        port = m_Port;
        return 0;
    }
    return RET_CAMAPI_NO_CAPABILITY;
}

int PanasonicIPro2API::GetPathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_RecStm.StmNo);
}

int PanasonicIPro2API::GetLivePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_LiveStm.StmNo);
}

int PanasonicIPro2API::GetMobilePathPort(std::string& path, int& port)
{
    return GetStmPathPort(path, port, m_MobileStm.StmNo);
}
