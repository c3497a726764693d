// The driver of Nexcom cameras: settings in key=value groups read by key from
// "cgi-bin/get_<group>.cgi" and written through "cgi-bin/set_<group>.cgi", three streams
// fetched over RTSP at the paths and ports the camera publishes.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class NexcomAPI : public DeviceAPI {
public:
    NexcomAPI(const std::string& host, int port, const std::string& user, const std::string& password,
              const std::string& channel, const DeviceCap& cap);
    ~NexcomAPI() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;
    int SetMotion(int sensitivity) override;
    int SetAlarm() override;
    int SetTamperingDet() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int LensPTZ(int cmd, int option) override;
    int LensPTZStart(int cmd, int option) override;
    int LensPTZStop(int cmd, int option) override;
    int SetCamParam(DevParamProfile& profile) override;

private:
    int StreamPathPort(int stmNo, std::string& path, int& port);
};
