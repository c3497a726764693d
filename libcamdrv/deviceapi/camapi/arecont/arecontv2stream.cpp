// Arecont stream plans: codec, resolution, frame rate, key-frame interval and bit rate of up
// to three streams, one write of the batch when anything changed.
#include <vector>

#include "deviceapi/camapi/arecont/arecontv2api.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/textint.h"

namespace {

const kit::ValueMap kArecontV2Codec{{3 /* H.264 */, "h264"}, {6 /* H.265 */, "h265"}};

struct ArecontV2StreamKeys {
    const char* codec;
    const char* reso;
    const char* fps;
    const char* interval;
    const char* bitrate;
};

const ArecontV2StreamKeys* ArecontV2KeysOf(int stmNo)
{
    static const ArecontV2StreamKeys keys[] = {
        {"codec1", "resolution1", "fps", "keyframeinterval", "bitrate"},
        {"codec2", "resolution2", "fps_sub", "keyframeinterval_sub", "bitrate2"},
        {"codec3", "resolution3", "fps_third", "keyframeinterval_third", "bitrate3"},
    };
    return stmNo >= 1 && stmNo <= 3 ? &keys[stmNo - 1] : nullptr;
}

bool ArecontV2IsDecimal(const std::string& text)
{
    if (text.empty()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] >= '0' && text[i] <= '9') && !(i == 0 && text[i] == '-' && text.size() > 1)) {
            return false;
        }
    }
    return true;
}

void ArecontV2Put(std::map<std::string, std::string>& batch, const std::string& key, const std::string& value,
                  bool& blChanged)
{
    std::string& current = batch[key];
    if (current != value) {
        current = value;
        blChanged = true;
    }
}

std::vector<STM_ELEMENT> ArecontV2Streams(const DeviceAPI& api, const STM_PROFILE& profile)
{
    std::vector<STM_ELEMENT> streams{STM_ELEMENT(0, profile)};
    if (api.NeedSetLiveStm(profile)) {
        streams.emplace_back(1, profile);
    }
    if (api.NeedSetMobileStm(profile)) {
        streams.emplace_back(2, profile);
    }
    return streams;
}

}  // namespace

int ARECONTAPI_V2::PlanStreams(const STM_PROFILE& profile, std::map<std::string, std::string>& batch, bool& blChanged)
{
    blChanged = false;
    const std::vector<STM_ELEMENT> streams = ArecontV2Streams(*this, profile);
    for (const STM_ELEMENT& stm : streams) {
        const ArecontV2StreamKeys* keys = ArecontV2KeysOf(stm.StmNo);
        if (!keys) {
            continue;
        }
        ArecontV2Put(batch, keys->codec, kArecontV2Codec.ToCam(profile.VdoType), blChanged);
        ArecontV2Put(batch, keys->reso, stm.Reso, blChanged);
        if (stm.StmNo == 2 && TextToInt(stm.Fps) > 10 && stm.Reso == GetStmMaxReso(2)) {
            std::string first;
            StreamCap* cap = m_DevCap.GetStmCap(profile.TvStandard, profile.Fov, 1, m_Channel, m_MountType, m_VideoMode);
            if (cap) {
                const std::list<std::string> resos = cap->GetResoList(m_VdoType);
                if (!resos.empty()) {
                    first = resos.front();
                }
            }
            ArecontV2Put(batch, "resolution1", first, blChanged);
        }
        ArecontV2Put(batch, keys->fps, stm.Fps, blChanged);
        const int interval = m_KeyFrameInterval >= 1 ? m_KeyFrameInterval : TextToInt(stm.Fps);
        ArecontV2Put(batch, keys->interval, std::to_string(interval), blChanged);
        ArecontV2Put(batch, keys->bitrate, stm.BitrateCtrl == 1 ? "0" : std::to_string(stm.Cbr), blChanged);
    }
    return 0;
}

int ARECONTAPI_V2::CheckStmProfile(const STM_PROFILE& profile, bool& blUnchanged)
{
    std::map<std::string, std::string> batch;
    for (const STM_ELEMENT& stm : ArecontV2Streams(*this, profile)) {
        if (const ArecontV2StreamKeys* keys = ArecontV2KeysOf(stm.StmNo)) {
            for (const char* key : {keys->codec, keys->reso, keys->fps, keys->interval, keys->bitrate}) {
                batch[key] = "";
            }
        }
    }
    const int ret = GetParams(batch, false);
    if (ret != 0) {
        DRVLOG_AS("camapi-arecont-v2", LOG_LEVEL_INFO, "Failed to get stm params. [%d]\n", ret);
        blUnchanged = true;
        return ret;
    }
    bool blChanged = false;
    PlanStreams(profile, batch, blChanged);
    blUnchanged = !blChanged;
    return 0;
}

int ARECONTAPI_V2::SetStmProfile(STM_PROFILE& profile)
{
    std::map<std::string, std::string> batch;
    for (const STM_ELEMENT& stm : ArecontV2Streams(*this, profile)) {
        // A frame rate that is no decimal integer is refused before anything is sent.
        if (!stm.Fps.empty() && !ArecontV2IsDecimal(stm.Fps)) {
            return RET_CAMAPI_INVALID_PARAM;
        }
        if (const ArecontV2StreamKeys* keys = ArecontV2KeysOf(stm.StmNo)) {
            for (const char* key : {keys->codec, keys->reso, keys->fps, keys->interval, keys->bitrate}) {
                batch[key] = "";
            }
        }
    }
    int ret = GetParams(batch, false);
    if (ret != 0) {
        DRVLOG_AS("camapi-arecont-v2", LOG_LEVEL_INFO, "Failed to get stm params. [%d]\n", ret);
        return ret;
    }
    bool blChanged = false;
    PlanStreams(profile, batch, blChanged);
    if (blChanged) {
        ret = SetParams(batch, false);
        if (ret != 0) {
            DRVLOG_AS("camapi-arecont-v2", LOG_LEVEL_INFO, "Failed to set stm params. [%d]\n", ret);
            return ret;
        }
    }
    SaveStmProfileParams(profile);
    return 0;
}
