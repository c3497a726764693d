// The NIPCA generation 3 driver's test rig: the driver on the fake device with the camera model
// of a fixture, and the helpers its tests share.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "deviceapi/camapi/dlink/nipca3api.h"
#include "drivertest.h"
#include "nipca3model.h"

namespace owtest {

using Nipca3DriverRig = DriverRig<DLinkNIPCAAPI_V3>;

// The driver with the capability section `cap` talking to the camera of `fixture`.
struct Nipca3Cam {
    explicit Nipca3Cam(const std::string& fixture, const std::map<std::string, std::string>& cap = {})
        : rig(cap), cam(rig.dev, fixture)
    {
    }

    // The camera's reads and writes since the last call, the signing pairs dropped.
    std::vector<std::string> Calls()
    {
        std::vector<std::string> all = cam.Calls();
        std::vector<std::string> out(all.begin() + static_cast<std::ptrdiff_t>(m_Seen), all.end());
        m_Seen = all.size();
        return out;
    }
    std::vector<std::string> Sets()
    {
        std::vector<std::string> all = cam.Sets();
        std::vector<std::string> out(all.begin() + static_cast<std::ptrdiff_t>(m_SetsSeen), all.end());
        m_SetsSeen = all.size();
        return out;
    }

    Nipca3DriverRig rig;
    Nipca3Model cam;
    DLinkNIPCAAPI_V3& api = rig.api;

private:
    size_t m_Seen = 0;
    size_t m_SetsSeen = 0;
};

// A capability section with the quirk flags, joined with ",".
inline std::map<std::string, std::string> Nipca3Flags(const std::string& flags)
{
    return {{"api", "dlinknipcav3"}, {"api_specific", flags}};
}

}  // namespace owtest
