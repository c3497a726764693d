// DAHUAAPI: two-way audio to the camera's loudspeaker, an open POST to the audio CGI (one
// endless part, or a part head and boundary per chunk), or through the owned ONVIF driver.
#include "deviceapi/camapi/dahua/dahualog.h"
#include "deviceapi/camapi/dahua/dahuaapi.h"
#include "deviceapi/kit/longupload.h"
#include "onvif/camapi-onvif/onvifapi.h"

namespace {

const char kSinglePath[] = "/cgi-bin/audio.cgi?action=postAudio&httptype=singlepart&channel=1";
const char kMultiPath[] = "/cgi-bin/audio.cgi?action=postAudio&httptype=multipart&channel=1";
const char kBoundary[] = "korvantoboundary";
// The most some models take in one write.
const int kSizeLimit = 1420;

}  // namespace

std::string DAHUAAPI::GetAudioOutType() const
{
    return m_DevCap.GetAudioOutCap(0).strFormat == "MP3" ? "Audio/MP3" : "Audio/G.711Mu";
}

int DAHUAAPI::AudioOutConnect()
{
    if (m_DevCap.IsApiSpecified("AO_BY_ONVIF")) {
        if (!m_OnvifApi) {
            m_OnvifApi =
                std::make_unique<ONVIFAPI>(m_Host, m_Port, m_User, m_Password, m_Channel, m_DevCap, true, m_blHttps);
        }
        return m_OnvifApi->AudioOutConnect();
    }
    m_AudioOutClient.reset(new kit::LongUpload);
    const bool multipart = m_DevCap.IsApiSpecified("AUDIO_OUT_MULTIPART");
    const bool checked = m_DevCap.IsApiSpecified("AUDIO_OUT_CHECK_RESPONSE");
    kit::LongUpload::Options o;
    o.method = "POST";
    o.timeoutSec = 10;
    // Without the answer check the camera takes the head with Basic credentials and answers
    // nothing before the body; some models want it twice.
    o.blReadAnswer = checked;
    o.headCount = !checked && m_DevCap.IsApiSpecified("AUDIO_OUT_BUILD_CONN_TWICE") ? 2 : 1;
    if (multipart) {
        o.framing = kit::LongUpload::Framing::BoundaryParts;
        o.boundary = kBoundary;
        o.partType = GetAudioOutType();
        o.contentType = std::string("multipart/x-mixed-replace; boundary=") + kBoundary;
        o.contentLength = 1000;
    } else {
        o.contentType = GetAudioOutType();
        o.contentLength = 9999999;
    }
    const int ret =
        m_AudioOutClient->Open({m_Host, m_Port, m_User, m_Password, m_blHttps}, multipart ? kMultiPath : kSinglePath, o);
    if (ret != 0) {
        DAHUALOG(LOG_LEVEL_NOTICE, "Build post connection failed[%d].\n", ret);
        return RET_CAMAPI_CONNECT_FAIL;
    }
    return 0;
}

int DAHUAAPI::WriteBoundaryData(const char* data, int length)
{
    if (m_AudioOutClient->Write(data, length) < 0) {
        DAHUALOG(LOG_LEVEL_NOTICE, "Failed to write content.\n");
        return RET_CAMAPI_CONNECT_FAIL;
    }
    return 0;
}

int DAHUAAPI::AudioOutSendData(char* data, int& length)
{
    if (m_DevCap.IsApiSpecified("AO_BY_ONVIF")) {
        if (!m_OnvifApi || data == nullptr || length <= 0) {
            return RET_CAMAPI_INVALID_PARAM;
        }
        return m_OnvifApi->AudioOutSendData(data, length);
    }
    if (!m_AudioOutClient || data == nullptr || length <= 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    if (m_DevCap.IsApiSpecified("AUDIO_OUT_SIZE_LIMIT") && length > kSizeLimit) {
        length = kSizeLimit;
    }
    if (m_DevCap.IsApiSpecified("AUDIO_OUT_MULTIPART")) {
        const int ret = WriteBoundaryData(data, length);
        if (ret != 0) {
            length = -1;
            return ret;
        }
    } else {
        length = m_AudioOutClient->Write(data, length);
    }
    DAHUALOG(LOG_LEVEL_INFO, "WriteCount = %d\n\n", length);
    return 0;
}

int DAHUAAPI::AudioOutFinish()
{
    if (m_DevCap.IsApiSpecified("AO_BY_ONVIF")) {
        if (m_OnvifApi) {
            m_OnvifApi->AudioOutFinish();
            m_OnvifApi.reset();
        }
        return 0;
    }
    m_AudioOutClient.reset();
    return 0;
}
