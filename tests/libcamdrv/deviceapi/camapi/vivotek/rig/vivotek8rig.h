// A generation-8 camera (the Vivotek model with a fixture loaded) and the driver connected to it.
// The model serves the driver's hostname probe, so the driver keeps the HTTP version a camera
// that answers it gets.
//
//   owtest::Vivo8Cam v;                       // fixture vivotek/vivotek8.params, channel "1"
//   v.api->SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
//   EXPECT_EQ((std::vector<std::string>{"network_rtsp_s0_accessname"}), v.cam.Reads());
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deviceapi/camapi/vivotek/vivotek8api.h"
#include "drivertest.h"
#include "fakeclock.h"
#include "fakedevice.h"
#include "vivomodel.h"

namespace owtest {

// The driver with its capability and TLS flag reachable from the tests.
class Vivo8Driver : public Vivotek8API {
public:
    using Vivotek8API::Vivotek8API;
    DeviceCap& Cap() { return m_DevCap; }
    void SetHttpsFlagForTest(bool blOn) { m_blHttps = blOn; }
};

struct Vivo8Options {
    std::string channel = "1";
    std::string fixture = "vivotek/vivotek8.params";
    bool tls = false;
    std::map<std::string, std::string> cap;
};

struct Vivo8Cam {
    explicit Vivo8Cam(const Vivo8Options& o = Vivo8Options()) : dev(DevOptions(o.tls)), cam(dev)
    {
        if (!o.fixture.empty()) {
            cam.Load(DriverRig<DeviceAPI>::Fixture(o.fixture));
        }
        api.reset(new Vivo8Driver(dev.Host(), dev.Port(), "admin", "pass", o.channel, DeviceCap(o.cap), o.tls));
        dev.ClearRequests();
        m_ProbeReads = cam.Reads().size();
    }
    // The getparam queries since the driver was built.
    std::vector<std::string> DriverReads() const
    {
        const std::vector<std::string> all = cam.Reads();
        return std::vector<std::string>(all.begin() + static_cast<long>(m_ProbeReads), all.end());
    }
    std::vector<std::string> Targets() const
    {
        std::vector<std::string> out;
        for (const FakeRequest& r : dev.Requests()) {
            out.push_back(r.method + " " + r.target);
        }
        return out;
    }
    static FakeDeviceOptions DevOptions(bool tls)
    {
        FakeDeviceOptions options;
        options.tls = tls;
        return options;
    }

    FakeClock clock;
    FakeDevice dev;
    VivoModel cam;
    std::unique_ptr<Vivo8Driver> api;

private:
    size_t m_ProbeReads = 0;
};

}  // namespace owtest
