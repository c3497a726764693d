// The driver of generation-3 AirLive cameras: settings through the parameter CGI, RTSP streams
// through "/media.amp", lens steps and named server presets through the PTZ CGIs.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class AIRLIVEAPI_V3 : public DeviceAPI {
public:
    AIRLIVEAPI_V3(const std::string& host, int port, const std::string& user, const std::string& password,
                  const std::string& channel, const DeviceCap& cap);
    ~AIRLIVEAPI_V3() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int SetPTZHome(int pos, const std::string& name) override;
    int GetPTZHomePosition(int& pos) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int option) override;
    int LensPreset(int pos, std::string name) override;
    int TestConn() override;
};
