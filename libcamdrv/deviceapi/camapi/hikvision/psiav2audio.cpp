// HIKVISIONV2API: the audio of the streams (or of the two-way-audio channel) and the two-way
// audio session (open command, one long audioData upload carrying the recorder's bytes
// unchanged, close command).
#include "deviceapi/camapi/hikvision/psiav2api.h"

#include "deviceapi/camapi/hikvision/psialog.h"
#include "deviceapi/kit/longupload.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

struct HIKVISIONV2API::Psia2AudioOut {
    kit::LongUpload upload;
};

namespace {

const char* const kPsia2TwoWay = "/PSIA/Custom/SelfExt/TwoWayAudio/channels/1";
const char* const kPsia2AudioEnabled = "StreamingChannel/Audio/enabled";
const char* const kPsia2AudioCodec = "StreamingChannel/Audio/audioCompressionType";
const char* const kPsia2TwoWayCodec = "TwoWayAudioChannel/audioCompressionType";

const kit::ValueMap kPsia2AudioCodecs{{2, "G.711ulaw"}, {3, "G.726"}};

std::string Psia2AudioChannel(int stmNo)
{
    return "/Streaming/channels/" + std::to_string(stmNo);
}

}  // namespace

int HIKVISIONV2API::SetAudio(int codec)
{
    const int rec = PathNumberOfStream(0);
    const int live = PathNumberOfStream(1);
    const bool blTwoWay = m_DevCap.IsApiSpecified("TWO_WAY_AUDIO");
    const auto apply = [&](int stmNo) {
        return blTwoWay ? SetAudioWithTwoWay(codec, stmNo) : SetStreamAudio(codec, stmNo);
    };
    int ret = apply(rec);
    if (ret == 0 && live != rec) {
        ret = apply(live);
    }
    return ret;
}

int HIKVISIONV2API::EnableStreamAudio(int stmNo)
{
    const std::string path = Psia2AudioChannel(stmNo);
    KeyMap keys{{kPsia2AudioEnabled, ""}};
    int ret = GetParams(path, keys);
    if (ret != 0) {
        return ret;
    }
    if (keys[kPsia2AudioEnabled] == "true") {
        return 0;
    }
    keys[kPsia2AudioEnabled] = "true";
    if ((ret = SetParams(path, keys)) != 0) {
        return ret;
    }
    kit::WaitAfterChange(5)();
    return 0;
}

int HIKVISIONV2API::SetTwoWayAudioCodec(int codec)
{
    KeyMap keys{{kPsia2TwoWayCodec, ""}};
    int ret = GetParams(kPsia2TwoWay, keys);
    if (ret != 0) {
        return ret;
    }
    if (!kPsia2AudioCodecs.HasCode(codec)) {
        PSIA2LOG(LOG_LEVEL_INFO, "Incorrect audio codec. (%d)\n", codec);
        return RET_CAMAPI_INVALID_PARAM;
    }
    const std::string wanted = kPsia2AudioCodecs.ToCam(codec);
    if (keys[kPsia2TwoWayCodec] == wanted) {
        return 0;
    }
    keys[kPsia2TwoWayCodec] = wanted;
    if ((ret = SetParams(kPsia2TwoWay, keys)) != 0) {
        return ret;
    }
    kit::WaitAfterChange(5)();
    return 0;
}

int HIKVISIONV2API::SetStreamAudio(int codec, int stmNo)
{
    const std::string path = Psia2AudioChannel(stmNo);
    KeyMap keys{{kPsia2AudioEnabled, ""}, {kPsia2AudioCodec, ""}};
    int ret = GetParams(path, keys);
    if (ret != 0) {
        return ret;
    }
    if (!kPsia2AudioCodecs.HasCode(codec)) {
        PSIA2LOG(LOG_LEVEL_INFO, "Incorrect audio codec. (%d)\n", codec);
        return RET_CAMAPI_INVALID_PARAM;
    }
    int changed = 0;
    for (const auto& want : KeyMap{{kPsia2AudioCodec, kPsia2AudioCodecs.ToCam(codec)}, {kPsia2AudioEnabled, "true"}}) {
        if (keys[want.first] != want.second) {
            keys[want.first] = want.second;
            ++changed;
        }
    }
    if (changed == 0) {
        return 0;
    }
    if ((ret = SetParams(path, keys)) != 0) {
        return ret;
    }
    kit::WaitAfterChange(5)();
    return 0;
}

int HIKVISIONV2API::SetAudioWithTwoWay(int codec, int stmNo)
{
    const int ret = EnableStreamAudio(stmNo);
    return ret != 0 ? ret : SetTwoWayAudioCodec(codec);
}

int HIKVISIONV2API::AudioOutConnect()
{
    // An earlier session closes without a close command.
    m_AudioOut.reset();
    m_AudioOut = std::make_shared<Psia2AudioOut>();
    if (SendHttpPut(std::string(kPsia2TwoWay) + "/open", 10, "", "") != 0) {
        PSIA2LOG(LOG_LEVEL_NOTICE, "Failed to put open command.\n");
        return RET_CAMAPI_CONNECT_FAIL;
    }
    kit::LongUpload::Options o;
    o.method = "PUT";
    o.contentType = "application/octet-stream";
    o.connection = "keep-alive";
    o.cacheControl = "";
    o.contentLength = 0;  // the camera plays what follows on the connection
    // Plain HTTP: the credentials answer the camera's challenge, never sent unasked.
    if (m_AudioOut->upload.Open({m_Host, m_Port, m_User, m_Password, false}, std::string(kPsia2TwoWay) + "/audioData",
                                o) != 0) {
        PSIA2LOG(LOG_LEVEL_NOTICE, "Failed to create a socket put.\n");
        return RET_CAMAPI_CONNECT_FAIL;
    }
    return 0;
}

int HIKVISIONV2API::AudioOutSendData(char* data, int& length)
{
    if (!m_AudioOut || data == nullptr || length <= 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    // The outcome is in the length: the bytes written, -1 without an open connection.
    length = m_AudioOut->upload.Write(data, length);
    return 0;
}

int HIKVISIONV2API::AudioOutFinish()
{
    if (!m_AudioOut) {
        return 0;
    }
    if (SendHttpPut(std::string(kPsia2TwoWay) + "/close", 10, "", "") != 0) {
        PSIA2LOG(LOG_LEVEL_NOTICE, "Failed to put close command\n");
    }
    m_AudioOut.reset();
    return 0;
}
