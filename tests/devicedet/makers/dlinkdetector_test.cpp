#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "makers/dlinkdetector.h"
#include "vendortest.h"

using owtest::FakeReply;
using owtest::FakeSession;
using vendortest::Camera;
using vendortest::Changes;
using vendortest::Events;
using vendortest::kSeamWaitUs;
using vendortest::LinePeer;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct DLink : vendortest::VendorTest {};

void Notify(Camera& cam, LinePeer& peer)
{
    cam.dev.On("GET", "/config/notify_stream.cgi").Reply(FakeReply::Raw("")).TakeOver([&peer](FakeSession& s) {
        peer.Serve(s);
    });
}

size_t NotifyRequests(Camera& cam)
{
    size_t n = 0;
    for (size_t i = 0; i < cam.dev.RequestCount(); ++i) {
        n += cam.dev.Request(i).target == "/config/notify_stream.cgi" ? 1 : 0;
    }
    return n;
}

}  // namespace

// One notify stream serves motion, inputs and the on/off audio state of a camera (each
// detector with the recorder's buffers of its own); a second camera's stream stays with it.
// The served detectors start before the owner: a message reaching one that does not run yet
// turns its state off instead (see ServedBeforeItsStartStaysOff). The peers outlive the fake
// devices whose connections serve them, also when an assertion ends the test early.
TEST_F(DLink, NotifyStreamIsSharedPerCamera)
{
    const std::map<std::string, std::string> cap = {{"api", "dlinknipcav3"}, {"alarm_input", "2"}, {"api_specific", "AD_KEY_V3"}};
    LinePeer peerA({"md1=on", "input2=on", "audio_detected=on", "md1=off", "input2=off", "audio_detected=off"});
    LinePeer peerB({"md1=on"});
    Camera a(cap, 1);
    Camera b(cap, 2);
    owtest::DetHost audioHost(cap, 1);
    audioHost.PointAt(a.dev.Host(), a.dev.Port());
    Notify(a, peerA);
    Notify(b, peerB);
    {
        DLinkMD md(a.host.HandlerSet());
        DLinkDI di(a.host.HandlerSet());
        DLinkAD ad(audioHost.HandlerSet());
        DLinkMD other(b.host.HandlerSet());
        for (DetectorBase* d : std::vector<DetectorBase*>{&di, &ad, &md, &other}) {
            ASSERT_EQ(0, d->Start());
        }
        ASSERT_TRUE(a.host.eventBufMap.Log().WaitUntil(
            [](const EventHistory& h) { return Events(States(h, 1)) == TrigStates{{true, 1}, {false, 0}}; }, kSeamWaitUs));
        ASSERT_TRUE(audioHost.eventBuf.Log().WaitUntil(
            [](const EventHistory& h) { return Events(States(h)) == TrigStates{{true, 100}, {false, 0}}; }, kSeamWaitUs));
        ASSERT_TRUE(vendortest::WaitForState(b.host.eventBuf.Log(), {true, 100}));
        ASSERT_EQ(0, di.Stop());
        ASSERT_EQ(0, ad.Stop());
        peerA.Quit();
        peerB.Quit();
        a.dev.Stop();
        b.dev.Stop();
    }
    // Loopback ports are reused between processes: only this stream's requests are counted.
    EXPECT_EQ(1u, NotifyRequests(a));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(a.host.eventBuf.Log().History())));
    EXPECT_EQ((TrigStates{{false, 0}}), Changes(States(a.host.eventBufMap.Log().History(), 0)));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(b.host.eventBuf.Log().History())));
}

// A served detector that is not running yet gets the owner's messages as a reset: an input
// that went on before its start is not reported, and the next lines keep it off.
TEST_F(DLink, ServedBeforeItsStartStaysOff)
{
    const std::map<std::string, std::string> cap = {{"api", "dlinknipcav3"}, {"alarm_input", "2"}};
    LinePeer peer({"input2=on"});
    Camera cam(cap, 1);
    Notify(cam, peer);
    {
        DLinkMD md(cam.host.HandlerSet());
        DLinkDI di(cam.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        // The line and a few heartbeats have gone through the owner.
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(3, kSeamWaitUs));
        ASSERT_EQ(0, di.Start());
        const size_t seen = cam.host.eventBuf.Log().Count();
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(seen + 3, kSeamWaitUs));
        ASSERT_EQ(0, di.Stop());
        peer.Quit();
        cam.dev.Stop();
    }
    const TrigStates input2 = States(cam.host.eventBufMap.Log().History(), 1);
    ASSERT_FALSE(input2.empty());
    for (const auto& state : input2) {
        EXPECT_FALSE(state.first);
    }
    EXPECT_EQ(1u, NotifyRequests(cam));
}

// The motion rules: md1 alone (level 100), mdv1 then md1 (the mdv1 level), mdv1 alone against
// the stored percentage; with MD_SKIP_LEVEL mdv1 changes nothing.
TEST_F(DLink, MotionLinesAndLevels)
{
    struct Case {
        const char* name;
        const char* quirks;
        std::vector<std::string> lines;
        TrigStates expected;
    };
    const std::vector<Case> cases = {
        {"md1", "", {"md1=on", "other=1", "mdv1=35", "md1=on", "md1=off", "mdv1=20", "md1=on"},
         {{true, 100}, {true, 100}, {true, 35}, {true, 35}, {false, 0}, {false, 20}, {true, 20}}},
        {"mdv1 only", "", {"mdv1=60", "mdv1=40"}, {{true, 60}, {false, 40}}},
        {"skip level", "MD_SKIP_LEVEL", {"mdv1=60", "md1=on", "mdv1=30"}, {{false, 0}, {true, 100}, {true, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::DetHost host({{"api", "dlinknipca"}, {"api_specific", c.quirks}}, 1);
        DLinkMD md(host.HandlerSet());
        md.StoreDetParam(1, {{2, "50"}}, 0);
        TrigStates got;
        for (const std::string& line : c.lines) {
            int level = -1;
            const bool trig = md.IsTrig(line.c_str(), static_cast<int>(line.size()) + 1, level);
            got.emplace_back(trig, level);
        }
        EXPECT_EQ(c.expected, got);
    }
}

// The audio value against the sensitivity read from the camera's page by the side thread; with
// AD_VAL_DEFAULT_50 the value scales to a level of 0 to 100 (clamped).
TEST_F(DLink, AudioValueAgainstThePageOrTheDefaultScale)
{
    struct Case {
        const char* name;
        const char* quirks;
        std::vector<std::string> lines;
        TrigStates expected;
    };
    const std::vector<Case> cases = {
        {"page", "", {"audio_detected_val=60", "audio_detected_val=59"}, {{true, 60}, {false, 59}}},
        {"default 50", "AD_VAL_DEFAULT_50",
         {"audio_detected_val=70", "audio_detected_val=69", "audio_detected_val=40", "audio_detected_val=100"},
         {{true, 40}, {false, 38}, {false, 0}, {true, 100}}},
        {"key v2", "AD_KEY_V2", {"audio_detected_val=90", "audio_detect_val=61"}, {{false, 0}, {true, 61}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera cam({{"api", "dlinknipcav4"}, {"api_specific", c.quirks}}, 1);
        owtest::FakeRoute& page = cam.dev.On("GET", "/config/audio_detection.cgi")
                                      .Replies({FakeReply::Ok("sensitivity=60\nother=1\n", "text/plain"),
                                                FakeReply::Ok("other=1\n", "text/plain")});
        DLinkAD ad(cam.host.HandlerSet());
        // The first read at once; a page without the key later leaves the value.
        for (int i = 0; i < 5000 && ad.Threshold() != 60; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(60, ad.Threshold());
        vendortest::LetSideThreadsRun(25 * 1000000LL);
        EXPECT_GE(page.Served(), 2);
        EXPECT_EQ(60, ad.Threshold());
        TrigStates got;
        for (const std::string& line : c.lines) {
            int level = -1;
            const bool trig = ad.IsTrig(line.c_str(), static_cast<int>(line.size()) + 1, level);
            got.emplace_back(trig, level);
        }
        EXPECT_EQ(c.expected, got);
    }
}

// The polled notify page.
TEST_F(DLink, PolledNotifyPage)
{
    Camera cam({{"api", "dlinknipca"}, {"api_specific", "MD_CGI"}}, 1);
    cam.dev.On("GET", "/config/notify.cgi")
        .Replies({FakeReply::Ok("md1=on\n", "text/plain"), FakeReply::Ok("md1=off\n", "text/plain")});
    {
        DLinkMDCGIQuery md(cam.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
    }
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Changes(States(cam.host.eventBuf.Log().History())));
    EXPECT_EQ("/config/notify.cgi", cam.dev.Request(0).target);
}
