// The driver of AXIS network I/O modules ("axisio"): digital inputs and relay outputs without
// video. The generation-5 camera driver does the rest; this class answers the port operations
// and refuses the stream operations a module cannot serve.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "deviceapi/camapi/axis/axisv5api.h"

class OW_EXPORT AXISAPI_IO : public AXISAPI_V5 {
public:
    AXISAPI_IO(const std::string& host, int port, const std::string& user, const std::string& password,
               const std::string& channel, DeviceCap& cap, bool blOverSsl);
    ~AXISAPI_IO() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;

    int SetDONormalState(const std::map<int, int>& states) override;
    int TriggerDO(int output, bool blOn) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int GetDIActiveState(std::map<int, int>& states) override;
    int GetIOSetting(std::map<int, std::pair<int, int>>& settings) override;
    int SetIOSetting(const std::map<int, std::pair<int, int>>& settings) override;
};
