// The Hikvision PSIA-era drivers on the camera model of this rig (documents by path, as the
// ISAPI driver's tests use it), loaded with a fixture of tests/fixtures/psia.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "drivertest.h"
#include "isapimodel.h"

namespace psiatest {

template <typename Driver>
struct PsiaRig {
    using Rig = owtest::DriverRig<Driver>;
    explicit PsiaRig(const std::string& fixture, const std::map<std::string, std::string>& cap = {},
                     const std::string& channel = "1")
        : rig([cap, channel](const owtest::RigConn& c) {
              DeviceCap devCap(cap);
              return std::make_unique<typename Rig::Api>(c.host, c.port, c.user, c.password, channel, devCap);
          }),
          cam(rig.dev, fixture.empty() ? "" : "psia/" + fixture)
    {
    }
    // The accepted requests as "METHOD target", without the GETs when `blWrites`.
    std::vector<std::string> Requests(bool blWrites = false) const
    {
        std::vector<std::string> out;
        for (const owtest::FakeRequest& r : rig.dev.Requests()) {
            if (r.auth == owtest::AuthOutcome::Accepted && (!blWrites || r.method != "GET")) {
                out.push_back(r.method + " " + r.target);
            }
        }
        return out;
    }
    std::string LastBody(const std::string& target) const
    {
        std::string body;
        for (const owtest::FakeRequest& r : rig.dev.Requests()) {
            if (r.target == target && r.auth == owtest::AuthOutcome::Accepted) {
                body = r.body;
            }
        }
        return body;
    }
    void Clear() { rig.dev.ClearRequests(); }

    Rig rig;
    owtest::IsapiModel cam;
};

}  // namespace psiatest
