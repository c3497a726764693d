// The driver of Advantech I/O modules with the HTTP JSON interface ("advantechiov2"): a seed
// login with a session cookie, then the input, output and configuration documents.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "deviceapi/deviceapi.h"

class OW_EXPORT ADVANTECH_IO_V2 : public DeviceAPI {
public:
    ADVANTECH_IO_V2(const std::string& host, int port, const std::string& user, const std::string& password,
                    const std::string& channel, const DeviceCap& cap);
    ~ADVANTECH_IO_V2() override;

    int TestConn() override;
    int TriggerDO(int output, bool blOn) override;
    int GetDIActiveState(std::map<int, int>& states) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int GetIOSetting(std::map<int, std::pair<int, int>>& settings) override;
    int SetIOSetting(const std::map<int, std::pair<int, int>>& settings) override;

    int GetSeedVal(std::string& seed);
    int Login();
    int SendJsonGetWithLogin(const std::string& path, Json::Value& document);
    int GetIOState(bool blOutputs, std::map<int, std::pair<int, int>>& settings);

private:
    std::string m_Cookie;
    int64_t m_LastLoginTime = 0;
};
