// A group-4 camera model with the driver connected to it, for the group-4 tests.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "deviceapi/camapi/levelone/levelonegr4api.h"
#include "drivertest.h"
#include "levelonemodel.h"

namespace l1test {

using Section = std::map<std::string, std::string>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The capability of a LevelOne group-4 camera with the extra keys.
inline Section Gr4Section(const Section& extra = {})
{
    Section s{{"api", "level1gr4"}, {"vendor", "LevelOne"}, {"model", "FCS-5051"}};
    for (const auto& kv : extra) {
        s[kv.first] = kv.second;
    }
    return s;
}

struct Gr4Cam {
    explicit Gr4Cam(const Section& extra = {}, const std::string& fixture = "levelone/gr4.params",
                    bool withRoot = true)
        : rig(Gr4Section(extra)), cam(rig.dev, withRoot)
    {
        cam.Load(rig.Fixture(fixture));
    }
    // The driver with only the capability's keys.
    bool IsModel(const std::string& models, const std::string& vendor) { return rig.api.IsModelInList(models, vendor); }

    owtest::DriverRig<LevelOneGr4API> rig;
    owtest::LevelOneGr4Model cam;
};

// An accepted update as the camera recorded it, the fixed pair first.
inline Pairs Upd(const std::string& prefix, const Pairs& pairs)
{
    Pairs out{{prefix + "Image.I0.TriggerData.IOStatus", "1"}};
    for (const auto& kv : pairs) {
        out.emplace_back(prefix + kv.first, kv.second);
    }
    return out;
}

}  // namespace l1test
