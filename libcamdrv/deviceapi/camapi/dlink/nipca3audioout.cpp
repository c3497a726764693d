// NIPCA generation 3 two-way audio: the D-Link talk channel, or the camera's ONVIF back channel
// ("AO_BY_ONVIF"), and the loudspeaker volume.
#include "deviceapi/camapi/dlink/nipca3api.h"
#include "deviceapi/camapi/dlink/nipca3log.h"
#include "deviceapi/camapi/dlink/nipca3talk.h"
#include "deviceapi/kit/waits.h"
#include "onvif/camapi-onvif/onvifapi.h"
#include "utils/dputils.h"
#include "utils/textint.h"

int DLinkNIPCAAPI_V3::AudioOutConnect()
{
    if (HasFlag("AO_BY_ONVIF")) {
        if (!m_pOnvifApi) {
            m_pOnvifApi.reset(new ONVIFAPI(m_Host, m_Port, m_User, m_Password, m_Channel, m_DevCap, true, false));
        }
        return m_pOnvifApi->AudioOutConnect();
    }
    const CAM_CAP_AUDIO_OUT_FORMAT format = m_DevCap.GetAudioOutCap(0);
    const int bytesPerSec = format.nSampleRate * format.nBitsPerSample * format.nChannels / 8;
    m_pTalkSession.reset();
    // Without a byte rate the audio cannot be paced: no channel is opened.
    if (bytesPerSec <= 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "No audio output format.\n");
        return RET_CAMAPI_NO_CAPABILITY;
    }
    m_pTalkSession.reset(new DLinkTalkSession(bytesPerSec));
    int ret = m_pTalkSession->BuildConnection({m_Host, m_Port, m_User, m_Password, m_blHttps});
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to build connection. [%d]\n", ret);
        // A channel that never opened has nothing to end.
        m_pTalkSession.reset();
        return ret;
    }
    ret = m_pTalkSession->StartSession();
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to start session. [%d]\n", ret);
        m_pTalkSession.reset();
        return RET_CAMAPI_CONNECT_FAIL;
    }
    return 0;
}

int DLinkNIPCAAPI_V3::AudioOutSendData(char* data, int& length)
{
    if (HasFlag("AO_BY_ONVIF")) {
        if (m_pOnvifApi && data != nullptr && length > 0) {
            return m_pOnvifApi->AudioOutSendData(data, length);
        }
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (!m_pTalkSession || data == nullptr || length <= 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int ret = m_pTalkSession->SendAudioData(data, length);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to send audio data. [%d]\n", ret);
        return ret;
    }
    return 0;
}

int DLinkNIPCAAPI_V3::AudioOutFinish()
{
    if (HasFlag("AO_BY_ONVIF")) {
        if (m_pOnvifApi) {
            m_pOnvifApi->AudioOutFinish();
            m_pOnvifApi.reset();
        }
        return 0;
    }
    if (!m_pTalkSession) {
        return 0;
    }
    bool blEnded = false;
    for (int attempt = 1; attempt <= 3 && !blEnded; ++attempt) {
        if (m_pTalkSession->EndSession() != 0) {
            NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to send end session package\n");
        }
        blEnded = m_pTalkSession->IsEndSuccess();
        if (!blEnded && attempt < 3) {
            NIPCA3LOG(LOG_LEVEL_NOTICE, "Failed to end audio session, retry again.\n");
        }
    }
    if (!blEnded) {
        // A camera that keeps the talk channel occupied takes no other talker until it restarts.
        PlainGet("/config/system_reboot.cgi?reboot=go", 10);
        NIPCA3LOG(LOG_LEVEL_NOTICE, "Close audio session fail, reboot camera...\n");
        kit::WaitAfterChange(80)();
    }
    m_pTalkSession.reset();
    return 0;
}

int DLinkNIPCAAPI_V3::SetAudioOutputGain(const std::string& gain)
{
    const char* const kSpeaker = "/config/speaker.cgi";
    Params params{{"enable", ""}, {"volume", ""}};
    int ret = GetParams(kSpeaker, params);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Get speaker params failed, %d.\n", ret);
        return ret;
    }
    bool blChanged = false;
    if (params["enable"] != "yes") {
        params["enable"] = "yes";
        blChanged = true;
    }
    int volume = TextToInt(gain);
    if (HasFlag("AUDIO_VOLUME_V2")) {
        volume *= 10;
    }
    if (params["volume"] != itos(volume)) {
        params["volume"] = itos(volume);
        blChanged = true;
    }
    if (!blChanged) {
        return 0;
    }
    ret = SetParams(kSpeaker, params);
    if (ret != 0) {
        NIPCA3LOG(LOG_LEVEL_INFO, "Set audio out volume failed, %d.\n", ret);
    }
    return ret;
}
