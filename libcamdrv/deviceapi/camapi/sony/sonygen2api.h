// The driver of Sony generation-2 cameras: one JPEG stream over HTTP ("/mjpeg"), settings read
// with inquiry groups and written through "/command/" setting pages, pan, tilt, zoom and presets.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class SONYAPI_GEN2 : public DeviceAPI {
public:
    SONYAPI_GEN2(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap);
    ~SONYAPI_GEN2() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& type, int stream) override;
    int TestConn() override;
    int GetModel(std::string& model) override;
    int LensPTZ(int cmd, int option) override;
    int LensPTZStart(int cmd, int option) override;
    int LensPTZSpeedStart(int cmd, int speed, int option) override;
    int LensPTZStop(int cmd, int option) override;
    int LensABSPosition(int x, int y) override;
    int LensPreset(int pos, std::string name) override;
};
