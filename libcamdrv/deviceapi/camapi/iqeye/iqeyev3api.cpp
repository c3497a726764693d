// The third IQEYE generation.
#include "deviceapi/factory/driverregistry.h"
#include "iqeyepushapi.h"

OW_DRIVER(iqeyev3, IQEYEAPI_V3, NewCommonForm);

IQEYEAPI_V3::IQEYEAPI_V3(const std::string& host, int port, const std::string& user, const std::string& password,
                         const std::string& channel, const DeviceCap& cap)
    : IQEYEPushAPI(host, port, user, password, channel, cap, 3)
{
}
