// Truen stream profile: up to four encoder streams, unused ones switched off, one write of the
// whole read set when anything differs.
#include <vector>

#include "deviceapi/camapi/truen/truenapi.h"
#include "deviceapi/camapi/truen/truenparams.h"
#include "deviceapi/camapi/truen/truenvalues.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

namespace {

const char* const kTruenStreamBases[] = {"ALGORITHM", "RESOLUTION", "FRAMERATE", "PREFERENCE",
                                         "QUALITY",   "BANDWIDTH",  "IINTERVAL"};

bool TruenHasH264(const DeviceCap& cap)
{
    return (cap.GetVdoTypeCap() & 4u) != 0;
}

void TruenAddStreamKeys(std::map<std::string, std::string>& readSet, int stmNo, bool blH264)
{
    for (const char* base : kTruenStreamBases) {
        const std::string name(base);
        if ((name == "ALGORITHM" && stmNo <= 1) || (name == "IINTERVAL" && !blH264)) {
            continue;
        }
        const std::string key = truen::StreamKey(name, stmNo);
        if (!key.empty()) {
            readSet[key] = "";
        }
    }
}

// A recorder value that the tables lack: the profile is refused before anything is written.
bool TruenStreamFits(const STM_ELEMENT& stm)
{
    if (stm.StmNo > 1 && !truen::kCodec.HasCode(stm.VdoType)) {
        return false;
    }
    if ((!stm.Reso.empty() && truen::ResolutionCode(stm.Reso).empty()) ||
        (!stm.Fps.empty() && truen::FrameRateCode(stm.Fps).empty())) {
        return false;
    }
    if (stm.BitrateCtrl == 1 && !stm.Quality.empty() && truen::QualityCode(stm.Quality).empty()) {
        return false;
    }
    return true;
}

// Sets `key` to `wanted` in the read set: true when the text differs.
bool TruenPut(std::map<std::string, std::string>& readSet, const std::string& key, const std::string& wanted)
{
    auto it = readSet.find(key);
    if (key.empty() || it == readSet.end() || it->second == wanted) {
        return false;
    }
    it->second = wanted;
    return true;
}

bool TruenApplyStream(std::map<std::string, std::string>& readSet, const STM_ELEMENT& stm, bool blH264)
{
    bool blDiff = false;
    const int n = stm.StmNo;
    if (n > 1) {
        blDiff |= TruenPut(readSet, truen::StreamEnableKey(n), "1");
        blDiff |= TruenPut(readSet, truen::StreamKey("ALGORITHM", n), truen::kCodec.ToCam(stm.VdoType));
    }
    blDiff |= TruenPut(readSet, truen::StreamKey("RESOLUTION", n), truen::ResolutionCode(stm.Reso));
    blDiff |= TruenPut(readSet, truen::StreamKey("FRAMERATE", n), truen::FrameRateCode(stm.Fps));
    blDiff |= TruenPut(readSet, truen::StreamKey("PREFERENCE", n), truen::kBitrateMode.ToCam(stm.BitrateCtrl));
    if (stm.BitrateCtrl == 1) {
        blDiff |= TruenPut(readSet, truen::StreamKey("QUALITY", n), truen::QualityCode(stm.Quality));
    } else if (stm.BitrateCtrl == 2) {
        blDiff |= TruenPut(readSet, truen::StreamKey("BANDWIDTH", n), std::to_string(stm.Cbr));
    }
    if (blH264) {
        // The key-frame interval is the integer part of the frame rate ("0.6" gives 0).
        blDiff |= TruenPut(readSet, truen::StreamKey("IINTERVAL", n), std::to_string(TextToInt(stm.Fps)));
    }
    return blDiff;
}

}  // namespace

int TruenAPI::TruenSetOneIfUnequal(const std::string& key, const std::string& wanted, int writeTimeout)
{
    std::string current;
    const int ret = truen::ReadKey(*this, key, current);
    if (ret != 0 || current == wanted) {
        return ret;
    }
    return truen::WriteKey(*this, key, wanted, writeTimeout);
}

int TruenAPI::SetStmProfile(STM_PROFILE& profile)
{
    const bool blH264 = TruenHasH264(m_DevCap);
    std::vector<STM_ELEMENT> streams{STM_ELEMENT(0, profile)};
    if (NeedSetLiveStm(profile)) {
        streams.emplace_back(1, profile);
    }
    if (NeedSetMobileStm(profile)) {
        streams.emplace_back(2, profile);
    }
    for (const STM_ELEMENT& stm : streams) {
        if (!TruenStreamFits(stm)) {
            return RET_CAMAPI_INVALID_PARAM;
        }
    }
    if ((profile.TvStandard != 0 && !truen::kTvStandard.HasCode(profile.TvStandard)) ||
        (!profile.Fov.empty() && truen::InputFormatCode(profile.Fov).empty())) {
        return RET_CAMAPI_INVALID_PARAM;
    }

    std::map<std::string, std::string> readSet;
    std::map<int, bool> used;
    for (int n = 1; n <= m_DevCap.GetMultiStmCnt(); ++n) {
        used[n] = false;
        if (n > 1) {
            readSet[truen::StreamEnableKey(n)] = "";
        }
    }
    used[profile.RecStm.StmNo] = true;
    used[profile.LiveStm.StmNo] = true;
    used[profile.MobileStm.StmNo] = true;
    for (const STM_ELEMENT& stm : streams) {
        TruenAddStreamKeys(readSet, stm.StmNo, blH264);
    }
    readSet.erase("");
    int ret = truen::ReadKeys(*this, readSet);
    if (ret != 0) {
        return ret;
    }
    if (profile.TvStandard != 0) {
        ret = TruenSetOneIfUnequal("CAM_NTSC_PAL", truen::kTvStandard.ToCam(profile.TvStandard), 10);
        if (ret != 0) {
            return ret;
        }
    }
    if (!profile.Fov.empty()) {
        ret = TruenSetOneIfUnequal("VID_INPUTFORMAT", truen::InputFormatCode(profile.Fov), 30);
        if (ret != 0) {
            return ret;
        }
    }
    bool blDiff = false;
    for (const auto& use : used) {
        if (use.first > 1 && !use.second) {
            blDiff |= TruenPut(readSet, truen::StreamEnableKey(use.first), "0");
        }
    }
    for (const STM_ELEMENT& stm : streams) {
        blDiff |= TruenApplyStream(readSet, stm, blH264);
    }
    if (blDiff) {
        ret = truen::WriteKeys(*this, readSet, 30);
        if (ret != 0) {
            return ret;
        }
    }
    SaveStmProfileParams(profile);
    return 0;
}
