// The driver of Sony generation-6 cameras: inquiry groups and "/command/" setting pages,
// H.264 over RTSP or JPEG over HTTP, a high-frame-rate mode that needs a reboot to leave.
#pragma once

#include <list>
#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class SONYAPI_GEN6 : public DeviceAPI {
public:
    SONYAPI_GEN6(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap);
    ~SONYAPI_GEN6() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& type, int stream) override;
    int TestConn() override;
    int GetModel(std::string& model) override;

    // The path and port of a stream number (0 read as 1) under the saved video and stream type.
    int GetStmPathPort(std::string& path, int& port, int stmNo);

private:
    int SetHFROff();
    int SetSubStmOff(int rec, int live, int mob);
    std::list<int> GetUnusedStmList(int rec, int live, int mob);
};
