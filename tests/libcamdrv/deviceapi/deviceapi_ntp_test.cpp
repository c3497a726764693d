// The NTP server of camera parameters.
#include <gtest/gtest.h>

#include "deviceapi/deviceapi.h"

namespace {
class NtpDriver : public DeviceAPI {
public:
    NtpDriver() : DeviceAPI("127.0.0.1", 80, "u", "p", "1", true, false) {}
};
}  // namespace

TEST(DeviceAPIPtzTest, NtpServerOfCameraParameters)
{
    NtpDriver drv;
    for (const char* server : {"", "pool.ntp.org", "ostwatch suite", "Ostwatch Suite "}) {
        EXPECT_EQ(server, drv.GetCamParamNtpServer(std::string(server)));
    }
    DevParamProfile profile;
    profile.NtpServer = "time.example";
    EXPECT_EQ("time.example", drv.GetCamParamNtpServer(profile));
    // This NAS as seen from the device at 127.0.0.1.
    EXPECT_EQ("127.0.0.1", drv.GetCamParamNtpServer(std::string("Ostwatch Suite")));
}
