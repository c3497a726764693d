#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jpegframes.h"
#include "logcapture.h"
#include "makers/axisdetector.h"
#include "vendortest.h"

using owtest::FakeAuth;
using owtest::FakeReply;
using vendortest::Camera;
using vendortest::Changes;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Axis : vendortest::VendorTest {};

// The polled pages the CGI detectors asked for, in order.
std::vector<std::string> Targets(const owtest::FakeDevice& dev, size_t n)
{
    std::vector<std::string> targets;
    for (const auto& r : dev.Requests()) {
        if (targets.size() < n) {
            targets.push_back(r.target);
        }
    }
    return targets;
}

}  // namespace

// Motion lines of the multipart stream: a level above the threshold triggers with that level,
// an equal one does not (its level stays); the end of the loop resets. Two cameras in one
// process keep their streams and events apart.
TEST_F(Axis, MotionStreamTriggersAboveThresholdPerCamera)
{
    Camera a({{"api", "axisv3"}}, 1);
    Camera b({{"api", "axisv3"}}, 2);
    a.host.driver.detPath = "/axis-cgi/motion/motiondata.cgi";
    b.host.driver.detPath = "/axis-cgi/motion/motiondata.cgi";
    a.dev.On("GET", "/axis-cgi/motion/motiondata.cgi")
        .Reply(vendortest::OpenStream(vendortest::Part("group=0;level=10;threshold=10;") +
                                      vendortest::Part("group=0;level=11;threshold=10;\r\ngroup=1;level=90;threshold=10;") +
                                      vendortest::Part("group=0;level=3;threshold=10;")));
    b.dev.On("GET", "/axis-cgi/motion/motiondata.cgi")
        .Reply(vendortest::OpenStream(vendortest::Part("group=0;level=50;threshold=20;")));
    {
        AxisMD da(a.host.HandlerSet());
        AxisMD db(b.host.HandlerSet());
        ASSERT_EQ(0, da.Start());
        ASSERT_EQ(0, db.Start());
        ASSERT_TRUE(a.host.eventBuf.Log().WaitForCount(3, kSeamWaitUs));
        ASSERT_TRUE(b.host.eventBuf.Log().WaitForCount(1, kSeamWaitUs));
        a.dev.Stop();
        b.dev.Stop();
    }
    EXPECT_EQ((TrigStates{{false, 10}, {true, 11}, {false, 3}, {false, 0}}), Changes(States(a.host.eventBuf.Log().History())));
    EXPECT_EQ((TrigStates{{true, 50}, {false, 0}}), Changes(States(b.host.eventBuf.Log().History())));
    EXPECT_EQ("GET /axis-cgi/motion/motiondata.cgi HTTP/1.0", a.dev.Request(0).requestLine);
}

// Inputs are counted on the camera after its doorbell buttons: single mode polls one page per
// input, combined mode one page for all; a DIO model reads port.cgi and "port" keys.
TEST_F(Axis, DigitalInputsPollThePagesOfTheirNumbers)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> cap;
        const char* page;
        std::vector<std::string> replies;
        std::vector<std::string> targets;
    };
    const std::vector<Case> cases = {
        {"single", {{"api", "axisv3"}, {"alarm_input", "2"}, {"doorbell", "1"}}, "/axis-cgi/io/input.cgi",
         {"input2=active\n", "input3=inactive\n"},
         {"/axis-cgi/io/input.cgi?checkactive=2", "/axis-cgi/io/input.cgi?checkactive=3"}},
        {"combined",
         {{"api", "axisv3"}, {"alarm_input", "2"}, {"doorbell", "1"}, {"api_specific", "COMBINED_DI_CMD"}},
         "/axis-cgi/io/input.cgi",
         {"input2=active\ninput3=inactive\n"},
         {"/axis-cgi/io/input.cgi?checkactive=2,3", "/axis-cgi/io/input.cgi?checkactive=2,3"}},
        {"dio", {{"api", "axisv3"}, {"alarm_input", "2"}, {"digital_io", "2"}}, "/axis-cgi/io/port.cgi",
         {"port1=active\n", "port2=inactive\n"},
         {"/axis-cgi/io/port.cgi?checkactive=1", "/axis-cgi/io/port.cgi?checkactive=2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera cam(c.cap);
        std::vector<FakeReply> replies;
        for (const auto& r : c.replies) {
            replies.push_back(FakeReply::Ok(r, "text/plain"));
        }
        cam.dev.On("GET", c.page).Replies(replies);
        {
            AxisDI det(cam.host.HandlerSet());
            ASSERT_EQ(0, det.Start());
            ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(4, kSeamWaitUs));
        }
        EXPECT_EQ(c.targets, Targets(cam.dev, 2));
        const TrigStates port0 = States(cam.host.eventBufMap.Log().History(), 0);
        const TrigStates port1 = States(cam.host.eventBufMap.Log().History(), 1);
        EXPECT_EQ(std::make_pair(true, 1), port0.front());
        EXPECT_EQ(std::make_pair(false, 0), port1.front());
        EXPECT_EQ(std::make_pair(false, 0), port0.back());
    }
}

// A reply whose first line is empty is never triggered, each of the ten attempts logged; a
// failed request in single mode reports not triggered.
TEST_F(Axis, EmptyFirstLineAndFailedPollAreNotTriggered)
{
    Camera cam({{"api", "axisv3"}, {"alarm_input", "1"}});
    cam.dev.On("GET", "/axis-cgi/io/input.cgi")
        .Replies({FakeReply::Ok("\ninput1=active\n", "text/plain"), FakeReply::Status(500),
                  FakeReply::Ok("input1=active\n", "text/plain")});
    owtest::LogCapture logs;
    {
        AxisDI det(cam.host.HandlerSet());
        ASSERT_EQ(0, det.Start());
        ASSERT_TRUE(vendortest::WaitForState(cam.host.eventBufMap.Log(), {true, 1}, 0));
    }
    EXPECT_EQ((TrigStates{{false, 0}, {true, 1}, {false, 0}}), Changes(States(cam.host.eventBufMap.Log().History(), 0)));
    EXPECT_EQ(10u, vendortest::CountOf(logs.Text(), "Cam[1]: The input line is empty."));
}

// The input page is reached over TLS when the camera is (the mediator's HTTPS flag), and the
// credentials go only after the camera's challenge.
TEST_F(Axis, DigitalInputClientTakesTlsFromTheCamera)
{
    Camera cam({{"api", "axisv3"}, {"alarm_input", "1"}}, 1, true);
    cam.dev.SetAuth(FakeAuth::Digest("admin", "pw"));
    cam.dev.On("GET", "/axis-cgi/io/input.cgi").Reply(FakeReply::Ok("input1=active\n", "text/plain"));
    {
        AxisDI det(cam.host.HandlerSet());
        ASSERT_EQ(0, det.Start());
        ASSERT_TRUE(vendortest::WaitForState(cam.host.eventBufMap.Log(), {true, 1}, 0));
    }
    ASSERT_GE(cam.dev.RequestCount(), 2u);
    EXPECT_TRUE(cam.dev.Request(0).tls);
    EXPECT_FALSE(cam.dev.Request(0).HasHeader("Authorization"));
    EXPECT_EQ(0u, cam.dev.Request(1).Header("Authorization").find("Digest "));
}

// The relay page of the mediator's output number; only the output of that number triggers.
// Basic credentials are not sent first to a camera that asks for Digest.
TEST_F(Axis, RelayPollsItsOutputNumber)
{
    Camera cam({{"api", "axisv5"}, {"digital_output", "2"}});
    CamMediatorInfo info = cam.host.mediator.Info();
    info.outputNo = 2;
    cam.host.mediator.SetInfo(info);
    cam.dev.SetAuth(FakeAuth::Digest("admin", "pw"));
    cam.dev.On("GET", "/axis-cgi/io/output.cgi")
        .Replies({FakeReply::Ok("output2=active\n", "text/plain"), FakeReply::Ok("output2=inactive\n", "text/plain")});
    {
        AxisRelay det(cam.host.HandlerSet());
        ASSERT_EQ(0, det.Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(4, kSeamWaitUs));
    }
    EXPECT_EQ("/axis-cgi/io/output.cgi?checkactive=2", cam.dev.Request(0).target);
    EXPECT_FALSE(cam.dev.Request(0).HasHeader("Authorization"));
    EXPECT_EQ((TrigStates{{true, 1}, {false, 0}}), Changes(States(cam.host.eventBufMap.Log().History(), 1)));
    EXPECT_EQ((TrigStates{{false, 0}}), Changes(States(cam.host.eventBufMap.Log().History(), 0)));
}

// The doorbell page: input 1 active rings (level 1), every 500 ms.
TEST_F(Axis, DoorbellPollsInputOne)
{
    Camera cam({{"api", "axisv5"}, {"api_specific", "DI_CGI_QUERY"}}, 1);
    cam.dev.On("GET", "/axis-cgi/io/input.cgi")
        .Replies({FakeReply::Ok("input1=active\n", "text/plain"), FakeReply::Ok("input1=inactive\n", "text/plain")});
    {
        AxisDoorbell bell(cam.host.HandlerSet());
        ASSERT_EQ(0, bell.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
    }
    EXPECT_EQ("/axis-cgi/io/input.cgi?checkactive=1", cam.dev.Request(0).target);
    EXPECT_EQ((TrigStates{{true, 1}, {false, 0}}), Changes(States(cam.host.eventBuf.Log().History())));
}

// The header-event helpers.
TEST(AxisHeader, PatternsMotionAndChannels)
{
    struct Case {
        std::string data;
        std::string channel;
        bool trig;
        int level;
    };
    const std::vector<Case> motion = {
        {"xxM1:1;yy", "0", true, 0},
        {"xxM1:1;yy", "N", true, 100},
        {"ML0:040;ML1:060;", "0", false, 50},
        {"M0:1;ML0:040;", "N", true, 140},
    };
    for (const Case& c : motion) {
        int level = -1;
        EXPECT_EQ(c.trig, axisdet::ParseAxisMotionHdr(c.data.data(), static_cast<int>(c.data.size()), level, c.channel))
            << c.data;
        EXPECT_EQ(c.level, level) << c.data;
    }
    EXPECT_EQ("0", axisdet::ToZeroBasedChannel("0"));
    EXPECT_EQ("1", axisdet::ToZeroBasedChannel("2"));
    EXPECT_EQ("N", axisdet::ToZeroBasedChannel(""));
    int level = 0;
    EXPECT_TRUE(axisdet::MatchTrigPattern("T3:1", 4, level, "TN:1"));
    EXPECT_EQ(100, level);
    EXPECT_TRUE(axisdet::MatchTrigPattern("IO0:1", 5, level, "IO0:1"));
    EXPECT_FALSE(axisdet::MatchTrigPattern("IO0:", 4, level, "IO0:1"));
    EXPECT_EQ(0, level);
}

// The RTP header detector reads the recorder's RTSP fetch object (empty path, port 0): delivery
// switched on, the data read into its 512-byte buffer; each block is judged for the type.
TEST_F(Axis, Mp4HeaderEventsFromTheRtspFetch)
{
    owtest::DetHost host({{"api", "axisv3"}}, 1);
    CamMediatorInfo info = host.mediator.Info();
    info.detStmType = 1;
    host.mediator.SetInfo(info);
    {
        AxisMp4Detector td(host.HandlerSet(), 0, 3);
        std::string path = "x";
        int port = 9;
        EXPECT_EQ(0, td.GetPathPort(path, port));
        EXPECT_EQ("", path);
        EXPECT_EQ(0, port);
        ASSERT_EQ(0, td.Start());
        host.rtspFetch.PushEventBytes("xxT0:1yy");
        ASSERT_TRUE(vendortest::WaitForState(host.eventBuf.Log(), {true, 100}));
        EXPECT_TRUE(host.rtspFetch.Enabled());
        host.rtspFetch.PushEventBytes("xxT1:1yy");
        ASSERT_TRUE(host.eventBuf.Log().WaitUntil(
            [](const EventHistory& h) { return vendortest::Events(States(h)) == TrigStates{{true, 100}, {false, 0}}; },
            kSeamWaitUs));
    }
    EXPECT_EQ(std::make_pair(false, 0), States(host.eventBuf.Log().History()).back());
}

// Header events in the comment segment of the frames of the recorder's stream FIFO: only a
// segment beginning with 0A 03 counts; tampering of channel 0 is T0:1.
TEST_F(Axis, JpegCommentEventsFromTheStreamFifo)
{
    owtest::DetHost host({{"api", "axisv3"}}, 1);
    const auto frame = [](const std::string& comment) {
        const std::string jpeg = dettest::MakeJpeg({{0xFE, comment}});
        return std::vector<unsigned char>(jpeg.begin(), jpeg.end());
    };
    host.streamFifo.Push(frame("\x0a\x03T0:1;"));
    host.streamFifo.Push(frame("\x0a\x03T1:1;"));
    host.streamFifo.Push(frame("\x0a\x03T0:1;A0:1;"));
    {
        AxisJpgDetector td(host.HandlerSet(), 1, 3);
        ASSERT_EQ(0, td.Start());
        ASSERT_TRUE(host.eventBuf.Log().WaitForCount(3, kSeamWaitUs));
    }
    const TrigStates states = States(host.eventBuf.Log().History());
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {true, 100}}), TrigStates(states.begin(), states.begin() + 3));
    EXPECT_EQ(std::make_pair(false, 0), states.back());
}
