// Shared pieces of the transport tests: the fixture (a fake clock for the detection loops, the
// shared-detector registry checked empty after each test) and history helpers.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/shareddetregistry.h"
#include "fakeclock.h"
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
