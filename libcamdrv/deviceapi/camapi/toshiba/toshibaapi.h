// The driver of Toshiba single-stream MJPEG cameras: KEY=value state pages at the root of the
// camera's web server and one-key change pages.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class TOSHIBAAPI : public DeviceAPI {
public:
    TOSHIBAAPI(const std::string& host, int port, const std::string& user, const std::string& password,
               const std::string& channel, const DeviceCap& cap);
    ~TOSHIBAAPI() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int unused) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetDetPathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;

private:
    int ToshibaRead(const std::string& page, std::map<std::string, std::string>& keys);
    int ToshibaSet(const std::string& page, const std::string& key, const std::string& value);
    int ToshibaStreamPath(std::string& path, int& port);
};
