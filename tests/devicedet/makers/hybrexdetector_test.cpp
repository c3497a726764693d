// Hybrex I/O-module detector: the sensor poll, one login after each failed poll, the reset
// when it stops.
#include "logcapture.h"
#include "requesttargets.h"
#include "makers/hybrexdetector.h"
#include "vendortest.h"

namespace {

using owtest::FakeReply;
using vendortest::Camera;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

class Hybrex : public vendortest::VendorTest {};

TEST_F(Hybrex, SensorReplyGivesTheInputs)
{
    Camera cam({{"api", "hybrexio"}, {"alarm_input", "3"}}, 3);
    cam.dev.OnPrefix("GET", "/LoginReq").Reply(FakeReply::Ok("200 OK", "text/plain"));
    cam.dev.On("GET", "/SensorReq").Reply(FakeReply::Ok("S1-0S2-1", "text/plain"));
    owtest::LogCapture log;
    {
        HybrexDI di(cam.host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(6, kSeamWaitUs));
    }
    const EventHistory h = cam.host.eventBufMap.Log().History();
    EXPECT_EQ(std::make_pair(false, 0), States(h, 0).front());
    EXPECT_EQ(std::make_pair(true, 100), States(h, 1).front());
    EXPECT_EQ(std::make_pair(false, 0), States(h, 2).front());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::make_pair(false, 0), States(h, i).back()) << i;
    }
    EXPECT_EQ("/LoginReqpw", cam.dev.Request(0).target);
    EXPECT_EQ("/SensorReq", cam.dev.Request(1).target);
    EXPECT_FALSE(log.Contains("LoginReqpw"));
}

TEST_F(Hybrex, RefusedLoginStillPollsAndLogsInAfterEachFailure)
{
    Camera cam({{"api", "hybrexio"}, {"alarm_input", "1"}}, 3);
    cam.dev.OnPrefix("GET", "/LoginReq").Reply(FakeReply::Ok("401", "text/plain"));
    cam.dev.On("GET", "/SensorReq").Replies({FakeReply::Ok("S1-1", "text/plain"), FakeReply::Status(403)});
    {
        HybrexDI di(cam.host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(cam.dev.WaitForRequests(8));
    }
    const std::vector<std::string> targets = owtest::RequestTargets(cam.dev);
    // Login, a good poll; then every period a failed poll, a login and the poll once more.
    const std::vector<std::string> expected{"/LoginReqpw", "/SensorReq", "/SensorReq", "/LoginReqpw", "/SensorReq",
                                            "/SensorReq", "/LoginReqpw", "/SensorReq"};
    EXPECT_EQ(expected, std::vector<std::string>(targets.begin(), targets.begin() + 8));
    const TrigStates s = States(cam.host.eventBufMap.Log().History(), 0);
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), s);  // no writes while polls fail, then the reset
}

}  // namespace
