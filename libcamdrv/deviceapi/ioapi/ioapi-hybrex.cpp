// HYBREX_IO: the module's command words (hybrexcmd.h) over GET.
#include "deviceapi/ioapi/ioapi-hybrex.h"

#include "deviceapi/factory/driverregistry.h"
#include "deviceapi/ioapi/hybrexcmd.h"
#include "deviceapi/kit/drvlog.h"
#include "deviceapi/kit/requestoptions.h"

#define HYBLOG(level, ...) DRVLOG_AS("deviceapi/ioapi/ioapi-hybrex.cpp", level, __VA_ARGS__)

OW_DRIVER(hybrexio, HYBREX_IO, NewCommonForm);

namespace {

const int kTimeout = 10;

kit::RequestOptions CommandOptions()
{
    return kit::RequestOptions().Timeout(kTimeout).CredFirst(true);
}

// 0 accepted, 5 refused, else the request's code.
int Login(DeviceAPI& api)
{
    std::string reply;
    const int ret = kit::Get(api, hybrex::LoginPath(api.GetPassword()), reply, CommandOptions());
    if (ret != 0) {
        HYBLOG(LOG_LEVEL_INFO, "Login failed due to http error.\n");
        return ret;
    }
    if (!hybrex::IsLoginAccepted(reply)) {
        HYBLOG(LOG_LEVEL_INFO, "Login failed due to wrong password.\n");
        return RET_CAMAPI_UNAUTHORIZED;
    }
    return 0;
}

}  // namespace

HYBREX_IO::HYBREX_IO(const std::string& host, int port, const std::string& user, const std::string& password,
                     const std::string& channel, const DeviceCap& cap)
    : DeviceAPI(host, port, user, password, channel, true, false)
{
    m_DevCap = cap;
}

HYBREX_IO::~HYBREX_IO() = default;

int HYBREX_IO::TestConn() { return Login(*this); }

int HYBREX_IO::TriggerDO(int output, bool blOn)
{
    if (Login(*this) != 0) {
        return RET_CAMAPI_UNAUTHORIZED;
    }
    return kit::Get(*this, hybrex::RelayPath(output, blOn), CommandOptions());
}

int HYBREX_IO::GetDIActiveState(std::map<int, int>& states)
{
    if (Login(*this) != 0) {
        return RET_CAMAPI_UNAUTHORIZED;
    }
    std::string reply;
    const int ret = kit::Get(*this, hybrex::kSensorCommand, reply, CommandOptions());
    if (ret != 0) {
        HYBLOG(LOG_LEVEL_NOTICE, "Cannot get response\n");
        return ret;
    }
    hybrex::ParseSensors(reply, states);
    return 0;
}

int HYBREX_IO::GetDOCurrentState(std::map<int, int>& states)
{
    const int inputs = m_DevCap.GetDICnt();
    for (int i = inputs; i < inputs + m_DevCap.GetDOCnt(); ++i) {
        states[i] = -1;
    }
    return 0;
}

int HYBREX_IO::GetIOSetting(std::map<int, std::pair<int, int>>& settings)
{
    const int inputs = m_DevCap.GetDICnt();
    for (int i = 0; i < inputs + m_DevCap.GetDOCnt(); ++i) {
        settings[i] = i < inputs ? std::make_pair(0, -1) : std::make_pair(1, 0);
    }
    return 0;
}
