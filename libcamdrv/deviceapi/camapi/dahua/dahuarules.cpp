// DAHUAAPI: the frame-rate rules some models put between the streams of a channel. Before a
// profile is written, the streams it does not use (all of them when it does not use stream 1)
// get the rule's codec, resolution, frame rate and bit rate, in one read and one write.
#include <algorithm>

#include "commonutils.h"
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/camapi/dahua/dahuapaths.h"
#include "deviceapi/kit/waits.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char* const kRuleKeys[] = {"Video.Compression", "Video.FPS", "Video.GOP", "Video.BitRate",
                                 "Video.resolution", "Video.Width", "Video.Height"};

std::string ValueOf(const std::map<std::string, std::string>& read, const std::string& key)
{
    const auto it = read.find(key);
    return it == read.end() ? std::string() : it->second;
}

}  // namespace

std::list<std::string> DAHUAAPI::GetStmValidResoList(STM_PROFILE profile, int stmNo, int& vdoType)
{
    const StreamCap* cap = m_DevCap.GetStmCap(profile.TvStandard, profile.Fov, stmNo, m_Channel, profile.MountType, "");
    if (cap == nullptr) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get stream cap.\n");
        return {};
    }
    std::list<std::string> list = cap->GetResoList(vdoType);
    if (list.empty()) {
        vdoType = VDO_TYPE_H264;
        list = cap->GetResoList(vdoType);
        if (list.empty()) {
            DAHUALOG(LOG_LEVEL_NOTICE, "No such codec.\n");
        }
    }
    return list;
}

std::string DAHUAAPI::GetStmFirstValidReso(STM_PROFILE profile, int stmNo, int& vdoType)
{
    const std::list<std::string> list = GetStmValidResoList(profile, stmNo, vdoType);
    return list.empty() ? "" : list.front();
}

std::string DAHUAAPI::GetStm1ResoNotBelow(STM_PROFILE profile, int& vdoType, const std::string& reso)
{
    for (const std::string& entry : GetStmValidResoList(profile, 1, vdoType)) {
        if (ResoCmp(entry, reso) >= 0) {
            return entry;
        }
    }
    return "";
}

std::string DAHUAAPI::GetRuleReso(STM_PROFILE profile, int stmNo, int& vdoType)
{
    if (IsStmUsed(profile, 1)) {
        return GetStmFirstValidReso(profile, stmNo, vdoType);
    }
    if (SetOneStmOnly(profile)) {
        if (stmNo == 1) {
            return GetStm1ResoNotBelow(profile, vdoType, profile.RecStm.Reso);
        }
        return stmNo == profile.RecStm.StmNo ? profile.RecStm.Reso : GetStmFirstValidReso(profile, stmNo, vdoType);
    }
    if (stmNo == 1) {
        // Stream 1 must hold the largest of the used resolutions.
        std::string largest = profile.RecStm.Reso;
        for (const STM_SETTING* stm : {&profile.LiveStm, &profile.MobileStm}) {
            if (ResoCmp(stm->Reso, largest) > 0) {
                largest = stm->Reso;
            }
        }
        return GetStm1ResoNotBelow(profile, vdoType, largest);
    }
    for (const STM_SETTING* stm : {&profile.RecStm, &profile.LiveStm, &profile.MobileStm}) {
        if (stm->StmNo == stmNo) {
            return stm->Reso;
        }
    }
    return "";
}

int DAHUAAPI::HandleRule(STM_PROFILE& profile, int mode)
{
    CbrRangeTable ranges;
    if (!m_DevCap.IsApiSpecified("CBR_CAP_BY_TOOL")) {
        GetProfileCBRRanges(profile, ranges);
    }
    const int count = m_DevCap.GetMultiStmCnt();
    std::map<std::string, std::string> read;
    for (int n = 1; n <= count; ++n) {
        for (const char* key : kRuleKeys) {
            read.emplace("table." + GetStmFormatKey(n, "Encode") + key, "");
        }
    }
    int ret = GetParams(dahuapath::kGetEncode, read, false, 30, true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get params (%d)\n", ret);
        return ret;
    }
    const bool stm1Used = IsStmUsed(profile, 1);
    const int maxFps =
        std::max({TextToInt(profile.RecStm.Fps), TextToInt(profile.LiveStm.Fps), TextToInt(profile.MobileStm.Fps)});
    std::map<std::string, std::string> change;
    bool changed = false;
    bool reboot = false;
    for (int n = 1; n <= count; ++n) {
        if (stm1Used && IsStmUsed(profile, n)) {
            continue;
        }
        const std::string prefix = GetStmFormatKey(n, "Encode");
        auto put = [&](const std::string& key, const std::string& value) {
            changed |= SetMapParamIfUnequal(change, prefix + key, ValueOf(read, "table." + prefix + key), value) != 0;
        };
        int vdoType = profile.VdoType;
        const std::string reso = GetRuleReso(profile, n, vdoType);
        put("Video.Compression", GetCompressionName(vdoType));
        if (!reso.empty()) {
            put("Video.resolution", reso);
            put("Video.Width", DPCommonUtils::GetResoWidthStr(reso));
            put("Video.Height", DPCommonUtils::GetResoHeightStr(reso));
        }
        std::string fps = "1";
        if (mode == 1) {
            fps = vdoType == VDO_TYPE_MPEG4 ? "25" : "50";
        } else if (mode == 2) {
            fps = std::to_string(maxFps);
        }
        put("Video.FPS", fps);
        put("Video.GOP", std::to_string(GetGopByFps(fps)));
        if (!reso.empty()) {
            put("Video.BitRate", GetBitRateByQualInRange(profile.TvStandard, n, vdoType, reso, fps, "1", profile.Fov,
                                                         ranges[n]));
        }
        const auto codec = change.find(prefix + "Video.Compression");
        if (codec != change.end() && codec->second == "MJPG" && m_DevCap.IsApiSpecified("REBOOT_AFTER_SET_MJPEG")) {
            reboot = true;
        }
    }
    if (!changed) {
        return 0;
    }
    if (m_DevCap.IsApiSpecified("SET_STM_BY_WEB")) {
        ret = SetStmSettingsByWeb(change);
    } else {
        std::string reply;
        ret = SetParams(dahuapath::kSetConfig, change, 30, reply);
    }
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to set params. [%d]\n", ret);
        return ret;
    }
    if (reboot && RestartCam() == 0) {
        kit::WaitAfterChange{std::max(m_DevCap.GetForceRestartTime(), 80)}();
    }
    kit::WaitAfterChange{m_DevCap.GetActivateTime()}();
    return 0;
}

void DAHUAAPI::SetStm1ForFpsRule(const STM_ELEMENT& ele)
{
    const CbrRange range = m_DevCap.IsApiSpecified("CBR_CAP_BY_TOOL") ? CbrRange() : GetCBRRange(ele);
    const std::string prefix = GetStmFormatKey(1, "Encode");
    std::map<std::string, std::string> read;
    for (const char* key : {"Video.Compression", "Video.resolution", "Video.FPS", "Video.GOP", "Video.BitRate"}) {
        read.emplace("table." + prefix + key, "");
    }
    const int ret = GetParams(dahuapath::kGetEncode, read, false, 30, true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get params (%d)\n", ret);
        return;
    }
    std::map<std::string, std::string> change;
    bool changed = false;
    auto put = [&](const std::string& key, const std::string& value) {
        changed |= SetMapParamIfUnequal(change, prefix + key, ValueOf(read, "table." + prefix + key), value) != 0;
    };
    // Stream 1 keeps its resolution; its bit rate is that of the lowest quality there.
    put("Video.Compression", GetCompressionName(ele.VdoType));
    put("Video.FPS", ele.Fps);
    put("Video.GOP", std::to_string(TextToInt(ele.Fps)));
    put("Video.BitRate", GetBitRateByQualInRange(ele.TvStandard, 1, ele.VdoType,
                                                 ValueOf(read, "table." + prefix + "Video.resolution"), ele.Fps, "1",
                                                 ele.Fov, range));
    if (!changed) {
        return;
    }
    std::string reply;
    const int set = SetParams(dahuapath::kSetConfig, change, 30, reply);
    if (set != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to set min reso (%d)\n", set);
        return;
    }
    kit::WaitAfterChange{m_DevCap.GetActivateTime()}();
}
