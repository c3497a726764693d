#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jpegframes.h"
#include "rowtest.h"

using rowtest::ONE;
using rowtest::PORTS;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Basler : vendortest::VendorTest {};

const std::map<std::string, std::string> kTwo = {{"api", "basler"}, {"alarm_input", "2"}};
const std::map<std::string, std::string> kThree = {{"api", "baslerv2"}, {"alarm_input", "3"}};

const char kMotion42[] = "Motion--------------42";  // the level at offset 20
const char kAlarmOn[] = "AlarmXYZ1";                 // the trigger at offset 8

std::vector<unsigned char> Frame(const std::string& app1)
{
    const std::string jpeg = dettest::MakeJpeg({{225, app1}});
    return std::vector<unsigned char>(jpeg.begin(), jpeg.end());
}

}  // namespace

TEST_F(Basler, RepliesGiveTriggerAndLevel)
{
    const std::string motion = kMotion42;
    const std::string alarm = kAlarmOn;
    rowtest::RunRuleCases({
        {"BaslerV2MD", kThree, "Return_0=1\n", ONE, {{true, 100}}},
        {"BaslerV2MD", kThree, "Return_0=6\n", ONE, {{false, 0}}},
        {"BaslerV2DI", kThree, "Return_0=6\n", PORTS, {{true, 100}, {true, 100}, {false, 0}}},
        {"BaslerV2DI", kThree, "Return_0=1\n", PORTS, {{false, 0}, {false, 0}, {false, 0}}},
        {"BaslerMp4MD", kTwo, "Return_1=1\n", ONE, {{true, 100}}},
        {"BaslerMp4MD", kTwo, "Return_1=01\n", ONE, {{false, 0}}},
        {"BaslerMp4DI", kTwo, "Return_1=1\n", PORTS, {{true, 1}, {true, 1}}},
        {"BaslerMp4DI", kTwo, "Return_1=01\n", PORTS, {{false, 0}, {false, 0}}},
        {"BaslerJpgMD", kTwo, alarm + "\n" + motion, ONE, {{true, 0}}, true},
        {"BaslerJpgMD", kTwo, motion + "\r\n" + alarm + "\r\n", ONE, {{true, 42}}, true},
        {"BaslerJpgMD", kTwo, motion + "\nAlarmXYZ0\n", ONE, {{false, 42}}, true},
        {"BaslerJpgMD", kTwo, "Motion\nAlarm\n", ONE, {{false, 0}}, true},
        {"BaslerJpgDI", kTwo, "x\nIO=01\n", PORTS, {{true, 1}, {true, 1}}, true},
        {"BaslerJpgDI", kTwo, "IO=1\n", PORTS, {{false, 0}, {false, 0}}, true},
    });
    rowtest::RunPathCases({
        {"BaslerMp4MD", kTwo, "", "",
         "/cgi-bin/param_if.cgi?NumActions=2&Action_0=IO.IOSelector.SetValue&Parameter_0_0=0&Action_1=IO.State.GetValue",
         0},
        {"BaslerMp4DI", kTwo, "", "",
         "/cgi-bin/param_if.cgi?NumActions=2&Action_0=IO.IOSelector.SetValue&Parameter_0_0=1&Action_1=IO.State.GetValue",
         0},
        {"BaslerV2DI", kThree, "", "", "/cgi-bin/param_if.cgi?NumActions=1&Action_0=IO.MonitorAll.GetValue", 0},
        {"BaslerJpgMD", kTwo, "", "", "/driver/stream", 7070},
    });
}

// MJPEG frames of the recorder's stream: motion and inputs read the APP1 text of each frame
// once, through the camera's shared channel.
TEST_F(Basler, App1TextOfTheStreamFifo)
{
    owtest::DetHost host(kTwo);
    DetectorArgs fifo;
    fifo.flag = true;
    {
        auto md = rowtest::Make("BaslerJpgMD", host.HandlerSet(), fifo);
        auto di = rowtest::Make("BaslerJpgDI", host.HandlerSet(), fifo);
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*md).Start());
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*di).Start());
        // Frames arrive once both have joined the channel: a detector that joins later
        // rightly misses the frames read before it.
        host.streamFifo.Push(Frame(std::string(kMotion42) + "\r\n" + kAlarmOn + "\r\nIO=01\r\n"));
        host.streamFifo.Push(Frame("AlarmXYZ0\r\nIO=00\r\n"));
        ASSERT_TRUE(host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
        ASSERT_TRUE(host.eventBufMap.Log().WaitForCount(4, kSeamWaitUs));
    }
    const TrigStates md = States(host.eventBuf.Log().History());
    EXPECT_EQ((TrigStates{{true, 42}, {false, 0}}), TrigStates(md.begin(), md.begin() + 2));
    const TrigStates port1 = States(host.eventBufMap.Log().History(), 1);
    EXPECT_EQ((TrigStates{{true, 1}, {false, 0}}), TrigStates(port1.begin(), port1.begin() + 2));
}
