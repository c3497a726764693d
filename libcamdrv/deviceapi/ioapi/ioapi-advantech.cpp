// ADVANTECH_IO: the UDP command protocol (advantechudp.h) behind the port operations.
#include "deviceapi/ioapi/ioapi-advantech.h"

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/ioapi/advantechudp.h"
#include "deviceapi/kit/drvlog.h"

#define ADVLOG(level, ...) DRVLOG_AS(kSource, level, __VA_ARGS__)

OW_DRIVER(advantechio, ADVANTECH_IO, NewCommonForm);

namespace {

const char* const kSource = "deviceapi/ioapi/ioapi-advantech.cpp";
const int kTimeout = 10;
const size_t kMaxPassword = 8;
const int kPasswordTries = 5;

}  // namespace

ADVANTECH_IO::ADVANTECH_IO(const std::string& host, int port, const std::string& user, const std::string& password,
                           const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
    m_Socket.SetSocketInfo(host, port, kTimeout, false, false);
}

ADVANTECH_IO::~ADVANTECH_IO() { m_Socket.Disconnect(); }

int ADVANTECH_IO::SendRequestByUDPSocket(const std::string& command, std::string& reply)
{
    return advantech::Exchange(m_Socket, command, reply, kSource);
}

std::string ADVANTECH_IO::EncodePassword() { return advantech::EncodePassword(m_Password); }

int ADVANTECH_IO::GetTrigArrayByResp(std::string& reply, int& value)
{
    if (advantech::ParseStatus(reply, m_DevCap.IsApiSpecified("STATUS_RESPONSE_V2"), value) != 0) {
        ADVLOG(LOG_LEVEL_NOTICE, "Incorrect return pattern.\n");
        return 1;
    }
    return 0;
}

// Five replies that are neither acceptance nor refusal are a wrong reply, not a success.
int ADVANTECH_IO::TestConn()
{
    if (m_Password.size() > kMaxPassword) {
        return RET_CAMAPI_UNAUTHORIZED;
    }
    const std::string command = advantech::PasswordCommand(m_Password);
    for (int i = 0; i < kPasswordTries; ++i) {
        std::string reply;
        const int ret = SendRequestByUDPSocket(command, reply);
        if (ret != 0) {
            return ret;
        }
        if (reply.find(">01") != std::string::npos) {
            return 0;
        }
        if (reply.find("?01") != std::string::npos) {
            return RET_CAMAPI_UNAUTHORIZED;
        }
    }
    return RET_CAMAPI_RESPONSE_ERROR;
}

int ADVANTECH_IO::TriggerDO(int output, bool blOn)
{
    std::string reply;
    return SendRequestByUDPSocket(advantech::SwitchOutputCommand(output, blOn), reply);
}

int ADVANTECH_IO::ReadStatus(int& value)
{
    std::string reply;
    int ret = SendRequestByUDPSocket(advantech::kStatusCommand, reply);
    if (ret == 0 && GetTrigArrayByResp(reply, value) != 0) {
        ret = RET_CAMAPI_FAIL;
    }
    if (ret != 0) {
        ADVLOG(LOG_LEVEL_NOTICE, "Cannot get response\n");
    }
    return ret;
}

int ADVANTECH_IO::GetDIActiveState(std::map<int, int>& states)
{
    int value = 0;
    const int ret = ReadStatus(value);
    if (ret != 0) {
        return ret;
    }
    for (int i = 0; i < m_DevCap.GetDICnt(); ++i) {
        states[i] = i < 31 ? (value >> i) & 1 : 0;
    }
    return 0;
}

int ADVANTECH_IO::GetDOCurrentState(std::map<int, int>& states)
{
    int value = 0;
    const int ret = ReadStatus(value);
    if (ret != 0) {
        return ret;
    }
    const int inputs = m_DevCap.GetDICnt();
    const int first = advantech::FirstOutputBit(inputs, m_DevCap.IsApiSpecified("STATUS_RESPONSE_V2"));
    for (int j = 0; j < m_DevCap.GetDOCnt(); ++j) {
        states[inputs + j] = first + j < 31 ? (value >> (first + j)) & 1 : 0;
    }
    return 0;
}

int ADVANTECH_IO::ReadConfig(std::string& config, std::string& reply)
{
    const int ret = SendRequestByUDPSocket(advantech::kConfigCommand, reply);
    if (ret != 0) {
        return ret;
    }
    return advantech::ConfigText(reply, config) ? 0 : RET_CAMAPI_FAIL;
}

int ADVANTECH_IO::GetIOSetting(std::map<int, std::pair<int, int>>& settings)
{
    std::string config;
    std::string reply;
    const int ret = ReadConfig(config, reply);
    if (ret != 0) {
        ADVLOG(LOG_LEVEL_NOTICE, "Cannot get response\n");
        return ret;
    }
    const bool blReverse = m_DevCap.IsApiSpecified("REVERSE_NORMAL_STATUS");
    const int inputs = m_DevCap.GetDICnt();
    for (int i = 0; i < inputs + m_DevCap.GetDOCnt(); ++i) {
        settings[i] = i < inputs ? std::make_pair(0, advantech::InputNormalState(config, i, blReverse))
                                 : std::make_pair(1, 0);
    }
    return 0;
}

std::string ADVANTECH_IO::GetSetIOStr(const std::map<int, std::pair<int, int>>& settings)
{
    std::string config;
    std::string reply;
    const int ret = ReadConfig(config, reply);
    if (ret != 0) {
        if (ret == RET_CAMAPI_FAIL) {
            ADVLOG(LOG_LEVEL_NOTICE, "Failed to get response with %s\n", reply.c_str());
        } else {
            ADVLOG(LOG_LEVEL_NOTICE, "Failed to get setting string from device\n");
        }
        return "";
    }
    return advantech::EditConfig(config, settings, m_DevCap.IsApiSpecified("REVERSE_NORMAL_STATUS"));
}

// The configuration is written only after it was read: a blind "$01C" would be taken as a
// configuration of nothing.
int ADVANTECH_IO::SetIOSetting(const std::map<int, std::pair<int, int>>& settings)
{
    std::string config;
    std::string reply;
    int ret = ReadConfig(config, reply);
    if (ret != 0) {
        ADVLOG(LOG_LEVEL_NOTICE, "Failed to get setting string from device\n");
        return ret;
    }
    config = advantech::EditConfig(config, settings, m_DevCap.IsApiSpecified("REVERSE_NORMAL_STATUS"));
    ret = SendRequestByUDPSocket("$01C" + config + "\r", reply);
    if (ret == 0 && reply.find(">01") == std::string::npos) {
        ret = RET_CAMAPI_FAIL;
    }
    if (ret != 0) {
        ADVLOG(LOG_LEVEL_NOTICE, "Cannot get response\n");
    }
    return ret;
}
