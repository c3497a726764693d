// The rig of the IPUX driver tests: a driver with a capability section against the IPUX camera
// (the parameter-tree model in the IPUX dialect) loaded from a fixture.
#pragma once

#include <map>
#include <string>

#include "drivertest.h"
#include "ipuxmodel.h"

template <typename Driver>
struct IpuxRig {
    IpuxRig(const std::string& fixture, const std::map<std::string, std::string>& cap) : rig(cap), cam(rig.dev)
    {
        cam.Load(owtest::DriverRig<Driver>::Fixture("ipux/" + fixture));
    }

    owtest::DriverRig<Driver> rig;
    IpuxModel cam;
};
