// Small helpers of the driver tests, and the rig every driver test starts from: a fake device
// on loopback, a fake clock and the driver under test connected to the device.
//
//   owtest::DriverRig<AcmeAPI> rig;
//   rig.dev.On("GET", "/cgi-bin/get.cgi").Reply(owtest::FakeReply::Ok(rig.Fixture("acme/video.txt")));
//   EXPECT_EQ(0, rig.api.SetStmProfile(profile));
//   EXPECT_EQ((std::vector<std::string>{"GET /cgi-bin/get.cgi", "GET /cgi-bin/set.cgi?fps=25"}), rig.Targets());
//   EXPECT_EQ(std::vector<int64_t>{5000000}, rig.clock.Sleeps());
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "deviceapi/deviceapi.h"
#include "fakeclock.h"
#include "fakedevice.h"
#include "fixturesdir.h"

// The recording stream's path and port, expecting success.
inline std::pair<std::string, int> PathPort(DeviceAPI& d)
{
    std::string path = "?";
    int port = -1;
    EXPECT_EQ(0, d.GetPathPort(path, port));
    return {path, port};
}

namespace owtest {

// The connection data the rig gives the driver.
struct RigConn {
    std::string host;
    int port = 0;
    std::string user = "admin";
    std::string password = "pass";
    std::string channel = "1";
};

// The driver under test with its capability reachable from the test.
template <typename Driver>
class RiggedDriver : public Driver {
public:
    using Driver::Driver;
    DeviceCap& Cap() { return this->m_DevCap; }
};

template <typename Driver>
class DriverRig {
public:
    using Api = RiggedDriver<Driver>;
    using Make = std::function<std::unique_ptr<Api>(const RigConn&)>;

    // The driver from the factory's common constructor form (host, port, user, password,
    // channel, capability) or its TLS form (plain HTTP) when the class has one, else from DeviceAPI's (path encoding off,
    // plain HTTP); or from `make`.
    DriverRig() : DriverRig(Make()) {}
    explicit DriverRig(const std::map<std::string, std::string>& capSection) : m_Section(capSection),
        m_Driver(Build(Make())), api(*m_Driver)
    {
        Cap(capSection);
    }
    explicit DriverRig(const Make& make) : m_Driver(Build(make)), api(*m_Driver) {}

    // The capability section the driver reads ("api", "h264", "force_restart_time", ...).
    void Cap(const std::map<std::string, std::string>& section) { api.Cap() = DeviceCap(section); }

    // A file below the test fixtures folder.
    static std::string Fixture(const std::string& name)
    {
        std::ifstream in(FixturesDir() + "/" + name, std::ios::binary);
        EXPECT_TRUE(in.good()) << "fixture " << name;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A profile of one recording stream.
    static STM_PROFILE Profile(int vdoType, const std::string& reso, const std::string& fps,
                               const std::string& quality, int stmNo = 1)
    {
        STM_PROFILE p;
        p.VdoType = vdoType;
        p.RecStm.StmNo = stmNo;
        p.RecStm.Reso = reso;
        p.RecStm.Fps = fps;
        p.RecStm.Quality = quality;
        return p;
    }

    // The targets of the requests the device received, in order.
    std::vector<std::string> Targets() const
    {
        std::vector<std::string> out;
        for (const FakeRequest& r : dev.Requests()) {
            out.push_back(r.method + " " + r.target);
        }
        return out;
    }

    FakeDevice dev;
    FakeClock clock;
    RigConn conn{"127.0.0.1", dev.Port()};

private:
    std::unique_ptr<Api> Build(const Make& make)
    {
        if (make) {
            return make(conn);
        }
        if constexpr (std::is_constructible<Api, std::string, int, std::string, std::string, std::string,
                                            DeviceCap>::value) {
            return std::make_unique<Api>(conn.host, conn.port, conn.user, conn.password, conn.channel,
                                         DeviceCap(m_Section));
        } else if constexpr (std::is_constructible<Api, std::string, int, std::string, std::string, std::string,
                                                   DeviceCap&, bool>::value) {
            DeviceCap cap(m_Section);  // the TLS form, plain HTTP
            return std::make_unique<Api>(conn.host, conn.port, conn.user, conn.password, conn.channel, cap, false);
        } else {
            return std::make_unique<Api>(conn.host, conn.port, conn.user, conn.password, conn.channel, false, false);
        }
    }

    std::map<std::string, std::string> m_Section;
    std::unique_ptr<Api> m_Driver;

public:
    Api& api;
};

}  // namespace owtest
