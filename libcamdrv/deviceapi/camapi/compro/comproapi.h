// The Compro camera driver: settings kept in named parameter groups ("list_param.cgi" reads a
// group, "param.cgi" updates it), streams addressed by name ("S1", "S2").
#pragma once

#include <map>
#include <memory>
#include <string>

#include "deviceapi/deviceapi.h"

namespace kit {
class LongUpload;
}

class COMPROAPI : public DeviceAPI {
public:
    COMPROAPI(const std::string& host, int port, const std::string& user, const std::string& password,
              const std::string& channel, const DeviceCap& cap);
    ~COMPROAPI() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int LensPTZ(int cmd, int option) override;
    int LensPTZStart(int cmd, int option) override;
    int LensPTZSpeedStart(int cmd, int speed, int option) override;
    int LensPTZStop(int cmd, int option) override;
    int LensABSPosition(int x, int y) override;
    int LensPreset(int pos, std::string name) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int SetCamParam(DevParamProfile& profile) override;
    int AudioOutConnect() override;
    int AudioOutSendData(char* data, int& length) override;
    int AudioOutFinish() override;

    // The stream number to address for a video type: a positive number as it is, else 1, or 2
    // for MJPEG on a camera without the push stream.
    int GetStreamNo(int vdoType, int stmNo) const;
    int GetStreamPathPort(std::string& path, int& port, int stmNo);
    int SetFovTurboMode(const std::string& fov, const std::string& reso);
    int SetDualStreamMode();
    int SetVideoStream(const STM_ELEMENT& ele, int stmNo);
    int SetStreamAudio(int audioType, int stmNo);
    int SetImageRotation(DevParamProfile& profile);
    int SetIRMode(DevParamProfile& profile);
    // A new audio POST on a new connection: 0, or RET_CAMAPI_CONNECT_FAIL.
    int BuildAudioOutConnection();

private:
    std::unique_ptr<kit::LongUpload> m_AudioOut;
    int m_AudioOutBytes = 0;
};
