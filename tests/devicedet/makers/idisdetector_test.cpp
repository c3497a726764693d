#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logcapture.h"
#include "rowtest.h"

using rowtest::ONE;
using rowtest::PORTS;
using vendortest::Camera;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Idis : vendortest::VendorTest {};

const std::map<std::string, std::string> kTwo = {{"api", "idis"}, {"alarm_input", "2"}};
const char kIdisReply[] = "motionDetection=on&tampering=off&audioDetection=on&alarmIn=off";

}  // namespace

TEST_F(Idis, RepliesGiveTriggerAndLevel)
{
    const std::string block = "alarmMajorType=1\r\nalarmMinorType=2\r\nalarmFlag=";
    rowtest::RunRuleCases({
        {"IDISMD", kTwo, kIdisReply, ONE, {{true, 100}}},
        {"IDISTD", kTwo, kIdisReply, ONE, {{false, 0}}},
        {"IDISAD", kTwo, kIdisReply, ONE, {{true, 100}}},
        {"IDISDI", kTwo, kIdisReply, PORTS, {{false, 0}, {false, 0}}},
        {"IDISDI", kTwo, "alarmIn=on", PORTS, {{true, 100}, {true, 100}}},
        {"IDISDI", kTwo, "motionDetection=on", PORTS, {{false, 0}, {false, 0}}},
        {"VDIMD", kTwo, "Alarm Type=SensorAlarm,MotionDetection\n", ONE, {{true, 100}}},
        {"VDIMD", kTwo, "Alarm Type=SensorAlarm\n", ONE, {{false, 0}}},
        {"SunellMD", kTwo, block + "0\r\n" + block + "1\r\n", ONE, {{true, 100}}},
        {"SunellMD", kTwo, block + "1\r\n" + block + "0\r\n", ONE, {{false, 0}}},
        {"SunellMD", kTwo, "alarmMajorType=2\r\nalarmMinorType=2\r\nalarmFlag=1\r\n", ONE, {{false, 0}}},
        {"JovisionMD", kTwo, "balarming: true\n", ONE, {{true, 100}}},
        {"JovisionMD", kTwo, "balarming: false\n", ONE, {{false, 0}}},
    });
    rowtest::RunPathCases({
        {"IDISDI", kTwo, "", "", "/cgi-bin/webSetup.cgi?action=systemStatus&mode=1", 0},
        {"VDIMD", kTwo, "", "", "/cgi-bin/alarmstate_cgi?action=get&user=u%26&pwd=p%3D1", 0, false, "u&", "p=1"},
        {"SunellMD", kTwo, "", "", "/cgi-bin/alarm.cgi?userName=admin&password=pw&action=get&type=currentAlarmStatus",
         0},
        {"JovisionMD", kTwo, "", "", "/cgi-bin/jvsweb.cgi?cmd=webmdetect 1&action=balarm", 0},
    });
}

// The four IDIS detection types of a camera share one poll; a missing key is logged.
TEST_F(Idis, OneSystemStatusPollServesAllTypes)
{
    owtest::LogCapture logs;
    Camera cam(kTwo);
    owtest::DetHost tamper(kTwo, 1);
    tamper.PointAt(cam.dev.Host(), cam.dev.Port());
    cam.dev.On("GET", "/cgi-bin/webSetup.cgi").Replies({rowtest::Page("motionDetection=on&tampering=on")});
    size_t polls = 0;
    {
        auto md = rowtest::Make("IDISMD", cam.host.HandlerSet());
        auto td = rowtest::Make("IDISTD", tamper.HandlerSet());
        auto di = rowtest::Make("IDISDI", cam.host.HandlerSet());
        for (auto* d : {md.get(), td.get(), di.get()}) {
            ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*d).Start());
        }
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(6, kSeamWaitUs));
        for (auto* d : {md.get(), td.get(), di.get()}) {
            dynamic_cast<DetectorBase&>(*d).Stop();
        }
        polls = cam.host.eventBuf.Log().History().size();
    }
    EXPECT_LE(cam.dev.RequestCount(), polls);
    EXPECT_EQ("/cgi-bin/webSetup.cgi?action=systemStatus&mode=1", cam.dev.Request(0).target);
    EXPECT_EQ(std::make_pair(true, 100), States(tamper.eventBuf.Log().History()).front());
    EXPECT_TRUE(logs.Contains("Event trigger key[alarmIn] not found in buffer[motionDetection=on&tampering=on]."));
}
