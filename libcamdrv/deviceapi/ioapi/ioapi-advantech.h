// The driver of Advantech I/O modules of the UDP command generation ("advantechio"): password
// test, output switch, input and output states, the inputs' normal states.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "deviceapi/deviceapi.h"
#include "owsocket.h"

class OW_EXPORT ADVANTECH_IO : public DeviceAPI {
public:
    ADVANTECH_IO(const std::string& host, int port, const std::string& user, const std::string& password,
                 const std::string& channel, const DeviceCap& cap);
    ~ADVANTECH_IO() override;

    int TestConn() override;
    int TriggerDO(int output, bool blOn) override;
    int GetDIActiveState(std::map<int, int>& states) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int GetIOSetting(std::map<int, std::pair<int, int>>& settings) override;
    int SetIOSetting(const std::map<int, std::pair<int, int>>& settings) override;

    int SendRequestByUDPSocket(const std::string& command, std::string& reply);
    std::string EncodePassword();
    int GetTrigArrayByResp(std::string& reply, int& value);
    std::string GetSetIOStr(const std::map<int, std::pair<int, int>>& settings);

private:
    // The module's configuration text and the whole reply: 0, the exchange's code, or 1
    // without "!01".
    int ReadConfig(std::string& config, std::string& reply);
    // The status number: 0, the exchange's code, or 1 without "!01".
    int ReadStatus(int& value);

    DPNet::OWSocket m_Socket;
};
