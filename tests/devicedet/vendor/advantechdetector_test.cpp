// Advantech I/O-module detectors: the UDP status poll of AdvantechDI against a scripted module.
#include "logcapture.h"
#include "udppeer.h"
#include "vendor/advantechdetector.h"
#include "vendortest.h"

namespace {

using owtest::FakeReply;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

class Advantech : public vendortest::VendorTest {};

TrigStates First(TrigStates states, size_t n)
{
    states.resize(n);
    return states;
}

TEST_F(Advantech, StatusBitsAreTheInputsThenAReset)
{
    owtest::DetHost host({{"api", "advantechio"}, {"alarm_input", "3"}}, 4);
    owtest::UdpPeer module;
    host.PointAt("127.0.0.1", module.Port());
    module.Replies({"!0105\r", "nothing\r", "!0102\r"});
    owtest::LogCapture log;
    {
        AdvantechDI di(host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(host.eventBufMap.Log().WaitForCount(9, kSeamWaitUs));
    }
    const EventHistory h = host.eventBufMap.Log().History();
    // Poll 1: bits 0 and 2; poll 2 has no "!01": all reset; poll 3: bit 1.
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {false, 0}}), First(States(h, 0), 3));
    EXPECT_EQ((TrigStates{{false, 0}, {false, 0}, {true, 100}}), First(States(h, 1), 3));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {false, 0}}), First(States(h, 2), 3));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::make_pair(false, 0), States(h, i).back()) << i;
    }
    EXPECT_TRUE(log.Contains("Cam[4]: Trig:1, Level:100"));
    const auto sent = module.Datagrams();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ("$016\r", sent[0]);
    EXPECT_GE(clock.Sleeps().size(), 2u);
}

TEST_F(Advantech, FourStatusDigitsWithTheQuirkAndNoModule)
{
    owtest::DetHost host({{"api", "advantechio"}, {"alarm_input", "2"}, {"api_specific", "STATUS_RESPONSE_V2"}}, 1);
    owtest::UdpPeer module;
    host.PointAt("127.0.0.1", module.Port());
    module.Replies({"!010003FFFF\r"});
    {
        AdvantechDI di(host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(host.eventBufMap.Log().WaitForCount(2, kSeamWaitUs));
    }
    const EventHistory h = host.eventBufMap.Log().History();
    EXPECT_EQ(std::make_pair(true, 100), States(h, 0).front());
    EXPECT_EQ(std::make_pair(true, 100), States(h, 1).front());

    owtest::DetHost gone({{"api", "advantechio"}, {"alarm_input", "2"}}, 2);
    gone.PointAt("127.0.0.1", owtest::UdpPeer::ClosedPort());
    {
        AdvantechDI di(gone.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(gone.eventBufMap.Log().WaitForCount(4, kSeamWaitUs));
    }
    for (const auto& r : gone.eventBufMap.Log().History()) {
        EXPECT_FALSE(r.trig);
    }
}

}  // namespace
