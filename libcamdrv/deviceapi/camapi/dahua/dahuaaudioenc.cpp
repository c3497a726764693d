// DAHUAAPI: audio encoding switched on, with the recorder's codec, in every video format of the
// streams the recorder uses; only what differs is written, in one request.
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/kit/keyvalpage.h"
#include "deviceapi/kit/paramedit.h"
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

bool DAHUAAPI::WantStmAudio(kit::ParamEdit& edit, int audioType, int stmNo)
{
    const std::string codec = GetAudioCodecName(audioType);
    const bool sampleRate = m_DevCap.IsApiSpecified("SET_AO_SAMPLE_RATE");
    bool wanted = false;
    for (const auto& format : GetAudioFormats(stmNo)) {
        const std::string prefix = GetEncodeFormatKey(format, AudioIndex(m_DevCap, m_Channel));
        edit.Want(prefix + "AudioEnable", "true");
        wanted = true;
        if (codec.empty()) {
            continue;
        }
        edit.Want(prefix + "Audio.Compression", codec);
        if (sampleRate) {
            edit.Want(prefix + "Audio.Frequency", "8000");
        }
    }
    return wanted;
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
    kit::ParamEdit edit(*this, ConfigPage("Encode[" + c + "]", 30, true));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    bool wanted = false;
    for (int stmNo : streams) {
        wanted = WantStmAudio(edit, setting, stmNo) || wanted;
    }
    if (!wanted) {
        return 0;
    }
    int ret = edit.Read();
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_INFO, "Failed to get param (%d)\n", ret);
        return ret;
    }
    const kit::WaitAfterChange wait(m_DevCap.GetActivateTime());
    ret = edit.Commit(wait);
    if (ret != 0) {
        // A refused write may have changed part of the table all the same.
        DAHUALOG(LOG_LEVEL_INFO, "Set params failed.\n");
        wait();
    }
    return ret;
}
