// The driver of Acumen cameras: GET of one command word under the web root with its
// arguments, key=value replies; RTSP streams on port 554 named by codec and resolution.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class AcumenAPI : public DeviceAPI {
public:
    AcumenAPI(const std::string& host, int port, const std::string& user, const std::string& password,
              const std::string& channel, const DeviceCap& cap);
    ~AcumenAPI() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int option) override;
    int LensPTZStart(int cmd, int option) override;
    int LensPTZSpeedStart(int cmd, int speed, int option) override;
    int LensPTZStop(int cmd, int option) override;
    int LensPreset(int pos, std::string name) override;
    int TestConn() override;

    // The camera's streaming profile (from 1) a field of view names; 0 outside the table.
    int GetProfileNoByFov(const std::string& fov);

private:
    int GetStreamPathPort(std::string& path, int& port, const std::string& reso);
    int ChangeProfile(const STM_PROFILE& profile);
    void AddProfileKeys(const STM_PROFILE& profile, std::map<std::string, std::string>& keys);
    int SetProfileStream(const STM_ELEMENT& ele, std::map<std::string, std::string>& values);
};
