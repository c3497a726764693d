// Media service selection: the debug line of the Media 2 to Media 1 fallback and the audio
// decoder compatibility query built on it.
#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"

void ONVIFAPI::LogMediaFallback(int ret)
{
    DRVLOG(LOG_LEVEL_DEBUG, "No Media2 service or fallback to media service. [%d]\n", ret);
}

bool ONVIFAPI::IsAudioDecoderCompatible(const std::string& profTok, const std::string& decConfTok)
{
    std::vector<OVF_MED_AUD_DEC_CONF> confs;
    if (MediaFallBack(&OnvifMediaServiceBase::GetCompatibleAudioDecoderConfigurations, profTok, confs) !=
        RET_ONVIFSOAP_SUCCESS) {
        return false;
    }
    for (const OVF_MED_AUD_DEC_CONF& conf : confs) {
        if (conf.Token == decConfTok) {
            return true;
        }
    }
    return false;
}
