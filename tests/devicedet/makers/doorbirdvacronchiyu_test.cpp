// DoorBird (one monitor stream for the doorbell and the motion sensor), VACRON (motion stream)
// and CHIYU (inputs through the lent driver) detectors; the CHIYU one also through the module's
// own driver at the module's pages.
#include "chiyumodule.h"
#include "deviceapi/ioapi/ioapi-chiyu.h"
#include "logcapture.h"
#include "makers/chiyudetector.h"
#include "makers/doorbirddetector.h"
#include "makers/vacrondetector.h"
#include "vendortest.h"

namespace {

using owtest::FakeReply;
using vendortest::Camera;
using vendortest::Changes;
using vendortest::kSeamWaitUs;
using vendortest::Part;
using vendortest::States;
using vendortest::TrigStates;

class SmallVendors : public vendortest::VendorTest {};

TEST_F(SmallVendors, DoorBirdOneStreamForBothTypes)
{
    Camera cam({{"api", "doorbird"}}, 7);
    owtest::DetHost bellHost({{"api", "doorbird"}}, 7);
    bellHost.PointAt(cam.dev.Host(), cam.dev.Port());
    cam.dev.On("GET", "/bha-api/monitor.cgi")
        .Reply(vendortest::OpenStream(Part("doorbell:H\r\nmotionsensor:L\r\n") + Part("motionsensor:H\r\n") +
                                      Part("doorbell:L\r\nmotionsensor:L\r\n")));
    {
        DoorBirdMD md(cam.host.HandlerSet());
        DoorBirdDoorbell bell(bellHost.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_EQ(0, bell.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(3, kSeamWaitUs));
        ASSERT_TRUE(bellHost.eventBuf.Log().WaitForCount(3, kSeamWaitUs));
        cam.dev.Stop();
    }
    EXPECT_EQ((TrigStates{{false, 0}, {true, 100}, {false, 0}}), Changes(States(cam.host.eventBuf.Log().History())));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Changes(States(bellHost.eventBuf.Log().History())));
    EXPECT_EQ(1u, cam.dev.RequestCount());  // one stream for both
    EXPECT_EQ("/bha-api/monitor.cgi?ring=doorbell,motionsensor", cam.dev.Request(0).target);
}

TEST_F(SmallVendors, VacronMotionStream)
{
    Camera cam({{"api", "vacron"}}, 8);
    cam.dev.On("GET", "/event.cgi").Reply(vendortest::OpenStream(Part("md=1\r\n") + Part("io=0\r\n") + Part("md=0\r\n")));
    owtest::LogCapture log;
    {
        VACRONMD md(cam.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(3, kSeamWaitUs));
        cam.dev.Stop();
    }
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Changes(States(cam.host.eventBuf.Log().History())));
    EXPECT_TRUE(log.Contains("Failed to get pBuf[io=0"));
}

TEST_F(SmallVendors, ChiyuInputsFromTheDriverKeptWhileUnreadable)
{
    Camera cam({{"api", "chiyuio"}, {"alarm_input", "4"}}, 9);
    cam.host.driver.diReadings = {{0, {{0, 1}}}, {4, {}}, {0, {{2, 1}}}};
    {
        ChiyuDI di(cam.host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(8, kSeamWaitUs));
    }
    const EventHistory h = cam.host.eventBufMap.Log().History();
    // Reading 1: input 0; reading 2 fails: nothing written; reading 3: input 2; then the reset.
    TrigStates in0 = States(h, 0);
    TrigStates in2 = States(h, 2);
    in0.resize(2);
    in2.resize(2);
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), in0);
    EXPECT_EQ((TrigStates{{false, 0}, {true, 100}}), in2);
    EXPECT_EQ(std::make_pair(false, 0), States(h, 3).front());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::make_pair(false, 0), States(h, i).back()) << i;
    }
    EXPECT_EQ("GetDIActiveState(4)", cam.host.driver.Calls().front());
}

// The CHIYU driver lent to the detector reads the module's pages: an input whose normal state
// is open triggers while it is shorted.
TEST_F(SmallVendors, ChiyuInputsThroughTheModuleDriver)
{
    Camera cam({{"api", "chiyuio"}, {"alarm_input", "2"}, {"digital_output", "2"}}, 10);
    owtest::ChiyuModule module(cam.dev, 2, "1.18.03", "admin", "pw");
    CHIYU_IO driver(cam.dev.Host(), cam.dev.Port(), "admin", "pw", "1", cam.host.cap);
    module.SetInput(1, true);
    DetHandlerSet set = cam.host.HandlerSet();
    set.pDeviceAPI = &driver;
    {
        ChiyuDI di(set);
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(vendortest::WaitForState(cam.host.eventBufMap.Log(), {true, 100}, 1));
        module.SetInput(1, false);
        module.SetInput(0, true);
        ASSERT_TRUE(vendortest::WaitForState(cam.host.eventBufMap.Log(), {true, 100}, 0));
    }
    const EventHistory h = cam.host.eventBufMap.Log().History();
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), vendortest::Events(States(h, 1)));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), vendortest::Events(States(h, 0)));
    // Each reading: the port form, then the status page (the module's first challenge left out).
    std::vector<std::string> answered;
    for (const owtest::FakeRequest& r : cam.dev.Requests()) {
        if (r.replyStatus != 401) {
            answered.push_back(r.target);
        }
    }
    ASSERT_GE(answered.size(), 4u);
    EXPECT_EQ((std::vector<std::string>{"/io_port.htm", "/iostatus.htm", "/io_port.htm", "/iostatus.htm"}),
              std::vector<std::string>(answered.begin(), answered.begin() + 4));
}

}  // namespace
