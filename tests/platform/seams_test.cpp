#include <gtest/gtest.h>

#include "delaytimer.h"
#include "fakeclock.h"
#include "owpaths.h"
#include "tempdir.h"

TEST(DelayTimerTest, HoldsEachCycleToOnePeriod)
{
    owtest::FakeClock clock;
    DelayTimer timer(10000);
    timer.BeginTiming();
    clock.Advance(4000);  // work inside the period
    timer.Delay();
    EXPECT_EQ(std::vector<int64_t>{6000}, clock.Sleeps());
    clock.Advance(15000);  // overran the period: no sleep
    timer.Delay();
    EXPECT_EQ(1u, clock.Sleeps().size());
    timer.SetDelayTime(500);
    timer.Delay();
    EXPECT_EQ(500, clock.Sleeps().back());
}

TEST(PathSeamTest, RedirectsFixedPathsAndRestores)
{
    const std::string before = OWPaths::Resolve("/tmp/x");
    {
        owtest::TempDir dir;
        EXPECT_EQ(dir.Path() + "/tmp/x", OWPaths::Resolve("/tmp/x"));
        EXPECT_EQ(dir.Path() + "/var/packages/Ostwatch/target", OWPaths::PackTarget());
        EXPECT_EQ("relative/y", OWPaths::Resolve("relative/y"));
    }
    EXPECT_EQ(before, OWPaths::Resolve("/tmp/x"));
}
