#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "makers/ycamdetector.h"
#include "vendortest.h"
#include "requesttargets.h"

using owtest::FakeReply;
using vendortest::Camera;
using vendortest::Changes;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Ycam : vendortest::VendorTest {};

std::string Record(unsigned char w1, unsigned char w2, unsigned char w3, unsigned char w4, unsigned char alarms)
{
    return std::string{static_cast<char>(w1), static_cast<char>(w2), static_cast<char>(w3), static_cast<char>(w4),
                       static_cast<char>(alarms), '\x7f', '\x7f', '\x7f'};
}

}  // namespace

// The record stream: the highest window level is the level, an alarm bit of windows 1-4
// triggers; the end of the loop resets.
TEST_F(Ycam, MotionRecordsOfTheStream)
{
    Camera cam({{"api", "ycam"}}, 1);
    const std::string records = Record(10, 200, 0, 0, 0) + Record(0, 0, 50, 0, 0x04) + Record(90, 0, 0, 0, 0x10);
    cam.dev.On("GET", "/stream.arm").Reply(FakeReply::Stalled(records, records.size()).Type("application/octet-stream"));
    {
        YcamMD md(cam.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(3, kSeamWaitUs));
        cam.dev.Stop();
    }
    EXPECT_EQ((TrigStates{{false, 200}, {true, 50}, {false, 90}, {false, 0}}),
              Changes(States(cam.host.eventBuf.Log().History())));
    EXPECT_EQ("/stream.arm", cam.dev.Request(0).target);
}

// A record cut short is not triggered and reads nothing past its end.
TEST_F(Ycam, ShortRecordIsNotTriggered)
{
    owtest::DetHost host({{"api", "ycam"}}, 1);
    YcamMD md(host.HandlerSet());
    const std::string full = Record(1, 2, 3, 4, 0x01);
    for (int n = 0; n < 8; ++n) {
        int level = -1;
        EXPECT_FALSE(md.IsTrig(full.data(), n, level)) << n;
        EXPECT_EQ(0, level) << n;
    }
    int level = -1;
    EXPECT_TRUE(md.IsTrig(full.data(), 8, level));
    EXPECT_EQ(4, level);
}

// The polled parameter pages: status 1 triggers with 100; 0 or a missing key does not. Every
// input port reports the camera's one input.
TEST_F(Ycam, PolledMotionAndInputStatus)
{
    Camera cam({{"api", "ycamv2"}, {"alarm_input", "2"}});
    cam.dev.On("GET", "/cgi-bin/param.cgi")
        .WithQuery("group", "motion_0.status")
        .Replies({FakeReply::Ok("motion_0.status=1;\n", "text/plain"), FakeReply::Ok("motion_0.status=0;\n", "text/plain"),
                  FakeReply::Ok("other=1;\n", "text/plain")});
    cam.dev.On("GET", "/cgi-bin/param.cgi")
        .WithQuery("group", "gpio.input_0.status")
        .Replies({FakeReply::Ok("gpio.input_0.status=1;\n", "text/plain"),
                  FakeReply::Ok("gpio.input_0.status=0;\n", "text/plain")});
    {
        YcamV2MD md(cam.host.HandlerSet());
        YcamV2DI di(cam.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(3, kSeamWaitUs));
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(4, kSeamWaitUs));
    }
    const TrigStates md = States(cam.host.eventBuf.Log().History());
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {false, 0}}), TrigStates(md.begin(), md.begin() + 3));
    for (int port = 0; port < 2; ++port) {
        EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Changes(States(cam.host.eventBufMap.Log().History(), port)));
    }
    const std::vector<std::string> targets = owtest::RequestTargets(cam.dev);
    EXPECT_NE(targets.end(), std::find(targets.begin(), targets.end(),
                                       "/cgi-bin/param.cgi?action=list&group=motion_0.status"));
    EXPECT_NE(targets.end(), std::find(targets.begin(), targets.end(),
                                       "/cgi-bin/param.cgi?action=list&group=gpio.input_0.status"));
}
