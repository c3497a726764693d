// DAHUAAPI: the camera's encode keys and capability queries (CGI with the channel fallback,
// RPC2), and the tables between the camera's codec and resolution names and the pack's words.
#include <algorithm>
#include <cstdlib>

#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/kit/jsonrpcsession.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/dputils.h"

namespace {

const char kCapsPath[] = "/cgi-bin/encode.cgi?action=getConfigCaps";

struct NamePair {
    const char* cam;
    const char* word;
};

const NamePair kVideoCodecs[] = {{"MJPG", "mjpeg"}, {"H.264", "h264"}, {"MPEG4", "mpeg4"}, {"H.265", "h265"}};
const NamePair kAudioCodecs[] = {{"G.711A", "G711"}, {"G.711Mu", "G711"}, {"AAC", "AAC"}, {"G.726", "G726"}};

struct ResoRow {
    const char* cam;
    const char* pal;
    const char* ntsc;
};

const ResoRow kResos[] = {
    {"QVGA", "320x240", "320x240"},     {"VGA", "640x480", "640x480"},       {"QCIF", "176x144", "176x120"},
    {"CIF", "352x288", "352x240"},      {"BCIF", "704x288", "704x240"},      {"HD1", "352x576", "352x480"},
    {"D1", "704x576", "704x480"},       {"960H", "960x576", "960x480"},      {"720", "1280x720", "1280x720"},
    {"720P", "1280x720", "1280x720"},   {"1_3M", "1280x960", "1280x960"},    {"SXGA", "1280x1024", "1280x1024"},
    {"UXGA", "1600x1200", "1600x1200"}, {"1080N", "960x1080", "960x1080"},   {"1080", "1920x1080", "1920x1080"},
    {"1080P", "1920x1080", "1920x1080"}, {"3M", "2048x1536", "2048x1536"},   {"5_1M", "2560x1920", "2560x1920"},
};

const kit::ValueMap kCompression{{VDO_TYPE_MJPEG, "MJPG"},     {VDO_TYPE_MPEG4, "MPEG4"},
                                 {VDO_TYPE_H264, "H.264"},     {VDO_TYPE_H265, "H.265"},
                                 {VDO_TYPE_SMART_264, "H.264"}, {VDO_TYPE_SMART_265, "H.265"}};

const char* FindWord(const NamePair* rows, size_t count, const std::string& cam)
{
    for (size_t i = 0; i < count; ++i) {
        if (cam == rows[i].cam) {
            return rows[i].word;
        }
    }
    return nullptr;
}

// "<table>.<name>Format[<n>]." after the table's (indexed) name.
std::string FormatKeyAfter(const std::string& table, const std::string& formatName, int formatIdx)
{
    return table + "." + formatName + "Format[" + std::to_string(formatIdx) + "].";
}

}  // namespace

std::string DAHUAAPI::GetFormatKey(const std::string& formatName, int formatIdx, const std::string& table) const
{
    std::string key = table;
    if (table != "caps" || m_EncodeCapsIndexed) {
        key += "[" + GetChannelIndex(m_Channel) + "]";
    }
    return FormatKeyAfter(key, formatName, formatIdx);
}

std::string DAHUAAPI::GetStmFormatKey(int stmNo, const std::string& table) const
{
    return stmNo == 1 ? GetFormatKey("Main", 0, table) : GetFormatKey("Extra", stmNo - 2, table);
}

std::string DAHUAAPI::GetEncodeFormatKey(const std::pair<std::string, int>& format) const
{
    return GetEncodeFormatKey(format, GetChannelIndex(m_Channel));
}

std::string DAHUAAPI::GetEncodeFormatKey(const std::pair<std::string, int>& format, const std::string& index)
{
    return FormatKeyAfter("Encode[" + index + "]", format.first, format.second);
}

std::string DAHUAAPI::GetMainFormatKey(int mainFormatIdx) const
{
    return GetFormatKey("Main", mainFormatIdx, "Encode");
}

std::string DAHUAAPI::GetCapsFpsMaxKey(int stmNo) const
{
    return GetStmFormatKey(stmNo, "caps") + "Video.FPSMax";
}

std::string DAHUAAPI::GetStmFormatName(int stmNo)
{
    switch (stmNo) {
    case 1:
        return "MainFormat[0]";
    case 2:
        return "ExtraFormat[0]";
    case 3:
        return "ExtraFormat[1]";
    default:
        return "";
    }
}

std::string DAHUAAPI::GetEncodeCapsPath() const
{
    std::string path = kCapsPath;
    if (m_EncodeCapsWithCh) {
        path += "&channel=" + GetChannelIndex(m_Channel);
    }
    return path;
}

std::string DAHUAAPI::ToggleCapsPathChannel(const std::string& path)
{
    m_EncodeCapsWithCh = !m_EncodeCapsWithCh;
    const std::string plain = kCapsPath;
    const std::string withCh = plain + "&channel=" + GetChannelIndex(m_Channel);
    std::string out = path;
    if (m_EncodeCapsWithCh) {
        // The plain form is a prefix of the other one: rewrite only where it stands alone.
        if (out.find(withCh) == std::string::npos) {
            ReplaceSubstr(out, plain, withCh);
        }
    } else {
        ReplaceSubstr(out, withCh, plain);
    }
    return out;
}

int DAHUAAPI::GetStmCapWithFallback(const std::string& path, std::map<std::string, std::string>& params,
                                    const std::vector<std::string>& requiredKeys)
{
    const int first = GetParams(path, params, false, 30, true);
    bool fallback = first != 0;
    if (!requiredKeys.empty()) {
        fallback = false;
        for (const std::string& key : requiredKeys) {
            if (params[key].empty()) {
                fallback = true;
                break;
            }
        }
    }
    if (!fallback) {
        return first;
    }
    DAHUALOG(LOG_LEVEL_INFO, "Failed to get cap, try fallback. [%d]\n", first);
    return GetParams(ToggleCapsPathChannel(path), params, false, 30, true);
}

std::vector<std::string> DAHUAAPI::GetVideoCodecNames(const std::vector<std::string>& camNames)
{
    std::vector<std::string> out;
    for (const std::string& name : camNames) {
        if (const char* word = FindWord(kVideoCodecs, std::size(kVideoCodecs), name)) {
            out.push_back(word);
        }
    }
    return out;
}

std::vector<std::string> DAHUAAPI::GetResoNames(int tvStd, const std::vector<std::string>& camNames)
{
    // Front insertion: the camera lists its largest resolution first.
    std::vector<std::string> out;
    for (const std::string& name : camNames) {
        std::string reso = name;
        for (const ResoRow& row : kResos) {
            if (name == row.cam) {
                reso = tvStd == 1 ? row.ntsc : row.pal;
                break;
            }
        }
        out.insert(out.begin(), reso);
    }
    return out;
}

std::string DAHUAAPI::GetAudioCodecName(const std::string& camName)
{
    const char* word = FindWord(kAudioCodecs, std::size(kAudioCodecs), camName);
    return word != nullptr ? word : "";
}

bool DAHUAAPI::HasAudioCodec(const std::string& camName) const
{
    return std::find(m_AudioCodecs.begin(), m_AudioCodecs.end(), GetAudioCodecName(camName)) != m_AudioCodecs.end();
}

void DAHUAAPI::AddAudioCodecs(const std::vector<std::string>& camNames)
{
    for (const std::string& name : camNames) {
        const std::string word = GetAudioCodecName(name);
        if (word.empty() || HasAudioCodec(name)) {
            continue;
        }
        m_AudioCodecs.push_back(word);
        if (name == "G.711Mu") {
            m_ApiSpecific.push_back("AUDIO_G711MU");
        }
    }
}

bool DAHUAAPI::HasVideoCodec(const std::string& codec) const
{
    return std::find(m_VideoCodecs.begin(), m_VideoCodecs.end(), codec) != m_VideoCodecs.end();
}

void DAHUAAPI::AddVideoCodecs(const std::vector<std::string>& codecs)
{
    for (const std::string& codec : codecs) {
        if (!HasVideoCodec(codec)) {
            m_VideoCodecs.push_back(codec);
        }
    }
}

int DAHUAAPI::GetStmCapArrByWeb(Json::Value& caps)
{
    Json::Value encode;
    int ret = GetSettingsArr("Encode", encode);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get stream settings array. [%d]\n", ret);
        return ret;
    }
    Json::Value request;
    request["method"] = "encode.getConfigCaps";
    request["params"]["config"] = encode;
    request["params"]["stream"] = "All";
    request["params"]["channel"] = GetChannelIndex(m_Channel);
    Json::Value reply;
    ret = SendDahuaHttpJsonPost("RPC2", request, reply, true);
    if (ret != 0 || !kit::RpcResultTrue(reply)) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get stream caps. [%d]\n", ret);
        return RET_CAMAPI_FAIL;
    }
    bool missing = false;
    const Json::Value& found = GetJsonValueByPath(reply, ".params.caps", missing);
    if (missing || !found.isArray()) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get stream cap arr.\n");
        return RET_CAMAPI_RESPONSE_ERROR;
    }
    caps = found;
    return 0;
}

std::string DAHUAAPI::GetCompressionName(int vdoType)
{
    return kCompression.ToCam(vdoType);
}

int DAHUAAPI::GetGopByFps(const std::string& fps) const
{
    const int f = static_cast<int>(std::strtol(fps.c_str(), nullptr, 10));
    return m_DevCap.IsApiSpecified("GOP_TWICE_FPS") ? 2 * f : f;
}

int DAHUAAPI::GetStmGop(const std::string& fps, bool blBySecond) const
{
    const int f = static_cast<int>(std::strtol(fps.c_str(), nullptr, 10));
    const int interval = m_KeyFrameInterval;
    if (blBySecond && interval > 0 && m_DevCap.IsApiSpecified("GOP_BY_SECOND")) {
        return interval * f;
    }
    return f > interval ? GetGopByFps(fps) : interval;
}
