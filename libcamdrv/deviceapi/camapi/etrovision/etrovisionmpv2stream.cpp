// The Etrovision megapixel generation-2 stream profiles: the video page's profile objects
// compared with the recorder's streams, the differing keys of all streams in one write.
#include "etrovisionmpv2api.h"

#include <json/value.h>

#include <cstdlib>
#include <list>

#include "deviceapi/kit/driverhelpers.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/jsonpage.h"
#include "deviceapi/kit/valuemap.h"
#include "etrovisionpaths.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const kit::ValueMap kEtroMpV2Codec{{VDO_TYPE_MJPEG, "MJPEG"}, {VDO_TYPE_H264, "H264HP"}, {VDO_TYPE_H265, "H265"}};
const kit::ValueMap kEtroMpV2RateControl{{1, "VBR"}, {2, "CBR"}};
const kit::ValueMap kEtroMpV2Quality =
    kit::ValueMap::Texts({{"1", "bad"}, {"2", "poor"}, {"3", "normal"}, {"4", "good"}, {"5", "excellent"}});

// A member of the video page as text: a string as it is, another type by its JSON text,
// a missing member empty.
std::string EtroMpV2Member(const Json::Value& video, const std::string& path)
{
    Json::Value copy = video;
    bool blMissing = false;
    const Json::Value& found = GetJsonValueByPath(copy, path, blMissing);
    if (blMissing || found.isNull()) {
        return "";
    }
    return found.isString() ? found.asString() : kit::JsonText(found);
}

std::string EtroMpV2Width(const std::string& reso)
{
    std::string width;
    std::string height;
    SplitResoStr(reso, width, height);
    return width;
}

std::string EtroMpV2Height(const std::string& reso)
{
    std::string width;
    std::string height;
    SplitResoStr(reso, width, height);
    return height;
}

}  // namespace

int ETROVISIONAPI_MP_V2::ReadVideoPage(Json::Value& video)
{
    const int ret = SendHttpJsonGet(etrovision::kMpV2Video, video, 10);
    if (ret != 0) {
        return ret;
    }
    // The profiles are the members of the array's first element.
    return video.isArray() ? 0 : RET_CAMAPI_RESPONSE_ERROR;
}

std::pair<std::string, std::string> ETROVISIONAPI_MP_V2::GetCropCoordinate(const STM_ELEMENT& stm)
{
    StreamCap* cap = m_DevCap.GetStmCap(stm.TvStandard, stm.Fov, stm.VdoType == VDO_TYPE_MJPEG ? 3 : 1, "", 0, "");
    if (cap == nullptr) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get stream cap\n");
        return {"0", "0"};
    }
    const std::list<std::string> resos = cap->GetResoList(stm.VdoType);
    if (resos.empty() || resos.front().empty()) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get resolution\n");
        return {"0", "0"};
    }
    const int x = (TextToInt(EtroMpV2Width(resos.front())) - TextToInt(EtroMpV2Width(stm.Reso))) / 2;
    const int y = (TextToInt(EtroMpV2Height(resos.front())) - TextToInt(EtroMpV2Height(stm.Reso))) / 2;
    return {std::to_string(std::abs(x)), std::to_string(std::abs(y))};
}

bool ETROVISIONAPI_MP_V2::IsCropMode(const STM_ELEMENT& stm)
{
    if (stm.Fov.find("Crop Mode") == std::string::npos) {
        return false;
    }
    return TextToInt(GetCropCoordinate(stm).first) > 0;
}

bool ETROVISIONAPI_MP_V2::CollectStmChangedParams(const STM_ELEMENT& stm, const Json::Value& video,
                                                  std::map<std::string, std::string>& changes)
{
    const std::string n = std::to_string(stm.StmNo);
    const std::string base = "[0].profile" + n;
    const bool blCrop = IsCropMode(stm);
    const std::pair<std::string, std::string> start = GetCropCoordinate(stm);
    struct Row {
        const char* member;
        const char* key;
        std::string wanted;
    };
    std::vector<Row> rows = {
        {".codec", "codec_p", kEtroMpV2Codec.ToCam(stm.VdoType)},
        {".width", "width_p", EtroMpV2Width(stm.Reso)},
        {".height", "height_p", EtroMpV2Height(stm.Reso)},
        {".framerate", "framerate_p", stm.Fps},
        {".gop", "gop_p", m_KeyFrameInterval >= 1 ? std::to_string(m_KeyFrameInterval) : "1"},
        {".ratecontrol", "ratecontrol_p", kEtroMpV2RateControl.ToCam(stm.BitrateCtrl)},
    };
    if (stm.BitrateCtrl == 1) {
        rows.push_back({".quality", "quality_p", kEtroMpV2Quality.TextToCam(stm.Quality)});
    } else {
        rows.push_back({".bitrate", "bitrate_p", std::to_string(stm.Cbr)});
    }
    rows.push_back({".cropmode", "cropmode_p", blCrop ? "Enable" : "Disable"});
    rows.push_back({".cropstartx", "cropstartx_p", start.first});
    rows.push_back({".cropstarty", "cropstarty_p", start.second});
    bool blChanged = false;
    for (const Row& row : rows) {
        blChanged |= CollectChangedParam(changes, row.key + n, EtroMpV2Member(video, base + row.member), row.wanted);
    }
    return blChanged;
}

int ETROVISIONAPI_MP_V2::CheckStreamValues(const STM_PROFILE& profile) const
{
    const STM_ELEMENT streams[] = {STM_ELEMENT(0, profile), STM_ELEMENT(1, profile), STM_ELEMENT(2, profile)};
    const bool used[] = {true, NeedSetLiveStm(profile), NeedSetMobileStm(profile)};
    for (int i = 0; i < 3; ++i) {
        const STM_ELEMENT& stm = streams[i];
        if (!used[i]) {
            continue;
        }
        if (!kEtroMpV2Codec.HasCode(stm.VdoType) || !kEtroMpV2RateControl.HasCode(stm.BitrateCtrl) ||
            (stm.BitrateCtrl == 1 && kEtroMpV2Quality.TextToCam(stm.Quality).empty())) {
            return RET_CAMAPI_INVALID_PARAM;
        }
    }
    return 0;
}

int ETROVISIONAPI_MP_V2::CheckStmProfile(const STM_PROFILE& profile, bool& blSame)
{
    Json::Value video;
    const int ret = ReadVideoPage(video);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get stm param. [%d]\n", ret);
        blSame = true;
        return ret;
    }
    std::map<std::string, std::string> scratch;
    bool blChanged = CollectStmChangedParams(STM_ELEMENT(0, profile), video, scratch);
    if (NeedSetLiveStm(profile)) {
        blChanged |= CollectStmChangedParams(STM_ELEMENT(1, profile), video, scratch);
    }
    if (NeedSetMobileStm(profile)) {
        blChanged |= CollectStmChangedParams(STM_ELEMENT(2, profile), video, scratch);
    }
    blSame = !blChanged;
    return 0;
}

int ETROVISIONAPI_MP_V2::SetStmProfile(STM_PROFILE& profile)
{
    int ret = CheckStreamValues(profile);
    if (ret != 0) {
        return ret;
    }
    Json::Value video;
    ret = ReadVideoPage(video);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get stm param. [%d]\n", ret);
        return ret;
    }
    std::map<std::string, std::string> changes;
    bool blChanged = CollectStmChangedParams(STM_ELEMENT(0, profile), video, changes);
    if (NeedSetLiveStm(profile)) {
        blChanged |= CollectStmChangedParams(STM_ELEMENT(1, profile), video, changes);
    }
    if (NeedSetMobileStm(profile)) {
        blChanged |= CollectStmChangedParams(STM_ELEMENT(2, profile), video, changes);
    }
    if (blChanged) {
        ret = WritePage(etrovision::kMpV2Video, changes);
        if (ret != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to set stream params. [%d]\n", ret);
            return ret;
        }
    }
    SaveStmProfileParams(profile);
    return 0;
}
