// The AVIPC cameras of the tests: the kit's parameter tree mounted at the AVIPC parameter CGI,
// named server presets, and the driver under test connected to it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drivertest.h"
#include "paramtree.h"
#include "serverpresets.h"

namespace avipctest {

// The AVIPC parameter CGI: "\r\n" line ends, groups by text prefix, an empty listing for an unknown group, "ERROR"
// for an unknown name, the "motion" template of the motion windows.
inline owtest::ParamDialect AvipcDialect()
{
    owtest::ParamDialect d;
    d.paths = {"/cgi-bin/admin/param.cgi"};
    d.lineEnd = "\r\n";
    d.groupByTextPrefix = true;
    d.unknownName = [](const std::string& name, const std::string&) { return "ERROR: unknown " + name + "\r\n"; };
    d.templates["motion"] = {"Motion.M",
                             {{"Name", ""}, {"ImageSource", "0"}, {"Left", "0"}, {"Right", "9999"}, {"Top", "0"},
                              {"Bottom", "9999"}, {"Sensitivity", "50"}, {"ObjectSize", "15"}}};
    return d;
}

// The driver with its saved stream settings readable.
template <typename Driver>
class Saved : public Driver {
public:
    using Driver::Driver;
    const STM_SETTING& Rec() const { return this->m_RecStm; }
    const STM_SETTING& Live() const { return this->m_LiveStm; }
    int VdoType() const { return this->m_VdoType; }
};

template <typename Driver>
struct AvipcCam {
    using Rig = owtest::DriverRig<Saved<Driver>>;
    explicit AvipcCam(const std::string& fixture, const std::map<std::string, std::string>& cap = {})
        : rig(cap), cam(rig.dev, AvipcDialect())
    {
        cam.Load(Rig::Fixture("avipc/" + fixture));
    }
    // The update requests the camera received (list requests left out).
    std::vector<std::string> Writes() const
    {
        std::vector<std::string> out;
        for (const std::string& t : rig.Targets()) {
            if (t.find("action=list") == std::string::npos) {
                out.push_back(t);
            }
        }
        return out;
    }
    Rig rig;
    owtest::ParamTreeModel cam;
};

}  // namespace avipctest
