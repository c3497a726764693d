#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "logcapture.h"
#include "owclock.h"
#include "rowtest.h"

using rowtest::ONE;
using rowtest::PORTS;
using vendortest::Camera;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct SmallPoll : vendortest::VendorTest {};

const std::map<std::string, std::string> kTwo = {{"api", "nexcom"}, {"alarm_input", "2"}};
const std::map<std::string, std::string> kThree = {{"api", "truen"}, {"alarm_input", "3"}};

}  // namespace

TEST_F(SmallPoll, RepliesGiveTriggerAndLevel)
{
    const std::string milesight = "event_rule_triggerbygpin_idlestate_0=0\nevent_rule_triggerbygpin_curstate_0=1\n"
                                  "event_rule_triggerbygpinext_idlestate_0=1\nevent_rule_triggerbygpinext_curstate_0=1\n";
    rowtest::RunRuleCases({
        {"HiSharpMD", kTwo, "MotionValue=37\n", ONE, {{true, 37}}},
        {"HiSharpMD", kTwo, "MotionValue=0\n", ONE, {{false, 0}}},
        {"BewardMD", kTwo, "Alarm Type=MotionDetection\n", ONE, {{true, 100}}},
        {"BewardDI", kTwo, "SensorAlarm\n", PORTS, {{true, 1}, {true, 1}}},
        {"SiemensMD", kTwo, "HTTP/1.1 200 OK\r\n\r\nNoMotionHere", ONE, {{true, 100}}},
        {"SiemensMD", kTwo, "HTTP/1.1 200 OK\r\n\r\nAlarm", ONE, {{false, 0}}},
        {"SiemensDI", kTwo, "Alarm\n", PORTS, {{true, 1}, {true, 1}}},
        {"ShanyMD", kTwo, "getalarmstatus=00003 x", ONE, {{true, 100}}},
        {"ShanyDI", kTwo, "getalarmstatus=00003 x", PORTS, {{true, 1}, {true, 1}}},
        {"ShanyDI", kTwo, "getalarmstatus=00002 x", PORTS, {{false, 0}, {false, 0}}},
        {"NexcomMD", kTwo, "alarmstatus=515\n", ONE, {{true, 100}}},
        {"NexcomTD", kTwo, "alarmstatus=515\n", ONE, {{true, 100}}},
        {"NexcomTD", kTwo, "alarmstatus=3\n", ONE, {{false, 0}}},
        {"NexcomDI", kTwo, "alarmstatus=515\n", PORTS, {{true, 1}, {true, 1}}},
        {"NexcomDI", kTwo, "alarmstatus=2\n", PORTS, {{false, 0}, {false, 0}}},
        {"GrandStreamMD", kTwo, "md_alarm_statu=1\n", ONE, {{true, 100}}},
        {"TruenMD", kThree, "GIS_MOTION1=1\n", ONE, {{true, 100}}},
        {"TruenDI", kThree, "GIS_SENSOR1=0\nGIS_SENSOR3=1\n", PORTS, {{false, 0}, {false, 0}, {true, 1}}},
        {"MilesightDI", kTwo, "dicurstatus=1\n", PORTS, {{true, 1}, {true, 1}}},
        {"MilesightV2DI", kThree, milesight, PORTS, {{true, 1}, {false, 0}, {false, 0}}},
        {"MilesightV2DI", kTwo, "event_rule_triggerbygpin_curstate_0=1\n", PORTS, {{false, 0}, {false, 0}}},
    });
    rowtest::RunPathCases({
        {"HiSharpMD", kTwo, "", "", "/vb.htm?language=ie&getmotionvalue", 0},
        {"BewardDI", kTwo, "", "", "/cgi-bin/alarmstate_cgi?action=get&user=ad%26min&pwd=p%3Dw", 0, false, "ad&min",
         "p=w"},
        {"SiemensDI", kTwo, "", "", "cgi-bin/GetAlarmState.cgi", 0},
        {"ShanyMD", kTwo, "", "", "/vb.htm?getalarmstatus", 0},
        {"NexcomTD", kTwo, "", "", "cgi-bin/get_eventaction.cgi?alarmstatus", 0},
        {"GrandStreamMD", kTwo, "", "", "goform/motiondetect?cmd=get_md_statu", 0},
        {"TruenDI", kThree, "", "",
         "/httpapi/GetState?action=getinput&GIS_MOTION1=0&GIS_MOTION2=0&GIS_MOTION3=0&GIS_MOTION4=0&GIS_SENSOR1=0"
         "&GIS_SENSOR2=0&GIS_SENSOR3=0&GIS_SENSOR4=0",
         0},
        {"MilesightDI", kTwo, "", "", "/vb.htm?paratest=dicurstatus", 0},
        {"MilesightV2DI", kTwo, "", "", "/cgi-bin/operator/operator.cgi?action=get.event.configuration&format=inf", 0},
    });
}

// Siemens cameras answer a GET written over a plain socket; the whole reply is read.
TEST_F(SmallPoll, SiemensPlainSocketGet)
{
    Camera cam({{"api", "siemens"}, {"alarm_input", "1"}});
    cam.dev.On("GET", "/cgi-bin/GetAlarmState.cgi").Reply(rowtest::Page("Motion\n"));
    {
        auto md = rowtest::Make("SiemensMD", cam.host.HandlerSet());
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*md).Start());
        ASSERT_TRUE(vendortest::WaitForState(cam.host.eventBuf.Log(), {true, 100}));
    }
    EXPECT_EQ("GET /cgi-bin/GetAlarmState.cgi HTTP/1.1", cam.dev.Request(0).requestLine);
}

// A Siemens camera asks for a cycle of 0 ms; one that refuses connections is still asked at
// most ten times a second.
TEST_F(SmallPoll, RefusingSiemensCameraIsPacedAtTenASecond)
{
    owtest::LogCapture logs;
    Camera cam(std::map<std::string, std::string>{{"api", "siemens"}});
    cam.dev.Stop();
    const int64_t start = OWClock::MonotonicUs();
    size_t attempts = 0;
    {
        auto md = rowtest::Make("SiemensMD", cam.host.HandlerSet());
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*md).Start());
        for (int i = 0; i < 20000 && vendortest::CountOf(logs.Text(), "Connect faild.") < 20; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        dynamic_cast<DetectorBase&>(*md).Stop();
        attempts = vendortest::CountOf(logs.Text(), "Connect faild.");
    }
    const int64_t elapsedUs = OWClock::MonotonicUs() - start;
    ASSERT_GE(attempts, 20u);
    EXPECT_LE(static_cast<int64_t>(attempts - 1) * 100000, elapsedUs);
    EXPECT_EQ(std::make_pair(false, 0), States(cam.host.eventBuf.Log().History()).back());
}

// The Beward credentials reach the camera as encoded query values, never in a log line.
TEST_F(SmallPoll, BewardCredentialsEncodedOnce)
{
    owtest::LogCapture logs;
    Camera cam(std::map<std::string, std::string>{{"api", "beward"}});
    CamMediatorInfo info = cam.host.mediator.Info();
    info.password = "a&b=c%";
    cam.host.mediator.SetInfo(info);
    cam.dev.On("GET", "/cgi-bin/alarmstate_cgi").Reply(rowtest::Page("MotionDetection\n"));
    {
        auto md = rowtest::Make("BewardMD", cam.host.HandlerSet());
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*md).Start());
        ASSERT_TRUE(vendortest::WaitForState(cam.host.eventBuf.Log(), {true, 100}));
    }
    EXPECT_EQ("/cgi-bin/alarmstate_cgi?action=get&user=admin&pwd=a%26b%3Dc%25", cam.dev.Request(0).target);
    EXPECT_FALSE(logs.Contains("a&b=c"));
    EXPECT_FALSE(logs.Contains("a%26b%3Dc"));
}
