#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "makers/mobotixdetector.h"
#include "logcapture.h"
#include "vendortest.h"

using owtest::FakeReply;
using vendortest::Camera;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Mobotix : vendortest::VendorTest {};

std::vector<FakeReply> Lines(const std::vector<std::string>& lines)
{
    std::vector<FakeReply> replies;
    for (const auto& l : lines) {
        replies.push_back(FakeReply::Ok(l + "\r\n", "text/plain"));
    }
    return replies;
}

}  // namespace

// A new counter is a one-poll pulse of level 100: the motion profile's counter, then a PIR
// counter; an older model triggers on any new counter; a failed poll reports not triggered.
TEST_F(Mobotix, MotionCounterPulses)
{
    struct Case {
        const char* model;
        std::vector<std::string> lines;
        TrigStates expected;
    };
    const std::vector<Case> cases = {
        {"M16", {"ow_md_ima;alarmcounter=3;", "ow_md_ima;alarmcounter=3;", "PI;alarmcounter=3;", "x;alarmcounter=9;", "ow_md_ima PI;alarmcounter=4;"},
         {{true, 100}, {false, 0}, {true, 100}, {false, 0}, {true, 100}}},
        {"M12", {"alarmcounter=2;", "alarmcounter=2;", "alarmcounter=5;"}, {{true, 100}, {false, 0}, {true, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Camera cam({{"api", "mobotix"}}, 1);
        CamMediatorInfo info = cam.host.mediator.Info();
        info.model = c.model;
        cam.host.mediator.SetInfo(info);
        std::vector<FakeReply> replies = Lines(c.lines);
        replies.push_back(FakeReply::Status(500));
        cam.dev.On("GET", "/control/event.jpg").Replies(replies);
        {
            MobotixMD md(cam.host.HandlerSet());
            ASSERT_EQ(0, md.Start());
            ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(c.expected.size() + 1, kSeamWaitUs));
        }
        const TrigStates states = States(cam.host.eventBuf.Log().History());
        EXPECT_EQ(c.expected, TrigStates(states.begin(), states.begin() + static_cast<long>(c.expected.size())));
        EXPECT_EQ(std::make_pair(false, 0), states.back());
        EXPECT_EQ("/control/event.jpg?output=alarmupdate", cam.dev.Request(0).target);
    }
}

// A new signal-input counter triggers the first input only; a failed poll resets them.
TEST_F(Mobotix, SignalInputCounter)
{
    Camera cam({{"api", "mobotix"}, {"alarm_input", "2"}}, 1);
    cam.dev.On("GET", "/control/event.jpg")
        .Replies({FakeReply::Ok("alarmcounter=4;\r\n", "text/plain"), FakeReply::Ok("alarmcounter=4;\r\n", "text/plain"),
                  FakeReply::Status(500)});
    {
        MobotixDI di(cam.host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(6, kSeamWaitUs));
    }
    const EventHistory h = cam.host.eventBufMap.Log().History();
    const TrigStates port0 = States(h, 0);
    const TrigStates port1 = States(h, 1);
    EXPECT_EQ((TrigStates{{true, 1}, {false, 0}, {false, 0}}), TrigStates(port0.begin(), port0.begin() + 3));
    EXPECT_EQ((TrigStates{{false, 0}, {false, 0}, {false, 0}}), TrigStates(port1.begin(), port1.begin() + 3));
    EXPECT_EQ("/control/event.jpg?output=alarmupdate&filter=SI", cam.dev.Request(0).target);
}

// The app detector follows every topic of its apps and asks the camera for none; without the
// stream path from the driver it does not receive.
TEST_F(Mobotix, AppTopicsAndConnection)
{
    owtest::DetHost host({{"api", "dynacolor"}}, 1);
    DetAppParam a;
    a.appIndex = 2;
    a.propertyState = 1;
    a.topicPaths = {"tns1:VideoAnalytics/Zone1", "tns1:VideoAnalytics/Zone2"};
    DetAppParam b;
    b.appIndex = 4;
    b.topicPaths = {"tns1:VideoAnalytics/Line"};
    owtest::LogCapture logs;
    MobotixApp app(host.HandlerSet(), {a, b});
    std::vector<std::pair<int, std::string>> topics;
    for (const ACAP_TOPIC& t : app.Topics()) {
        topics.emplace_back(t.appIndex * 10 + t.propertyState, t.topic);
    }
    EXPECT_EQ((std::vector<std::pair<int, std::string>>{
                  {21, "tns1:VideoAnalytics/Zone1"}, {21, "tns1:VideoAnalytics/Zone2"}, {40, "tns1:VideoAnalytics/Line"}}),
              topics);
    EXPECT_TRUE(app.ChkEvtInst());
    RTSP_RECV_PARAM param;
    EXPECT_FALSE(app.UpdateConnParams(param));
    EXPECT_TRUE(logs.Contains("Cam[1]: GetPathPort failed."));
}

// Two cameras in one process: each detector polls its own camera and keeps its own counter.
TEST_F(Mobotix, TwoCamerasKeepTheirCounters)
{
    Camera a({{"api", "mobotix"}}, 1);
    Camera b({{"api", "mobotix"}}, 2);
    a.dev.On("GET", "/control/event.jpg").Replies(Lines({"ow_md_ima;alarmcounter=1;", "ow_md_ima;alarmcounter=1;"}));
    b.dev.On("GET", "/control/event.jpg").Replies(Lines({"ow_md_ima;alarmcounter=0;", "ow_md_ima;alarmcounter=2;"}));
    {
        MobotixMD ma(a.host.HandlerSet());
        MobotixMD mb(b.host.HandlerSet());
        ASSERT_EQ(0, ma.Start());
        ASSERT_EQ(0, mb.Start());
        ASSERT_TRUE(a.host.eventBuf.Log().WaitForCount(3, kSeamWaitUs));
        ASSERT_TRUE(b.host.eventBuf.Log().WaitForCount(3, kSeamWaitUs));
    }
    const TrigStates sa = States(a.host.eventBuf.Log().History());
    const TrigStates sb = States(b.host.eventBuf.Log().History());
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {false, 0}}), TrigStates(sa.begin(), sa.begin() + 3));
    EXPECT_EQ((TrigStates{{false, 0}, {true, 100}, {false, 0}}), TrigStates(sb.begin(), sb.begin() + 3));
}
