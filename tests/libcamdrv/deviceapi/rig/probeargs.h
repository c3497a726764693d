// The driver arguments a probe test hands the factory for the device on loopback, with the
// rig's account and channel "1".
//
//   DeviceCap cap;
//   std::unique_ptr<DeviceAPI> api(RunGeneralProbe(owtest::LoopbackProbeArgs(dev, cap), BuiltinApiNameRegistry()));
#pragma once

#include "deviceapi/factory/driverregistry.h"
#include "fakedevice.h"

namespace owtest {

inline DriverArgs LoopbackProbeArgs(const FakeDevice& dev, DeviceCap& cap)
{
    DriverArgs args;
    args.host = "127.0.0.1";
    args.port = dev.Port();
    args.user = "admin";
    args.password = "pass";
    args.channel = "1";
    args.cap = &cap;
    return args;
}

}  // namespace owtest
