// DAHUAAPI: the camera's encode keys and capability queries (CGI with the channel fallback,
// RPC2), and the tables between the camera's codec and resolution names and the pack's words.
#include <algorithm>

#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/kit/jsonrpcsession.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/valuemap.h"
#include "utils/dputils.h"
#include "utils/textint.h"

namespace {

const char kCapsPath[] = "/cgi-bin/encode.cgi?action=getConfigCaps";

// The pack's words for the camera's codec names.
const kit::ValueMap kVideoCodecs =
    kit::ValueMap::Texts({{"mjpeg", "MJPG"}, {"h264", "H.264"}, {"mpeg4", "MPEG4"}, {"h265", "H.265"}});
const kit::ValueMap kAudioCodecs =
    kit::ValueMap::Texts({{"G711", "G.711A"}, {"G711", "G.711Mu"}, {"AAC", "AAC"}, {"G726", "G.726"}});

// The camera's resolution names in PAL; NTSC differs in the rows of its own.
const kit::ValueMap kResosPal = kit::ValueMap::Texts({
    {"320x240", "QVGA"},     {"640x480", "VGA"},       {"176x144", "QCIF"},      {"352x288", "CIF"},
    {"704x288", "BCIF"},     {"352x576", "HD1"},       {"704x576", "D1"},        {"960x576", "960H"},
    {"1280x720", "720"},     {"1280x720", "720P"},     {"1280x960", "1_3M"},     {"1280x1024", "SXGA"},
    {"1600x1200", "UXGA"},   {"960x1080", "1080N"},    {"1920x1080", "1080"},    {"1920x1080", "1080P"},
    {"2048x1536", "3M"},     {"2560x1920", "5_1M"},
});
const kit::ValueMap kResosNtsc = kit::ValueMap::Texts({{"176x120", "QCIF"}, {"352x240", "CIF"}, {"704x240", "BCIF"},
                                                       {"352x480", "HD1"}, {"704x480", "D1"}, {"960x480", "960H"}});

const kit::ValueMap kCompression{{VDO_TYPE_MJPEG, "MJPG"},     {VDO_TYPE_MPEG4, "MPEG4"},
                                 {VDO_TYPE_H264, "H.264"},     {VDO_TYPE_H265, "H.265"},
                                 {VDO_TYPE_SMART_264, "H.264"}, {VDO_TYPE_SMART_265, "H.265"}};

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

std::string DAHUAAPI::OtherCapsPathForm(const std::string& path) const
{
    const std::string plain = kCapsPath;
    const std::string withCh = plain + "&channel=" + GetChannelIndex(m_Channel);
    std::string out = path;
    if (!m_EncodeCapsWithCh) {
        // The plain form is a prefix of the other one: rewrite only where it stands alone.
        if (out.find(withCh) == std::string::npos) {
            ReplaceSubstr(out, plain, withCh);
        }
    } else {
        ReplaceSubstr(out, withCh, plain);
    }
    return out;
}

std::string DAHUAAPI::ToggleCapsPathChannel(const std::string& path)
{
    const std::string out = OtherCapsPathForm(path);
    m_EncodeCapsWithCh = !m_EncodeCapsWithCh;
    return out;
}

int DAHUAAPI::GetStmCapWithFallback(const std::string& path, std::map<std::string, std::string>& params,
                                    const std::vector<std::string>& requiredKeys)
{
    if (params.empty()) {
        return 0;
    }
    kit::KeyValPage page = CgiPage(path, 30, true);
    const int ret = page.Fallback(OtherCapsPathForm(path)).Read(*this, requiredKeys);
    if (page.FellBack()) {
        // The form that answered (or failed last) is the one the next query takes.
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get cap, try fallback. [%s]\n", MaskForLog(path).c_str());
        m_EncodeCapsWithCh = !m_EncodeCapsWithCh;
    }
    if (ret != 0) {
        return ret;
    }
    for (auto& kv : params) {
        if (!page.Find(kv.first, kv.second)) {
            kv.second.clear();
        }
    }
    return 0;
}

std::vector<std::string> DAHUAAPI::GetVideoCodecNames(const std::vector<std::string>& camNames)
{
    std::vector<std::string> out;
    for (const std::string& name : camNames) {
        const std::string word = kVideoCodecs.TextToRec(name);
        if (!word.empty()) {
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
        const std::string pal = kResosPal.TextToRec(name, name);
        out.insert(out.begin(), tvStd == 1 ? kResosNtsc.TextToRec(name, pal) : pal);
    }
    return out;
}

std::string DAHUAAPI::GetAudioCodecName(const std::string& camName)
{
    return kAudioCodecs.TextToRec(camName);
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
    const int f = TextToInt(fps);
    return m_DevCap.IsApiSpecified("GOP_TWICE_FPS") ? 2 * f : f;
}

int DAHUAAPI::GetStmGop(const std::string& fps, bool blBySecond) const
{
    const int f = TextToInt(fps);
    const int interval = m_KeyFrameInterval;
    if (blBySecond && interval > 0 && m_DevCap.IsApiSpecified("GOP_BY_SECOND")) {
        return interval * f;
    }
    return f > interval ? GetGopByFps(fps) : interval;
}
