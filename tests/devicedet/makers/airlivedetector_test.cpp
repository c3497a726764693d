#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "makers/airlivedetector.h"
#include "vendortest.h"

using owtest::FakeAuth;
using owtest::FakeReply;
using vendortest::Camera;
using vendortest::Changes;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Airlive : vendortest::VendorTest {};

TrigStates Judge(AirliveMD& md, const std::vector<std::string>& parts)
{
    TrigStates got;
    for (const std::string& p : parts) {
        int level = -1;
        const bool trig = md.IsTrig(p.c_str(), static_cast<int>(p.size()) + 1, level);
        got.emplace_back(trig, level);
    }
    return got;
}

}  // namespace

// Video motion: each new "Dynamic" event id triggers once (level 100); a repeated id or a part
// without "Dynamic" does not. Plain mode: a level line above its threshold.
TEST_F(Airlive, MotionPartRules)
{
    owtest::DetHost host({{"api", "airlivev2"}}, 1);
    AirliveMD vmd(host.HandlerSet(), true);
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {true, 100}, {false, 0}, {true, 100}}),
              Judge(vmd, {"x\r\nDynamic id=5\r\n", "Dynamic id=5", "Dynamic id=6;Dynamic id=9", "Static id=7\r\n",
                          "\r\nDynamic:3\r\nDynamic id=1\r\n"}));
    AirliveMD md(host.HandlerSet(), false);
    EXPECT_EQ((TrigStates{{false, 20}, {true, 21}, {true, 90}, {false, 0}}),
              Judge(md, {"group=1;level=20;threshold=20;", "group=1;level=21;threshold=20;",
                         "group=0;level=3;threshold=20;\r\ngroup=1;level=90;threshold=20;", "other"}));
}

// The motion stream at the driver's detection path; the loop's end resets.
TEST_F(Airlive, MotionStream)
{
    Camera cam({{"api", "airlivev3"}}, 1);
    cam.host.driver.detPath = "/cgi-bin/motion.cgi";
    cam.dev.On("GET", "/cgi-bin/motion.cgi")
        .Reply(vendortest::OpenStream(vendortest::Part("Dynamic id=5\r\n") + vendortest::Part("Dynamic id=5\r\n") +
                                      vendortest::Part("Dynamic id=6\r\n")));
    {
        AirliveMD md(cam.host.HandlerSet(), true);
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(3, kSeamWaitUs));
        cam.dev.Stop();
    }
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {true, 100}, {false, 0}}),
              Changes(States(cam.host.eventBuf.Log().History())));
    EXPECT_EQ("/cgi-bin/motion.cgi", cam.dev.Request(0).target);
}

// One page per input in order; "active" triggers (level 1), anything else or a failed request
// does not; the loop's end resets every input.
TEST_F(Airlive, InputPagePerInput)
{
    Camera cam({{"api", "airlivegen2"}, {"alarm_input", "4"}}, 1);
    cam.dev.On("GET", "/io/input.cgi").WithQuery("checkactive", "1").Reply(FakeReply::Ok("input1=active\n", "text/plain"));
    cam.dev.On("GET", "/io/input.cgi").WithQuery("checkactive", "2").Reply(FakeReply::Ok("input2=inactive\n", "text/plain"));
    cam.dev.On("GET", "/io/input.cgi").WithQuery("checkactive", "3").Reply(FakeReply::Status(500));
    cam.dev.On("GET", "/io/input.cgi").WithQuery("checkactive", "4").Reply(FakeReply::Ok("input4=active\n", "text/plain"));
    {
        AirliveDI di(cam.host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(8, kSeamWaitUs));
    }
    std::vector<std::string> targets;
    for (size_t i = 0; i < 4; ++i) {
        targets.push_back(cam.dev.Request(i).target);
    }
    EXPECT_EQ((std::vector<std::string>{"/io/input.cgi?checkactive=1", "/io/input.cgi?checkactive=2",
                                        "/io/input.cgi?checkactive=3", "/io/input.cgi?checkactive=4"}),
              targets);
    const std::vector<TrigStates> expected = {{{true, 1}, {false, 0}}, {{false, 0}}, {{false, 0}}, {{true, 1}, {false, 0}}};
    for (int port = 0; port < 4; ++port) {
        EXPECT_EQ(expected[static_cast<size_t>(port)], Changes(States(cam.host.eventBufMap.Log().History(), port))) << port;
    }
}

// The input pages go over TLS when the camera is reached so; Basic credentials go before a
// challenge only where the client knows it is safe (TLS, or a camera known to ask for Basic):
// a camera on plain HTTP that asks for Digest gets none before its challenge.
TEST_F(Airlive, InputPageTakesTlsAndTheCamerasScheme)
{
    for (const bool tls : {true, false}) {
        SCOPED_TRACE(tls);
        Camera cam({{"api", "airlivev1"}, {"alarm_input", "1"}}, 1, tls);
        cam.dev.SetAuth(FakeAuth::Digest("admin", "pw"));
        cam.dev.On("GET", "/io/input.cgi").Reply(FakeReply::Ok("input1=active\n", "text/plain"));
        {
            AirliveDI di(cam.host.HandlerSet());
            ASSERT_EQ(0, di.Start());
            ASSERT_TRUE(vendortest::WaitForState(cam.host.eventBufMap.Log(), {true, 1}, 0));
        }
        ASSERT_GE(cam.dev.RequestCount(), 2u);
        EXPECT_EQ(tls, cam.dev.Request(0).tls);
        if (!tls) {
            EXPECT_FALSE(cam.dev.Request(0).HasHeader("Authorization"));
        }
        EXPECT_EQ(0u, cam.dev.Request(1).Header("Authorization").find("Digest "));
    }
}
