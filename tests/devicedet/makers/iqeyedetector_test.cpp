#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "makers/iqeyedetector.h"
#include "vendortest.h"
#include "requesttargets.h"

using owtest::FakeReply;
using vendortest::Camera;
using vendortest::Changes;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct IQeye : vendortest::VendorTest {};

// A JPEG part of the server-push stream followed by its "Pragma: trigger" line (the fetcher
// hands on at most as many option bytes as the part has).
std::string PushPart(const std::string& pragma)
{
    const std::string jpeg(256, 'J');
    return "--evtb\r\nContent-Type: image/jpeg\r\nContent-Length: 256\r\n\r\n" + jpeg + "\r\n" + pragma + "\r\n";
}

}  // namespace

// The pragma line after each frame: "motion" triggers motion (100), "input" every input port
// (1); the end of the loop resets.
TEST_F(IQeye, PragmaLineOfTheServerPushStream)
{
    Camera cam({{"api", "iqeyev3"}, {"alarm_input", "2"}});
    cam.dev.On("GET", "/now.jpg")
        .WithQuery("pragma", "motion")
        .Reply(vendortest::OpenStream(PushPart("Pragma: trigger=motion,input1") + PushPart("Pragma: trigger=none") + PushPart("")));
    cam.dev.On("GET", "/now.jpg")
        .WithQuery("pragma", "trigger")
        .Reply(vendortest::OpenStream(PushPart("Pragma: trigger=motion,input1") + PushPart("Pragma: trigger=motion") + PushPart("")));
    {
        IQeyeV1MD md(cam.host.HandlerSet());
        IQeyeDI di(cam.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(4, kSeamWaitUs));
        cam.dev.Stop();
    }
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Changes(States(cam.host.eventBuf.Log().History())));
    for (int port = 0; port < 2; ++port) {
        EXPECT_EQ((TrigStates{{true, 1}, {false, 0}}), Changes(States(cam.host.eventBufMap.Log().History(), port)));
    }
    std::vector<std::string> targets = owtest::RequestTargets(cam.dev);
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ((std::vector<std::string>{"/now.jpg?snap=spush&pragma=motion", "/now.jpg?snap=spush&pragma=trigger&noimage"}),
              targets);
}

// Motion-data lines: the first line above its threshold triggers with its level; else the
// level of the last line read.
TEST_F(IQeye, MotionDataLines)
{
    struct Case {
        std::string text;
        bool trig;
        int level;
    };
    const std::vector<Case> cases = {
        {"window=1;level=40;threshold=50\r\nwindow=2;level=60;threshold=50\r\n", true, 60},
        {"window=1;level=40;threshold=50\r\n", false, 40},
        {"window=1;level=50;threshold=50\n\nwindow=2;level=7\n", false, 7},
        {"", false, 0},
    };
    owtest::DetHost host({{"api", "iqeyev2"}}, 1);
    IQeyeV2MD md(host.HandlerSet());
    for (const Case& c : cases) {
        int level = -1;
        EXPECT_EQ(c.trig, md.IsTrig(c.text.c_str(), static_cast<int>(c.text.size()), level)) << c.text;
        EXPECT_EQ(c.level, level) << c.text;
    }
}

// The motion-data stream of the second generation over the wire.
TEST_F(IQeye, MotionDataStream)
{
    Camera cam({{"api", "iqeyev2"}}, 1);
    cam.dev.On("GET", "/now.motiondata")
        .Reply(vendortest::OpenStream(vendortest::Part("window=0;level=70;threshold=20\r\n") +
                                      vendortest::Part("window=0;level=10;threshold=20\r\n")));
    {
        IQeyeV2MD md(cam.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
        cam.dev.Stop();
    }
    EXPECT_EQ((TrigStates{{true, 70}, {false, 10}, {false, 0}}), Changes(States(cam.host.eventBuf.Log().History())));
    EXPECT_EQ("/now.motiondata", cam.dev.Request(0).target);
}
