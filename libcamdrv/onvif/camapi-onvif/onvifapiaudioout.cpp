// Two-way audio of the ONVIF driver: the session over the RTSP back channel, its sender thread,
// the data path and the audio output gain.
#include <list>

#include "deviceapi/kit/drvlog.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "onvif/camapi-onvif/onvifaudioout.h"

namespace {

const size_t kSenderStackBytes = 1048576;

}  // namespace

int ONVIFAPI::AudioOutConnect()
{
    const CAM_CAP_AUDIO_OUT_FORMAT fmt = m_DevCap.GetAudioOutCap(0);
    const bool blSetMarker = m_DevCap.IsApiSpecified("AO_SET_MARKER");
    const bool blSkipReadSrcAddr = m_DevCap.IsApiSpecified("AO_SKIP_READ_SRC_ADDR");
    int frameSize = 0;
    if (!m_DevCap.GetApiSpecifiedVal("AO_FRAME_SIZE", frameSize) || frameSize < 0) {
        frameSize = 0;
    }
    if (fmt.strFormat.empty() || fmt.nSampleRate == 0 || fmt.nBitsPerSample == 0 || fmt.nChannels == 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Invalid audio output format.\n");
        return 3;
    }
    if (fmt.strFormat != "PCMU") {
        DRVLOG(LOG_LEVEL_INFO, "Unsupported audio output format. [%s]\n", fmt.strFormat.c_str());
        return 7;
    }
    AudioOutFinish();

    m_pAudioOutSession =
        new OnvifAudioOutSession(&m_DevCap, fmt.strFormat, fmt.nSampleRate, fmt.nBitsPerSample, fmt.nChannels);
    OnvifAudioOutSession& s = *m_pAudioOutSession;
    // What the URL search adds to the camera's profiles is removed again when the connect fails.
    std::list<OVF_MED_PROFILE> before;
    const bool blHaveBefore = MediaFallBack(&OnvifMediaServiceBase::GetProfiles, before) == RET_ONVIFSOAP_SUCCESS;
    const std::string user = GetUser();
    const std::string password = GetPassword();
    int ret = 0;
    if (s.GetAudioOutStmUri(m_Media2Service, m_MediaService, GetHost(), GetRtspPort()) != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to get a audio back stream URI.\n");
        ret = 1;
    } else if (s.InitRTSPClient() != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to initiate a RTSP client.\n");
        ret = 4;
    } else if (s.VerifyRTSPConn(user, password) != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to verify RTSP connection.\n");
        ret = 4;
    } else if (s.GetSdpDescription(user, password) != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to get the SDP description.\n");
        ret = 4;
    } else if (s.CreateMediaSession(static_cast<unsigned>(frameSize), blSetMarker, blSkipReadSrcAddr) != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to create a media session.\n");
        ret = 4;
    } else if (s.SetLiveSourceCallBackFunc(AudioOutReadCallback, m_pAudioOutSession) != 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Failed to set live source call back function.\n");
        ret = 4;
    }
    if (ret == 0) {
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_JOINABLE);
        pthread_attr_setstacksize(&attr, kSenderStackBytes);
        const int created = pthread_create(&m_AudioOutThread, &attr, AudioOutThreadMain, m_pAudioOutSession);
        pthread_attr_destroy(&attr);
        if (created == 0) {
            return 0;
        }
        // Without its sender the session would only fill: it is torn down instead.
        m_AudioOutThread = 0;
        DRVLOG(LOG_LEVEL_ERROR, "Failed to create thread.\n");
        s.TeardownSession();
        ret = 4;
    }
    if (blHaveBefore) {
        s.RemoveAddedAudioConfs(m_Media2Service, m_MediaService, before);
    }
    delete m_pAudioOutSession;
    m_pAudioOutSession = nullptr;
    return ret;
}

int ONVIFAPI::AudioOutSendData(char* data, int& length)
{
    if (!m_pAudioOutSession) {
        return 0;
    }
    m_pAudioOutSession->EnqueueData(data, length);
    m_pAudioOutSession->SendKeepAlive(GetUser(), GetPassword());
    DRVLOG(LOG_LEVEL_DEBUG, "Size = %d\n", length);
    return 0;
}

int ONVIFAPI::AudioOutFinish()
{
    if (!m_pAudioOutSession) {
        return 0;
    }
    OnvifAudioOutSession& s = *m_pAudioOutSession;
    s.WaitQueueDrained();
    const bool blV2 = m_DevCap.IsApiSpecified("ONVIF_AO_V2");
    if (blV2) {
        s.TriggerShutdown();
    }
    s.StopEventLoop();
    if (m_AudioOutThread != 0) {
        pthread_join(m_AudioOutThread, nullptr);
    }
    if (!blV2) {
        s.TeardownSession();
    }
    delete m_pAudioOutSession;
    m_pAudioOutSession = nullptr;
    return 0;
}

int ONVIFAPI::SetAudioOutputGain(const std::string& gain)
{
    std::vector<OVF_MED_AUD_OUT_CONF> confs;
    int ret = MediaFallBack(&OnvifMediaServiceBase::GetAudioOutputConfigurations, confs);
    if (ret != RET_ONVIFSOAP_SUCCESS) {
        DRVLOG(LOG_LEVEL_INFO, "Failed to get audio output configuration list. [%d]\n", ret);
        return 1;
    }
    for (OVF_MED_AUD_OUT_CONF& conf : confs) {
        if (conf.OutputLevel == gain) {
            continue;
        }
        conf.OutputLevel = gain;
        ret = MediaFallBack(&OnvifMediaServiceBase::SetAudioOutputConfiguration, conf);
        if (ret != RET_ONVIFSOAP_SUCCESS) {
            DRVLOG(LOG_LEVEL_INFO, "Failed to set audio output [%s]'s gain. [%d]\n", conf.Token.c_str(), ret);
        }
    }
    return 0;
}
