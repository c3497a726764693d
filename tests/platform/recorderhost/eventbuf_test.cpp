// Event buffers: the timestamped history on the clock seam and the waits.
#include "recorderhost/eventbuf.h"

#include <gtest/gtest.h>

#include <thread>

#include "fakeclock.h"

namespace {

TEST(EventBuf, KeepsEveryReportWithItsTime)
{
    owtest::FakeClock clock;
    const int64_t start = clock.MonotonicUs();
    EventBuf buf;
    EXPECT_FALSE(buf.Trig());
    EXPECT_EQ(buf.SetStatus(true, 4), 0);
    clock.Advance(250000);
    EXPECT_EQ(buf.SetStatus(false, 0), 0);
    const EventHistory h = buf.Log().History();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].timeUs, start);
    EXPECT_TRUE(h[0].trig);
    EXPECT_EQ(h[0].level, 4);
    EXPECT_EQ(h[1].timeUs, start + 250000);
    EXPECT_FALSE(buf.Trig());
    EXPECT_EQ(buf.Level(), 0);
}

TEST(EventBufMap, KeepsTheStateOfEachIndex)
{
    EventBufMap map;
    EXPECT_EQ(map.SetStatus(0, true, 1), 0);
    EXPECT_EQ(map.SetStatus(3, true, 9), 0);
    EXPECT_EQ(map.SetStatus(0, false, 0), 0);
    EXPECT_EQ(map.Trigs(), (std::map<int, bool>{{0, false}, {3, true}}));
    EXPECT_TRUE(map.Trig(3));
    EXPECT_FALSE(map.Trig(7));
    EXPECT_EQ(map.Level(3), 9);
    EXPECT_EQ(map.Log().Count(), 3u);
}

TEST(EventLog, WaitUntilSeesReportsOfAnotherThread)
{
    owtest::FakeClock clock;
    EventBuf buf;
    std::thread reporter([&] {
        for (int i = 0; i < 3; ++i) {
            clock.SleepUs(100000);
            buf.SetStatus(i % 2 == 0, i);
        }
    });
    EXPECT_TRUE(buf.Log().WaitUntil(
        [](const EventHistory& h) { return h.size() == 3 && h[2].trig && h[2].level == 2; }, 5000000));
    reporter.join();
}

TEST(EventLog, WaitEndsWhenTheSeamTimeRunsOut)
{
    owtest::FakeClock clock;
    EventBuf buf;
    // A detector pacing itself on the fake clock moves the seam past the time-out.
    std::thread pacer([&] { clock.SleepUs(2000000); });
    EXPECT_FALSE(buf.Log().WaitForCount(1, 1000000));
    pacer.join();
}

}  // namespace
