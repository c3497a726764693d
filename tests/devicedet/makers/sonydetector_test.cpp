#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "makers/sonydetector.h"
#include "vendortest.h"

using owtest::FakeReply;
using vendortest::Camera;
using vendortest::Changes;
using vendortest::Events;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Sony : vendortest::VendorTest {};

}  // namespace

// One alarm-data stream per camera serves motion, inputs and tampering (each with the
// recorder's buffers of its own); a second camera keeps its own stream.
TEST_F(Sony, AlarmStreamIsSharedPerCamera)
{
    const std::map<std::string, std::string> cap = {{"api", "sonygen7"}, {"alarm_input", "2"}};
    Camera a(cap, 1);
    Camera b(cap, 2);
    owtest::DetHost tdHost(cap, 1);
    tdHost.PointAt(a.dev.Host(), a.dev.Port());
    a.dev.On("GET", "/command/alarmdata.cgi")
        .Reply(vendortest::OpenStream(vendortest::Part("MDWin2=1\r\nSensor1=1\r\nSensor2=0\r\nTampering=1\r\n") +
                                      vendortest::Part("MDWin2=0\r\nSensor1=0\r\nTampering=2\r\n")));
    b.dev.On("GET", "/command/alarmdata.cgi").Reply(vendortest::OpenStream(vendortest::Part("XMDWin1=1\r\n")));
    {
        SonyMD md(a.host.HandlerSet());
        SonyDI di(a.host.HandlerSet());
        SonyTD td(tdHost.HandlerSet());
        SonyMD other(b.host.HandlerSet());
        for (DetectorBase* d : std::vector<DetectorBase*>{&md, &di, &td, &other}) {
            ASSERT_EQ(0, d->Start());
        }
        ASSERT_TRUE(a.host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
        ASSERT_TRUE(tdHost.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
        ASSERT_TRUE(a.host.eventBufMap.Log().WaitForCount(4, kSeamWaitUs));
        ASSERT_TRUE(b.host.eventBuf.Log().WaitForCount(1, kSeamWaitUs));
        a.dev.Stop();
        b.dev.Stop();
    }
    EXPECT_EQ(1, a.dev.ConnectionCount());
    EXPECT_EQ("/command/alarmdata.cgi?interval=1", a.dev.Request(0).target);
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Changes(States(a.host.eventBuf.Log().History())));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Changes(States(tdHost.eventBuf.Log().History())));
    EXPECT_EQ((TrigStates{{true, 1}, {false, 0}}), Changes(States(a.host.eventBufMap.Log().History(), 0)));
    EXPECT_EQ((TrigStates{{false, 0}}), Changes(States(a.host.eventBufMap.Log().History(), 1)));
    EXPECT_EQ((TrigStates{{false, 0}}), Changes(States(b.host.eventBuf.Log().History())));
}

// The line rules: a window line with a prefix of up to two characters and value 1; tampering 1.
TEST_F(Sony, WindowAndTamperingLines)
{
    struct Case {
        std::string text;
        bool md;
        bool td;
    };
    const std::vector<Case> cases = {
        {"MDWin2=1\n", true, false},  {"MDWin2=0\n", false, false}, {"ABCWin2=1\n", false, false},
        {"Tampering=1\n", false, true}, {"Tampering=2\n", false, false}, {"x=1\r\n\r\nPDWin1=1", true, false}, {"MWin1=1", false, false},
    };
    owtest::DetHost host({{"api", "sonygen7"}}, 3);
    SonyMD md(host.HandlerSet());
    SonyTD td(host.HandlerSet());
    for (const Case& c : cases) {
        int level = -1;
        EXPECT_EQ(c.md, md.IsTrig(c.text.c_str(), static_cast<int>(c.text.size()), level)) << c.text;
        EXPECT_EQ(c.md ? 100 : 0, level) << c.text;
        EXPECT_EQ(c.td, td.IsTrig(c.text.c_str(), static_cast<int>(c.text.size()), level)) << c.text;
        EXPECT_EQ(c.td ? 100 : 0, level) << c.text;
    }
}
