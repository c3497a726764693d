// DAHUAAPI: audio encoding switched on, with the recorder's codec, in every video format of the
// streams the recorder uses; only what differs is written, in one request.
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahuapaths.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

namespace {

// The Encode index of the audio keys: "0" on models with one audio channel for all.
std::string AudioIndex(const DeviceCap& cap, const std::string& channel)
{
    return cap.IsApiSpecified("SINGLE_AUDIO_CHANNEL") ? "0" : DAHUAAPI::GetChannelIndex(channel);
}

}  // namespace

std::vector<std::pair<std::string, int>> DAHUAAPI::GetAudioFormats(int stmNo)
{
    switch (stmNo) {
    case 1:
        return {{"Main", 0}, {"Main", 1}, {"Main", 2}};
    case 2:
        return {{"Extra", 0}};
    case 3:
        return {{"Extra", 1}};
    default:
        return {};
    }
}

std::string DAHUAAPI::GetAudioCodecName(int audioType)
{
    const kit::ValueMap codecs{{1, "PCM"},
                               {2, m_DevCap.IsApiSpecified("AUDIO_G711MU") ? "G.711Mu" : "G.711A"},
                               {3, "G.726"},
                               {4, "AAC"}};
    return codecs.ToCam(audioType);
}

void DAHUAAPI::CollectAudioKeys(int stmNo, std::map<std::string, std::string>& keys)
{
    for (const auto& format : GetAudioFormats(stmNo)) {
        const std::string prefix = "table." + GetEncodeFormatKey(format, AudioIndex(m_DevCap, m_Channel));
        for (const char* name : {"AudioEnable", "Audio.Compression", "Audio.Frequency"}) {
            keys[prefix + name];
        }
    }
}

bool DAHUAAPI::SetStmAudio(int audioType, int stmNo, std::map<std::string, std::string>& current,
                           std::map<std::string, std::string>& changes)
{
    const std::string codec = GetAudioCodecName(audioType);
    const bool sampleRate = m_DevCap.IsApiSpecified("SET_AO_SAMPLE_RATE");
    int put = 0;
    for (const auto& format : GetAudioFormats(stmNo)) {
        const std::string prefix = GetEncodeFormatKey(format, AudioIndex(m_DevCap, m_Channel));
        put |= SetMapParamIfUnequal(changes, prefix + "AudioEnable", current["table." + prefix + "AudioEnable"], "true");
        if (codec.empty()) {
            continue;
        }
        put |= SetMapParamIfUnequal(changes, prefix + "Audio.Compression",
                                    current["table." + prefix + "Audio.Compression"], codec);
        if (sampleRate) {
            put |= SetMapParamIfUnequal(changes, prefix + "Audio.Frequency",
                                        current["table." + prefix + "Audio.Frequency"], "8000");
        }
    }
    return put != 0;
}

int DAHUAAPI::SetAudio(int setting)
{
    const std::string c = AudioIndex(m_DevCap, m_Channel);
    std::vector<int> streams{m_RecStm.StmNo};
    if (m_LiveStm.StmNo != m_RecStm.StmNo) {
        streams.push_back(m_LiveStm.StmNo);
    }
    if (m_MobileStm.StmNo != m_RecStm.StmNo && m_MobileStm.StmNo != m_LiveStm.StmNo) {
        streams.push_back(m_MobileStm.StmNo);
    }
    std::map<std::string, std::string> current;
    for (int stmNo : streams) {
        CollectAudioKeys(stmNo, current);
    }
    int ret = GetParams(dahuapath::kGetEncode + ("[" + c + "]"), current, false, 30,
                        true);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get param (%d)\n", ret);
        return ret;
    }
    std::map<std::string, std::string> changes;
    bool changed = false;
    for (int stmNo : streams) {
        changed = SetStmAudio(setting, stmNo, current, changes) || changed;
    }
    if (!changed) {
        return 0;
    }
    ret = WriteConfigChanges(changes, 30);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Set params failed.\n");
    }
    kit::WaitAfterChange(m_DevCap.GetActivateTime())();
    return ret;
}
