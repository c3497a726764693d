// DAHUAAPI: the stream part of the capability report: per channel the sections of streams 1 and 2
// (codecs, resolutions, bit-rate controls, frame rates by probing), stream 3 and the resolution
// rules, plus the channel keys of "BasicSettings". The encode capabilities come from RPC2, else
// from the CGI capability query.
#include <algorithm>

#include "commonutils.h"
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/camapi/dahua/dahuapaths.h"
#include "utils/dputils.h"

namespace {

std::vector<std::string> Split(const std::string& text)
{
    const std::list<std::string> names = String2StrList(text, ",");
    return std::vector<std::string>(names.begin(), names.end());
}

// The texts of a JSON array at a path of an entry; false when the path is missing.
bool JsonNames(Json::Value& entry, const std::string& path, std::vector<std::string>& out)
{
    bool missing = false;
    const Json::Value& found = GetJsonValueByPath(entry, "." + path, missing);
    if (missing) {
        return false;
    }
    out.clear();
    if (found.isArray()) {
        for (const Json::Value& v : found) {
            out.push_back(v.isConvertibleTo(Json::stringValue) ? v.asString() : std::string());
        }
    }
    return true;
}

std::string OneToN(int n)
{
    std::string out;
    for (int c = 1; c <= n; ++c) {
        out += (c > 1 ? "," : "") + std::to_string(c);
    }
    return out;
}

bool IsSmart(const std::string& codec)
{
    return codec == "smart_264" || codec == "smart_265";
}

}  // namespace

int DAHUAAPI::GetStmSettings()
{
    // The run addresses each channel in turn; the driver's own channel comes back on every exit.
    const std::string channel = m_Channel;
    const int ret = CollectStmSettings();
    m_Channel = channel;
    return ret;
}

int DAHUAAPI::CollectStmSettings()
{
    std::map<std::string, std::string>& basic = BasicCapSection();
    int tvStd = 0;
    int ret = GetTvStd(tvStd);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get stream caps (%d)\n", ret);
        tvStd = 0;
    }

    // Any answer to the smart-encode key means the camera has smart codecs, whatever it says.
    const std::string ch = GetChannelIndex(m_Channel);
    const std::string table = m_DevCap.IsApiSpecified("CGI_WITHOUT_CH") ? "SmartEncode" : "SmartEncode[" + ch + "]";
    std::string smartValue;
    ret = GetParam(dahuapath::kGetConfig + table + ".Enable", "table.SmartEncode[" + ch + "].Enable", smartValue,
                   false, 30, "\n", true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get smart encode (%d)\n", ret);
    }
    const bool blSmart = ret == 0 && !smartValue.empty();

    Json::Value arr;
    const bool blByRpc = GetStmCapArrByWeb(arr) == 0;
    std::map<std::string, std::string> caps;
    std::vector<std::string> audio;
    int count = 1;
    if (blByRpc) {
        count = static_cast<int>(arr.size());
        if (count > 1) {
            basic["channel_list"] = OneToN(count);
            basic["multilens"] = std::to_string(count);
            m_MultiLens = true;
        }
        if (count < 1 || !JsonNames(arr[0], GetStmFormatName(1) + ".Audio.CompressionTypes", audio)) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to get audio codec\n");
        }
    } else {
        const std::string mainKey = GetStmFormatKey(1, "caps");
        const std::string extraKey = GetStmFormatKey(2, "caps");
        for (const std::string& key : {mainKey + "Audio.CompressionTypes", mainKey + "Video.CompressionTypes",
                                       mainKey + "Video.ResolutionTypes", extraKey + "Video.CompressionTypes",
                                       extraKey + "Video.ResolutionTypes"}) {
            caps[key];
        }
        ret = GetStmCapWithFallback(GetEncodeCapsPath(), caps, {mainKey + "Video.CompressionTypes"});
        if (ret != 0) {
            DAHUALOG(LOG_LEVEL_INFO, "Failed to get stm cap. [%d]\n", ret);
            return ret;
        }
        audio = Split(caps[mainKey + "Audio.CompressionTypes"]);
    }
    AddAudioCodecs(audio);
    if (count >= 2 && !m_AudioCodecs.empty()) {
        basic["multi_channel_audio"] = OneToN(count);
    }

    for (int c = 1; c <= count; ++c) {
        // A single-channel camera is reported on the driver's own channel.
        if (count > 1) {
            m_Channel = std::to_string(c);
        }
        SetStm3MinReso(tvStd);
        std::vector<std::string> resos[3];
        for (int s = 1; s <= 2; ++s) {
            ret = CollectStreamCap(s, blByRpc ? &arr[c - 1] : nullptr, caps, blSmart, tvStd, resos[s - 1]);
            if (ret != 0) {
                return ret;
            }
        }
        if (!m_MultiLens) {
            GetStm3Cap(tvStd, resos[2]);
        }
        FillResoRules(resos[0], resos[1], resos[2]);
    }
    if (HasVideoCodec("h264")) {
        m_ApiSpecific.push_back("GOP_TWICE_FPS");
    }
    return 0;
}

int DAHUAAPI::CollectStreamCap(int stmNo, Json::Value* entry, std::map<std::string, std::string>& caps, bool blSmart,
                               int tvStd, std::vector<std::string>& resos)
{
    std::map<std::string, std::string>& section = m_CapSections[GetStmSectionName(stmNo)];
    const std::string format = GetStmFormatName(stmNo);
    const std::string capsKey = GetStmFormatKey(stmNo, "caps");

    // The names of a capability list from the RPC2 entry (false when it lacks the list) or from
    // the CGI reply. A stream without codecs or resolutions leaves the report unusable.
    auto names = [&](const std::string& list, std::vector<std::string>& out) {
        if (entry != nullptr) {
            return JsonNames(*entry, format + ".Video." + list, out);
        }
        out = Split(caps[capsKey + "Video." + list]);
        return true;
    };
    std::vector<std::string> camCodecs;
    if (!names("CompressionTypes", camCodecs)) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get codec\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    std::vector<std::string> codecs = GetVideoCodecNames(camCodecs);
    if (entry == nullptr && codecs.empty()) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get video codec.\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    if (blSmart) {
        const bool h264 = std::find(codecs.begin(), codecs.end(), "h264") != codecs.end();
        const bool h265 = std::find(codecs.begin(), codecs.end(), "h265") != codecs.end();
        if (h264) {
            codecs.push_back("smart_264");
        }
        if (h265) {
            codecs.push_back("smart_265");
        }
    }
    AddVideoCodecs(codecs);

    std::vector<std::string> camResos;
    if (!names("ResolutionTypes", camResos)) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get reso\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    resos = GetResoNames(tvStd, camResos);
    const std::string tags = StrVector2String(codecs, ",");
    section["resolutions_[" + tags + "]"] = StrVector2String(resos, ",");
    const std::string first = resos.empty() ? std::string() : resos.front();
    const std::string last = resos.empty() ? std::string() : resos.back();
    if (stmNo == 1) {
        m_Stm1MaxReso = last;
        m_Stm1MinReso = first;
    } else {
        m_Stm2MaxReso = last;
    }
    if (!codecs.empty()) {
        std::vector<std::string> plain;
        for (const std::string& codec : codecs) {
            if (!IsSmart(codec)) {
                plain.push_back(codec);
            }
            section["bitrate_control_" + codec] = IsSmart(codec) ? "vbr" : "cbr,vbr";
        }
        section["cbr_range_[" + StrVector2String(plain, ",") + "]"] = "cbr_full_range";
    }
    if (stmNo == 2) {
        SetStmSettings(1, 1, m_Stm1MinReso);
    }
    const int ret = GetStmFpsCap(stmNo, resos, codecs, entry != nullptr);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get stream max fps. [%d]\n", ret);
    }
    return ret;
}
