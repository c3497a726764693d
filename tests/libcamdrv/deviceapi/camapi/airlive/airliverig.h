// The AirLive cameras of the tests: the kit's parameter tree mounted at the AirLive parameter
// and configuration CGIs, named server presets, and the driver under test connected to it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drivertest.h"
#include "paramtree.h"
#include "serverpresets.h"

namespace airlivetest {

// The AirLive CGIs of generations 1 to 3: the parameter CGI, "/param.cgi" and the configuration
// CGI on one tree; groups by text prefix; "home=yes" beside the names of a home update; window
// templates; groups added from their names alone (event rules). `updateAdds`: the generation-1
// camera makes a window by updating it.
inline owtest::ParamDialect AirliveDialect(bool updateAdds = false)
{
    owtest::ParamDialect d;
    d.paths = {"/cgi-bin/admin/param.cgi", "/param.cgi", "/cgi-bin/admin/config.cgi"};
    d.groupByTextPrefix = true;
    d.updateAddsNames = updateAdds;
    d.unknownName = [](const std::string& name, const std::string&) { return "ERROR: " + name + "\n"; };
    d.controlKeys.insert("home");
    d.templates["Motion"] = {"Motion.M",
                             {{"Name", "Motion"}, {"Left", "0"}, {"Right", "9999"}, {"Top", "0"}, {"Bottom", "9999"},
                              {"WindowType", "include"}, {"Sensitivity", "50"}, {"ObjectSize", "15"}}};
    d.templates["VMDWindow.Detect"] = {"VMDWindow.Detect.V",
                                       {{"Name", "VMD"}, {"Left", "0"}, {"Right", "9999"}, {"Top", "0"},
                                        {"Bottom", "9999"}}};
    d.addWithoutTemplate = true;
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

// The configuration CGI of the GEN2 cameras: "/config.cgi" alone, the "motion" template.
inline owtest::ParamDialect AirliveGen2Dialect()
{
    owtest::ParamDialect d = AirliveDialect();
    d.paths = {"/config.cgi"};
    d.templates = {{"motion", {"Motion.M", {{"Name", "Motion"}, {"Sensitivity", "50"}, {"ObjectSize", "15"}}}}};
    d.addWithoutTemplate = false;
    return d;
}

template <typename Driver>
struct AirliveCam {
    using Rig = owtest::DriverRig<Saved<Driver>>;
    explicit AirliveCam(const std::string& fixture, const std::map<std::string, std::string>& cap = {},
                        bool updateAdds = false)
        : AirliveCam(fixture, cap, AirliveDialect(updateAdds))
    {
    }
    AirliveCam(const std::string& fixture, const std::map<std::string, std::string>& cap,
               const owtest::ParamDialect& dialect)
        : rig(cap), cam(rig.dev, dialect)
    {
        cam.Load(Rig::Fixture("airlive/" + fixture));
    }
    // The requests other than list requests.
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

using Pairs = std::vector<std::pair<std::string, std::string>>;

inline STM_PROFILE AirliveProfile(int vdoType, const std::string& reso, const std::string& fps,
                                  const std::string& quality, const std::string& liveReso = "",
                                  const std::string& liveFps = "", const std::string& liveQuality = "")
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.StmType = STM_TYPE_RTSP;
    p.RecStm.StmNo = 1;
    p.RecStm.Reso = reso;
    p.RecStm.Fps = fps;
    p.RecStm.Quality = quality;
    p.LiveStm.StmNo = 2;
    p.LiveStm.Reso = liveReso;
    p.LiveStm.Fps = liveFps;
    p.LiveStm.Quality = liveQuality;
    return p;
}

}  // namespace airlivetest
