// DAHUAAPI: one stream of the recorder's profile as the camera's Encode keys, only the values
// that differ from the camera's; and their write over RPC2.
#include "commonutils.h"
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/kit/jsonrpcsession.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char* const kStmKeys[] = {"VideoEnable", "Video.Compression", "Video.resolution", "Video.Width",
                                "Video.Height", "Video.FPS",         "Video.GOP",        "Video.BitRate",
                                "Video.BitRateControl", "Video.Quality"};

// The JSON value of a change over RPC2, by the kind of its key.
Json::Value RpcValue(const std::string& key, const std::string& value)
{
    if (key.find("BitRateControl") != std::string::npos || key.find("Compression") != std::string::npos) {
        return Json::Value(value);
    }
    if (key.find("VideoEnable") != std::string::npos) {
        return Json::Value(value == "true");
    }
    return Json::Value(TextToInt(value));
}

}  // namespace

std::string DAHUAAPI::GetEncodeQuality(const std::string& quality)
{
    // The camera's 3 has no level of its own.
    static const kit::ValueMap kQuality =
        kit::ValueMap::Texts({{"1", "1"}, {"2", "2"}, {"3", "4"}, {"4", "5"}, {"5", "6"}});
    return kQuality.TextToCam(quality);
}

void DAHUAAPI::AddStmEncodeKeys(std::map<std::string, std::string>& read, int stmNo) const
{
    const std::string prefix = "table." + GetStmFormatKey(stmNo, "Encode");
    for (const char* key : kStmKeys) {
        read.emplace(prefix + key, "");
    }
    if (stmNo == 1) {
        for (int entry : {1, 2}) {
            read.emplace("table." + GetMainFormatKey(entry) + "Video.FPS", "");
            read.emplace("table." + GetMainFormatKey(entry) + "Video.GOP", "");
        }
    }
}

bool DAHUAAPI::FillStmParams(STM_PROFILE& profile, const STM_ELEMENT& ele,
                             const std::map<std::string, std::string>& read, std::map<std::string, std::string>& change,
                             const CbrRange& range)
{
    const std::string prefix = GetStmFormatKey(ele.StmNo, "Encode");
    auto now = [&](const std::string& key) {
        const auto it = read.find("table." + prefix + key);
        return it == read.end() ? std::string() : it->second;
    };
    bool changed = false;
    auto put = [&](const std::string& key, const std::string& value) {
        changed |= SetMapParamIfUnequal(change, prefix + key, now(key), value) != 0;
    };
    const bool newReso = m_DevCap.IsApiSpecified("NEW_RESO_PARAM");
    put("VideoEnable", "true");
    put("Video.Compression", GetCompressionName(ele.VdoType));
    put("Video.resolution", ele.Reso);
    if (!now("Video.Width").empty() || newReso) {
        put("Video.Width", DPCommonUtils::GetResoWidthStr(ele.Reso));
    }
    if (!now("Video.Height").empty() || newReso) {
        put("Video.Height", DPCommonUtils::GetResoHeightStr(ele.Reso));
    }
    put("Video.FPS", ele.Fps);
    put("Video.GOP", std::to_string(GetStmGop(ele.Fps)));
    if (ele.BitrateCtrl == 1) {
        put("Video.BitRateControl", "VBR");
        put("Video.Quality", GetEncodeQuality(ele.Quality));
        put("Video.BitRate", GetBitRateByQualInRange(ele.TvStandard, ele.StmNo, ele.VdoType, ele.Reso, ele.Fps,
                                                     ele.Quality, ele.Fov, range));
        return changed;
    }
    put("Video.BitRateControl", "CBR");
    const std::string cbr = GetCBRInRange(ele.Cbr, range);
    if (cbr != itos(ele.Cbr)) {
        const int revised = TextToInt(cbr);
        DAHUALOG(LOG_LEVEL_DEBUG, "CBR value[%d] exceeds correct CBR range[%d, %d], revise to value[%d]\n", ele.Cbr,
                 range.at("minCBR"), range.at("maxCBR"), revised);
        // The profile carries the rate the camera gets.
        for (STM_SETTING* stm : {&profile.RecStm, &profile.LiveStm, &profile.MobileStm}) {
            if (stm->StmNo == ele.StmNo) {
                stm->Cbr = revised;
            }
        }
    }
    put("Video.BitRate", cbr);
    return changed;
}

int DAHUAAPI::SetStmSettingsByWeb(const std::map<std::string, std::string>& change)
{
    bool edited = false;
    const int ret = m_Rpc->EditTable("Encode", [&](Json::Value& settings) {
        edited = true;
        for (const auto& kv : change) {
            // The camera takes the resolution from width and height; an empty value is no
            // wanted value (the CGI write leaves it out as well).
            if (kv.first.find("Encode[") == std::string::npos ||
                kv.first.find("Video.resolution") != std::string::npos || kv.second.empty()) {
                continue;
            }
            const std::string path = "." + kv.first.substr(6);
            if (!CheckJsonValueByPath(settings, path)) {
                // No entry is made up for a format the camera does not have.
                DAHUALOG(LOG_LEVEL_INFO, "Set param with invalid json path [%s].\n", path.c_str());
                continue;
            }
            SetParamIfUnequal(settings, path, RpcValue(kv.first, kv.second));
        }
    });
    if (ret != 0 && !edited) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get stream settings array. [%d]\n", ret);
    }
    return ret;
}
