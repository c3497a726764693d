// The second IQEYE generation.
#include "deviceapi/factory/driverregistry.h"
#include "iqeyepushapi.h"

OW_DRIVER(iqeyev2, IQEYEAPI_V2, NewCommonForm);

IQEYEAPI_V2::IQEYEAPI_V2(const std::string& host, int port, const std::string& user, const std::string& password,
                         const std::string& channel, const DeviceCap& cap)
    : IQEYEPushAPI(host, port, user, password, channel, cap, 2)
{
}
