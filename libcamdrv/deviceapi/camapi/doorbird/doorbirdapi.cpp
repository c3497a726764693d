// DoorBirdAPI: the station's "/bha-api/" requests and its audio upload.
#include "deviceapi/camapi/doorbird/doorbirdapi.h"

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/longupload.h"
#include "owclock.h"

OW_DRIVER(doorbird, DoorBirdAPI, NewCommonForm);

namespace {

const int kDoorBirdTimeoutSec = 10;
const char* const kDoorBirdOpenDoor = "/bha-api/open-door.cgi";

}  // namespace

DoorBirdAPI::DoorBirdAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                         const std::string& channel, DeviceCap cap)
    : ONVIFAPI(host, port, user, password, channel, cap, true, false)
{
}

DoorBirdAPI::~DoorBirdAPI() { m_AudioUpload.reset(); }

int DoorBirdAPI::SetAudio(int) { return 0; }

int DoorBirdAPI::SetAudioOutputGain(const std::string&) { return 0; }

int DoorBirdAPI::GetAdoPathPort(std::string& path, int& port)
{
    path = "/bha-api/audio-receive.cgi";
    port = m_Port;
    return 0;
}

// The stream-format code of the station's audio fetch.
int DoorBirdAPI::GetAdoStreamFormat() { return 8; }

int DoorBirdAPI::AudioOutConnect()
{
    AudioOutFinish();
    m_AudioUpload.reset(new kit::LongUpload());
    kit::LongUpload::Options o;
    // One long body of 8 kHz mu-law (RFC 2046 audio/basic); the station takes an HTTP/1.0 head.
    o.contentType = "audio/basic";
    o.contentLength = 9999999;
    o.httpVersion = DPNet::HTTP_VER_1_0;
    o.timeoutSec = kDoorBirdTimeoutSec;
    const int ret = m_AudioUpload->Open({m_Host, m_Port, m_User, m_Password, false}, "/bha-api/audio-transmit.cgi", o);
    if (ret != 0) {
        DRVLOG(LOG_LEVEL_INFO, "Build post connection failed[%d].\n", ret);
    }
    // The station needs a moment before the first audio bytes.
    OWClock::SleepMs(50);
    return ret != 0 ? RET_CAMAPI_CONNECT_FAIL : 0;
}

int DoorBirdAPI::AudioOutSendData(char* data, int& length)
{
    if (!m_AudioUpload || data == nullptr || length <= 0) {
        DRVLOG(LOG_LEVEL_NOTICE, "Size = %d\n", length);
        return RET_CAMAPI_INVALID_PARAM;
    }
    // After a failed connect nothing is written: the count is -1 and the call still succeeds.
    length = m_AudioUpload->Write(data, length);
    DRVLOG(LOG_LEVEL_INFO, "WriteCount = %d\n\n", length);
    return 0;
}

int DoorBirdAPI::AudioOutFinish()
{
    m_AudioUpload.reset();
    return 0;
}

// The station's relay answers one request by switching on for its own time: switching off has
// nothing to send (the request would open the door).
int DoorBirdAPI::TriggerDO(int index, bool blOn)
{
    if (!blOn) {
        return 0;
    }
    return SetParamByPath(kDoorBirdOpenDoor, "r", std::to_string(index + 1), kDoorBirdTimeoutSec);
}

int DoorBirdAPI::RestartCam() { return SendHttpGetPassiveAuth("/bha-api/restart.cgi", kDoorBirdTimeoutSec); }

int DoorBirdAPI::ControlDoor(int, int action, int)
{
    if (action == 0 || action == 1) {
        return RET_CAMAPI_NOT_SUPPORT;
    }
    if (action == 2) {
        return SendHttpGetPassiveAuth(kDoorBirdOpenDoor, kDoorBirdTimeoutSec);
    }
    return 0;
}
