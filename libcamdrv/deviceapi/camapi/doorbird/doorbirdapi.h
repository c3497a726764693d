// The driver of DoorBird door stations ("doorbird"): video, stream profiles, PTZ, time and
// device information from the station's ONVIF services; from its own HTTP interface under
// "/bha-api/" the audio to fetch and the audio upload to its speaker, the door opener, the relay
// and the restart.
#pragma once

#include <memory>
#include <string>

#include "onvif/camapi-onvif/onvifapi.h"

namespace kit {
class LongUpload;
}

class OW_EXPORT DoorBirdAPI : public ONVIFAPI {
public:
    DoorBirdAPI(const std::string& host, int port, const std::string& user, const std::string& password,
                const std::string& channel, DeviceCap cap);
    ~DoorBirdAPI() override;

    int SetAudio(int setting) override;
    int GetAdoPathPort(std::string& path, int& port) override;
    int GetAdoStreamFormat() override;
    int AudioOutConnect() override;
    int AudioOutSendData(char* data, int& length) override;
    int AudioOutFinish() override;
    int SetAudioOutputGain(const std::string& gain) override;
    int TriggerDO(int index, bool blOn) override;
    int RestartCam() override;
    int ControlDoor(int door, int action, int option) override;

private:
    // The open audio upload; null when none is open.
    std::unique_ptr<kit::LongUpload> m_AudioUpload;
};
