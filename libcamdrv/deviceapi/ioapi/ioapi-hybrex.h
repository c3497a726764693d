// The driver of Hybrex I/O modules ("hybrexio"): a login before every command, relay switch,
// input states; the port layout from the capability counts.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "deviceapi/deviceapi.h"

class OW_EXPORT HYBREX_IO : public DeviceAPI {
public:
    HYBREX_IO(const std::string& host, int port, const std::string& user, const std::string& password,
              const std::string& channel, const DeviceCap& cap);
    ~HYBREX_IO() override;

    int TestConn() override;
    int TriggerDO(int output, bool blOn) override;
    int GetDIActiveState(std::map<int, int>& states) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int GetIOSetting(std::map<int, std::pair<int, int>>& settings) override;
};
