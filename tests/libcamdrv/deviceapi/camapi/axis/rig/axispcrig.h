// The AXIS parameter-CGI drivers (generation-3 cameras and video servers, generation-5 video
// servers) on the VAPIX camera model: the factory's common constructor form, a fixture of
// tests/fixtures/axis, the channel and the capability section.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deviceapi/camapi/axis/axisv3api.h"
#include "deviceapi/camapi/axis/axisv3sapi.h"
#include "deviceapi/camapi/axis/axisv5sapi.h"
#include "drivertest.h"
#include "vapixmodel.h"

namespace axistest {

template <typename Driver>
struct ParamCgiRig {
    using Rig = owtest::DriverRig<Driver>;
    explicit ParamCgiRig(const std::string& fixture, const std::map<std::string, std::string>& cap = {},
                         const std::string& channel = "1")
        : rig([cap, channel](const owtest::RigConn& c) {
              return std::make_unique<typename Rig::Api>(c.host, c.port, c.user, c.password, channel, DeviceCap(cap));
          }),
          cam(rig.dev)
    {
        cam.Load(Rig::Fixture("axis/" + fixture));
        before = cam.Tree();
    }

    // The names of the tree now that were not there when the fixture was loaded.
    std::vector<std::string> NewNames() const
    {
        std::vector<std::string> out;
        const std::string now = cam.Tree();
        size_t from = 0;
        while (from < now.size()) {
            const size_t end = now.find('\n', from);
            const std::string line = now.substr(from, end - from);
            const std::string name = line.substr(0, line.find('='));
            if (("\n" + before).find("\n" + name + "=") == std::string::npos) {
                out.push_back(name);
            }
            from = end == std::string::npos ? now.size() : end + 1;
        }
        return out;
    }
    // The targets of parameter updates and window adds only.
    std::vector<std::string> Writes() const
    {
        std::vector<std::string> out;
        for (const std::string& t : rig.Targets()) {
            if (t.find("action=update") != std::string::npos || t.find("action=add") != std::string::npos) {
                out.push_back(t);
            }
        }
        return out;
    }

    Rig rig;
    owtest::VapixModel cam;
    std::string before;
};

using V3Rig = ParamCgiRig<AXISAPI_V3>;
using V3SRig = ParamCgiRig<AXISAPI_V3S>;
using V5SRig = ParamCgiRig<AXISAPI_V5S>;

}  // namespace axistest
