// Third-generation Edimax driver: the recorder's stream profile on one-stream cameras and on
// cameras with three H.264 profiles.
#include "commonutils.h"
#include "deviceapi/camapi/edimax/edimaxv3api.h"
#include "deviceapi/camapi/edimax/edimaxv3page.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "utils/textint.h"

namespace {
using Edimax3Set = std::map<std::string, std::string>;

const kit::ValueMap kEdimax3DefaultFormat{{VDO_TYPE_MJPEG, "0"}, {VDO_TYPE_MPEG4, "1"}, {VDO_TYPE_H264, "2"}};

// Puts the wanted value into the set when it differs from the camera's.
bool Edimax3SetIfDiff(Edimax3Set& set, const std::string& key, const std::string& current, const std::string& wanted)
{
    if (wanted == current) {
        return false;
    }
    set[key] = wanted;
    return true;
}

// Writes the set (its non-empty entries) in one update and waits while the camera applies it.
int Edimax3Send(DeviceAPI& api, const DeviceCap& cap, const Edimax3Set& set)
{
    edimax3::XmlGroupPage page("Video");
    kit::ChangeList changes;
    for (const auto& entry : set) {
        if (!entry.second.empty()) {
            changes.emplace_back(entry.first, entry.second);
        }
    }
    int ret = page.Write(api, changes);
    if (ret == 0) {
        kit::WaitAfterChange activate(cap.GetActivateTime());
        activate();
    }
    return ret;
}

bool Edimax3HasH264(const DeviceCap& cap)
{
    return (cap.GetVdoTypeCap() & 0x4) != 0;
}
}  // namespace

int EDIMAXAPI_V3::SetStmProfile(STM_PROFILE& profile)
{
    const int ret = profile.RecStm.StmNo != 0 ? SetMultiStmProfile(profile) : SetSingleStmProfile(profile);
    // Saved only when the camera took the profile: the paths then name what it streams.
    if (ret == 0) {
        SaveStmProfileParams(profile);
    }
    return ret;
}

int EDIMAXAPI_V3::SetSingleStmProfile(STM_PROFILE& profile)
{
    const STM_SETTING& stm = profile.RecStm;
    const bool blH264 = Edimax3HasH264(m_DevCap);
    std::string cbrPick;
    if (profile.VdoType == VDO_TYPE_MJPEG && blH264) {
        cbrPick = GetCbrByStmCap(stm.Fps, stm.Reso);
    }
    CurrentMap current{{"MJPEG/FPS", ""}};
    if (blH264) {
        current["H264/width"];
        current["H264/height"];
        current["H264/FPS"];
    }
    if (profile.VdoType == VDO_TYPE_MJPEG) {
        current["MJPEG/quality"];
        current["MJPEG/width"];
        current["MJPEG/height"];
    }
    // The bit rate is compared with the camera's like every other value.
    if (profile.VdoType == VDO_TYPE_H264 || !cbrPick.empty()) {
        current["H264/bitrate"];
    }
    int ret = GetGroupParams("Video", current, false);
    if (ret != 0) {
        return ret;
    }
    const std::string width = DPCommonUtils::GetResoWidthStr(stm.Reso);
    const std::string height = DPCommonUtils::GetResoHeightStr(stm.Reso);
    Edimax3Set set;
    bool blChanged = false;
    if (blH264) {
        blChanged |= Edimax3SetIfDiff(set, "Video_H264_width", current["H264/width"], width);
        blChanged |= Edimax3SetIfDiff(set, "Video_H264_height", current["H264/height"], height);
        blChanged |= Edimax3SetIfDiff(set, "Video_H264_FPS", current["H264/FPS"], stm.Fps);
    }
    if (profile.VdoType == VDO_TYPE_MJPEG) {
        blChanged |= Edimax3SetIfDiff(set, "Video_MJPEG_quality", current["MJPEG/quality"], GetQualityText(stm.Quality));
        blChanged |= Edimax3SetIfDiff(set, "Video_MJPEG_width", current["MJPEG/width"], width);
        blChanged |= Edimax3SetIfDiff(set, "Video_MJPEG_height", current["MJPEG/height"], height);
        if (!cbrPick.empty()) {
            blChanged |= Edimax3SetIfDiff(set, "Video_H264_bitrate", current["H264/bitrate"], GetCbrText(TextToInt(cbrPick)));
        }
    } else if (profile.VdoType == VDO_TYPE_H264) {
        blChanged |= Edimax3SetIfDiff(set, "Video_H264_bitrate", current["H264/bitrate"], GetCbrText(stm.Cbr));
    }
    blChanged |= Edimax3SetIfDiff(set, "Video_MJPEG_FPS", current["MJPEG/FPS"], stm.Fps);
    return blChanged ? Edimax3Send(*this, m_DevCap, set) : 0;
}

namespace {
// The keys of one stream of a profile camera.
bool Edimax3FillProfile(EDIMAXAPI_V3& api, const DeviceCap& cap, const STM_ELEMENT& ele,
                        EDIMAXAPI_V3::CurrentMap& current, Edimax3Set& set)
{
    const bool blReso = cap.IsApiSpecified("NEED_SET_RESO");
    const std::string width = DPCommonUtils::GetResoWidthStr(ele.Reso);
    const std::string height = DPCommonUtils::GetResoHeightStr(ele.Reso);
    bool blChanged = false;
    if (ele.VdoType == VDO_TYPE_MJPEG) {
        blChanged |= Edimax3SetIfDiff(set, "Video_MJPEG_quality", current["MJPEG/profile0/quality"],
                                      EDIMAXAPI_V3::GetQualityText(ele.Quality));
        if (blReso) {
            const std::string p = cap.IsApiSpecified("MULTI_CHANNEL")
                                      ? "Video_cam" + api.ChannelIndex() + "_MJPEG_profile0_"
                                      : std::string("Video_MJPEG_profile0_");
            blChanged |= Edimax3SetIfDiff(set, p + "FPS", current["MJPEG/profile0/FPS"], ele.Fps);
            blChanged |= Edimax3SetIfDiff(set, p + "width", current["MJPEG/profile0/width"], width);
            blChanged |= Edimax3SetIfDiff(set, p + "height", current["MJPEG/profile0/height"], height);
        } else {
            blChanged |= Edimax3SetIfDiff(set, "Video_H264_profile0_FPS", current["H264/profile0/FPS"], ele.Fps);
        }
    } else if (ele.VdoType == VDO_TYPE_H264 && (ele.StmNo == 1 || ele.StmNo == 2)) {
        const std::string p = "profile" + std::to_string(ele.StmNo - 1);
        blChanged |= Edimax3SetIfDiff(set, "Video_H264_" + p + "_FPS", current["H264/" + p + "/FPS"], ele.Fps);
        blChanged |= Edimax3SetIfDiff(set, "Video_H264_" + p + "_bitrate", current["H264/" + p + "/bitrate"],
                                      api.GetCbrText(ele.Cbr));
        if (blReso) {
            blChanged |= Edimax3SetIfDiff(set, "Video_H264_" + p + "_width", current["H264/" + p + "/width"], width);
            blChanged |= Edimax3SetIfDiff(set, "Video_H264_" + p + "_height", current["H264/" + p + "/height"], height);
        }
    } else if (ele.VdoType == VDO_TYPE_H264 && ele.StmNo == 3) {
        // Profile 2 has no frame rate of its own: it follows profile 1.
        blChanged |= Edimax3SetIfDiff(set, "Video_H264_profile1_FPS", current["H264/profile1/FPS"], ele.Fps);
        blChanged |= Edimax3SetIfDiff(set, "Video_H264_profile2_bitrate", current["H264/profile2/bitrate"],
                                      api.GetCbrText(ele.Cbr));
    }
    if (cap.IsApiSpecified("SET_DEFAULT_FORMAT")) {
        blChanged |= Edimax3SetIfDiff(set, "Video_defaultFormat", current["defaultFormat"],
                                      kEdimax3DefaultFormat.ToCam(ele.VdoType));
    }
    return blChanged;
}

int Edimax3SetNumber(const Edimax3Set& set, const std::string& key)
{
    const auto it = set.find(key);
    return it == set.end() ? 0 : TextToInt(it->second);
}

std::string Edimax3SetText(const Edimax3Set& set, const std::string& key)
{
    const auto it = set.find(key);
    return it == set.end() ? std::string() : it->second;
}

// Profiles no stream uses are kept below the used ones, so that the camera's encoder budget
// goes to the streams recorded and watched.
void Edimax3AdjustSpare(EDIMAXAPI_V3& api, const STM_PROFILE& profile, EDIMAXAPI_V3::CurrentMap& current,
                        Edimax3Set& set)
{
    auto used = [&profile](int no) {
        return profile.RecStm.StmNo == no || profile.LiveStm.StmNo == no || profile.MobileStm.StmNo == no;
    };
    if (!used(1) && TextToInt(current["H264/profile0/FPS"]) < Edimax3SetNumber(set, "Video_H264_profile1_FPS")) {
        set["Video_H264_profile0_FPS"] = Edimax3SetText(set, "Video_H264_profile1_FPS");
        Edimax3SetIfDiff(set, "Video_H264_profile0_bitrate", current["H264/profile0/bitrate"], api.GetCbrText(500));
    }
    if (!used(2) && !used(3)) {
        if (TextToInt(current["H264/profile1/FPS"]) > Edimax3SetNumber(set, "Video_H264_profile0_FPS")) {
            set["Video_H264_profile1_FPS"] = Edimax3SetText(set, "Video_H264_profile0_FPS");
            Edimax3SetIfDiff(set, "Video_H264_profile1_bitrate", current["H264/profile1/bitrate"], api.GetCbrText(250));
            Edimax3SetIfDiff(set, "Video_H264_profile2_bitrate", current["H264/profile2/bitrate"], api.GetCbrText(125));
        }
    } else if (!used(2) && used(3)) {
        Edimax3SetIfDiff(set, "Video_H264_profile1_bitrate", current["H264/profile1/bitrate"], api.GetCbrText(250));
    } else if (!used(3) && used(2)) {
        Edimax3SetIfDiff(set, "Video_H264_profile2_bitrate", current["H264/profile2/bitrate"], api.GetCbrText(125));
    }
}
}  // namespace

int EDIMAXAPI_V3::SetMultiStmProfile(STM_PROFILE& profile)
{
    const STM_ELEMENT rec(0, profile);
    const STM_ELEMENT live(1, profile);
    const STM_ELEMENT mob(2, profile);
    const bool blH264 = Edimax3HasH264(m_DevCap);
    const bool blReso = m_DevCap.IsApiSpecified("NEED_SET_RESO");
    CurrentMap current;
    if (blH264) {
        for (const char* key : {"H264/profile0/FPS", "H264/profile0/bitrate", "H264/profile1/FPS",
                                "H264/profile1/bitrate", "H264/profile2/bitrate"}) {
            current[key];
        }
        if (blReso) {
            for (const char* key :
                 {"H264/profile0/width", "H264/profile0/height", "H264/profile1/width", "H264/profile1/height"}) {
                current[key];
            }
        }
    }
    if (blReso) {
        current["MJPEG/profile0/width"];
        current["MJPEG/profile0/height"];
        current["MJPEG/profile0/FPS"];
    }
    if (profile.VdoType == VDO_TYPE_MJPEG) {
        current["MJPEG/profile0/quality"];
    }
    if (m_DevCap.IsApiSpecified("SET_DEFAULT_FORMAT")) {
        current["defaultFormat"];
    }
    int ret = GetVideoParams(current);
    if (ret != 0) {
        return ret;
    }
    Edimax3Set set;
    bool blChanged = Edimax3FillProfile(*this, m_DevCap, rec, current, set);
    if (NeedSetLiveStm(profile)) {
        blChanged |= Edimax3FillProfile(*this, m_DevCap, live, current, set);
    }
    if (NeedSetMobileStm(profile)) {
        blChanged |= Edimax3FillProfile(*this, m_DevCap, mob, current, set);
    }
    if (!blChanged) {
        return 0;
    }
    Edimax3AdjustSpare(*this, profile, current, set);
    return Edimax3Send(*this, m_DevCap, set);
}
