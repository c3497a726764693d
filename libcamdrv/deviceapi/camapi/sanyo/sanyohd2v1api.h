// The driver of Sanyo HD cameras of the first generation: colon-separated setting pages under
// "/cgi-bin/" read with "?status=1" and written as query strings, one stream (MJPEG or H.264),
// a registration step that sets "no_session" with the session cookie of "GET /".
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class SANYOAPI_HD2V1 : public DeviceAPI {
public:
    SANYOAPI_HD2V1(const std::string& host, int port, const std::string& user, const std::string& password,
                   const std::string& channel, const DeviceCap& cap);
    ~SANYOAPI_HD2V1() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int unused) override;
    int SetAlarm() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;

private:
    int HdStreamPathPort(const std::string& fps, std::string& path, int& port);
};
