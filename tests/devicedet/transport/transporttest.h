// Shared parts of the transport tests: the fixture (a fake clock for the detection loops, the
// shared-detector registry checked empty after each test) and history helpers.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/shareddetregistry.h"
#include "dethost.h"
#include "fakeclock.h"
#include "fakedevice.h"
#include "recorderhost/eventbuf.h"

namespace dettest {

// Generous time-out of a wait on the clock seam (the loops move the fake clock fast).
constexpr int64_t kSeamWaitUs = 100000LL * 1000000;

class TransportTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        EXPECT_EQ(0u, SharedDetRegistry::OwnerCount());
        EXPECT_EQ(0u, SharedDetRegistry::MemberCount());
    }

    owtest::FakeClock clock;
};

// A camera (capability "acme", two inputs) at a fake device, the driver answering `detPath`.
struct CameraTest : TransportTest {
    explicit CameraTest(const std::string& detPath) : host({{"api", "acme"}, {"alarm_input", "2"}})
    {
        host.PointAt(dev.Host(), dev.Port());
        host.driver.detPath = detPath;
    }
    owtest::FakeDevice dev;
    owtest::DetHost host;
};

// The test vendors' verdicts: "motion=1" triggers, "level=N" gives the level; "in<port>=1"
// sets a port.
inline bool MotionVerdict(const std::string& text, int& level)
{
    const size_t lv = text.find("level=");
    level = lv == std::string::npos ? 0 : atoi(text.c_str() + lv + 6);
    return text.find("motion=1") != std::string::npos;
}

inline bool PortVerdict(int port, const std::string& text, int& level)
{
    level = 0;
    return text.find("in" + std::to_string(port) + "=1") != std::string::npos;
}

// (trig, level) of every record, or of the records of one index.
inline std::vector<std::pair<bool, int>> States(const EventHistory& history, int index = -1)
{
    std::vector<std::pair<bool, int>> states;
    for (const auto& r : history) {
        if (index < 0 || r.index == index) {
            states.emplace_back(r.trig, r.level);
        }
    }
    return states;
}

// The first `n` states (all when there are fewer).
inline std::vector<std::pair<bool, int>> Head(std::vector<std::pair<bool, int>> states, size_t n)
{
    if (states.size() > n) {
        states.resize(n);
    }
    return states;
}

inline int64_t RealMsSince(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 since)
        .count();
}

}  // namespace dettest
