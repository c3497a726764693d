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

struct Brickcom : vendortest::VendorTest {};

const std::map<std::string, std::string> kTwo = {{"api", "brickcom"}, {"alarm_input", "2"}};

}  // namespace

TEST_F(Brickcom, RepliesGiveTriggerAndLevel)
{
    rowtest::RunRuleCases({
        {"BrickcomMD", kTwo, "window1=0\nwindow3=1\n", ONE, {{true, 100}}},
        {"BrickcomMD", kTwo, "window1=0\nwindow2=0\n", ONE, {{false, 0}}},
        {"BrickcomDI", kTwo, "di1.status=0\ndi2.status=1\n", PORTS, {{true, 1}, {false, 0}}},
        {"StorageMD", kTwo, "var alarm_status=3;", ONE, {{true, 100}}},
        {"StorageMD", kTwo, "var alarm_status=2;", ONE, {{false, 0}}},
        {"StorageDI", kTwo, "var alarm_status=2;", PORTS, {{true, 1}, {true, 1}}},
        {"StorageDI", kTwo, "var alarm_status=0;", PORTS, {{false, 0}, {false, 0}}},
        {"CanonMD", kTwo, "m.1:=1\ni.2:=1\n", ONE, {{true, 100}}},
        {"CanonDI", kTwo, "m.1:=1\ni.2:=1\n", PORTS, {{false, 0}, {true, 1}}},
        {"CanonAD", kTwo, "a.1.detect:=1\n", ONE, {{true, 100}}},
        {"CanonAD", kTwo, "m.1:=1\n", ONE, {{false, 0}}},
    });
    rowtest::RunPathCases({
        {"BrickcomMD", kTwo, "", "", "cgi-bin/motiondetection.cgi?action=getStatus", 0},
        {"BrickcomDI", kTwo, "", "", "cgi-bin/gpio.cgi?action=get", 0},
        {"StorageDI", kTwo, "", "", "get_status.cgi", 0},
        {"CanonAD", kTwo, "", "", "/-wvhttp-01-/info.cgi", 0},
    });
}

// Canon motion, audio and inputs read one info page per cycle.
TEST_F(Brickcom, CanonPageIsPolledOncePerCycle)
{
    Camera cam({{"api", "canon-v2"}, {"alarm_input", "2"}});
    cam.dev.On("GET", "/-wvhttp-01-/info.cgi").Replies({rowtest::Page("m.1:=1\ni.2:=1\na.1.detect:=1\n")});
    size_t polls = 0;
    {
        auto md = rowtest::Make("CanonMD", cam.host.HandlerSet());
        auto di = rowtest::Make("CanonDI", cam.host.HandlerSet());
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*md).Start());
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*di).Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(6, kSeamWaitUs));
        dynamic_cast<DetectorBase&>(*md).Stop();
        dynamic_cast<DetectorBase&>(*di).Stop();
        polls = cam.host.eventBuf.Log().History().size();
    }
    EXPECT_LE(cam.dev.RequestCount(), polls);
    EXPECT_EQ("/-wvhttp-01-/info.cgi", cam.dev.Request(0).target);
    EXPECT_EQ(std::make_pair(true, 1), States(cam.host.eventBufMap.Log().History(), 1).front());
}
