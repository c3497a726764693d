// Fixture of detector tests: a fake clock for the test's lifetime, and after the test a check
// that every detector left the shared-detector registry (no owner, no registration remains).
#pragma once

#include <gtest/gtest.h>

#include "core/shareddetregistry.h"
#include "fakeclock.h"

namespace owtest {

class DetRegistryTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        EXPECT_EQ(0u, SharedDetRegistry::OwnerCount()) << "an owner of a camera's event channel remains";
        EXPECT_EQ(0u, SharedDetRegistry::MemberCount()) << "a registered detector remains";
    }

    FakeClock m_Clock;
};

}  // namespace owtest
