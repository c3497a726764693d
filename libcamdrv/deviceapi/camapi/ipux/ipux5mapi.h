// The driver of the IPUX 5-megapixel cameras: the parameter groups of "/cgi/admin/param.cgi"
// with the camera's CGIs for resolution and frame rate, rate control, date, zoom, restart and
// the motion window.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class IPux5MAPI : public DeviceAPI {
public:
    IPux5MAPI(const std::string& host, int port, const std::string& user, const std::string& password,
              const std::string& channel, const DeviceCap& cap);
    ~IPux5MAPI() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int speed) override;
    int TestConn() override;
    int SetCamParam(DevParamProfile& profile) override;

private:
    int SetTimeParams(const DevParamProfile& profile);
    int SetImageParams(const DevParamProfile& profile);
    int SetIrCutParams(const DevParamProfile& profile);
};
