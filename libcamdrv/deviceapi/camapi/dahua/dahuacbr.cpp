// DAHUAAPI: the constant-bit-rate range a stream accepts, asked of the camera's RPC2
// capability method with a changed copy of the Encode settings (the camera is not changed),
// and the bit rates that follow from it.
#include <algorithm>

#include "commonutils.h"
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/kit/jsonrpcsession.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

std::string FormatName(int stmNo)
{
    return stmNo == 1 ? "MainFormat" : "ExtraFormat";
}

// A bit rate of the reply as the camera may send it: 0 unless a 32-bit integer.
int32_t RangeValue(const Json::Value& v)
{
    return v.isInt() ? v.asInt() : 0;
}

}  // namespace

void DAHUAAPI::FillCBRQueryVideo(Json::Value& video, const STM_ELEMENT& ele)
{
    video["Compression"] = GetCompressionName(ele.VdoType);
    video["Height"] = DPCommonUtils::GetResoHeight(ele.Reso);
    video["Width"] = DPCommonUtils::GetResoWidth(ele.Reso);
    video["FPS"] = TextToInt(ele.Fps);
    video["GOP"] = GetStmGop(ele.Fps, false);
    video["BitRateControl"] = "CBR";
}

void DAHUAAPI::FillCBRQueryConfig(Json::Value& settings, const STM_ELEMENT& ele)
{
    // Entry 0: the camera answers the ranges of the first channel's settings.
    const std::string name = FormatName(ele.StmNo);
    if (!settings.isArray() || settings.empty() || !settings[0].isObject() || !settings[0].isMember(name) ||
        !settings[0][name].isArray()) {
        return;
    }
    Json::Value& formats = settings[0][name];
    auto fill = [&](Json::ArrayIndex i) {
        if (i < formats.size() && formats[i].isObject() && formats[i].isMember("Video") &&
            formats[i]["Video"].isObject()) {
            FillCBRQueryVideo(formats[i]["Video"], ele);
        }
    };
    if (ele.StmNo == 1) {
        for (Json::ArrayIndex i = 0; i < 3; ++i) {
            fill(i);
        }
    } else {
        fill(ele.StmNo == 2 ? 0 : 1);
    }
}

void DAHUAAPI::GetCBRRangeByWeb(const STM_ELEMENT& ele, CbrRange& range)
{
    Json::Value settings;
    const int ret = GetSettingsArr("Encode", settings);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get stream settings array. [%d]\n", ret);
        return;
    }
    FillCBRQueryConfig(settings, ele);
    Json::Value request;
    request["method"] = "encode.getConfigCaps";
    request["params"]["config"] = settings;
    Json::Value reply;
    if (SendDahuaHttpJsonPost("RPC2", request, reply, true) != 0 || !kit::RpcResultTrue(reply)) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get CBR range.\n");
        return;
    }
    const std::string path = ".params.caps[0]." + FormatName(ele.StmNo) + "[" + (ele.StmNo == 3 ? "1" : "0") +
                             "].Video.BitRateOptions";
    bool missing = false;
    const Json::Value& options = GetJsonValueByPath(reply, path, missing);
    if (missing || !options.isArray() || options.size() != 2) {
        return;
    }
    range["minCBR"] = RangeValue(options[0]);
    range["maxCBR"] = RangeValue(options[1]);
    DAHUALOG(LOG_LEVEL_DEBUG, "Min: %d, Max: %d\n", range["minCBR"], range["maxCBR"]);
}

DAHUAAPI::CbrRange DAHUAAPI::GetCBRRange(const STM_ELEMENT& ele)
{
    CbrRange range;
    if (!m_DevCap.IsApiSpecified("CBR_RANGE_SKIP_WEB")) {
        GetCBRRangeByWeb(ele, range);
    }
    return range;
}

void DAHUAAPI::GetProfileCBRRanges(const STM_PROFILE& profile, CbrRangeTable& ranges)
{
    ranges.clear();
    const bool roles[] = {true, NeedSetLiveStm(profile), NeedSetMobileStm(profile)};
    for (int which = 0; which < 3; ++which) {
        if (roles[which]) {
            const STM_ELEMENT ele(which, profile);
            AddCBRRange(ranges, ele.StmNo, GetCBRRange(ele));
        }
    }
}

void DAHUAAPI::AddCBRRange(CbrRangeTable& ranges, int stmNo, const CbrRange& range)
{
    if (IsCBRRangeValid(range)) {
        ranges.emplace(stmNo, range);
    }
}

bool DAHUAAPI::IsCBRRangeValid(const CbrRange& range)
{
    const auto min = range.find("minCBR");
    const auto max = range.find("maxCBR");
    return min != range.end() && max != range.end() && min->second > 0 && max->second > 0;
}

std::string DAHUAAPI::GetCBRInRange(int cbr, const CbrRange& range) const
{
    if (m_DevCap.IsApiSpecified("CBR_CAP_BY_TOOL") || !IsCBRRangeValid(range)) {
        return itos(cbr);
    }
    return itos(std::max(std::min(cbr, range.at("maxCBR")), range.at("minCBR")));
}

std::string DAHUAAPI::GetBitRateByQualInRange(int tvStd, int stmNo, int vdoType, const std::string& reso,
                                              const std::string& fps, const std::string& quality,
                                              const std::string& fov, const CbrRange& range)
{
    if (m_DevCap.IsApiSpecified("CBR_CAP_BY_TOOL")) {
        return GetBitRateByQual(tvStd, stmNo, vdoType, reso, fps, quality, fov, m_MountType, m_VideoMode);
    }
    if (!IsCBRRangeValid(range)) {
        return "1024";
    }
    // A level outside 1..5 takes the nearest end, so the rate stays inside the range; the
    // camera's bounds are any 32-bit values, hence the wide arithmetic.
    const long long level = std::min(std::max(TextToInt(quality), 1), 5);
    const long long min = range.at("minCBR");
    const long long max = range.at("maxCBR");
    return itos(min + ((level - 1) * (max - min)) / 4);
}
