// The stream profile: fisheye mount and view modes, then the encoder settings of the streams,
// each a change set of only the values the camera does not hold yet.
#include <json/json.h>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "deviceapi/camapi/korvanto/korvlog.h"
#include "deviceapi/camapi/korvanto/korvvalues.h"
#include "deviceapi/kit/jsonchangeset.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/dputils.h"
#include "utils/textint.h"

using kit::SetJsonIfUnequal;

using korv::kCodec;
using korv::kBitrateMode;
using korv::kMount;

namespace {

// Recorder quality "1".."5" to the camera's scale, H.265 and any other codec.
const kit::ValueMap kQualityH265{{9, "5"}, {7, "4"}, {5, "3"}, {4, "2"}, {2, "1"}};
const kit::ValueMap kQualityOther{{10, "5"}, {8, "4"}, {6, "3"}, {4, "2"}, {2, "1"}};

}  // namespace

int KorvantoAPI::SetStmProfile(STM_PROFILE& profile)
{
    if (m_DevCap.GetNativeDewarpType() == 1) {
        const int ret = SetMountTypeAndViewMode(profile.MountType, profile.Fov);
        if (ret != 0) {
            return ret;
        }
    }
    const int ret = SetStmParams(profile);
    if (ret != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to create stream profiles. [%d]\n", ret);
        return ret;
    }
    SaveStmProfileParams(profile);
    return 0;
}

int KorvantoAPI::SetMountTypeAndViewMode(int mountType, const std::string& fov)
{
    Json::Value current;
    int ret = ReadCurrent("fisheye", current, "Failed to get fisheye param.");
    if (ret != 0) {
        return ret;
    }
    Json::Value out;
    bool changed = SetJsonIfUnequal(current, out, ".mount", kMount.ToCam(mountType, std::to_string(mountType)));
    const std::vector<std::string> modes = String2StrVector(fov, "+");
    for (size_t i = 0; i < modes.size(); ++i) {
        const std::string mode = modes[i] == "1P180Wall" ? "1P180" : modes[i];
        changed |= SetJsonIfUnequal(current, out, "." + std::to_string(i) + ".ViewMode", mode);
    }
    if (changed && (ret = SendJsonPut("fisheye", out)) != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to put fisheye param. [%d]\n", ret);
        return ret;
    }
    return 0;
}

int KorvantoAPI::SetStmParams(const STM_PROFILE& profile)
{
    Json::Value current;
    int ret = ReadCurrent("streaming/video", current, "Failed to get streaming param.");
    if (ret != 0) {
        return ret;
    }
    Json::Value out;
    if (DiffStmProfile(profile, current, out) && (ret = SendJsonPut("streaming/video", out)) != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to put streaming param. [%d]\n", ret);
        return ret;
    }
    return 0;
}

bool KorvantoAPI::DiffStmProfile(const STM_PROFILE& profile, const Json::Value& current, Json::Value& out)
{
    bool changed = DiffStmElement(STM_ELEMENT(0, profile), current, out);
    if (NeedSetLiveStm(profile)) {
        changed |= DiffStmElement(STM_ELEMENT(1, profile), current, out);
    }
    if (NeedSetMobileStm(profile)) {
        changed |= DiffStmElement(STM_ELEMENT(2, profile), current, out);
    }
    return changed;
}

bool KorvantoAPI::DiffStmElement(const STM_ELEMENT& ele, const Json::Value& current, Json::Value& out)
{
    const std::string p = "." + std::to_string(ele.StmNo - 1);
    bool changed = SetJsonIfUnequal(current, out, p + ".codec", kCodec.ToCam(ele.VdoType));
    changed |= SetJsonIfUnequal(current, out, p + ".resolution", ele.Reso);
    changed |= SetJsonIfUnequal(current, out, p + ".fps", TextToInt(ele.Fps));
    changed |= SetJsonIfUnequal(current, out, p + ".bitrate_mode", kBitrateMode.ToCam(ele.BitrateCtrl));
    changed |= SetJsonIfUnequal(current, out, p + ".key_frame_interval", m_KeyFrameInterval < 1 ? 1 : m_KeyFrameInterval);
    if (ele.BitrateCtrl == 1) {
        const std::list<std::string> rates = GetCbrList(ele);
        if (!rates.empty()) {
            changed |= SetJsonIfUnequal(current, out, p + ".bitrate", TextToInt(rates.front()));
        }
        const kit::ValueMap& quality = ele.VdoType == 6 ? kQualityH265 : kQualityOther;
        changed |= SetJsonIfUnequal(current, out, p + ".quality", quality.ToRec(ele.Quality, 0));
    } else if (ele.BitrateCtrl == 2 && ele.Cbr > 0) {
        changed |= SetJsonIfUnequal(current, out, p + ".max_bitrate", ele.Cbr);
    }
    return changed;
}
