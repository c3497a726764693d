// The recorder's own time server without an address of this system for the camera: nothing is
// switched to it and the step fails. Run in a network namespace with loopback alone, where no
// route and no interface reach the camera's network.
#include <gtest/gtest.h>

#include "deviceapi/camapi/sony/sonygen5api.h"
#include "deviceapi/camapi/sony/sonygen6api.h"
#include "deviceapi/camapi/sony/sonygen7api.h"
#include "netns.h"

namespace {

template <typename Driver>
std::string SonyNtpWithoutAddress()
{
    // No camera listens there: any request would fail with another result than 1.
    Driver api("192.0.2.77", 80, "admin", "pass", "1", DeviceCap());
    DevParamProfile p;
    p.ParamMask = 0x01;
    p.NtpServer = "Ostwatch Suite";
    return std::to_string(api.SetCamParam(p));
}

TEST(SonyNtp, TheRecordersTimeServerWithoutAnAddressSwitchesNothing)
{
    RUN_OR_SKIP(run, {}, [] {
        return SonyNtpWithoutAddress<SONYAPI_GEN7>() + "," + SonyNtpWithoutAddress<SONYAPI_GEN6>() + "," +
               SonyNtpWithoutAddress<SONYAPI_GEN5>();
    });
    EXPECT_EQ("1,1,1", run.output);
}

}  // namespace
