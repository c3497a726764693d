// The MOBOTIX driver on the MOBOTIX camera model, loaded with a fixture of the test kit.
#pragma once

#include <map>
#include <string>

#include "deviceapi/camapi/mobotix/mobotixapi.h"
#include "drivertest.h"
#include "mobotixmodel.h"

namespace mxtest {

using Rig = owtest::DriverRig<MOBOTIXAPI>;
using CapMap = std::map<std::string, std::string>;

struct MxCam {
    MxCam(const std::string& sections, const CapMap& cap) : rig(cap), cam(rig.dev)
    {
        cam.Load(Rig::Fixture("mobotix/" + sections));
        cam.LoadJson(Rig::Fixture("mobotix/camera.json"));
    }
    Rig rig;
    owtest::MobotixModel cam;
};

}  // namespace mxtest
