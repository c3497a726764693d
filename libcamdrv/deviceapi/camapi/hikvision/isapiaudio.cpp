// Two-way audio through the camera's loudspeaker (open command, one long audioData upload that
// carries the recorder's bytes unchanged, close command) and the audio of the camera's streams.
#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"
#include "deviceapi/camapi/hikvision/isapipaths.h"
#include "deviceapi/kit/longupload.h"
#include "deviceapi/kit/valuemap.h"
#include "deviceapi/kit/waits.h"

struct HIKVISIONV3API::AudioOut {
    kit::LongUpload upload;
};

namespace {

const char* const kTwoWay = "/ISAPI/System/TwoWayAudio/channels/1";
const char* const kAudioEnabled = "StreamingChannel/Audio/enabled";
const char* const kCompression = "StreamingChannel/Audio/audioCompressionType";

const kit::ValueMap kReadBack{{2, "G.711ulaw"}, {3, "G.726"}};

}  // namespace

int HIKVISIONV3API::AudioOutConnect()
{
    m_AudioOut.reset();
    m_AudioOut = std::make_shared<AudioOut>();
    if (SendHttpPut(std::string(kTwoWay) + "/open", 10, "", "") != 0) {
        HIKLOG(LOG_LEVEL_NOTICE, "Failed to put open command.\n");
        return RET_CAMAPI_CONNECT_FAIL;
    }
    kit::LongUpload::Options o;
    o.method = "PUT";
    o.contentType = "application/octet-stream";
    o.connection = "keep-alive";
    o.cacheControl = "";
    o.contentLength = 0;  // the camera plays what follows on the connection
    if (m_AudioOut->upload.Open({m_Host, m_Port, m_User, m_Password, m_blHttps}, std::string(kTwoWay) + "/audioData",
                                o) != 0) {
        HIKLOG(LOG_LEVEL_NOTICE, "Failed to create a socket put.\n");
        return RET_CAMAPI_CONNECT_FAIL;
    }
    return 0;
}

int HIKVISIONV3API::AudioOutSendData(char* data, int& length)
{
    if (!m_AudioOut || data == nullptr || length <= 0) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    length = m_AudioOut->upload.Write(data, length);
    return 0;
}

int HIKVISIONV3API::AudioOutFinish()
{
    if (!m_AudioOut) {
        return 0;
    }
    if (SendHttpPut(std::string(kTwoWay) + "/close", 10, "", "") != 0) {
        HIKLOG(LOG_LEVEL_NOTICE, "Failed to put close command\n");
    }
    m_AudioOut.reset();
    return 0;
}

int HIKVISIONV3API::SetAudio(int setting)
{
    std::vector<int> streams{m_RecStm.StmNo};
    if (m_LiveStm.StmNo != m_RecStm.StmNo) {
        streams.push_back(m_LiveStm.StmNo);
    }
    if (m_MobileStm.StmNo != m_RecStm.StmNo && m_MobileStm.StmNo != m_LiveStm.StmNo) {
        streams.push_back(m_MobileStm.StmNo);
    }
    for (int stm : streams) {
        const int ret = SetStmAudio(setting, stm);
        if (ret != 0) {
            HIKLOG(LOG_LEVEL_INFO, "Set Audio failed %d\n", ret);
            return ret;
        }
    }
    return 0;
}

int HIKVISIONV3API::SetStmAudio(int type, int stm)
{
    const std::string path = isapipath::StreamingChannel(GetStmId(m_VideoMode, m_Fov, stm));
    const kit::ValueMap codecs{
        {2, m_DevCap.IsApiSpecified("SET_G711A") ? "G.711alaw" : "G.711ulaw"}, {3, "G.726"}, {4, "AAC"}};
    if (!codecs.HasCode(type)) {
        HIKLOG(LOG_LEVEL_INFO, "Incorrect audio codec. (%d)\n", type);
        return RET_CAMAPI_INVALID_PARAM;
    }
    KeyMap keys{{kAudioEnabled, ""}, {kCompression, ""}};
    int ret = GetParams(path, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get parameter faild %d\n", ret);
        return ret;
    }
    int changed = AssignIfUnequal(keys[kCompression], codecs.ToCam(type));
    changed += AssignIfUnequal(keys[kAudioEnabled], "true");
    if (changed == 0) {
        return 0;
    }
    if ((ret = SetParams(path, keys, 10)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set parameter faild %d\n", ret);
        return ret;
    }
    kit::WaitAfterChange(5)();
    return 0;
}

int HIKVISIONV3API::GetCurAudioType(int& type)
{
    const bool blFull = m_DevCap.GetNativeDewarpType() != 0 || IsMultiChannelCam();
    const int id = blFull ? GetIsapiCH(m_VideoMode, m_Fov, m_RecStm.StmNo, true) : m_RecStm.StmNo;
    KeyMap keys{{kAudioEnabled, ""}, {kCompression, ""}};
    const int ret = GetParams(isapipath::StreamingChannel(id), keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get parameter failed %d\n", ret);
        return ret;
    }
    type = kReadBack.ToRec(keys[kCompression], 0);
    return 0;
}
