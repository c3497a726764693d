#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rowtest.h"

using owtest::FakeReply;
using rowtest::ONE;
using rowtest::PORTS;
using vendortest::Camera;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Messoa : vendortest::VendorTest {};

const std::map<std::string, std::string> kOne = {{"api", "messoa"}, {"alarm_input", "1"}};
const std::map<std::string, std::string> kTwo = {{"api", "messoa"}, {"alarm_input", "2"}};
const std::map<std::string, std::string> kThree = {{"api", "messoa"}, {"alarm_input", "3"}};

}  // namespace

TEST_F(Messoa, RepliesGiveTriggerAndLevel)
{
    const std::string group11Md = "{\"system.motion_alarm.status\":[\"ok\",\"on\"]}";
    const std::string group11Di = "{\"system.external_alarm_input1.status\":[\"ok\",\"on\"]}";
    const std::string a02 = "surveillance.eventdido.di_current_state=0\nsurveillance.eventdido.di_current_state_2=1\n"
                            "surveillance.eventdido.di_current_state_3=1\n";
    rowtest::RunRuleCases({
        {"MessoaMD", kTwo, "Mode 3\n", ONE, {{true, 100}}},
        {"MessoaMD", kTwo, "Mode 0\n", ONE, {{false, 0}}},
        {"MessoaDI", kTwo, "Mode 3\n", PORTS, {{true, 1}, {true, 1}}},
        {"MessoaDI", kTwo, "Mode 2\n", PORTS, {{false, 0}, {false, 0}}},
        {"MessoaProMD", kTwo, "Alarm.Status=40 Alarm.Other=1", ONE, {{false, 0}}},
        {"MessoaProMD", kTwo, "Alarm.Status=3\n", ONE, {{true, 100}}},
        {"MessoaProDI", kTwo, "Alarm.Status=40 Alarm.Other=1", PORTS, {{true, 1}, {true, 1}}},
        {"MessoaProDI", kTwo, "Alarm.Status=3\n", PORTS, {{true, 1}, {true, 1}}},
        {"MessoaProDI", kTwo, "Alarm.Status=x\n", PORTS, {{false, 0}, {false, 0}}},
        {"MessoaSDK05MD", kTwo, group11Md, ONE, {{true, 100}}, true},
        {"MessoaSDK05MD", kTwo, group11Md, ONE, {{false, 0}}},
        {"MessoaSDK05MD", kTwo, "motion_status=on\n", ONE, {{true, 100}}},
        {"MessoaSDK05MD", kTwo, "motion_status=off\n", ONE, {{false, 0}}},
        {"MessoaSDK05DI", kTwo, "alarm_0_status=off\nalarm_1_status=on\n", PORTS, {{false, 0}, {true, 1}}},
        {"MessoaSDK05DI", kOne, "alarm_status=on\n", PORTS, {{true, 1}}},
        {"MessoaSDK05DI", kTwo, group11Di, PORTS, {{true, 100}, {true, 100}}, true},
        {"MessoaA02MD", kTwo, "value=30;objectsize=20", ONE, {{true, 30}}},
        {"MessoaA02MD", kTwo, "value=10;objectsize=20", ONE, {{false, 10}}},
        {"MessoaA02MD", kTwo, "value=0;objectsize=0\nvalue=5;objectsize=9\nvalue=7\n", ONE, {{false, 5}}},
        {"MessoaA02DI", kThree, a02, PORTS, {{false, 0}, {true, 100}, {true, 100}}},
        {"Messoa03MD", kTwo, "x Mode 3\n", ONE, {{true, 100}}},
        {"Messoa03MD", kTwo, "Mode 2\n", ONE, {{false, 0}}},
        {"Messoa03DI", kTwo, "Mode 2\n", PORTS, {{true, 1}, {true, 1}}},
        {"Messoa03DI", kTwo, "Mode 3\n", PORTS, {{false, 0}, {false, 0}}},
    });
}

TEST_F(Messoa, PathsOfTheDialects)
{
    rowtest::RunPathCases({
        {"MessoaMD", kTwo, "", "", "cgi-bin/admin/param.cgi?type=Get&group=AlarmStatus", 0},
        {"MessoaProDI", kTwo, "", "", "cgi-bin/admin/param.cgi?action=list&group=Alarm", 0},
        {"MessoaSDK05MD", kTwo, "", "", "cgi-bin/get?system.motion_alarm.status&system.external_alarm_input1.status", 0,
         true},
        {"MessoaSDK05DI", kTwo, "", "", "cgi-bin/get_event_status.cgi", 0},
        {"MessoaA02MD", kTwo, "", "", "/operator/get_md.cgi", 0},
        {"MessoaA02DI", kThree, "", "",
         "/operator/get_param.cgi?surveillance.eventdido.di_current_state&surveillance.eventdido.di_current_state_2"
         "&surveillance.eventdido.di_current_state_3",
         0},
        {"MessoaA02DI", {{"api", "messoaa02"}}, "", "", "", 0},
        {"Messoa03DI", kTwo, "", "", "cgi-bin/admin/param.cgi?type=Get&group=AlarmStatus", 0},
    });
}

// Motion and inputs of one camera share its poll: one request per cycle feeds both.
TEST_F(Messoa, MotionAndInputsShareOnePoll)
{
    Camera cam(kTwo);
    cam.dev.On("GET", "/cgi-bin/admin/param.cgi")
        .Replies({rowtest::Page("Mode 2\n"), rowtest::Page("Mode 1\n"), rowtest::Page("Mode 0\n")});
    size_t mdPolls = 0;
    {
        auto md = rowtest::Make("MessoaMD", cam.host.HandlerSet());
        auto di = rowtest::Make("MessoaDI", cam.host.HandlerSet());
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*md).Start());
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*di).Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(8, kSeamWaitUs));
        dynamic_cast<DetectorBase&>(*md).Stop();
        dynamic_cast<DetectorBase&>(*di).Stop();
        mdPolls = cam.host.eventBuf.Log().History().size();
    }
    const size_t requests = cam.dev.RequestCount();
    EXPECT_GE(requests, 4u);
    EXPECT_LE(requests, mdPolls);
    EXPECT_EQ("/cgi-bin/admin/param.cgi?type=Get&group=AlarmStatus", cam.dev.Request(0).target);
    EXPECT_EQ("/cgi-bin/admin/param.cgi?type=Get&group=AlarmStatus", cam.dev.LastRequest().target);
    const TrigStates md = States(cam.host.eventBuf.Log().History());
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), TrigStates(md.begin(), md.begin() + 2));
    const TrigStates port1 = States(cam.host.eventBufMap.Log().History(), 1);
    EXPECT_EQ((TrigStates{{false, 0}, {true, 1}}), TrigStates(port1.begin(), port1.begin() + 2));
}

// The A02 motion stream: one verdict per part.
TEST_F(Messoa, A02MotionStreamParts)
{
    Camera cam(std::map<std::string, std::string>{{"api", "messoaa02"}});
    cam.dev.On("GET", "/operator/get_md.cgi")
        .Reply(vendortest::OpenStream(vendortest::Part("value=30;objectsize=20\n") +
                                      vendortest::Part("value=10;objectsize=20\n")));
    {
        auto md = rowtest::Make("MessoaA02MD", cam.host.HandlerSet());
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*md).Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
        cam.dev.Stop();
    }
    const TrigStates states = States(cam.host.eventBuf.Log().History());
    EXPECT_EQ((TrigStates{{true, 30}, {false, 10}}), TrigStates(states.begin(), states.begin() + 2));
    EXPECT_EQ("/operator/get_md.cgi", cam.dev.Request(0).target);
}
