// The driver of Messoa cameras of the ini-style parameter CGI: MJPEG over HTTP or MPEG-4 over
// RTSP, motion areas, alarm inputs and audio input.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class MESSOAAPI : public DeviceAPI {
public:
    MESSOAAPI(const std::string& host, int port, const std::string& user, const std::string& password,
              const std::string& channel, const DeviceCap& cap);
    ~MESSOAAPI() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int sensitivity) override;
    int SetAlarm() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;
};
