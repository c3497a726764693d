// DAHUAAPI: the third stream's capability section (a frame rate per resolution, asked of the
// camera without changing the stream) and the rules that bind the extra streams' resolutions
// to the main stream's current one.
#include <algorithm>

#include "commonutils.h"
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/kit/querybuilder.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

std::vector<std::string> SplitNames(const std::string& text)
{
    const std::list<std::string> names = String2StrList(text, ",");
    return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace

std::string DAHUAAPI::GetStm3ResoCap()
{
    const std::string key = GetStmFormatKey(3, "caps") + "Video.ResolutionTypes";
    std::map<std::string, std::string> caps{{key, ""}};
    const int ret = GetStmCapWithFallback(GetEncodeCapsPath(), caps, {key});
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get stm3 reso cap. [%d]\n", ret);
    }
    return caps[key];
}

void DAHUAAPI::SetStm3MinReso(int tvStd)
{
    const std::vector<std::string> resos = GetResoNames(tvStd, SplitNames(GetStm3ResoCap()));
    if (!resos.empty()) {
        m_Stm3MinReso = resos.front();
        SetStmSettings(3, 1, m_Stm3MinReso);
    }
}

void DAHUAAPI::GetStm3Cap(int tvStd, std::vector<std::string>& resos)
{
    const std::string codecKey = GetStmFormatKey(3, "caps") + "Video.CompressionTypes";
    std::map<std::string, std::string> caps{{codecKey, ""}};
    int ret = GetStmCapWithFallback(GetEncodeCapsPath(), caps, {codecKey});
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get stm cap. [%d]\n", ret);
        return;
    }
    if (caps[codecKey].empty()) {
        DAHUALOG(LOG_LEVEL_INFO, "Stream 3 is not supported\n");
        return;
    }
    const std::vector<std::string> codecs = GetVideoCodecNames(SplitNames(caps[codecKey]));
    if (codecs.empty()) {
        return;
    }
    SetStmSettings(1, m_Stm1MaxFps, m_Stm1MaxReso);
    resos = GetResoNames(tvStd, SplitNames(GetStm3ResoCap()));
    if (resos.empty()) {
        return;
    }
    SetStmSettings(2, m_Stm2MaxFps, m_Stm2MaxReso);

    // Streams 1 and 2 as they now are, stream 3 at the resolution asked about: the camera
    // answers for these settings without applying them.
    const std::string e1 = GetStmFormatKey(1, "Encode") + "Video.";
    const std::string e2 = GetStmFormatKey(2, "Encode") + "Video.";
    const std::string e3 = GetStmFormatKey(3, "Encode") + "Video.";
    std::map<std::string, std::string> asked{
        {e1 + "Width", DPCommonUtils::GetResoWidthStr(m_Stm1MaxReso)},
        {e1 + "Height", DPCommonUtils::GetResoHeightStr(m_Stm1MaxReso)},
        {e1 + "FPS", std::to_string(m_Stm1MaxFps)},
        {e2 + "Width", DPCommonUtils::GetResoWidthStr(m_Stm2MaxReso)},
        {e2 + "Height", DPCommonUtils::GetResoHeightStr(m_Stm2MaxReso)},
        {e2 + "FPS", std::to_string(m_Stm2MaxFps)},
        {GetStmFormatKey(2, "Encode") + "VideoEnable", "true"},
    };
    const std::string fpsKey = GetCapsFpsMaxKey(3);
    std::map<std::string, std::string> answer{{fpsKey, ""}};
    std::vector<std::pair<std::string, int>> fpsList;
    for (const std::string& reso : resos) {
        asked[e3 + "Width"] = DPCommonUtils::GetResoWidthStr(reso);
        asked[e3 + "Height"] = DPCommonUtils::GetResoHeightStr(reso);
        ret = GetStmCapWithFallback(kit::QueryBuilder().AddAll(asked).AppendTo(GetEncodeCapsPath()), answer, {});
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to get max FPS. [%d]\n", ret);
            continue;
        }
        // Bounded as the probed streams' maxima are.
        const long fps = std::min(TextToInt(answer[fpsKey]), 480);
        if (fps > 0) {
            fpsList.emplace_back(reso, static_cast<int>(fps));
        }
    }
    if (fpsList.empty()) {
        return;
    }
    const std::map<std::string, std::string>& stm2 = m_CapSections[GetStmSectionName(2)];
    std::map<std::string, std::string>& stm3 = m_CapSections[GetStmSectionName(3)];
    AddVideoCodecs(codecs);
    const std::string tags = StrVector2String(codecs, ",");
    std::vector<std::string> answered;
    for (const auto& rf : fpsList) {
        stm3["fps_[" + tags + "]_[" + rf.first + "]"] = "1-" + std::to_string(rf.second);
        answered.push_back(rf.first);
    }
    stm3["resolutions_[" + tags + "]"] = StrVector2String(answered, ",");
    stm3["cbr_range_[" + tags + "]"] = "cbr_full_range";
    stm3["bitrate_control_[" + tags + "]"] = "cbr,vbr";
    const bool fpsRule = std::any_of(stm2.begin(), stm2.end(), [](const std::pair<const std::string, std::string>& kv) {
        return kv.first.find("rule_fps") != std::string::npos;
    });
    if (fpsRule) {
        stm3["rule_fps_[" + tags + "]_[(true)]"] = "(stream_1.fps.max>=fps)";
    }
}

DAHUAAPI::ResoPairs DAHUAAPI::GetResoRulePairs(const std::vector<std::string>& stm1Resos,
                                               const std::vector<std::string>& otherResos)
{
    ResoPairs pairs;
    if (stm1Resos.empty() || otherResos.empty() || ResoCmp(stm1Resos.front(), otherResos.back()) >= 0) {
        return pairs;
    }
    // For each main resolution, smallest first, the larger ones of the other stream, largest
    // first; the walk ends at the first main resolution that none exceeds.
    for (const std::string& a : stm1Resos) {
        bool made = false;
        for (auto b = otherResos.rbegin(); b != otherResos.rend(); ++b) {
            if (ResoCmp(a, *b) < 0) {
                pairs.emplace_back(a, *b);
                made = true;
            } else if (made) {
                break;
            } else {
                return pairs;
            }
        }
    }
    return pairs;
}

void DAHUAAPI::WriteResoRules(int stmNo, const ResoPairs& pairs)
{
    std::map<std::string, std::string>& section = m_CapSections[GetStmSectionName(stmNo)];
    std::vector<std::string> codecs = m_VideoCodecs;
    if (stmNo == 3) {
        codecs.erase(std::remove_if(codecs.begin(), codecs.end(),
                                    [](const std::string& c) { return c == "smart_264" || c == "smart_265"; }),
                     codecs.end());
    }
    const std::string tags = StrVector2String(codecs, ",");
    for (const auto& ab : pairs) {
        section["rule_reso_[" + tags + "]_[" + ab.first + "===stream_1.reso.cur]"] = "(" + ab.second + "!==reso)";
    }
}

void DAHUAAPI::FillResoRules(const std::vector<std::string>& stm1Resos, const std::vector<std::string>& stm2Resos,
                             const std::vector<std::string>& stm3Resos)
{
    if (stm1Resos.empty() || stm2Resos.empty()) {
        return;
    }
    WriteResoRules(2, GetResoRulePairs(stm1Resos, stm2Resos));
    if (m_CapSections.count("stream_3") > 0) {
        WriteResoRules(3, GetResoRulePairs(stm1Resos, stm3Resos));
    }
}
