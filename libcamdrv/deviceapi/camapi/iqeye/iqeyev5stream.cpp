// The fifth IQEYE generation: the identifiers of one stream, read and filled from the
// recorder's stream element, and the motion window size they imply.
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "iqeyeoid.h"
#include "iqeyev5api.h"
#include "iqeyev5paths.h"
#include "utils/textint.h"

namespace {

const kit::ValueMap kIqeyeV5CamNames = kit::ValueMap::Texts(
    {{"960p", "1.2MP"}, {"1200p", "2MP"}, {"1536p", "3MP"}, {"1440p", "3MPwide"}, {"1944p", "5MP"}});
const kit::ValueMap kIqeyeV5Sizes = kit::ValueMap::Texts(
    {{"qvga", "320x240"}, {"sif", "352x240"}, {"vga", "640x480"}, {"480p", "720x480"}, {"720p", "1280x720"},
     {"960p", "1280x960"}, {"1.2MP", "1280x960"}, {"1200p", "1600x1200"}, {"2MP", "1600x1200"},
     {"1080p", "1920x1080"}, {"1536p", "2048x1536"}, {"3MP", "2048x1536"}, {"1440p", "2560x1440"},
     {"3MPwide", "2560x1440"}, {"1944p", "2592x1944"}, {"5MP", "2592x1944"}, {"qfhd", "3840x2160"},
     {"4k2k", "4096x2160"}, {"4k3k", "4000x3000"}});
const kit::ValueMap kIqeyeV5Codecs{{VDO_TYPE_MJPEG, "jpeg"}, {VDO_TYPE_MPEG4, "mpeg4"}, {VDO_TYPE_H264, "h264"}};
const kit::ValueMap kIqeyeV5Quality =
    kit::ValueMap::Texts({{"1", "20"}, {"2", "40"}, {"3", "60"}, {"4", "80"}, {"5", "90"}});

// Replaces the value when it differs: true then.
bool IqeyeV5Put(std::map<std::string, std::string>& oids, const std::string& oid, const std::string& value)
{
    std::string& current = oids[oid];
    if (current == value) {
        return false;
    }
    current = value;
    return true;
}

}  // namespace

namespace iqeye {

std::string V5CamResoName(const std::string& reso)
{
    return kIqeyeV5CamNames.TextToCam(reso, reso);
}

std::string V5PictureSize(const std::string& reso)
{
    return kIqeyeV5Sizes.TextToCam(reso, reso);
}

std::map<std::string, std::string> V5StmParamGroup(const std::map<std::string, std::string>& oids, int group)
{
    static const std::vector<std::vector<std::string>> kGroups = {
        {"1.17.2.19.1.", "1.17.2.19.2."}, {"1.17.2.19.3.", "1.17.2.19.19."}, {"1.2.7", "1.17.2.19.4.", "1.17.2.19.5."}};
    std::map<std::string, std::string> part;
    if (group < 0 || group > 2) {
        return part;
    }
    for (const auto& kv : oids) {
        for (const std::string& pattern : kGroups[group]) {
            if (kv.first.find(pattern) != std::string::npos) {
                part.insert(kv);
                break;
            }
        }
    }
    return part;
}

}  // namespace iqeye

int IQEYEAPI_V5::InitGetStmParamMap(OidMap& oids, const STM_PROFILE& profile, int stmNo)
{
    const std::string n = std::to_string(stmNo);
    oids["1.17.2.19.1." + n] = "";
    oids["1.17.2.19.2." + n] = "";
    oids["1.17.2.19.3." + n] = "";
    if (profile.VdoType == VDO_TYPE_MJPEG) {
        if (profile.StmType != STM_TYPE_HTTP) {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        oids["1.2.7"] = "";
    } else if (profile.VdoType == VDO_TYPE_H264) {
        if (profile.StmType != STM_TYPE_RTSP) {
            return RET_CAMAPI_NO_CAPABILITY;
        }
        oids["1.17.2.19.5." + n] = "";
        oids["1.17.2.19.4." + n] = "";
        oids["1.17.2.19.19." + n] = "";
    } else if ((m_DevCap.GetVdoTypeCap() & 2) != 0) {
        DRVLOG_AS(kIqeyeV5Source, LOG_LEVEL_NOTICE, "Unsupported MPEG4.\n");
    }
    iqeye::OidEdit edit(*this, iqeye::kGen5Form);
    const int ret = edit.Read(oids);
    if (ret != 0) {
        DRVLOG_AS(kIqeyeV5Source, LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
    }
    return ret;
}

bool IQEYEAPI_V5::FillStmParamMap(const STM_ELEMENT& ele, OidMap& oids, int stmNo)
{
    const std::string n = std::to_string(stmNo);
    bool blChanged = IqeyeV5Put(oids, "1.17.2.19.1." + n, kIqeyeV5Codecs.ToCam(ele.VdoType));
    blChanged = IqeyeV5Put(oids, "1.17.2.19.2." + n, iqeye::V5CamResoName(ele.Reso)) || blChanged;
    blChanged = IqeyeV5Put(oids, "1.17.2.19.3." + n, ele.Fps) || blChanged;
    if (ele.VdoType == VDO_TYPE_MJPEG) {
        blChanged = IqeyeV5Put(oids, "1.2.7", kIqeyeV5Quality.TextToCam(ele.Quality)) || blChanged;
    } else if (ele.VdoType == VDO_TYPE_H264) {
        if (ele.BitrateCtrl == 1) {
            blChanged = IqeyeV5Put(oids, "1.17.2.19.4." + n, "vbr") || blChanged;
            blChanged = IqeyeV5Put(oids, "1.17.2.19.5." + n, GetVbrBitrateByQuality(ele)) || blChanged;
        } else if (ele.BitrateCtrl == 2) {
            blChanged = IqeyeV5Put(oids, "1.17.2.19.4." + n, "cbr") || blChanged;
            blChanged = IqeyeV5Put(oids, "1.17.2.19.5." + n, std::to_string(ele.Cbr)) || blChanged;
        }
        // A key frame once a second.
        blChanged = IqeyeV5Put(oids, "1.17.2.19.19." + n, std::to_string(TextToInt(ele.Fps))) || blChanged;
    }
    UpdateMDWinSize(ele.Fov, ele.VdoType, stmNo, ele.Reso);
    return blChanged;
}

std::string IQEYEAPI_V5::GetVbrBitrateByQuality(const STM_ELEMENT& ele)
{
    StreamCap* cap = m_DevCap.GetStmCap(ele.TvStandard, ele.Fov, ele.StmNo, "", 0, "");
    if (cap == nullptr) {
        return "1024";
    }
    const int fps = TextToInt(ele.Fps);
    for (const CAM_CAP_CBR_INFO& rule : cap->GetCbrInfoList(ele.VdoType, false)) {
        bool blReso = false;
        for (const std::string& reso : rule.resos) {
            blReso = blReso || reso == ele.Reso;
        }
        if (!blReso) {
            continue;
        }
        if (rule.fpses.size() < 2 || TextToInt(rule.fpses.front()) > fps || TextToInt(rule.fpses.back()) < fps) {
            continue;
        }
        if (rule.bitrates.size() < 2) {
            return "1024";
        }
        const int64_t low = TextToInt(rule.bitrates.front());
        const int64_t high = TextToInt(rule.bitrates.back());
        const int64_t q = TextToInt(ele.Quality) - 1;
        return std::to_string(low + (q * (high - low)) / 4);
    }
    return "1024";
}

std::string IQEYEAPI_V5::GetResoByType(const std::string& fov, int vdoType, int stmNo, int pick,
                                       const std::string& wanted)
{
    StreamCap* cap = m_DevCap.GetStmCap(0, fov, stmNo, "", 0, "");
    if (cap == nullptr) {
        return "";
    }
    const std::list<std::string> resos = cap->GetResoList(vdoType);
    if (resos.empty()) {
        return "";
    }
    if (pick == 0) {
        return resos.front();
    }
    if (pick == 1) {
        // A list of one entry answers with that entry.
        return resos.size() > 1 ? *std::next(resos.begin()) : resos.front();
    }
    if (pick == 2) {
        for (const std::string& reso : resos) {
            if (reso == wanted) {
                return reso;
            }
        }
        return resos.front();
    }
    return resos.back();
}

int IQEYEAPI_V5::GetResoTypeByProfile(const STM_ELEMENT& ele, int stmNo)
{
    StreamCap* cap = m_DevCap.GetStmCap(ele.TvStandard, ele.Fov, stmNo, "", 0, "");
    if (cap == nullptr) {
        DRVLOG_AS(kIqeyeV5Source, LOG_LEVEL_INFO, "Failed to get stream cap\n");
        return 0;
    }
    const std::list<std::string> resos = cap->GetResoList(ele.VdoType);
    if (resos.empty()) {
        return 0;
    }
    const std::list<int> fpses = cap->GetFpsList(ele.VdoType, resos.front());
    if (fpses.empty()) {
        return 0;
    }
    if (IsApiSpecified("RESO_GREATER_THAN_SUB_STREAM")) {
        return 2;
    }
    return fpses.back() > 15 ? 0 : 1;
}

void IQEYEAPI_V5::UpdateMDWinSize(const std::string& fov, int vdoType, int stmNo, const std::string& reso)
{
    const std::string considered =
        IsApiSpecified("SET_MD_WIN_RESO_CUR") ? reso : GetResoByType(fov, vdoType, stmNo, 3, "");
    if (considered.empty()) {
        return;
    }
    const std::string size = iqeye::V5PictureSize(considered);
    const size_t x = size.find('x');
    if (x == std::string::npos) {
        return;
    }
    const std::string width = size.substr(0, x);
    const std::string height = size.substr(x + 1);
    if (TextToInt(m_strMDWidth) < TextToInt(width)) {
        m_strMDWidth = width;
    }
    if (TextToInt(m_strMDHeight) < TextToInt(height)) {
        m_strMDHeight = height;
    }
}
