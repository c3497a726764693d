// The driver of the third-generation Y-cam cameras: "/form/" pages as the first generation's,
// with three streams read page by page and written together in one "/form/streamApply".
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class YCAMAPI_V3 : public DeviceAPI {
public:
    YCAMAPI_V3(const std::string& host, int port, const std::string& user, const std::string& password,
               const std::string& channel, const DeviceCap& cap);
    ~YCAMAPI_V3() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int TestConn() override;
    int SetCamParam(DevParamProfile& profile) override;

    int GetIndexPathPort(int index, std::string& path, int& port);
};
