// Questions asked of one stream capability: lens and PTZ values, ranges, the largest
// resolution, and the per-codec resolutions, frame rates, bit rates and rules.
#include "capfile/caplist.h"
#include "utils/dputils.h"
#include "capmodel/fisheye.h"
#include "capmodel/streamcap.h"

namespace {

// Text between `from` and `to` of a name (to its end when `to` is npos or before `from`).
std::string Between(const std::string& name, size_t from, size_t to)
{
    if (from > name.size()) {
        return "";
    }
    if (to == std::string::npos || to < from) {
        return name.substr(from);
    }
    return name.substr(from, to - from);
}

}  // namespace

std::list<std::string> StreamCap::GetImageQualityList() const { return String2StrList(m_strImageQuality, " ,"); }

unsigned int StreamCap::GetPTZCap() const
{
    static const struct {
        int axis;
        unsigned int bit;
    } kBits[] = {
        {LENS_AXIS_PAN, 0x1},      {LENS_AXIS_TILT, 0x2},  {LENS_AXIS_ZOOM, 0x4},
        {LENS_AXIS_HOME, 0x8},     {LENS_AXIS_ABS_PTZ, 0x10}, {LENS_AXIS_FOCUS, 0x20},
        {LENS_AXIS_AUTO_FOCUS, 0x40}, {LENS_AXIS_IRIS, 0x80},
    };
    unsigned int mask = 0;
    for (const auto& b : kBits) {
        if (m_LensTypes[b.axis] != LENS_CAP_NONE) {
            mask |= b.bit;
        }
    }
    if (m_PTZSpeedMax > 0) {
        mask |= 0x100;
    }
    if (!m_strZoomSpeedRange.empty()) {
        mask |= 0x200;
    }
    return mask;
}

unsigned int StreamCap::GetContinuousLensCap() const
{
    static const struct {
        int axis;
        unsigned int bit;
    } kBits[] = {{LENS_AXIS_PAN, 0x1}, {LENS_AXIS_TILT, 0x2}, {LENS_AXIS_ZOOM, 0x4}, {LENS_AXIS_FOCUS, 0x20}, {LENS_AXIS_IRIS, 0x80}};
    unsigned int mask = 0;
    for (const auto& b : kBits) {
        if (m_LensTypes[b.axis] == LENS_CAP_CONTINUOUS) {
            mask |= b.bit;
        }
    }
    return mask;
}

bool StreamCap::IsPTZValid(int cmd) const { return IsPTZCmdSupported(cmd, static_cast<int>(GetPTZCap())); }

int StreamCap::GetPTZDirection() const
{
    if (m_PTZDirection != 0) {
        return m_PTZDirection;
    }
    return (m_LensTypes[LENS_AXIS_PAN] != LENS_CAP_NONE ? 2 : 0) + (m_LensTypes[LENS_AXIS_TILT] != LENS_CAP_NONE ? 2 : 0);
}

int StreamCap::GetFisheyeType() const { return Str2FisheyeType(m_strFisheye); }

int StreamCap::GetAutoPanType() const { return AutoPanStr2Type(m_strAutoPan); }

std::pair<int, int> StreamCap::GetAutoPanSpeedRange() const { return String2IntPair(m_strAutoPanSpeedRange, " ,"); }

std::pair<int, int> StreamCap::GetZoomSpeedRange() const { return String2IntPair(m_strZoomSpeedRange, " ,"); }

std::string StreamCap::GetMaxReso() const
{
    std::string maxReso = "0x0";
    for (const auto& kv : m_mapResolutions) {
        const std::list<std::string> resos = String2StrList(kv.second, " ,");
        if (resos.empty()) {
            continue;
        }
        if (ResoCmp(TextReso2Reso(resos.back()), TextReso2Reso(maxReso)) > 0) {
            maxReso = resos.back();
        }
    }
    return maxReso;
}

std::list<std::string> StreamCap::GetResoList(int vdoType) const
{
    const std::string codec = VdoType2Str(vdoType);
    return codec.empty() ? std::list<std::string>() : String2StrList(CapMapValue(m_mapResolutions, "resolutions_" + codec), " ,");
}

std::string StreamCap::GetDefReso(int vdoType) const
{
    const std::string codec = VdoType2Str(vdoType);
    return codec.empty() ? std::string() : CapMapValue(m_mapDefResolutions, "default_resolution_" + codec);
}

std::list<int> StreamCap::GetFpsList(int vdoType, std::string strReso) const
{
    std::list<int> fps;
    const std::string codec = VdoType2Str(vdoType);
    if (codec.empty()) {
        return fps;
    }
    for (const std::string& item : String2StrList(CapMapValue(m_mapFps, "fps_" + codec + "_" + strReso), " ,")) {
        fps.push_back(CapStr2Int(item));
    }
    return fps;
}

std::string StreamCap::GetDefFps(int vdoType, std::string strReso) const
{
    const std::string codec = VdoType2Str(vdoType);
    return codec.empty() ? std::string() : CapMapValue(m_mapDefFps, "default_fps_" + codec + "_" + strReso);
}

unsigned int StreamCap::GetBitrateCtrlCap(int vdoType) const
{
    const std::string codec = VdoType2Str(vdoType);
    return codec.empty() ? 0u : static_cast<unsigned int>(ParseCapList(CAP_LIST_BITRATE_CTRL, CapMapValue(m_mapBitrateCtrl, "bitrate_control_" + codec)));
}

int StreamCap::GetDefBitrateCtrl(int vdoType) const
{
    const std::string codec = VdoType2Str(vdoType);
    return codec.empty() ? 0 : BitrateCtrlStr2Type(CapMapValue(m_mapDefBitrateCtrl, "default_bitrate_control_" + codec));
}

unsigned int StreamCap::GetSmartBitrateCtrlCap(int vdoType) const
{
    const std::string codec = VdoType2Str(vdoType);
    return codec.empty() ? 0u
                         : static_cast<unsigned int>(ParseCapList(
                               CAP_LIST_BITRATE_CTRL, CapMapValue(m_mapSmartBitrateCtrl, "smart_bitrate_control_" + codec)));
}

int StreamCap::GetDefSmartBitrateCtrl(int vdoType) const
{
    const std::string codec = VdoType2Str(vdoType);
    return codec.empty() ? 0
                         : BitrateCtrlStr2Type(CapMapValue(m_mapDefSmartBitrateCtrl, "default_smart_bitrate_control_" + codec));
}

unsigned int StreamCap::GetAllBitrateCtrlCap() const
{
    unsigned int mask = 0;
    for (int vdoType = 1; vdoType <= 8; ++vdoType) {
        mask |= GetBitrateCtrlCap(vdoType);
    }
    return mask;
}

std::list<std::string> StreamCap::GetVbrQualityList(int vdoType) const
{
    const std::string codec = VdoType2Str(vdoType);
    return codec.empty() ? std::list<std::string>() : String2StrList(CapMapValue(m_mapVbrQualityList, "vbr_quality_list_" + codec), " ,");
}

std::string StreamCap::GetDefVbrQuality(int vdoType) const
{
    const std::string codec = VdoType2Str(vdoType);
    return codec.empty() ? std::string() : CapMapValue(m_mapDefVbrQuality, "default_vbr_quality_" + codec);
}

std::list<CAM_CAP_CBR_INFO> StreamCap::GetCbrInfoList(int vdoType, bool blList) const
{
    std::list<CAM_CAP_CBR_INFO> rules;
    const std::string codec = VdoType2Str(vdoType);
    if (codec.empty()) {
        return rules;
    }
    const std::string prefix = std::string(blList ? "cbr_list_" : "cbr_range_") + codec;
    const char* const szSep = blList ? " ," : "-";
    const std::list<std::string>& keys = blList ? m_CbrListKeys : m_CbrRangeKeys;
    const KeyValueMap& values = blList ? m_mapCbrList : m_mapCbrRange;
    for (const std::string& key : keys) {
        const std::string value = CapMapValue(values, key);
        if (!CapContains(key, prefix) || value.empty()) {
            continue;
        }
        CAM_CAP_CBR_INFO rule;
        rule.vdoType = vdoType;
        rule.bitrates = value == "cbr_full_range" ? std::list<std::string>{"1", "500000"} : String2StrList(value, szSep);
        if (!blList && rule.bitrates.size() < 2) {
            rule.bitrates = {"0", "0"};
        }
        const size_t reso = key.find("_reso[");
        if (reso != std::string::npos) {
            const size_t from = reso + 6;
            rule.resos = String2StrList(Between(key, from, key.find(']', from)), " ,");
            const size_t fps = key.find("_fps[");
            if (fps != std::string::npos) {
                rule.fpses = String2StrList(Between(key, fps + 5, key.rfind(']')), "-");
            } else {
                rule.fpses = {"1", "480"};
            }
        }
        rules.push_back(rule);
    }
    return rules;
}

std::list<CAM_CAP_CBR_INFO> StreamCap::GetAvgBitrateInfoList(int vdoType, bool blList) const
{
    std::list<CAM_CAP_CBR_INFO> rules;
    const std::string codec = VdoType2Str(vdoType);
    if (codec.empty()) {
        return rules;
    }
    const std::string prefix = "avg_bitrate_range_" + codec;
    for (const std::string& key : m_AvgBitrateRangeKeys) {
        const std::string value = CapMapValue(m_mapAvgBitrateRange, key);
        if (!CapContains(key, prefix) || value.empty()) {
            continue;
        }
        CAM_CAP_CBR_INFO rule;
        rule.vdoType = vdoType;
        rule.bitrates = String2StrList(value, "-");
        if (!blList && rule.bitrates.size() < 2) {
            rule.bitrates = {"0", "0"};
        }
        rules.push_back(rule);
    }
    return rules;
}

int StreamCap::GetDefCbr(int vdoType, std::string strReso) const
{
    const std::string codec = VdoType2Str(vdoType);
    return codec.empty() ? 0 : CapStr2Int(CapMapValue(m_mapDefCbr, "default_cbr_" + codec + "_" + strReso));
}

int StreamCap::GetDefAvgBitrate(int vdoType, std::string strReso) const
{
    const std::string codec = VdoType2Str(vdoType);
    return codec.empty() ? 0 : CapStr2Int(CapMapValue(m_mapDefAvgBitrate, "default_avg_bit_" + codec + "_" + strReso));
}

std::list<CAM_CAP_RULE_INFO> StreamCap::GetRuleList(int vdoType, int ruleType) const
{
    std::list<CAM_CAP_RULE_INFO> rules;
    static const char* const kStems[] = {"rule_reso_", "rule_fps_", "rule_cbr_"};
    const std::string codec = VdoType2Str(vdoType);
    if (codec.empty() || ruleType < CAM_CAP_RULE_RESO || ruleType > CAM_CAP_RULE_CBR) {
        return rules;
    }
    const std::string prefix = kStems[ruleType] + codec + "_";
    for (const std::string& key : m_RuleKeys) {
        const std::string value = CapMapValue(m_mapRules, key);
        if (!CapContains(key, prefix) || value.empty()) {
            continue;
        }
        CAM_CAP_RULE_INFO rule;
        rule.vdoType = vdoType;
        rule.ruleType = ruleType;
        rule.stmNo = m_StmNo;
        // The constraint follows the prefix and its "[", up to the last "]".
        const size_t from = prefix.size() + 1;
        const size_t to = key.rfind(']');
        rule.constraint = (to != std::string::npos && to < from) ? std::string() : Between(key, from, to);
        rule.execution = value;
        rules.push_back(rule);
    }
    return rules;
}

Json::Value StreamCap::GetRuleInfoOfType(int vdoType, int ruleType) const
{
    const std::list<CAM_CAP_RULE_INFO> rules = GetRuleList(vdoType, ruleType);
    Json::Value group(Json::objectValue);
    group["vt"] = GetVideoType(vdoType);
    group["streamNo"] = rules.empty() ? -1 : rules.front().stmNo;
    Json::Value list(Json::arrayValue);
    for (const CAM_CAP_RULE_INFO& rule : rules) {
        Json::Value item(Json::objectValue);
        item["constraint"] = rule.constraint;
        item["execution"] = rule.execution;
        list.append(item);
    }
    group["list"] = list;
    return group;
}

void StreamCap::GetRuleInfo(Json::Value& jsonInfo) const
{
    static const int kVdoTypes[] = {1, 2, 3, 7, 6, 8, 5};
    static const char* const kMembers[] = {"ruleResoInfoList", "ruleFpsInfoList", "ruleCbrInfoList"};
    if (!jsonInfo.isObject()) {
        jsonInfo = Json::Value(Json::objectValue);
    }
    for (int ruleType = CAM_CAP_RULE_RESO; ruleType <= CAM_CAP_RULE_CBR; ++ruleType) {
        Json::Value groups(Json::arrayValue);
        for (int vdoType : kVdoTypes) {
            groups.append(GetRuleInfoOfType(vdoType, ruleType));
        }
        jsonInfo[kMembers[ruleType]] = groups;
    }
}
