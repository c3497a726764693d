// The group-4 driver's audio input and speaker gain, and the audio-out upload to the camera's
// speaker on its own port.
#include <string>

#include "deviceapi/camapi/levelone/levelonegr4api.h"
#include "deviceapi/camapi/levelone/levelonegr4log.h"
#include "deviceapi/camapi/levelone/levelonegr4page.h"
#include "deviceapi/kit/longupload.h"
#include "deviceapi/kit/paramedit.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"
#include "owclock.h"

namespace {

const char kGr4AudioParamList[] = "/cgi-bin/admin/param.cgi?action=list&group=Audio&group=AudioSource";
// The camera takes the speaker's audio on this port, whatever its HTTP port.
const int kGr4AudioOutPort = 7878;

// The audio input encoding of the recorder's audio type (2 G.711, 4 AAC).
const kit::ValueMap kGr4AudioEncodings{{2, "ulaw"}, {4, "aac_128000"}};

}  // namespace

int LevelOneGr4API::SetAudio(int setting)
{
    const std::string prefix = Gr4KeyPrefix();
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    // Names are written as read: the duplex mode and the gain with the prefix rule, the bit
    // rate bare (its bare name also finds the camera's "root." line).
    kit::ParamEdit edit(*this, levelone::Gr4EditPage(kGr4AudioParamList, m_DevCap.GetUrlUnencodedChars(), false));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    const int ret = edit.Read();
    if (ret != 0) {
        return ret;
    }
    if (!kGr4AudioEncodings.HasCode(setting)) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string gain = prefix + "AudioSource.A0.InputGain";
    const std::string now = levelone::Gr4Now(edit, gain);
    if (now.empty() || now == "0") {
        edit.Want(gain, "6");  // any other gain is the user's
    }
    return edit.Want(prefix + "Audio.DuplexMode", "full")
        .Want("AudioSource.A0.BitRate", kGr4AudioEncodings.ToCam(setting))
        .Commit();
}

int LevelOneGr4API::SetAudioOutputGain(const std::string& gain)
{
    kit::ParamEdit edit(*this, levelone::Gr4EditPage(kGr4AudioParamList, m_DevCap.GetUrlUnencodedChars(), false));
    edit.OnMissing(kit::MissingKey::AsEmpty);
    return edit.Want(Gr4KeyPrefix() + "AudioSource.A0.OutputGain", gain == "mute" ? "0" : gain).Commit();
}

int LevelOneGr4API::AudioOutConnect()
{
    AudioOutFinish();
    m_pAudioOutClient.reset(new kit::LongUpload());
    // The camera's protocol: one head without credentials whose content type carries its own
    // line end, so the camera's head ends there and the rest of this head opens the body.
    kit::LongUpload::Options options;
    options.contentType = "audio/basic\r\n";
    options.contentLength = 99959999;
    options.httpVersion = DPNet::HTTP_VER_1_1;
    options.blReadAnswer = false;
    options.blCredentials = false;
    const int ret = m_pAudioOutClient->Open({m_Host, kGr4AudioOutPort, m_User, m_Password, false},
                                            "/cgi-bin/audio/transmit.cgi", options);
    if (ret != 0) {
        L1GR4LOG(LOG_LEVEL_NOTICE, "Build post connection failed[%d].\n", ret);
        return RET_CAMAPI_CONNECT_FAIL;
    }
    OWClock::SleepMs(50);
    return 0;
}

int LevelOneGr4API::AudioOutSendData(char* data, int& length)
{
    if (!m_pAudioOutClient || data == nullptr || length <= 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    length = m_pAudioOutClient->Write(data, length);
    return 0;
}

int LevelOneGr4API::AudioOutFinish()
{
    m_pAudioOutClient.reset();
    return 0;
}
