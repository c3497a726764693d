// Audio encoder setup: every profile the recorder streams carries an audio encoder
// configuration of the asked type (one that has it, else one retuned to it) and an audio
// source configuration.
#include <list>
#include <string>

#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "utils/dputils.h"

int ONVIFAPI::SetAudio(int audioType)
{
    DRVLOG(LOG_LEVEL_DEBUG, "SetAudio: [RecProfile=%s][LivProfile=%s][MobProfile=%s]\n", m_strRecProfToken.c_str(),
           m_strLiveProfToken.c_str(), m_strMobileProfToken.c_str());
    const std::string type = GetAudioType(audioType);
    if (type != "AAC" && type != "G711" && type != "G726") {
        return RET_CAMAPI_NO_CAPABILITY;
    }
    // The recording stream's audio is what the recorder stores: its failure is the result.
    int ret = SetProfAudio(m_strRecProfToken, type);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Set recording audio failed.\n");
        return ConvOnvifRetCode(ret);
    }
    if (m_strLiveProfToken != m_strRecProfToken) {
        if (SetProfAudio(m_strLiveProfToken, type) != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Set liveview audio failed.\n");
            return 0;
        }
    }
    if (m_strMobileProfToken != m_strLiveProfToken && m_strMobileProfToken != m_strRecProfToken) {
        if (SetProfAudio(m_strMobileProfToken, type) != 0) {
            DRVLOG(LOG_LEVEL_INFO, "Set mobile audio failed.\n");
        }
    }
    return 0;
}

int ONVIFAPI::SetProfAudio(const std::string& profTok, const std::string& audioType)
{
    OVF_MED_PROFILE profile;
    int ret = MediaFallBack(&OnvifMediaServiceBase::GetProfile, profTok, profile);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "GetProfile failed. [%d]\n", ret);
        return ret;
    }
    ret = AddAudSrcConfIfNone(profile);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Fail to add audio source configuration. [%d]\n", ret);
        return ret;
    }
    const OVF_MED_AUD_ENC_CONF& current = profile.AudioEncoderConfiguration;
    if (!current.Token.empty() && CvtAudioCodecToType(current.Encoding) == audioType) {
        DRVLOG(LOG_LEVEL_DEBUG, "Profile [%s] no need to change audio setting.\n", profTok.c_str());
        return 0;
    }
    OVF_MED_AUD_ENC_CONF conf;
    if (!FindExistAudEncByType(audioType, conf)) {
        DRVLOG(LOG_LEVEL_DEBUG, "No currently available audio encoder with audio type [%s].\n", audioType.c_str());
        if (!FindAudEncByType(audioType, conf)) {
            DRVLOG(LOG_LEVEL_INFO, "No audio encoder configuration supports the target audio type.\n");
            // The profile cannot carry the type: a failure, not a profile left as it was.
            return RET_ONVIFSOAP_REPLY_ERR;
        }
        DRVLOG(LOG_LEVEL_DEBUG, "Set audio encoder [%s] with encoding [%s] bitrate [%s] sampleRate [%s].\n",
               conf.Token.c_str(), conf.Encoding.c_str(), conf.Bitrate.c_str(), conf.SampleRate.c_str());
        ret = MediaFallBack(&OnvifMediaServiceBase::SetAudioEncoderConfiguration, conf);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "SetAudioEncoderConfiguration failed. [%d]\n", ret);
            return ret;
        }
    }
    ret = MediaFallBack(&OnvifMediaServiceBase::AddAudioEncoderConfiguration, conf.Token, profTok);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "AddAudioEncoderConfiguration failed. [%d]\n", ret);
        return ret;
    }
    return 0;
}

int ONVIFAPI::AddAudSrcConfIfNone(const OVF_MED_PROFILE& profile)
{
    if (!profile.AudioSourceConfiguration.Token.empty()) {
        return 0;
    }
    std::list<OVF_MED_AUD_SRC_CONF> confs;
    int ret = GetAudSrcConfList(profile.Token, confs);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Get audio source configuration list failed. [%d]\n", ret);
        return ret;
    }
    const std::string& confTok = confs.front().Token;
    DRVLOG(LOG_LEVEL_DEBUG, "Add audio source conf [%s] to profile [%s].\n", confTok.c_str(), profile.Token.c_str());
    ret = MediaFallBack(&OnvifMediaServiceBase::AddAudioSourceConfiguration, confTok, profile.Token);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Add audio source conf [%s] to profile [%s] failed.\n", confTok.c_str(),
               profile.Token.c_str());
    }
    return ret;
}

int ONVIFAPI::GetAudSrcConfList(const std::string& profTok, std::list<OVF_MED_AUD_SRC_CONF>& confs)
{
    if (m_MediaService.GetCompatibleAudioSourceConfigurations(profTok, confs) == RET_ONVIFSOAP_SUCCESS &&
        !confs.empty()) {
        return 0;
    }
    DRVLOG(LOG_LEVEL_INFO, "Failed to get audio source configuration list by <GetCompatibleAudioSourceConfigurations>.\n");
    confs.clear();
    if (m_MediaService.GetAudioSourceConfigurations(confs) == RET_ONVIFSOAP_SUCCESS && !confs.empty()) {
        return 0;
    }
    DRVLOG(LOG_LEVEL_INFO, "Failed to get audio source configuration list by <GetAudioSourceConfigurations>.\n");
    return RET_ONVIFSOAP_NO_SENDER;
}

bool ONVIFAPI::FindExistAudEncByType(const std::string& audioType, OVF_MED_AUD_ENC_CONF& conf)
{
    std::list<OVF_MED_AUD_ENC_CONF> confs;
    const int ret = MediaFallBack(&OnvifMediaServiceBase::GetAudioEncoderConfigurations, confs);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif GetAudioEncoderConfigurations failed. [%d]\n", ret);
        return false;
    }
    for (const OVF_MED_AUD_ENC_CONF& c : confs) {
        const std::string type = CvtAudioCodecToType(c.Encoding);
        DRVLOG(LOG_LEVEL_DEBUG, "Check audio codec [%s] == [%s]?\n", audioType.c_str(), type.c_str());
        if (type == audioType) {
            conf = c;
            DRVLOG(LOG_LEVEL_INFO, "Found an existing audio encoder [%s] with codec [%s].\n", c.Token.c_str(),
                   c.Encoding.c_str());
            return true;
        }
    }
    return false;
}

bool ONVIFAPI::FindAudEncByType(const std::string& audioType, OVF_MED_AUD_ENC_CONF& conf)
{
    DRVLOG(LOG_LEVEL_DEBUG, "FindAudEncByType: [AudioType:%s]\n", audioType.c_str());
    std::list<OVF_MED_AUD_ENC_CONF> confs;
    int ret = MediaFallBack(&OnvifMediaServiceBase::GetAudioEncoderConfigurations, confs);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Onvif GetAudioEncoderConfigurations failed. [%d]\n", ret);
        return false;
    }
    for (const OVF_MED_AUD_ENC_CONF& c : confs) {
        DRVLOG(LOG_LEVEL_DEBUG, "Checking audio encoder [%s] options ...\n", c.Token.c_str());
        std::list<OVF_MED_AUD_CODEC> options;
        ret = MediaFallBack(&OnvifMediaServiceBase::GetAudioEncoderConfigurationOptions, c.Token, options);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Onvif GetAudioEncoderConfigurationOptions failed. [%d]\n", ret);
            return false;
        }
        for (const OVF_MED_AUD_CODEC& option : options) {
            const std::string type = CvtAudioCodecToType(option.Encoding);
            DRVLOG(LOG_LEVEL_DEBUG, "Checking codec [%s == %s]...\n", audioType.c_str(), type.c_str());
            if (type == audioType) {
                conf.Name = c.Name;
                conf.Token = c.Token;
                conf.Encoding = option.Encoding;
                conf.Bitrate = option.BitrateList;
                conf.SampleRate = option.SampleRateList;
                return true;
            }
        }
    }
    return false;
}
