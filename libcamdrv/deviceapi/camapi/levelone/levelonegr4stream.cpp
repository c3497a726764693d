// The group-4 driver's stream profile: TV standard and fisheye first, then the rate settings of
// every stream and the resolution value in one update, or the single-stream layout of the
// cameras whose recording stream has no number.
#include <string>
#include <vector>

#include "commonutils.h"
#include "deviceapi/camapi/levelone/levelonegr4api.h"
#include "deviceapi/camapi/levelone/levelonegr4log.h"
#include "deviceapi/camapi/levelone/levelonepaths.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

// Q factor of an MJPEG quality.
const kit::ValueMap kGr4Qfactor{{1, "1"}, {2, "20"}, {3, "35"}, {4, "50"}, {5, "70"}};
// Variable bit rates of a quality, by row of the camera family.
const kit::ValueMap kGr4VbrSingle{{1, "256"}, {2, "512"}, {3, "1024"}, {4, "2048"}, {5, "4096"}};
const kit::ValueMap kGr4VbrHigher{{1, "1024"}, {2, "2048"}, {3, "4096"}, {4, "8192"}, {5, "16384"}};
const kit::ValueMap kGr4VbrMain{{1, "512"}, {2, "1024"}, {3, "2048"}, {4, "4096"}, {5, "8192"}};
const kit::ValueMap kGr4VbrOther{{1, "128"}, {2, "256"}, {3, "512"}, {4, "1024"}, {5, "2048"}};

const char* const kGr4CurrentKeys[] = {
    "root.Image.I0.Appearance.Resolution",       "root.Image.I0.Appearance.MjpegQfactor",
    "root.Image.I0.RateControl.H264Mode",        "root.Framerate.H264",
    "root.Image.I0.Appearance.H264Bitrate",      "root.Image.I0.Appearance.H264VideoKeyFrameInterval",
    "root.Image.I0.RateControl.H264_2Mode",      "root.Framerate.H264_2",
    "root.Image.I0.Appearance.H264_2Bitrate",    "root.Image.I0.Appearance.H264_2VideoKeyFrameInterval",
};

// The quality code of a quality text "1".."5"; 0 for any other text.
int Gr4QualityCode(const std::string& quality)
{
    return quality.size() == 1 && quality[0] >= '1' && quality[0] <= '5' ? quality[0] - '0' : 0;
}

// Sets map[key] when the wanted text differs from the current one; true when it did.
bool Gr4SetParamIfChanged(std::map<std::string, std::string>& changes, const std::string& key,
                       const std::string& current, const std::string& wanted)
{
    if (current == wanted) {
        return false;
    }
    changes[key] = wanted;
    return true;
}

// The current value of a key ("" when the listing lacked it).
std::string Gr4Cur(const std::map<std::string, std::string>& current, const std::string& key)
{
    const auto it = current.find(key);
    return it == current.end() ? "" : it->second;
}

// The four rate keys of an H.264 stream ("H264" or "H264_2").
bool Gr4SetH264Keys(std::map<std::string, std::string>& changes, const std::map<std::string, std::string>& current,
                    const std::string& x, const std::string& mode, const std::string& fps, const std::string& bitrate,
                    const std::string& interval)
{
    const std::pair<std::string, std::string> keys[] = {
        {"Image.I0.RateControl." + x + "Mode", mode},
        {"Framerate." + x, fps},
        {"Image.I0.Appearance." + x + "Bitrate", bitrate},
        {"Image.I0.Appearance." + x + "VideoKeyFrameInterval", interval},
    };
    bool blSet = false;
    for (const auto& kv : keys) {
        blSet = Gr4SetParamIfChanged(changes, kv.first, Gr4Cur(current, "root." + kv.first), kv.second) || blSet;
    }
    return blSet;
}

}  // namespace

std::string LevelOneGr4API::GetBitrateOrQfactor(int vdoType, int bitrateCtrl, const std::string& quality, int cbr,
                                                int stmNo) const
{
    if (bitrateCtrl == 2) {
        return std::to_string(cbr);
    }
    const int code = Gr4QualityCode(quality);
    if (vdoType == VDO_TYPE_MJPEG) {
        return kGr4Qfactor.ToCam(code);
    }
    if (vdoType < 1 || vdoType > 3) {
        return "";
    }
    if (stmNo < 1) {
        return kGr4VbrSingle.ToCam(code);
    }
    if (m_DevCap.IsApiSpecified("HIGHER_VBR_RATE")) {
        return kGr4VbrHigher.ToCam(code);
    }
    if (stmNo == 1 || IsModelInList("P,Q,X,Z,830Z", "DynaColor") || IsModelInList("NBR,NDR,NBF", "DivioTec") ||
        m_DevCap.GetVendor() == "SHARP" || IsModelInList("BD46", "Beward") || IsModelInList("IC", "HJT")) {
        return kGr4VbrMain.ToCam(code);
    }
    return kGr4VbrOther.ToCam(code);
}

bool LevelOneGr4API::SetStmRateParams(std::map<std::string, std::string>& changes,
                                      const std::map<std::string, std::string>& current, const STM_ELEMENT& stm) const
{
    const std::string bitrate = GetBitrateOrQfactor(stm.VdoType, stm.BitrateCtrl, stm.Quality, stm.Cbr, stm.StmNo);
    const std::string mode = stm.BitrateCtrl == 2 ? "cbr" : "vbr";
    const int interval = m_KeyFrameInterval >= 0 ? m_KeyFrameInterval : TextToInt(stm.Fps);
    if (stm.VdoType != VDO_TYPE_MJPEG) {
        return Gr4SetH264Keys(changes, current, stm.StmNo == 2 ? "H264_2" : "H264", mode, stm.Fps, bitrate,
                              std::to_string(interval));
    }
    bool blSet = Gr4SetParamIfChanged(changes, "Image.I0.Appearance.MjpegQfactor",
                                   Gr4Cur(current, "root.Image.I0.Appearance.MjpegQfactor"), bitrate);
    blSet = Gr4SetParamIfChanged(changes, "Framerate.MJPEG", Gr4Cur(current, "root.Framerate.MJPEG"), stm.Fps) || blSet;
    return blSet;
}

int LevelOneGr4API::SetFpsAdditional(const std::map<std::string, std::string>& sent)
{
    std::map<std::string, std::string> rates;
    for (const char* key : {"Framerate.MJPEG", "Framerate.H264", "Framerate.H264_2"}) {
        const auto it = sent.find(key);
        if (it != sent.end() && !it->second.empty()) {
            rates[key] = it->second;
        }
    }
    if (rates.empty()) {
        return 0;
    }
    const int ret = Gr4Update(rates);
    if (ret != 0) {
        return ret;
    }
    kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    return 0;
}

int LevelOneGr4API::SetStmProfile(STM_PROFILE& profile)
{
    int ret = 0;
    if (profile.TvStandard != 0) {
        ret = SetTvStd(profile.TvStandard, profile.Fov);
        if (ret != 0) {
            return ret;
        }
    }
    if (m_DevCap.GetNativeDewarpType() != 0) {
        ret = SetMountTypeAndDewarpView(profile.MountType, profile.Fov);
        if (ret != 0) {
            L1GR4LOG(LOG_LEVEL_NOTICE, "Failed to set mount type and view mode. (%d)\n", ret);
            return ret;
        }
    }
    if (IsApiSpecified("MAX_VIEW_RANGE")) {
        ret = SendHttpGet("/cgi-bin/camctrl.cgi?digitalzoom_num=1");
        if (ret != 0) {
            L1GR4LOG(LOG_LEVEL_INFO, "Set fisheye digital zoom failed. errno = %d\n", ret);
            return ret;
        }
    }
    if (profile.RecStm.StmNo < 1) {
        return SetSingleStmProfile(profile);
    }
    const std::string groups = IsApiSpecified("INDEPEDENT_FPS")          ? "Image&group=Framerate"
                               : IsApiSpecified("INDEPEDENT_GET_FPS_V2") ? "Framerate&group=Image.I0.Appearance&group=Image.I0.RateControl"
                                                                         : "Image";
    std::map<std::string, std::string> current;
    for (const char* key : kGr4CurrentKeys) {
        current[key] = "";
    }
    // The MJPEG frame rate is compared as well: a profile in place is not written again.
    current["root.Framerate.MJPEG"] = "";
    ret = Gr4List(std::string(levelone::kGr4List) + groups, current);
    if (ret != 0) {
        L1GR4LOG(LOG_LEVEL_INFO, "Failed to get stm params. (%d)\n", ret);
        return ret;
    }
    std::map<std::string, std::string> changes;
    bool blChanged = SetStmRateParams(changes, current, STM_ELEMENT(0, profile));
    if (NeedSetLiveStm(profile)) {
        blChanged = SetStmRateParams(changes, current, STM_ELEMENT(1, profile)) || blChanged;
    }
    if (NeedSetMobileStm(profile)) {
        blChanged = SetStmRateParams(changes, current, STM_ELEMENT(2, profile)) || blChanged;
    }
    std::string reso = current["root.Image.I0.Appearance.Resolution"];
    blChanged = SetMultiStmReso(profile, reso) || blChanged;
    changes["Image.I0.Appearance.Resolution"] = reso;
    if (blChanged) {
        ret = Gr4Update(changes);
        if (ret != 0) {
            return ret;
        }
        kit::WaitAfterChange(m_DevCap.GetActivateTime())();
        if (IsApiSpecified("SET_FPS_ADDITIONAL")) {
            ret = SetFpsAdditional(changes);
            if (ret != 0) {
                return ret;
            }
        }
    }
    if (IsApiSpecified("FISH_EYE_V2") && m_DevCap.GetNativeDewarpType() != 0) {
        ret = SetFisheyeViewMode(profile.MountType, profile.Fov);
        if (ret != 0) {
            return ret;
        }
    }
    SaveStmProfileParams(profile);
    return 0;
}

// ---- single-stream layout ----

int LevelOneGr4API::SetSingleStmProfile(const STM_PROFILE& profile)
{
    std::map<std::string, std::string> current;
    for (size_t i = 0; i < 6; ++i) {
        current[kGr4CurrentKeys[i]] = "";
    }
    if (IsApiSpecified("D1_FROM_SUB_STM")) {
        for (size_t i = 6; i < 10; ++i) {
            current[kGr4CurrentKeys[i]] = "";
        }
    }
    if (IsApiSpecified("MPEG4_MODEL")) {
        current["root.Image.I0.Appearance.Mpeg4Bitrate"] = "";
        current["root.Image.I0.RateControl.Mpeg4Mode"] = "";
    }
    current["root.Framerate.MJPEG"] = "";
    // The frame rates it compares are a group of their own: listed with the image settings, so
    // that a profile in place is not written again.
    int ret = Gr4List(std::string(levelone::kGr4List) + "Image&group=Framerate", current);
    if (ret != 0) {
        return ret;
    }
    const STM_SETTING& rec = profile.RecStm;
    const std::map<std::string, std::string> stm{
        {"codec", GetVideoType(profile.VdoType)},
        {"resolution", rec.Reso},
        {"bitrateCtrl", rec.BitrateCtrl == 2 ? "cbr" : "vbr"},
        {"fps", rec.Fps},
        {"quality", GetBitrateOrQfactor(profile.VdoType, rec.BitrateCtrl, rec.Quality, rec.Cbr, rec.StmNo)},
    };
    std::map<std::string, std::string> changes;
    if (SetSingleStmParams(stm, current, changes)) {
        ret = Gr4Update(changes);
        if (ret != 0) {
            return ret;
        }
        kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    }
    SaveStmProfileParams(profile);
    return 0;
}

bool LevelOneGr4API::SetSingleStmParams(const std::map<std::string, std::string>& stm,
                                        const std::map<std::string, std::string>& current,
                                        std::map<std::string, std::string>& changes) const
{
    const bool blMpeg4Model = m_DevCap.IsApiSpecified("MPEG4_MODEL");
    const bool blD1FromSub = !blMpeg4Model && m_DevCap.IsApiSpecified("D1_FROM_SUB_STM");
    const std::string codec = stm.at("codec");
    const std::string reso = stm.at("resolution");
    const int height = DPCommonUtils::GetResoHeight(reso);

    // The camera's codec and resolution name now, from its slots.
    std::vector<std::string> slots = String2StrVector(Gr4Cur(current, "root.Image.I0.Appearance.Resolution"), ",");
    slots.resize(std::max<size_t>(slots.size(), 5), "disable");
    auto on = [&slots](size_t i) { return slots[i - 1] != "disable"; };
    std::string curCodec;
    std::string curName;
    if (blMpeg4Model) {
        curCodec = on(2) ? "MPEG4" : on(3) ? "H.264" : "MJPEG";
        curName = on(2) ? slots[1] : on(3) ? slots[2] : slots[0];
    } else if (blD1FromSub) {
        curCodec = on(1) ? "MJPEG" : "H.264";
        curName = on(1) ? slots[0] : height >= 720 ? slots[1] : slots[2];
    } else {
        curCodec = on(1) ? "MJPEG" : "H.264";
        curName = on(1) ? slots[0] : slots[1];
    }

    // The new slots when the codec or the resolution changes.
    bool blSet = false;
    const std::string name = GetResoParamName(reso, false, 0, 0);
    if (curCodec != codec || curName != name) {
        std::vector<std::string> wanted(5, "disable");
        if (blMpeg4Model) {
            wanted[0] = name;
            if (codec == "MPEG4") {
                wanted[1] = name;
            } else if (codec == "H.264") {
                wanted[2] = name;
            }
        } else if (blD1FromSub) {
            if (codec == "MJPEG") {
                wanted[0] = name;
                if (height <= 720) {
                    wanted[1] = "720p";
                }
            } else if (codec == "H.264") {
                if (height > 720) {
                    wanted[1] = name;
                } else {
                    wanted[1] = "720p";
                    wanted[2] = height == 720 ? "d1" : name;
                }
            }
        } else if (codec == "MJPEG") {
            wanted[0] = name;
        } else if (codec == "H.264") {
            wanted[1] = name;
        }
        std::string value;
        for (size_t i = 0; i < wanted.size(); ++i) {
            value += (i == 0 ? "" : ",") + wanted[i];
        }
        changes["Image.I0.Appearance.Resolution"] = value;
        blSet = true;
    }

    // The codec's own settings.
    const std::string fps = stm.at("fps");
    const std::string quality = stm.at("quality");
    const std::string mode = stm.at("bitrateCtrl");
    const std::string interval = std::to_string(TextToInt(fps));
    if (codec == "MJPEG") {
        blSet = Gr4SetParamIfChanged(changes, "Image.I0.Appearance.MjpegQfactor",
                                  Gr4Cur(current, "root.Image.I0.Appearance.MjpegQfactor"), quality) || blSet;
        blSet = Gr4SetParamIfChanged(changes, "Framerate.MJPEG", Gr4Cur(current, "root.Framerate.MJPEG"), fps) || blSet;
    } else if (blMpeg4Model && codec == "MPEG4") {
        blSet = Gr4SetParamIfChanged(changes, "Image.I0.RateControl.Mpeg4Mode",
                                  Gr4Cur(current, "root.Image.I0.RateControl.Mpeg4Mode"), mode) || blSet;
        blSet = Gr4SetParamIfChanged(changes, "Image.I0.Appearance.Mpeg4Bitrate",
                                  Gr4Cur(current, "root.Image.I0.Appearance.Mpeg4Bitrate"), quality) || blSet;
    } else if (codec == "H.264") {
        const std::string x = blD1FromSub && height < 720 ? "H264_2" : "H264";
        blSet = Gr4SetH264Keys(changes, current, x, mode, fps, quality, interval) || blSet;
    }
    return blSet;
}
