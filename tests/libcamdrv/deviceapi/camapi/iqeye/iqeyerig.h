// The rig of the IQEYE driver tests: a driver of one generation built from a model of the test
// catalog (tests/fixtures/iqeye/IQEYE.conf, laid as the pack's catalog under a redirected root)
// against the IQEYE camera model of the fake device kit, loaded from a fixture of the generation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drivertest.h"
#include "fixturesdir.h"
#include "oidcammodel.h"
#include "tempdir.h"

// The pack's camera catalog under the redirected root of the test.
inline const char* const kIqeyeCatalog = "/var/packages/Ostwatch/target/device_pack/camera_support/IQEYE.conf";

template <typename Driver>
struct IqeyeRig {
    using Rig = owtest::DriverRig<Driver>;

    // `first`: routes of the device that answer before the camera's own (a server push).
    IqeyeRig(const std::string& model, const std::string& fixture,
             const std::function<void(owtest::FakeDevice&)>& first = nullptr)
        : rig([this, model](const owtest::RigConn& c) {
              dir.WriteFile(kIqeyeCatalog, Rig::Fixture("iqeye/IQEYE.conf"));
              const DeviceCap cap("IQEYE", model, "", "");
              return std::make_unique<typename Rig::Api>(c.host, c.port, c.user, c.password, c.channel, cap);
          }),
          cam(Rig::Fixture("iqeye/" + fixture))
    {
        if (first) {
            first(rig.dev);
        }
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

    owtest::TempDir dir;
    Rig rig;
    owtest::OidCamModel cam;
};
