// The audio steps of the capability report: the audio types the camera encodes, and whether
// (and in which format) it plays what the recorder sends over the RTSP audio back channel.
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "deviceapi/kit/capsection.h"
#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifapitexts.h"
#include "onvif/camapi-onvif/onvifaudioout.h"
#include "utils/dputils.h"

namespace {

using kit::CapAdd;

// The back-channel format the recorder sends: G.711 mu-law, 8 kHz, 8 bits, mono.
const char* const kAoFormat = "PCMU";
const int kAoSampleRate = 8000;
const char* const kAoBits = "8";
const char* const kAoChannels = "1";

// An entry that decodes G.711 at the recorder's sample rate (the camera writes kHz).
bool PlaysG711(const OVF_MED_AUD_DEC_CONF_OPT& opt)
{
    const std::string khz = std::to_string(kAoSampleRate / 1000);
    for (const OVF_MED_AUD_DEC_CODEC_OPT& codec : opt.DecOptions) {
        if (CvtAudioCodecToType(codec.Encoding) != "G711") {
            continue;
        }
        for (const std::string& rate : codec.SampleRateRange) {
            if (rate == khz) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int ONVIFAPI::GetAudEncoderCap(CapSection& basic)
{
    std::list<OVF_MED_AUD_CODEC> options;
    int result = 0;
    const int ret = MediaFallBack(&OnvifMediaServiceBase::GetAudioEncoderConfigurationOptions, std::string(), options);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif GetAudioEncoderConfigurationOptions failed. [%d]\n", ret);
        result = 1;
        // Part of a failed answer is no list of the camera's options.
        options.clear();
    }
    if (options.empty()) {
        CapAdd(basic, "audio_format", "same_as_cam");
        return result;
    }
    std::list<std::string> types;
    for (const OVF_MED_AUD_CODEC& option : options) {
        const std::string type = CvtAudioCodecToType(option.Encoding);
        if (!type.empty()) {
            types.push_back(type);
            DRVLOG(LOG_LEVEL_DEBUG, "Add audio codec [%s]\n", option.Encoding.c_str());
        }
    }
    CapAdd(basic, "audio_format", StrList2String(types, ","));
    CapAdd(basic, "default_audio_format", types.empty() ? std::string() : types.front());
    DRVLOG(LOG_LEVEL_DEBUG, "Add default audio codec [%s]\n", options.front().Encoding.c_str());
    return 0;
}

void ONVIFAPI::GetAudioOutCap(CapSection& basic)
{
    OVF_DEV_CAP cap;
    int ret = m_DeviceService.GetCapabilities(cap);
    if (ret != RET_ONVIFSOAP_SUCCESS || cap.strAudioOutputCnt == onvifapi::kUnknown) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get audio output number. [%d]\n", ret);
        return;
    }
    if (atoi(cap.strAudioOutputCnt.c_str()) < 1) {
        DRVLOG(LOG_LEVEL_INFO, "No audio ouput supported.\n");
        return;
    }
    std::vector<OVF_MED_AUD_OUT_CONF> outConfs;
    MediaFallBack(&OnvifMediaServiceBase::GetAudioOutputConfigurations, outConfs);
    if (outConfs.empty()) {
        DRVLOG(LOG_LEVEL_INFO, "No audio output configuration found.\n");
        return;
    }
    OVF_MED_AUD_DEC_CONF_OPT decOpt;
    ret = MediaFallBack(&OnvifMediaServiceBase::GetAudioDecoderConfigurationOptions, std::string(), decOpt);
    if (ret != RET_ONVIFSOAP_SUCCESS || !PlaysG711(decOpt)) {
        DRVLOG(LOG_LEVEL_INFO, "No audio output format supported.\n");
        return;
    }

    // A session of its own: an open two-way audio session of this driver stays as it is. The
    // test removes again what it adds to the camera's profiles.
    OnvifAudioOutSession session(&m_DevCap, "", 0, 0, 0);
    std::string channels = kAoChannels;
    if (session.RTSPConnTest(m_Media2Service, m_MediaService, GetHost(), GetRtspPort(), GetUser(), GetPassword(),
                             kAoFormat, std::to_string(kAoSampleRate), channels) != 0) {
        DRVLOG(LOG_LEVEL_INFO, "RTSP connection test failed.\n");
        return;
    }
    const std::string format = std::string(kAoFormat) + "/" + std::to_string(kAoSampleRate) + "/" + kAoBits + "/" + channels;
    OVF_MED_AUD_OUT_CONF_OPT outOpt;
    MediaFallBack(&OnvifMediaServiceBase::GetAudioOutputConfigurationOptions, std::string(), outOpt);
    std::string gainRange;
    const std::string& lo = outOpt.OutputLevelRangeMin;
    const std::string& hi = outOpt.OutputLevelRangeMax;
    if (!lo.empty() && !hi.empty() && lo != onvifapi::kUnknown && hi != onvifapi::kUnknown &&
        atoi(lo.c_str()) < atoi(hi.c_str())) {
        gainRange = std::to_string(atoi(lo.c_str())) + "," + std::to_string(atoi(hi.c_str()));
    }
    CapAdd(basic, "audio_output_format", format);
    if (!gainRange.empty()) {
        CapAdd(basic, "audio_output_gain_range", gainRange);
    }
}
