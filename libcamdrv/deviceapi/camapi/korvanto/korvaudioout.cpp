// Two-way audio: one kept-alive GET whose connection then carries raw G.711 mu-law bytes to
// the camera; and the output gain.
#include <json/json.h>

#include <cstdlib>
#include <new>

#include "deviceapi/camapi/korvanto/korvantoapi.h"
#include "deviceapi/camapi/korvanto/korvlog.h"
#include "deviceapi/retcamapi.h"
#include "owhttp.h"

int KorvantoAPI::AudioOutConnect()
{
    m_pAudioOutClient.reset();
    m_pAudioOutClient.reset(new (std::nothrow) DPNet::OWHttpClient(
        m_Host, m_Port, "", m_User, m_Password, 10, m_blHttps, true, true, false, DPNet::HTTP_VER_1_1, "", true,
        false, "", Json::Value(Json::objectValue), DPNet::TLS_VERSION_DEF));
    if (!m_pAudioOutClient) {
        KORVLOG(LOG_LEVEL_NOTICE, "Failed to allocate memory.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    m_pAudioOutClient->SetPath("/korv-api/audio_out/socket");
    if (m_pAudioOutClient->BuildConnectionByMethod("GET", "", "keep-alive", "", "audio/mulaw", "Korvanto Ostwatch Suite",
                                                   0) != 0) {
        KORVLOG(LOG_LEVEL_NOTICE, "Failed to create a socket get.\n");
        return RET_CAMAPI_CONNECT_FAIL;
    }
    return 0;
}

int KorvantoAPI::AudioOutSendData(char* data, int& length)
{
    if (!m_pAudioOutClient || data == nullptr || length <= 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    length = m_pAudioOutClient->WriteData(data, length);
    return 0;
}

int KorvantoAPI::AudioOutFinish()
{
    m_pAudioOutClient.reset();
    return 0;
}

int KorvantoAPI::SetAudioOutputGain(const std::string& gain)
{
    const double value = std::strtod(gain.c_str(), nullptr);
    Json::Value current;
    int ret = SendGet("audio_output", current, 10);
    if (ret != 0) {
        return ret;
    }
    if (!current.isObject() || !current.isMember("gain")) {
        return 0;
    }
    const Json::Value wanted(static_cast<double>(static_cast<float>(value / 100)));
    if (!SetParamIfUnequal(current, std::string(".gain"), wanted)) {
        return 0;
    }
    if ((ret = SendJsonPut("audio_output", current)) != 0) {
        KORVLOG(LOG_LEVEL_INFO, "Failed to set audio output gain. [%d]\n", ret);
        return ret;
    }
    return 0;
}
