// DAHUAAPI: the highest frame rate of every resolution of stream 1 or 2, found by setting the
// stream to each resolution in turn and asking the camera's capabilities again; and the
// parking of a stream at chosen settings between the probes.
#include <algorithm>

#include "commonutils.h"
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/camapi/dahua/dahuapaths.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

// The camera needs this long to apply a stream's settings before its capabilities follow.
const int kSettleSeconds = 2;

}  // namespace

std::string DAHUAAPI::GetStmSectionName(int stmNo) const
{
    return (m_MultiLens ? m_Channel + "," : std::string()) + "stream_" + std::to_string(stmNo);
}

void DAHUAAPI::AddFpsRuleFlags(int stmNo, int fps)
{
    const char* flag = nullptr;
    if (stmNo == 1 && fps <= 24) {
        flag = "FPS_RULE";
    } else if (stmNo == 2 && fps > 30) {
        flag = "FPS_RULE_V2";
    }
    if (flag != nullptr && std::find(m_ApiSpecific.begin(), m_ApiSpecific.end(), flag) == m_ApiSpecific.end()) {
        m_ApiSpecific.push_back(flag);
    }
}

int DAHUAAPI::GetStmFpsCap(int stmNo, const std::vector<std::string>& resos, const std::vector<std::string>& codecs,
                           bool blByRpc)
{
    const std::string prefix = GetStmFormatKey(stmNo, "Encode");
    const Json::ArrayIndex chIdx =
        static_cast<Json::ArrayIndex>(std::max(0, TextToInt(GetChannelIndex(m_Channel))));
    std::map<int, std::vector<std::string>> byFps;
    std::map<std::string, std::string> capKeys{{GetCapsFpsMaxKey(stmNo), ""}};
    int fps = 0;
    for (const std::string& reso : resos) {
        std::string reply;
        int ret = SetParams(dahuapath::kSetConfig,
                            {{prefix + "Video.FPS", "1"},
                             {prefix + "Video.Height", DPCommonUtils::GetResoHeightStr(reso)},
                             {prefix + "Video.Width", DPCommonUtils::GetResoWidthStr(reso)},
                             {prefix + "Video.resolution", reso}},
                            30, reply);
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to get fps when setting reso. [%d]\n", ret);
            return ret;
        }
        kit::WaitAfterChange{kSettleSeconds}();
        if (blByRpc) {
            Json::Value caps;
            ret = GetStmCapArrByWeb(caps);
            if (ret != 0) {
                return ret;
            }
            bool missing = true;
            const Json::Value* max = nullptr;
            if (chIdx < caps.size()) {
                max = &GetJsonValueByPath(caps[chIdx], GetStmFormatName(stmNo) + ".Video.FPSMax", missing);
            }
            if (missing || max == nullptr || !max->isIntegral()) {
                DAHUALOG(LOG_LEVEL_INFO, "Failed to get FPS Max\n");
                return RET_CAMAPI_RESPONSE_ERROR;
            }
            fps = static_cast<int>(std::min<Json::LargestInt>(std::max<Json::LargestInt>(max->asLargestInt(), 0), 480));
        } else {
            // The path follows the channel form the fallback settled on.
            ret = GetStmCapWithFallback(GetEncodeCapsPath(), capKeys, {});
            if (ret != 0) {
                DAHUALOG(LOG_LEVEL_INFO, "Failed to get max FPS of stream %d. [%d]\n", stmNo, ret);
                return ret;
            }
            fps = std::min(std::max(TextToInt(capKeys.begin()->second), 0), 480);
        }
        fps = std::max(fps, 1);
        byFps[fps].push_back(reso);
    }
    AddFpsRuleFlags(stmNo, fps);
    const std::string tags = StrVector2String(codecs, ",");
    if (stmNo == 1) {
        m_Stm1MaxFps = fps;
        if (fps < 25) {
            m_CapSections[GetStmSectionName(2)]["rule_fps_[" + tags + "]_[(true)]"] = "(stream_1.fps.max>=fps)";
        }
    } else if (stmNo == 2) {
        m_Stm2MaxFps = fps;
    }
    std::map<std::string, std::string>& section = m_CapSections[GetStmSectionName(stmNo)];
    for (const auto& kv : byFps) {
        section["fps_[" + tags + "]_[" + StrVector2String(kv.second, ",") + "]"] = "1-" + std::to_string(kv.first);
    }
    return 0;
}

void DAHUAAPI::SetStmSettings(int stmNo, int fps, const std::string& reso)
{
    const std::string prefix = GetStmFormatKey(stmNo, "Encode");
    const std::pair<const char*, std::string> wanted[] = {
        {"Video.Compression", GetCompressionName(VDO_TYPE_H264)},
        {"Video.resolution", reso},
        {"Video.Width", DPCommonUtils::GetResoWidthStr(reso)},
        {"Video.Height", DPCommonUtils::GetResoHeightStr(reso)},
        {"Video.FPS", std::to_string(fps)},
        {"VideoEnable", "true"},
    };
    std::map<std::string, std::string> current;
    for (const auto& w : wanted) {
        current["table." + prefix + w.first] = "";
    }
    const int ret = GetParams(dahuapath::kGetEncode, current, false, 30, true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get params. [%d]\n", ret);
        for (auto& kv : current) {
            kv.second.clear();
        }
    }
    std::map<std::string, std::string> change;
    for (const auto& w : wanted) {
        SetMapParamIfUnequal(change, prefix + w.first, current["table." + prefix + w.first], w.second);
    }
    if (change.empty()) {
        return;
    }
    std::string reply;
    const int set = SetParams(dahuapath::kSetConfig, change, 30, reply);
    if (set != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to set stm %d settings. [%d]\n", stmNo, set);
        return;
    }
    kit::WaitAfterChange{kSettleSeconds}();
}
