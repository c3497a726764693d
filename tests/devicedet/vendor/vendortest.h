// Shared parts of the vendor detector tests: the fixture (fake clock; after each test the
// shared-detector registry and the lent-driver locks are empty) and a camera at a fake device.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/shareddetregistry.h"
#include "dethost.h"
#include "detkit/lentdriver.h"
#include "fakeclock.h"
#include "fakedevice.h"
#include "tempdir.h"
#include "recorderhost/eventbuf.h"

namespace vendortest {

using TrigStates = std::vector<std::pair<bool, int>>;

// Generous time-out of a wait on the clock seam (the loops move the fake clock fast).
constexpr int64_t kSeamWaitUs = 100000LL * 1000000;

class VendorTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        EXPECT_EQ(0u, SharedDetRegistry::OwnerCount());
        EXPECT_EQ(0u, SharedDetRegistry::MemberCount());
        EXPECT_EQ(0u, detkit::LentDriver::LockCount());
    }

    owtest::FakeClock clock;
    // The capability reads its application files below the pack's paths: re-rooted here.
    owtest::TempDir paths;
};

// One camera: a fake device and the recorder's side of it.
struct Camera {
    Camera(const std::map<std::string, std::string>& cap, int camId = 1, bool tls = false)
        : dev(Options(tls)), host(cap, camId)
    {
        host.PointAt(dev.Host(), dev.Port(), tls);
    }
    static owtest::FakeDeviceOptions Options(bool tls)
    {
        owtest::FakeDeviceOptions o;
        o.tls = tls;
        return o;
    }
    owtest::FakeDevice dev;
    owtest::DetHost host;
};

// (trig, level) of every record, or of the records of one index.
inline TrigStates States(const EventHistory& history, int index = -1)
{
    TrigStates states;
    for (const auto& r : history) {
        if (index < 0 || r.index == index) {
            states.emplace_back(r.trig, r.level);
        }
    }
    return states;
}

// The states with repeats of the same state folded into one.
inline TrigStates Changes(const TrigStates& states)
{
    TrigStates out;
    for (const auto& s : states) {
        if (out.empty() || out.back() != s) {
            out.push_back(s);
        }
    }
    return out;
}

// The changes after the states a detector writes before its first event (not triggered).
inline TrigStates Events(const TrigStates& states)
{
    TrigStates out = Changes(states);
    if (!out.empty() && out.front() == std::make_pair(false, 0)) {
        out.erase(out.begin());
    }
    return out;
}

// Waits until the history (of one index) holds the state.
inline bool WaitForState(const EventLog& log, std::pair<bool, int> state, int index = -1)
{
    return log.WaitUntil(
        [&](const EventHistory& h) {
            for (const auto& r : h) {
                if ((index < 0 || r.index == index) && r.trig == state.first && r.level == state.second) {
                    return true;
                }
            }
            return false;
        },
        kSeamWaitUs);
}

inline size_t CountOf(const std::string& text, const std::string& needle)
{
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++n;
    }
    return n;
}

inline const char* MultipartType() { return "multipart/x-mixed-replace; boundary=evtb"; }

inline std::string Part(const std::string& content, const std::string& type = "text/plain")
{
    return "--evtb\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(content.size()) +
           "\r\n\r\n" + content + "\r\n";
}

// A stream whose parts go out and which then stays open.
inline owtest::FakeReply OpenStream(const std::string& parts)
{
    return owtest::FakeReply::Stalled(parts, parts.size()).Type(MultipartType());
}

}  // namespace vendortest
