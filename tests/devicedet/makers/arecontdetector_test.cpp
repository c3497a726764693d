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

struct Arecont : vendortest::VendorTest {};

const std::map<std::string, std::string> kTwo = {{"api", "arecont"}, {"alarm_input", "2"}};

// A Sanyo status block: byte 33 the inputs, byte 34 the motion bits.
std::string SanyoBlock(unsigned char inputs, unsigned char motion)
{
    std::string block(40, '\x01');
    block[33] = static_cast<char>(inputs);
    block[34] = static_cast<char>(motion);
    return block;
}

}  // namespace

TEST_F(Arecont, RepliesGiveTriggerAndLevel)
{
    rowtest::RunRuleCases({
        {"ArecontMD", kTwo, "mdresult=no motion\n", ONE, {{false, 0}}},
        {"ArecontMD", kTwo, "mdresult=\n", ONE, {{true, 100}}},
        {"ArecontMD", kTwo, "mdresult=0 1 0\n", ONE, {{true, 100}}},
        {"ArecontMD", kTwo, "other=1\n", ONE, {{false, 0}}},
        {"ArecontDI", kTwo, "auxin=on\n", PORTS, {{true, 1}, {true, 1}}},
        {"ArecontDI", kTwo, "auxin=off\n", PORTS, {{false, 0}, {false, 0}}},
        {"SanyoMD", kTwo, SanyoBlock(0, 2), ONE, {{true, 100}}},
        {"SanyoMD", kTwo, SanyoBlock(0xff, 1), ONE, {{false, 0}}},
        {"SanyoMD", kTwo, SanyoBlock(0, 2).substr(0, 34), ONE, {{false, 0}}},
        {"SanyoDI", kTwo, SanyoBlock(2, 0), PORTS, {{false, 0}, {true, 1}}},
        {"SanyoDI", {{"api", "sanyohdv5"}, {"alarm_input", "9"}}, SanyoBlock(0xff, 0), PORTS,
         {{true, 1}, {true, 1}, {true, 1}, {true, 1}, {true, 1}, {true, 1}, {true, 1}, {true, 1}, {false, 0}}},
        {"ComproMD", kTwo, "Region:0\n", ONE, {{true, 100}}},
        {"ComproMD", kTwo, "Region:-1\n", ONE, {{false, 0}}},
        {"ComproDI", kTwo, "IO.InPort0=Disable\nIO.InPort1=Enable\n", PORTS, {{false, 0}, {true, 1}}},
    });
}

// The sensor of a channel: the driver's channel through the table of the camera's numbering.
TEST_F(Arecont, PathsAndSensors)
{
    const std::map<std::string, std::string> four = {{"api", "arecont"}, {"multilens", "4"}};
    const std::map<std::string, std::string> origin = {
        {"api", "arecont"}, {"multilens", "4"}, {"api_specific", "ORIGIN_CHANNEL_NO"}};
    rowtest::RunPathCases({
        {"ArecontMD", kTwo, "3", "1", "get?mdresult", 0},
        {"ArecontMD", four, "", "1", "get3?mdresult", 0},
        {"ArecontDI", four, "", "4", "get1?auxin", 0},
        {"ArecontDI", origin, "", "4", "get4?auxin", 0},
        {"ArecontMD", origin, "", "2", "get2?mdresult", 0},
        {"ArecontMD", four, "", "7", "get?mdresult", 0},
        {"SanyoMD", kTwo, "", "", "/liveimg.cgi?pol=1", 0},
        {"ComproMD", kTwo, "", "", "cgi-bin/view/list_param.cgi?Action=List&Group=MotionDetect", 0},
        {"ComproDI", kTwo, "", "", "cgi-bin/admin/param2.cgi?Action=List&Group=IO", 0},
    });
}

// Sanyo motion and inputs read the bits of one binary status block per cycle.
TEST_F(Arecont, SanyoBlockIsPolledOncePerCycle)
{
    Camera cam({{"api", "sanyohd2v1"}, {"alarm_input", "2"}});
    cam.dev.On("GET", "/liveimg.cgi").Replies({owtest::FakeReply::Ok(SanyoBlock(2, 2), "application/octet-stream")});
    size_t mdPolls = 0;
    {
        auto di = rowtest::Make("SanyoDI", cam.host.HandlerSet());
        auto md = rowtest::Make("SanyoMD", cam.host.HandlerSet());
        // The served detector starts before the owner (made first), so the first poll finds it running.
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*md).Start());
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*di).Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(6, kSeamWaitUs));
        dynamic_cast<DetectorBase&>(*md).Stop();
        dynamic_cast<DetectorBase&>(*di).Stop();
        mdPolls = cam.host.eventBuf.Log().History().size();
    }
    EXPECT_LE(cam.dev.RequestCount(), mdPolls);
    EXPECT_EQ("/liveimg.cgi?pol=1", cam.dev.Request(0).target);
    EXPECT_EQ(std::make_pair(true, 100), States(cam.host.eventBuf.Log().History()).front());
    EXPECT_EQ(std::make_pair(false, 0), States(cam.host.eventBufMap.Log().History(), 0).front());
    EXPECT_EQ(std::make_pair(true, 1), States(cam.host.eventBufMap.Log().History(), 1).front());
}
