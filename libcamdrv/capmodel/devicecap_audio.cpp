// Audio input codecs, the audio output format sent to the device and capability item data.
#include <cstdio>

#include "capmodel/devicecap.h"
#include "utils/dputils.h"
#include "owdebuglog.h"

unsigned int DeviceCap::GetAudioFormatCap() const
{
    static const std::pair<const char*, unsigned int> kBits[] = {{"PCM", 0x1}, {"G711", 0x2}, {"G726", 0x4},
                                                                 {"AAC", 0x8}, {"AMR", 0x10}, {"same_as_cam", 0x20}};
    unsigned int mask = 0;
    for (const std::string& word : String2StrList(m_strAudioFormat, " ,")) {
        for (const auto& b : kBits) {
            if (word == b.first) {
                mask |= b.second;
            }
        }
    }
    return mask;
}

int DeviceCap::GetDefAudioFormat() const
{
    static const std::pair<const char*, int> kCodes[] = {{"AAC", 4}, {"AMR", 5}, {"PCM", 1}, {"G711", 2}, {"G726", 3}, {"same_as_cam", 6}};
    for (const auto& c : kCodes) {
        if (m_strDefAudioFormat == c.first) {
            return c.second;
        }
    }
    return 0;
}

int DeviceCap::IsG726LittleEndian() const
{
    if (!(GetAudioFormatCap() & 0x4)) {
        return -1;
    }
    return m_strG726Decode == "little_endian" ? 1 : 0;
}

std::string DeviceCap::GetPreferredAudioOutputFormat(int audioType) const
{
    if (m_AudioOutFormats.empty()) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_NOTICE, "No audio out cap.\n");
        return "";
    }
    for (const std::string& entry : m_AudioOutFormats) {
        const std::string name = entry.substr(0, entry.find('/'));
        if (!name.empty() && GetAudioType(name) == audioType) {
            return entry;
        }
    }
    return m_AudioOutFormats.front();
}

CAM_CAP_AUDIO_OUT_FORMAT DeviceCap::GetAudioOutCap(int audioType) const
{
    CAM_CAP_AUDIO_OUT_FORMAT fmt;
    const std::string entry = GetPreferredAudioOutputFormat(audioType);
    const size_t slash = entry.find('/');
    int rate = 0, bits = 0, channels = 0;
    if (slash != std::string::npos && slash > 0 &&
        sscanf(entry.c_str() + slash + 1, "%d/%d/%d", &rate, &bits, &channels) == 3) {
        fmt.strFormat = entry.substr(0, slash);
        fmt.nSampleRate = rate;
        fmt.nBitsPerSample = bits;
        fmt.nChannels = channels;
    } else {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_NOTICE, "Audio out format error.[%s]\n", entry.c_str());
    }
    const std::string& name = fmt.strFormat;
    if (name == "PCMA") {
        fmt.strEncoder = "pcm_alaw";
    } else if (name == "PCM-LE") {
        fmt.strEncoder = "pcm_s16le";
    } else if (name == "G726") {
        fmt.strEncoder = "g726";
    } else if (name == "MP3") {
        fmt.strEncoder = "libmp3lame";
    } else {
        fmt.strEncoder = "pcm_mulaw";
    }
    if (name == "PCMU" || name == "PCM-LE" || name == "PCMA" || name == "G726") {
        fmt.strContainer = "wav";
    } else if (name == "MP3") {
        fmt.strContainer = "mp3";
    }
    fmt.strSampleFmt = name == "MP3" ? "s16p" : "s16";
    return fmt;
}

CamCapItemData DeviceCap::GetItemData(int itemKey) const
{
    CamCapItemData data;
    if (itemKey == 0) {
        if (!m_strAudioOutGainList.empty()) {
            data.nType = 1;
            data.listItems = String2StrList(m_strAudioOutGainList, " ,");
        } else if (!m_strAudioOutGainRange.empty()) {
            data.nType = 2;
            const std::pair<int, int> range = String2IntPair(m_strAudioOutGainRange, " ,");
            data.nMin = range.first;
            data.nMax = range.second;
        }
        data.jsonExtra["unit"] = m_strAudioOutGainUnit;
    } else if (itemKey == 1) {
        data.jsonExtra["defTvStd"] = static_cast<int>(m_DefTvStandard);
    } else {
        CAP_PLAIN_LOG("devicecap", "Invalid key\n");
    }
    return data;
}
