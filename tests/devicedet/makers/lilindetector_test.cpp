// LILIN detectors: the alarm channel as a shared multipart stream, as a line stream with one
// stored state per input, and as JSON lines on the analytics plug-in's port.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <string>
#include <vector>

#include "logcapture.h"
#include "makers/lilindetector.h"
#include "vendortest.h"

using owtest::FakeReply;
using owtest::FakeSession;
using vendortest::Camera;
using vendortest::Events;
using vendortest::kSeamWaitUs;
using vendortest::LinePeer;
using vendortest::Part;
using vendortest::States;
using vendortest::TrigStates;

namespace {

using Caps = std::map<std::string, std::string>;
struct Lilin : vendortest::VendorTest {};

void Lines(owtest::FakeDevice& dev, LinePeer& peer)
{
    dev.On("GET", "/getalarmmotion").Reply(FakeReply::Raw("")).TakeOver([&peer](FakeSession& s) { peer.Serve(s); });
}

}  // namespace

// One multipart connection serves motion, tampering, audio and the inputs of a camera; every
// input reports the one input state.
TEST_F(Lilin, MultipartPartsServeEveryTypeOfTheCamera)
{
    const Caps cap{{"api", "lilinv2"}, {"alarm_input", "4"}};
    Camera cam(cap, 5);
    owtest::DetHost tdHost(cap, 5);
    owtest::DetHost adHost(cap, 5);
    cam.host.driver.port = cam.dev.Port();
    cam.dev.On("GET", "/getalarmmotion")
        .Reply(vendortest::OpenStream(Part("MotionDetect=1\r\nAudioDetect=0\r\nTemperDetect=2\r\nAlarmInputDetect=1\r\n") +
                                      Part("MotionDetect=0\r\nAudioDetect=1\r\nTemperDetect=1\r\nAlarmInputDetect=0\r\n") +
                                      Part("AudioDetect=0\r\nTemperDetect=0\r\n")));
    {
        LilinMD md(cam.host.HandlerSet());
        LilinDI di(cam.host.HandlerSet());
        LilinTD td(tdHost.HandlerSet());
        LilinAD ad(adHost.HandlerSet());
        for (DetectorBase* d : std::vector<DetectorBase*>{&di, &td, &ad, &md}) {
            ASSERT_EQ(0, d->Start());
        }
        ASSERT_TRUE(tdHost.eventBuf.Log().WaitForCount(3, kSeamWaitUs));
        cam.dev.Stop();
        EXPECT_EQ(0, md.Stop());
    }
    EXPECT_EQ(1, cam.dev.ConnectionCount());
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(cam.host.eventBuf.Log().History())));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(tdHost.eventBuf.Log().History())));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(adHost.eventBuf.Log().History())));
    for (int port = 0; port < 4; ++port) {
        EXPECT_EQ((TrigStates{{true, 1}, {false, 0}}), Events(States(cam.host.eventBufMap.Log().History(), port))) << port;
    }
    EXPECT_EQ("/getalarmmotion", cam.dev.Request(0).target);
}

// Each input keeps its state until a line names it again.
TEST_F(Lilin, LineStreamKeepsEachInputsState)
{
    LinePeer peer({"AlarmInput2Detect=1", "MotionDetect=1", "AlarmInputDetect=1", "AlarmInput2Detect=0"});
    Camera cam(Caps{{"api", "lilinv2"}, {"alarm_input", "2"}});
    Lines(cam.dev, peer);
    LilinV2DI di(cam.host.HandlerSet());
    ASSERT_EQ(0, di.Start());
    ASSERT_TRUE(cam.host.eventBufMap.Log().WaitUntil(
        [](const EventHistory& h) { return Events(States(h, 1)) == TrigStates{{true, 100}, {false, 0}}; }, kSeamWaitUs));
    ASSERT_TRUE(vendortest::WaitForState(cam.host.eventBufMap.Log(), {true, 100}, 0));
    peer.Quit();
    EXPECT_EQ(0, di.Stop());
    // Port 1 stayed on over the motion line and the first input's line.
    const TrigStates port1 = States(cam.host.eventBufMap.Log().History(), 1);
    ASSERT_GE(port1.size(), 4u);
    EXPECT_EQ((TrigStates{{true, 100}, {true, 100}, {true, 100}, {false, 0}}), TrigStates(port1.begin(), port1.begin() + 4));
    EXPECT_EQ("/getalarmmotion", cam.dev.Request(0).target);
}

// JSON lines on the plug-in's port (the driver's detection port): the named class fires at
// once; the others report not triggered at most every 2 s.
TEST_F(Lilin, AnalyticsLinesOnThePluginPort)
{
    // The plug-in's stream: a part header line, then one JSON document a line.
    std::atomic<bool> quit{false};
    owtest::LogCapture logs;
    Camera cam(Caps{{"api", "lilinv3"}});
    owtest::FakeDevice plugin;
    cam.host.driver.detPort = plugin.Port();
    plugin.On("GET", "/getalarmmotion").Reply(FakeReply::Raw("")).TakeOver([&quit](FakeSession& s) {
        bool ok = s.Write("HTTP/1.1 200 OK\r\nContent-Type: multipart/x-mixed-replace\r\n\r\nContent-Type: text/plain\r\n") && s.Write(R"({"AiEngine":[{"class_id":3,"name":"car"}]})" "\r\n");
        while (ok && !quit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ok = s.Write("{}\r\n");
        }
    });
    DetAppParam car;
    car.appIndex = 3;
    DetAppParam person;
    person.appIndex = 1;
    LilinV3App app(cam.host.HandlerSet(), {car, person});
    ASSERT_EQ(0, app.Start());
    const bool fired = vendortest::WaitForState(cam.host.eventBufMap.Log(), {true, 100}, 3);
    quit = true;
    EXPECT_EQ(0, app.Stop());
    plugin.Stop();
    ASSERT_TRUE(fired) << logs.Text();
    EXPECT_EQ("/getalarmmotion", plugin.Request(0).target);
    EXPECT_EQ(0u, cam.dev.RequestCount());

    // The 2 s rule, line by line on the seam.
    cam.host.eventBufMap.Log().Clear();
    LilinV3App direct(cam.host.HandlerSet(), {car, person});
    const std::string fire = R"({"AiEngine":[{"class_id":3}]})";
    const std::string none = "{}";
    direct.UpdateSts(fire.c_str(), static_cast<int>(fire.size()));
    direct.UpdateSts(fire.c_str(), static_cast<int>(fire.size()));
    clock.Advance(1000000);
    direct.UpdateSts(none.c_str(), static_cast<int>(none.size()));
    clock.Advance(1000000);
    direct.UpdateSts(none.c_str(), static_cast<int>(none.size()));
    direct.UpdateSts("not json", 8);
    const EventHistory h = cam.host.eventBufMap.Log().History();
    EXPECT_EQ((TrigStates{{true, 100}, {true, 100}, {false, 0}}), States(h, 3));
    // The other app: at once (never reported), then 2 s later.
    EXPECT_EQ((TrigStates{{false, 0}, {false, 0}}), States(h, 1));
}
