// The rig of the IQEYE driver tests: a driver of one generation built from the test catalog's
// model (tests/fixtures/iqeye/IQEYE.conf) against the IQEYE camera model of the fake device
// kit, loaded from a fixture of that generation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drivertest.h"
#include "fixturesdir.h"
#include "oidcammodel.h"

template <typename Driver>
struct IqeyeRig {
    using Rig = owtest::DriverRig<Driver>;

    IqeyeRig(const std::string& model, const std::string& fixture)
        : rig([model](const owtest::RigConn& c) {
              const DeviceCap cap("IQEYE", model, "", owtest::FixturesDir() + "/iqeye/IQEYE.conf");
              return std::make_unique<typename Rig::Api>(c.host, c.port, c.user, c.password, c.channel, cap);
          }),
          cam(Rig::Fixture("iqeye/" + fixture))
    {
        cam.Mount(rig.dev);
    }

    // The set requests the camera received, in order.
    std::vector<std::string> SetTargets() const
    {
        std::vector<std::string> sets;
        for (const std::string& t : rig.Targets()) {
            if (t.compare(0, 12, "GET /set.oid") == 0) {
                sets.push_back(t);
            }
        }
        return sets;
    }

    Rig rig;
    owtest::OidCamModel cam;
};
