// The DE driver's audio: the audio input switched on in its format, the speaker volume, and
// two-way audio as one long multipart POST to "/cgi-bin/cmd/encoder?SEND_AUDIO".
#include <algorithm>

#include "deviceapi/camapi/acti/actideapi.h"
#include "deviceapi/camapi/acti/actidepage.h"
#include "deviceapi/kit/longupload.h"
#include "deviceapi/kit/querybuilder.h"
#include "owclock.h"

namespace {

const int kActiDeAudioPart = 1024;

}  // namespace

int ACTiAPI_DE::SetAudio(int setting)
{
    const std::string path = IsVideoServer() ? kit::QueryBuilder().Add("CHANNEL", m_Channel).AppendTo(actide::kSystemPath)
                                             : std::string(actide::kSystemPath);
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    std::map<std::string, std::string> values{{"AUDIO_IN_FORMAT", ""}, {"V2_AUDIO_ENABLED", ""}};
    int ret = actide::ReadKeys(*this, path, values);
    if (ret != 0) {
        return ret;
    }
    bool blChanged = false;
    if (values["V2_AUDIO_ENABLED"] != "1") {
        values["V2_AUDIO_ENABLED"] = "1";
        blChanged = true;
    }
    const std::string format = setting == 2 ? "G711U" : setting == 1 ? "PCM" : "";
    if (!format.empty() && values["AUDIO_IN_FORMAT"] != format) {
        values["AUDIO_IN_FORMAT"] = format;
        blChanged = true;
    }
    if (!blChanged) {
        return 0;
    }
    return actide::WritePairs(*this, path, actide::Pairs(values.begin(), values.end()));
}

int ACTiAPI_DE::SetAudioOutputGain(const std::string& gain)
{
    std::string current;
    int ret = actide::ReadKey(*this, actide::kSystemPath, "AUDIO_OUT_VOLUME", current);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to get volume from camera.\n");
        return ret;
    }
    if (current == gain) {
        return 0;
    }
    ret = actide::WritePairs(*this, actide::kSystemPath, {{"AUDIO_OUT_VOLUME", gain}});
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to set volume to camera.\n");
        return ret;
    }
    return 0;
}

int ACTiAPI_DE::AudioOutConnect()
{
    AudioOutFinish();
    m_pAudioOutClient.reset(new kit::LongUpload());
    kit::LongUpload::Options options;
    options.contentType = "multipart/x-mixed-replace;boundary=----------AoutBoundary";
    options.contentLength = 24;  // the first boundary line, as the cameras expect it
    options.framing = kit::LongUpload::Framing::BoundaryParts;
    options.boundary = "--------AoutBoundary";
    options.partType = m_DevCap.GetAudioOutCap(0).strFormat == "PCM-LE" ? "audio/pcm" : "audio/g711u";
    // Challenge first: the password goes only in answer to the camera's challenge.
    const int ret = m_pAudioOutClient->Open({m_Host, m_Port, m_User, m_Password, false},
                                            "/cgi-bin/cmd/encoder?SEND_AUDIO", options);
    OWClock::SleepMs(50);
    if (ret != 0) {
        ACTIDELOG(LOG_LEVEL_NOTICE, "Build post connection failed[%d].\n", ret);
        return RET_CAMAPI_CONNECT_FAIL;
    }
    return 0;
}

int ACTiAPI_DE::AudioOutSendData(char* data, int& length)
{
    if (!m_pAudioOutClient || data == nullptr || length <= 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    for (int offset = 0; offset < length; offset += kActiDeAudioPart) {
        const int part = std::min(kActiDeAudioPart, length - offset);
        if (m_pAudioOutClient->Write(data + offset, part) < 0) {
            ACTIDELOG(LOG_LEVEL_NOTICE, "Failed to write content.\n");
            length = -1;
            return RET_CAMAPI_CONNECT_FAIL;
        }
    }
    ACTIDELOG(LOG_LEVEL_DEBUG, "WriteCount = %d\n\n", length);
    return 0;
}

int ACTiAPI_DE::AudioOutFinish()
{
    m_pAudioOutClient.reset();
    return 0;
}
