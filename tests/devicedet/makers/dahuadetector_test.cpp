#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "logcapture.h"
#include "owclock.h"
#include "makers/dahuadetector.h"
#include "vendortest.h"

using owtest::FakeReply;
using owtest::FakeSession;
using vendortest::Camera;
using vendortest::Changes;
using vendortest::Events;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Dahua : vendortest::VendorTest {
    void TearDown() override
    {
        vendortest::VendorTest::TearDown();
        EXPECT_EQ(0u, DahuaDetector::RegistrySize()) << "a camera's Dahua family state remains";
    }
};

using AttachPeer = vendortest::LinePeer;
using vendortest::kKeepAlivePart;
using vendortest::LetSideThreadsRun;

void Attach(Camera& cam, AttachPeer& peer)
{
    cam.dev.On("GET", "/cgi-bin/eventManager.cgi").Reply(FakeReply::Raw("")).TakeOver([&peer](FakeSession& s) {
        peer.Serve(s);
    });
}

}  // namespace

// With the keep-alive flag the attach path asks for keep-alives, and a keep-alive part of 74
// bytes is written into the stream every 5 s (clock seam) while the detector runs: also when it
// is started long after the first 20 s, and again after a stop and a second start; none while
// it is stopped.
TEST_F(Dahua, KeepAlivesEveryFiveSecondsAlsoAfterLateAndSecondStart)
{
    Camera cam({{"api", "dahua"}, {"api_specific", "DAHUA_DET_KEEP_ALIVE"}}, 1);
    AttachPeer peer({"Code=VideoMotion;action=Start;index=0", "Code=VideoMotion;action=Stop;index=0"});
    Attach(cam, peer);
    EXPECT_EQ(74u, sizeof(kKeepAlivePart) - 1);
    owtest::LogCapture logs;
    const auto attempts = [&] { return vendortest::CountOf(logs.Text(), "m_CamId: 1, WriteCnt: "); };
    const auto written = [&] { return vendortest::CountOf(logs.Text(), "m_CamId: 1, WriteCnt: 74"); };
    // Keep-alives written in a run on the clock seam: one per 5 s from the start to the stop
    // (the stop takes a moment, in which the idle side thread moves the clock on).
    const auto expectPace = [](size_t n, int64_t beforeStopUs, int64_t afterStopUs) {
        EXPECT_GE(static_cast<int64_t>(n), beforeStopUs / 5000000 - 2) << n << " keep-alives in " << beforeStopUs << " us";
        EXPECT_LE(static_cast<int64_t>(n), afterStopUs / 5000000 + 2) << n << " keep-alives in " << afterStopUs << " us";
    };
    {
        DahuaMD det(cam.host.HandlerSet());
        // Late: the side thread has idled through its first 20 s and more.
        LetSideThreadsRun(30 * 1000000LL);
        EXPECT_EQ(0u, attempts());
        int64_t t0 = OWClock::MonotonicUs();
        ASSERT_EQ(0, det.Start());
        ASSERT_TRUE(peer.WaitForKeepAlives(1, 3));
        int64_t beforeStop = OWClock::MonotonicUs();
        ASSERT_EQ(0, det.Stop());
        expectPace(attempts(), beforeStop - t0, OWClock::MonotonicUs() - t0);
        EXPECT_GE(written(), 3u);

        // A write under way at the stop ends first.
        LetSideThreadsRun(10 * 1000000LL);
        logs.Clear();
        LetSideThreadsRun(60 * 1000000LL);
        EXPECT_EQ(0u, attempts()) << "written while stopped";

        t0 = OWClock::MonotonicUs();
        ASSERT_EQ(0, det.Start());
        ASSERT_TRUE(peer.WaitForKeepAlives(2, 3));
        beforeStop = OWClock::MonotonicUs();
        ASSERT_EQ(0, det.Stop());
        expectPace(attempts(), beforeStop - t0, OWClock::MonotonicUs() - t0);
        EXPECT_GE(peer.KeepAliveCount(2), 3u);
        EXPECT_GE(written(), 3u);
        cam.dev.Stop();
    }
    EXPECT_EQ("/cgi-bin/eventManager.cgi?action=attach&codes=[VideoMotion,AlarmLocal,VideoBlind,AudioMutation]&keepalive=40",
              cam.dev.Request(0).target);
    EXPECT_EQ("HTTP/1.1", cam.dev.Request(0).version);
    TrigStates states = Changes(States(cam.host.eventBuf.Log().History()));
    // A routine tick may report "not triggered" before the stream's first line has arrived.
    if (!states.empty() && states.front() == std::make_pair(false, 0)) {
        states.erase(states.begin());
    }
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(std::make_pair(true, 100), states[0]);
    EXPECT_EQ(std::make_pair(false, 0), states.back());
}

// One attach stream serves motion and inputs of a camera; a second camera's stream reaches
// only its own buffers. The served input detector starts before the owner (a line reaching it
// before its start would reset it instead); the peers outlive the devices that serve them.
TEST_F(Dahua, AttachStreamIsSharedPerCamera)
{
    AttachPeer peerA({"Code=VideoMotion;action=Start;index=0", "Code=AlarmLocal;action=Start;index=1",
                      "Code=VideoBlind;action=Stop;index=0", "Code=VideoMotion;action=Stop;index=0"});
    AttachPeer peerB({"Code=AlarmLocal;action=Start;index=0"});
    Camera a({{"api", "dahua"}, {"alarm_input", "2"}}, 1);
    Camera b({{"api", "dahua"}, {"alarm_input", "2"}}, 2);
    Attach(a, peerA);
    Attach(b, peerB);
    {
        DahuaMD md(a.host.HandlerSet());
        DahuaDI di(a.host.HandlerSet());
        DahuaDI otherDi(b.host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_EQ(0, md.Start());
        ASSERT_EQ(0, otherDi.Start());
        ASSERT_TRUE(vendortest::WaitForState(a.host.eventBufMap.Log(), {true, 1}, 1));
        ASSERT_TRUE(a.host.eventBuf.Log().WaitUntil(
            [](const EventHistory& h) { return Changes(States(h)) == TrigStates{{true, 100}, {false, 0}}; }, kSeamWaitUs));
        ASSERT_TRUE(vendortest::WaitForState(b.host.eventBufMap.Log(), {true, 1}, 0));
        // A stopped detector served by the owner is reset by the owner's next line.
        ASSERT_EQ(0, di.Stop());
        ASSERT_TRUE(a.host.eventBufMap.Log().WaitUntil(
            [](const EventHistory& h) { return Events(States(h, 1)) == TrigStates{{true, 1}, {false, 0}}; }, kSeamWaitUs));
        a.dev.Stop();
        b.dev.Stop();
    }
    EXPECT_EQ(1, a.dev.ConnectionCount());
    EXPECT_EQ((TrigStates{{true, 1}, {false, 0}}), Events(States(a.host.eventBufMap.Log().History(), 1)));
    EXPECT_EQ((TrigStates{{false, 0}}), Changes(States(a.host.eventBufMap.Log().History(), 0)));
    EXPECT_EQ((TrigStates{{false, 0}}), Changes(States(b.host.eventBufMap.Log().History(), 1)));
}

// The first app or doorbell detector owns the routine: once a second after its first 20 s it
// feeds the routine line to itself and to the doorbell, so an app's stop (2 s after its start)
// and the ring (held 10 s) expire without camera traffic. When the owner goes first, the
// doorbell takes the routine over: a ring after that still expires.
TEST_F(Dahua, RoutineExpiresRingAndAppStopAndPassesToTheNextDetector)
{
    Camera cam({{"api", "dahua"}}, 1);
    // The talk action and its data line are sent again and again while not paused: a routine
    // line between the two cancels the ring, as it would on the camera.
    AttachPeer peer({"Code=CrossLineDetection;action=Start;index=0", "Code=CrossLineDetection;action=Stop;index=0"},
                    {"Code=_DoTalkAction_;action=Pulse;index=0", "\"Action\" : \"Invite\","});
    peer.Pause(true);
    // The app detector's own stream: its two lines, then heartbeats.
    AttachPeer appPeer({"Code=CrossLineDetection;action=Start;index=0", "Code=CrossLineDetection;action=Stop;index=0"});
    cam.dev.On("GET", "/cgi-bin/eventManager.cgi").WithQuery("codes", "[All]").Reply(FakeReply::Raw("")).TakeOver(
        [&appPeer](FakeSession& s) { appPeer.Serve(s); });
    Attach(cam, peer);
    DetAppParam line;
    line.appIndex = 1;
    DetAppParam human;
    human.appIndex = 8;
    // The app detector reports into its own buffers (the recorder lends each detector its own).
    owtest::DetHost appHost({{"api", "dahua"}}, 1);
    appHost.PointAt(cam.dev.Host(), cam.dev.Port());
    auto app = std::make_unique<DahuaApp>(appHost.HandlerSet(), std::vector<DetAppParam>{line, human});
    DahuaDoorbell bell(cam.host.HandlerSet());
    ASSERT_EQ(0, app->Start());
    ASSERT_EQ(0, bell.Start());
    // The app's stop holds until an update without its event 2 s after the start.
    ASSERT_TRUE(appHost.eventBufMap.Log().WaitUntil(
        [](const EventHistory& h) { return Events(States(h, 1)) == TrigStates{{true, 100}, {false, 0}}; }, kSeamWaitUs));
    EXPECT_EQ((TrigStates{{false, 0}}), Changes(States(appHost.eventBufMap.Log().History(), 8)));
    bool allCodes = false;
    for (const auto& r : cam.dev.Requests()) {
        allCodes = allCodes || r.target == "/cgi-bin/eventManager.cgi?action=attach&codes=[All]";
    }
    EXPECT_TRUE(allCodes) << "the app detector's own stream";

    // The owner goes; the doorbell rings, and the ring ends 10 s later on its own routine.
    app.reset();
    peer.Pause(false);
    ASSERT_TRUE(vendortest::WaitForState(cam.host.eventBuf.Log(), {true, 100}));
    peer.Pause(true);
    const size_t rung = cam.host.eventBuf.Log().Count();
    ASSERT_TRUE(cam.host.eventBuf.Log().WaitUntil(
        [rung](const EventHistory& h) { return h.size() > rung && !h.back().trig; }, kSeamWaitUs));
    // From the last ring (the first trigger after an off state) to its end.
    int64_t rang = -1;
    int64_t ended = -1;
    bool on = false;
    for (const auto& r : cam.host.eventBuf.Log().History()) {
        if (r.trig && !on) {
            rang = r.timeUs;
            ended = -1;
        } else if (!r.trig && on) {
            ended = r.timeUs;
        }
        on = r.trig;
    }
    EXPECT_GE(ended - rang, 10000000);
    peer.Quit();
    appPeer.Quit();
    cam.dev.Stop();
    ASSERT_EQ(0, bell.Stop());
    EXPECT_EQ(std::make_pair(false, 0), States(cam.host.eventBuf.Log().History()).back());
}

TEST_F(Dahua, AttachPathsFollowTheCapability)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        int type;
        std::string path;
    };
    const std::string prefix = "cgi-bin/eventManager.cgi?action=attach&codes=[";
    const std::vector<Case> cases = {
        {"by cap",
         {{"api", "dahua"}, {"api_specific", "DAHUA_EVT_STM_PATH_BY_CAP,AMCREST_AD_V2"}, {"motion", "h264"},
          {"audio_detect", "h264"}, {"alarm_input", "2"}},
         1, prefix + "VideoMotion,AudioDetect,AlarmLocal]"},
        {"pir from di", {{"api", "dahua"}, {"api_specific", "PIR_FROM_DI"}, {"pir", "h264"}, {"alarm_input", "1"}}, 6,
         prefix + "AlarmLocal,AlarmLocal]"},
        {"individual doorbell", {{"api", "dahua"}, {"api_specific", "DAHUA_DET_INDIVIDUAL,DAHUA_DET_KEEP_ALIVE"}}, 7, ""},
        {"individual motion", {{"api", "dahua"}, {"api_specific", "DAHUA_DET_INDIVIDUAL,DAHUA_DET_KEEP_ALIVE"}}, 1,
         prefix + "VideoMotion]"},
        {"apps", {{"api", "dahua"}, {"api_specific", ""}}, 5, prefix + "All]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::DetHost host(c.cap, 1);
        DahuaMD det(host.HandlerSet());
        const bool individual = c.cap.at("api_specific" ).find("INDIVIDUAL") != std::string::npos;
        EXPECT_EQ(c.path, individual ? DahuaDetector::GetIndividualEvtStmPath(c.type) : det.GetDahuaEvtStmPath(c.type));
    }
}

TEST(DahuaLines, ValuesCodesAndInputs)
{
    std::string value;
    EXPECT_EQ(0, ParseValueByKey("Code=VideoMotion;action=Start;index=0", "Code", value));
    EXPECT_EQ("VideoMotion", value);
    EXPECT_EQ(-1, ParseValueByKey("Code=VideoMotion;action=Start;index=0", "index", value));
    EXPECT_EQ(0, ParseContentValueByKey("\"Action\" : \"Invite\",", "Action", value));
    EXPECT_EQ("\"Invite\"", value);

    bool state = false;
    int level = -1;
    const std::vector<std::pair<std::string, bool>> lines = {
        {"Code=VideoMotion;action=Start;index=0", true},
        {"Code=VideoBlind;action=Stop;index=0", true},
        {"Code=VideoMotion;action=Stop;index=0", false},
    };
    for (const auto& l : lines) {
        EXPECT_EQ(l.second, dahuadet::IsCodeTrig(l.first.c_str(), 1024, "VideoMotion", state, level)) << l.first;
        EXPECT_EQ(l.second ? 100 : 0, level);
    }
    std::vector<bool> bits(2, false);
    dahuadet::UpdateDIState("Code=AlarmLocal;action=Start;index=2", bits, 1, 1);
    EXPECT_EQ((std::vector<bool>{false, true}), bits);
}

// The polled input state: bit n of "result" is input n; a reply without it keeps the inputs.
TEST_F(Dahua, PolledInputStateReadsTheResultBits)
{
    Camera cam({{"api", "dahua"}, {"alarm_input", "2"}, {"api_specific", "DAHUA_DET_INDIVIDUAL"}}, 1);
    cam.dev.On("GET", "/cgi-bin/alarm.cgi")
        .Replies({FakeReply::Ok("result=5\r\n", "text/plain"), FakeReply::Ok("other=1\r\n", "text/plain"),
                  FakeReply::Ok("result=2\r\n", "text/plain")});
    {
        DahuaDIV2 det(cam.host.HandlerSet());
        ASSERT_EQ(0, det.Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(6, kSeamWaitUs));
    }
    EXPECT_EQ("/cgi-bin/alarm.cgi?action=getInState", cam.dev.Request(0).target);
    const EventHistory h = cam.host.eventBufMap.Log().History();
    const TrigStates port0 = States(h, 0);
    const TrigStates port1 = States(h, 1);
    EXPECT_EQ((TrigStates{{true, 100}, {true, 100}, {false, 0}}), TrigStates(port0.begin(), port0.begin() + 3));
    EXPECT_EQ((TrigStates{{false, 0}, {false, 0}, {true, 100}}), TrigStates(port1.begin(), port1.begin() + 3));
    EXPECT_EQ(std::make_pair(false, 0), port1.back());
}
