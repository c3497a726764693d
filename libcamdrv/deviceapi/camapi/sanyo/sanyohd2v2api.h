// The driver of four-stream Sanyo HD cameras of the second generation: the pages and
// registration of the first generation, stream 1 configured and streams 2 to 4 put back to
// their defaults, audio switching.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class SANYOAPI_HD2V2 : public DeviceAPI {
public:
    SANYOAPI_HD2V2(const std::string& host, int port, const std::string& user, const std::string& password,
                   const std::string& channel, const DeviceCap& cap);
    ~SANYOAPI_HD2V2() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int unused) override;
    int SetAlarm() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int unused) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;

private:
    int Hd2StreamPathPort(const std::string& fps, std::string& path, int& port);
};
