// The camera simulator inside a test: the ONVIF camera model with the simulator's quirk, its
// model file in the redirected camera support folder, and a fake clock during whose waits the
// camera settles.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "fakeclock.h"
#include "fixturesdir.h"
#include "simcamera.h"
#include "tempdir.h"

namespace owsim {

class SettlingClock : public owtest::FakeClock {
public:
    owtest::OnvifCameraModel* cam = nullptr;
    void SleepUs(int64_t usec) override
    {
        owtest::FakeClock::SleepUs(usec);
        if (cam) {
            SettleFrameRates(*cam);
        }
    }
};

struct SimRig {
    SettlingClock clock;
    owtest::TempDir dir;
    owtest::OnvifCameraModel cam{"admin", "secret"};
    SimRig()
    {
        std::ifstream in(owtest::SupportDir() + "/../sim/Ostsim.conf");
        std::ostringstream ss;
        ss << in.rdbuf();
        dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/Ostsim.conf", ss.str());
        dir.WriteFile("/tmp/.keep", "");
        cam.SetMediaForms(owtest::OnvifMediaForms::Media1);
        OfferFrameRates(cam);
        cam.Serve();
        clock.cam = &cam;
    }
    std::string Port() const { return std::to_string(cam.Port()); }
};

}  // namespace owsim
