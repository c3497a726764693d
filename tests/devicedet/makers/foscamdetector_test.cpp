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

struct Foscam : vendortest::VendorTest {};

const std::map<std::string, std::string> kOld = {{"api", "foscam"}, {"alarm_input", "2"}};
const std::map<std::string, std::string> kV2 = {{"api", "foscam-h264-v2"}, {"alarm_input", "2"}};

}  // namespace

TEST_F(Foscam, RepliesGiveTriggerAndLevel)
{
    const std::map<std::string, std::string> mdV2 = {{"api", "foscam"}, {"api_specific", "MD_KEY_V2"}};
    const std::map<std::string, std::string> diV2 = {{"api", "foscam"}, {"alarm_input", "1"}, {"api_specific", "DI_LEVEL_V2"}};
    rowtest::RunRuleCases({
        {"FoscamMD", kOld, "var alarm_status=1;", ONE, {{true, 100}}},
        {"FoscamMD", kOld, "var alarm_status=2;", ONE, {{false, 0}}},
        {"FoscamMD", mdV2, "var alarm_status=1;", ONE, {{false, 0}}},
        {"FoscamMD", mdV2, "var status_alarm=1;", ONE, {{true, 100}}},
        {"FoscamDI", kOld, "var alarm_status=2;", PORTS, {{true, 1}, {true, 1}}},
        {"FoscamDI", kOld, "var alarm_status=1;", PORTS, {{false, 0}, {false, 0}}},
        {"FoscamDI", diV2, "var status_alarm=2;", PORTS, {{true, 1}}},
        {"FoscamV2MD", kV2,
         "<CGI_Result>\n<motionDetectAlarm>1</motionDetectAlarm>\n<humanDetectAlarmState>2</humanDetectAlarmState>\n",
         ONE, {{true, 100}}},
        {"FoscamV2MD", kV2, "<motionDetectAlarm>0</motionDetectAlarm>\n", ONE, {{false, 0}}},
        {"FoscamV2AD", kV2, "<soundAlarm>2</soundAlarm>\n", ONE, {{true, 100}}},
        {"FoscamV2AD", kV2, "<soundAlarm>1</soundAlarm>\n", ONE, {{false, 0}}},
        {"FoscamV2DI", kV2, "<IOAlarm>2</IOAlarm>\n", PORTS, {{true, 100}, {true, 100}}},
        {"FoscamV2DI", kV2, "<IOAlarm>1</IOAlarm>\n", PORTS, {{false, 0}, {false, 0}}},
    });
    rowtest::RunPathCases({
        {"FoscamMD", kOld, "", "", "get_status.cgi", 0},
        {"FoscamDI", kOld, "", "", "get_status.cgi", 0},
        {"FoscamV2AD", kV2, "", "", "cgi-bin/CGIProxy.fcgi?usr=admin&pwd=pw&cmd=getDevState", 0},
        {"FoscamV2DI", kV2, "", "", "cgi-bin/CGIProxy.fcgi?usr=a%20b&pwd=p%26w%3D1&cmd=getDevState", 0, false, "a b",
         "p&w=1"},
    });
}

// Motion, audio and inputs of a camera share one device-state request per cycle; the password
// reaches the camera as one encoded value and no log line shows it.
TEST_F(Foscam, OneDeviceStateRequestWithTheEncodedPassword)
{
    owtest::LogCapture logs;
    Camera cam(kV2);
    CamMediatorInfo info = cam.host.mediator.Info();
    info.password = "p&w=1%";
    cam.host.mediator.SetInfo(info);
    cam.dev.On("GET", "/cgi-bin/CGIProxy.fcgi")
        .Replies({rowtest::Page("<motionDetectAlarm>2</motionDetectAlarm>\n<soundAlarm>2</soundAlarm>\n"
                                "<IOAlarm>2</IOAlarm>\n"),
                  rowtest::Page("<motionDetectAlarm>1</motionDetectAlarm>\n")});
    size_t mdPolls = 0;
    {
        auto md = rowtest::Make("FoscamV2MD", cam.host.HandlerSet());
        auto ad = rowtest::Make("FoscamV2AD", cam.host.HandlerSet());
        auto di = rowtest::Make("FoscamV2DI", cam.host.HandlerSet());
        // The served detectors start before the owner (made first), so the first poll finds them running.
        for (auto* d : {ad.get(), di.get(), md.get()}) {
            ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*d).Start());
        }
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(6, kSeamWaitUs));
        for (auto* d : {md.get(), ad.get(), di.get()}) {
            dynamic_cast<DetectorBase&>(*d).Stop();
        }
        mdPolls = cam.host.eventBuf.Log().History().size();
    }
    // Motion and audio write to the same buffer of this camera: two records per poll.
    EXPECT_LE(cam.dev.RequestCount() * 2, mdPolls);
    EXPECT_EQ("/cgi-bin/CGIProxy.fcgi?usr=admin&pwd=p%26w%3D1%25&cmd=getDevState", cam.dev.Request(0).target);
    EXPECT_EQ(std::make_pair(true, 100), States(cam.host.eventBufMap.Log().History(), 1).front());
    EXPECT_FALSE(logs.Contains("p&w=1"));
    EXPECT_FALSE(logs.Contains("p%26w%3D1"));
}
