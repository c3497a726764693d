// The driver of second-generation AVIPC cameras: settings through the parameter CGI, the stream
// profile on the camera's numbered image streams, motion window 0 of the driver's own.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class AVIPCAPI_V2 : public DeviceAPI {
public:
    AVIPCAPI_V2(const std::string& host, int port, const std::string& user, const std::string& password,
                const std::string& channel, const DeviceCap& cap);
    ~AVIPCAPI_V2() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;

    // 0 window 0 is the driver's, 1 it exists under another name, 2 its name cannot be read.
    int CheckMotionWindow();

private:
    int StreamPathPort(const std::string& reso, std::string& path, int& port);
};
