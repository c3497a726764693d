// The DE driver on the ACTi camera model: the driver with its helper steps reachable, a fixture
// of tests/fixtures/acti, Basic credentials on the device, and a capability file when a test
// needs stream capabilities.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actimodel.h"
#include "deviceapi/camapi/acti/actideapi.h"
#include "drivertest.h"
#include "fakeauth.h"
#include "tempdir.h"

namespace actidetest {

using Section = std::map<std::string, std::string>;

// The DE driver with the steps its operations are made of.
class DeProbe : public ACTiAPI_DE {
public:
    using ACTiAPI_DE::ACTiAPI_DE;
    using ACTiAPI_DE::DisableOtherOSD;
    using ACTiAPI_DE::EnableOtherStreamsFirstOsd;
    using ACTiAPI_DE::GetStmPathPort;
    using ACTiAPI_DE::SetFisheyeMountType;
    using ACTiAPI_DE::SetFov;
    using ACTiAPI_DE::SetRealOsdPosition;
    using ACTiAPI_DE::SetRtpOverUdpAndRtspAuth;
    using ACTiAPI_DE::SetStm1ResoByOtherStmFps;
    using ACTiAPI_DE::SetStm1ResoByStm2Fps;
    using ACTiAPI_DE::SetStm1ResoByStm2MaxReso;
    using ACTiAPI_DE::SetStm1ResoByStm3Reso;
    using ACTiAPI_DE::SetStmMinFps;
    using ACTiAPI_DE::SetStmParams;
    using ACTiAPI_DE::SetStmSpecificReso;
    using ACTiAPI_DE::SetSubFov;
    using ACTiAPI_DE::SetTvStandard;
    using ACTiAPI_DE::SetTvStandard_V2;
};

using Rig = owtest::DriverRig<DeProbe>;

inline const char* const kDeCatalog = "/var/packages/Ostwatch/target/device_pack/camera_support/ACTi.conf";

struct DeRig {
    explicit DeRig(const std::string& fixture = "decam.json", const Section& cap = {{"api", "actide"}},
                   const std::string& channel = "1")
        : dir(),
          rig([cap, channel](const owtest::RigConn& c) {
              return std::make_unique<Rig::Api>(c.host, c.port, c.user, c.password, channel, DeviceCap(cap));
          }),
          cam(rig.dev, fixture.empty() ? "" : "acti/" + fixture)
    {
        rig.dev.SetAuth(owtest::FakeAuth::Basic("admin", "pass"));
    }
    // The pack's catalog entry of one model ("{section}" lines and tab-indented keys) as the
    // driver's capability.
    void LoadCap(const std::string& body)
    {
        dir.WriteFile(kDeCatalog, "[ACTi*E33]\n" + body);
        rig.api.Cap() = DeviceCap("ACTi", "E33", "", "");
    }
    // The requests the camera took (a challenge the client answered left out).
    std::vector<std::string> Targets() const
    {
        std::vector<std::string> out;
        for (const owtest::FakeRequest& req : rig.dev.Requests()) {
            if (req.auth == owtest::AuthOutcome::Accepted) {
                out.push_back(req.method + " " + req.target);
            }
        }
        return out;
    }
    // Seconds of each wait on the fake clock.
    std::vector<int64_t> WaitSeconds() const
    {
        std::vector<int64_t> out;
        for (int64_t us : rig.clock.Sleeps()) {
            out.push_back(us / 1000000);
        }
        return out;
    }

    owtest::TempDir dir;
    Rig rig;
    owtest::ActiModel cam;
};

// A profile of recording, live and mobile streams.
inline STM_PROFILE DeProfile(int vdoType, int rec, int live, int mobile)
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.StmType = STM_TYPE_RTSP;
    p.RecStm = {rec, "N1920x1080", "30", 1, 0, "5", 0, 0};
    p.LiveStm = {live, "N640x360", "15", 1, 0, "3", 0, 0};
    p.MobileStm = {mobile, "N640x360", "15", 1, 0, "3", 0, 0};
    return p;
}

}  // namespace actidetest
