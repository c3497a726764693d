#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rowtest.h"

using rowtest::ONE;
using rowtest::PORTS;
using vendortest::Camera;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Itx : vendortest::VendorTest {};

const std::map<std::string, std::string> kItx = {{"api", "itx"}, {"alarm_input", "2"}};
const std::map<std::string, std::string> kAlinking = {{"api", "alinking-cmos"}, {"alarm_input", "2"}};

}  // namespace

TEST_F(Itx, RepliesGiveTriggerAndLevel)
{
    std::string manyLines;
    for (int i = 0; i < 100; ++i) {
        manyLines += "x=" + std::to_string(i) + "\n";
    }
    rowtest::RunRuleCases({
        {"ItxMD", kItx, "event=1\nrise_motion=0010\n", ONE, {{true, 100}}},
        {"ItxMD", kItx, "event=1\nrise_motion=00001\n", ONE, {{false, 0}}},
        {"ItxMD", kItx, "RISE_MOTION=1\n", ONE, {{false, 0}}},
        {"ItxMD", kItx, "event=1\n\nrise_motion=1\n", ONE, {{false, 0}}},
        {"ItxMD", kItx, manyLines + "rise_motion=1\n", ONE, {{false, 0}}},
        {"ItxDI", kItx, "rise_alarm=01\n", PORTS, {{true, 0}, {true, 0}}},
        {"ItxDI", kItx, "rise_alarm=001\n", PORTS, {{false, 0}, {false, 0}}},
        {"RayliosMD", kItx, "[{\"cfg\":50,\"level\":60}]", ONE, {{true, 60}}},
        {"RayliosMD", kItx, "[{\"cfg\":60,\"level\":60}]", ONE, {{false, 60}}},
        {"RayliosMD", kItx, "{\"cfg\":50,\"level\":60}", ONE, {{false, 0}}},
        {"RayliosMD", kItx, "[{\"cfg\":\"a\",\"level\":60}]", ONE, {{false, 0}}},
        {"RayliosV2MD", kItx, "[{\"threshold\":10,\"strength\":11},{}]", ONE, {{true, 11}}},
        {"RayliosV2MD", kItx, "[{\"strength\":0}]", ONE, {{false, 0}}},
        {"HitronMD", kItx, "motion=1\n", ONE, {{true, 100}}},
        {"HitronMD", kItx, "motion=01\n", ONE, {{false, 0}}},
        {"HitronDI", kItx, "alarm=1\n", PORTS, {{true, 100}, {true, 100}}},
        {"AlinkingMD", kAlinking, "Motion.M0.Status=\"1\";\nMotion.M0.Status=\"0\";\n", ONE, {{true, 99}}},
        {"AlinkingMD", kAlinking, "Motion.M0.Status=\"0\";\nMotion.M0.Status=\"1\";\n", ONE, {{false, 0}}},
        {"AlinkingDI", kAlinking, "Input.I0.Status=\"1\";\n", PORTS, {{true, 1}, {true, 1}}},
        {"AlinkingTD", kAlinking, "x\nBlind.B0.Status=\"1\";\n", ONE, {{true, 100}}},
        {"AlinkingTD", kAlinking, "Blind.B0.Status=1;\n", ONE, {{false, 0}}},
    });
    rowtest::RunPathCases({
        {"ItxMD", kItx, "", "", "/cgi-bin/action.fcgi?api=get_setup.event.status", 0},
        {"RayliosMD", kItx, "", "", "sray/motionDetectionStatus.cgi", 0},
        {"RayliosV2MD", kItx, "", "", "sray/getMotionDetectionWindowStrength.cgi", 0},
        {"HitronDI", kItx, "", "", "/stream/event_stream.php?ch=1", 0},
        {"AlinkingTD", kAlinking, "", "", "eventdata.cgi?refreshtime=1000&type=input,md,bd&format=status", 9090},
    });
}

// A-Linking motion, inputs and blinding read one status stream of the camera, at the
// driver's port.
TEST_F(Itx, AlinkingStatusStreamIsShared)
{
    Camera cam(kAlinking);
    rowtest::ChannelDriver driver;
    driver.port = cam.dev.Port();
    DetHandlerSet set = cam.host.HandlerSet();
    set.pDeviceAPI = &driver;
    cam.dev.On("GET", "/eventdata.cgi")
        .Reply(vendortest::OpenStream(vendortest::Part("Motion.M0.Status=\"1\";\r\nInput.I0.Status=\"1\";\r\n"
                                                       "Blind.B0.Status=\"0\";\r\n")));
    {
        auto md = rowtest::Make("AlinkingMD", set);
        auto di = rowtest::Make("AlinkingDI", set);
        // The served detector starts before the owner, so that the first message finds it running.
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*di).Start());
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*md).Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(1, kSeamWaitUs));
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(2, kSeamWaitUs));
        cam.dev.Stop();
    }
    EXPECT_EQ(1, cam.dev.ConnectionCount());
    EXPECT_EQ("/eventdata.cgi?refreshtime=1000&type=input,md,bd&format=status", cam.dev.Request(0).target);
    EXPECT_EQ(std::make_pair(true, 99), States(cam.host.eventBuf.Log().History()).front());
    EXPECT_EQ(std::make_pair(true, 1), States(cam.host.eventBufMap.Log().History(), 1).front());
}
