// The AXIS generation-5 driver on the VAPIX camera model of the kit.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "deviceapi/camapi/axis/axisv5api.h"
#include "drivertest.h"
#include "vapixmodel.h"

namespace axistest {

using Section = std::map<std::string, std::string>;
using Rig = owtest::DriverRig<AXISAPI_V5>;

// The camera model loaded with a fixture of tests/fixtures/axis (with its zipstream, audio and
// application pages), and a driver for the channel with the capability section. The I/O-module
// and speaker drivers use the same rig with their class.
template <typename Driver>
struct AxisRigOf {
    using Rig = owtest::DriverRig<Driver>;
    explicit AxisRigOf(const std::string& fixture = "singlelens.params", const Section& cap = {},
                     const std::string& channel = "1")
        : rig([cap, channel](const owtest::RigConn& c) {
              DeviceCap devCap(cap);
              return std::make_unique<typename Rig::Api>(c.host, c.port, c.user, c.password, channel, devCap, false);
          }),
          cam(rig.dev)
    {
        cam.Load(Rig::Fixture("axis/" + fixture));
    }
    // The standard pages of a camera with zipstream, audio devices and applications.
    void Pages()
    {
        cam.Page("/axis-cgi/zipstream/liststrengths.cgi", Rig::Fixture("axis/liststrengths.xml"));
        cam.Page("/axis-cgi/zipstream/listgopmodes.cgi", Rig::Fixture("axis/listgopmodes.xml"));
        cam.Page("/axis-cgi/zipstream/listfpsmodes.cgi", Rig::Fixture("axis/listfpsmodes.xml"));
        cam.Page("/axis-cgi/applications/list.cgi", Rig::Fixture("axis/applications.xml"));
        Json::Value devices;
        devices["data"]["devices"][0]["name"] = "Internal";
        cam.Json("/axis-cgi/audiodevicecontrol.cgi", "getDevicesSettings", devices);
    }
    // The request targets of parameter updates only.
    std::vector<std::string> Writes() const
    {
        std::vector<std::string> out;
        for (const std::string& t : rig.Targets()) {
            if (t.find("action=update") != std::string::npos || t.find("restart.cgi") != std::string::npos ||
                t.find("capturemode") != std::string::npos) {
                out.push_back(t);
            }
        }
        return out;
    }

    Rig rig;
    owtest::VapixModel cam;
};

using AxisRig = AxisRigOf<AXISAPI_V5>;

}  // namespace axistest
