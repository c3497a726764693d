#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "makers/hikvisiondetector.h"
#include "vendortest.h"

using owtest::FakeReply;
using vendortest::Camera;
using vendortest::Changes;
using vendortest::kSeamWaitUs;
using vendortest::Part;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Hikvision : vendortest::VendorTest {};

std::string Event(const std::string& type, const std::string& state, const std::string& extra = "")
{
    return "<EventNotificationAlert><eventType>" + type + "</eventType><eventState>" + state + "</eventState>" +
           extra + "</EventNotificationAlert>";
}

std::string XmlPart(const std::string& xml) { return Part(xml, "application/xml"); }

}  // namespace

TEST(HikvisionParse, NodeValueNeedsTheClosingElement)
{
    std::string value;
    EXPECT_EQ(0, ParseNodeValueByKey("<eventType>VMD</eventType>", "eventType", value));
    EXPECT_EQ("VMD", value);
    EXPECT_EQ(-1, ParseNodeValueByKey("<eventType>VMD", "eventType", value));
    EXPECT_EQ(-1, ParseNodeValueByKey("<other>1</other>", "eventType", value));
}

// One ISAPI alert stream serves the motion, input and app detectors of a camera: an active
// VMD event holds until the routine message finds it 2 s old; an input turns off by itself
// after the clear delay; an app event sets its app and the quiet apps are reset. A second
// camera's stream reaches only its own buffers. Every state ends in a reset.
TEST_F(Hikvision, AlertStreamIsSharedAndHeldTriggersExpireOnTheRoutine)
{
    Camera a({{"api", "hikvisionv3"}, {"alarm_input", "2"}, {"api_specific", "CLEAR_DI_TRIG_8S"}}, 1);
    Camera b({{"api", "hikvisionv3"}, {"alarm_input", "2"}}, 2);
    a.dev.On("GET", "/ISAPI/Event/notification/alertStream")
        .Reply(vendortest::OpenStream(XmlPart(Event("VMD", "active")) +
                                      XmlPart(Event("IO", "active", "<inputIOPortID>1</inputIOPortID>")) +
                                      XmlPart(Event("fielddetection", "active"))));
    b.dev.On("GET", "/ISAPI/Event/notification/alertStream")
        .Reply(vendortest::OpenStream(XmlPart(Event("IO", "active", "<inputIOPortID>2</inputIOPortID>"))));
    DetAppParam field;
    field.appIndex = 3;
    DetAppParam tma;
    tma.appIndex = 9;
    {
        HikVisionV3MD md(a.host.HandlerSet());
        HikVisionV3DI di(a.host.HandlerSet());
        HikVisionV3App app(a.host.HandlerSet(), {field, tma});
        HikVisionV3DI otherDi(b.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_EQ(0, di.Start());
        ASSERT_EQ(0, app.Start());
        ASSERT_EQ(0, otherDi.Start());
        ASSERT_TRUE(vendortest::WaitForState(a.host.eventBuf.Log(), {false, 0}));
        ASSERT_TRUE(a.host.eventBufMap.Log().WaitUntil(
            [](const EventHistory& h) {
                return vendortest::Events(States(h, 0)) == TrigStates{{true, 1}, {false, 0}} &&
                       vendortest::Events(States(h, 3)) == TrigStates{{true, 100}, {false, 0}};
            },
            kSeamWaitUs));
        ASSERT_TRUE(vendortest::WaitForState(b.host.eventBufMap.Log(), {true, 1}, 1));
        a.dev.Stop();
        b.dev.Stop();
    }
    const EventHistory motion = a.host.eventBuf.Log().History();
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), vendortest::Events(States(motion)));
    // Held past at least one routine tick: the latch keeps 2 s from its stamp, but four
    // routine threads move the shared fake clock, and one of them may sleep between the
    // latch's stamp and the "on" record, so the recorded span can be one second short.
    int64_t on = -1;
    int64_t off = -1;
    for (const auto& r : motion) {
        if (r.trig && on < 0) {
            on = r.timeUs;
        }
        if (!r.trig && on >= 0 && off < 0) {
            off = r.timeUs;
        }
    }
    EXPECT_GE(off - on, 1000000);

    const EventHistory inputs = a.host.eventBufMap.Log().History();
    EXPECT_EQ((TrigStates{{false, 0}}), Changes(States(inputs, 1)));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), vendortest::Events(States(inputs, 3)));
    EXPECT_EQ((TrigStates{{false, 0}}), Changes(States(inputs, 9)));
    EXPECT_EQ((TrigStates{{true, 1}, {false, 0}}), vendortest::Events(States(b.host.eventBufMap.Log().History(), 1)));
    EXPECT_EQ(0u, States(b.host.eventBufMap.Log().History(), 3).size());
    EXPECT_EQ("GET /ISAPI/Event/notification/alertStream HTTP/1.1", a.dev.Request(0).requestLine);
    EXPECT_EQ(1u, a.dev.RequestCount());
}

// A two-lens camera on channel 2 takes only its own channel's motion.
TEST_F(Hikvision, MultiLensCameraTakesItsOwnChannel)
{
    Camera cam({{"api", "hikvisionv3"}, {"multilens", "2"}});
    CamMediatorInfo info = cam.host.mediator.Info();
    info.channel = "2";
    cam.host.mediator.SetInfo(info);
    cam.dev.On("GET", "/ISAPI/Event/notification/alertStream")
        .Reply(vendortest::OpenStream(XmlPart(Event("VMD", "active", "<channelID>1</channelID>")) +
                                      XmlPart(Event("VMD", "active", "<channelID>2</channelID>")) +
                                      XmlPart(Event("VMD", "inactive"))));
    {
        HikVisionV3MD md(cam.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(vendortest::WaitForState(cam.host.eventBuf.Log(), {true, 100}));
        ASSERT_TRUE(cam.dev.WaitForRequests(1));
        cam.dev.Stop();
    }
    // The first event (channel 1) stays off, the second sets, the inactive one clears.
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), vendortest::Events(States(cam.host.eventBuf.Log().History())));
}

// The older stream counts messages: the first three after the start repeat the saved state,
// then a VMD event is examined and repeated three times; a message of another type reports
// not triggered and keeps the saved state. The edge mode follows active and inactive events.
TEST_F(Hikvision, OlderStreamHoldsByMessageCount)
{
    struct Case {
        const char* name;
        const char* quirks;
        std::vector<std::string> events;
        TrigStates expected;
    };
    const std::string vmd = Event("VMD", "active");
    const std::string other = Event("IO", "active");
    const std::vector<Case> cases = {
        {"level", "",
         {vmd, vmd, vmd, vmd, other, other, other, other, vmd},
         {{false, 0}, {false, 0}, {false, 0}, {true, 100}, {true, 100}, {true, 100}, {true, 100}, {false, 0}, {true, 100}}},
        {"edge", "EDGE_TRIGGER_EVENT,MD_BY_CHANNEL",
         {Event("VMD", "active", "<channelID>2</channelID>"), Event("VMD", "active", "<channelID>1</channelID>"), other,
          Event("VMD", "inactive")},
         {{false, 0}, {true, 100}, {true, 100}, {false, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera cam({{"api", "hikvision"}, {"api_specific", c.quirks}});
        CamMediatorInfo info = cam.host.mediator.Info();
        info.channel = "1";
        cam.host.mediator.SetInfo(info);
        std::string parts;
        for (const auto& e : c.events) {
            parts += XmlPart(e);
        }
        cam.dev.On("GET", "/Event/notification/alertStream").Reply(vendortest::OpenStream(parts));
        {
            HikVisionMD md(cam.host.HandlerSet());
            ASSERT_EQ(0, md.Start());
            ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(c.expected.size(), kSeamWaitUs));
            cam.dev.Stop();
        }
        const TrigStates states = States(cam.host.eventBuf.Log().History());
        EXPECT_EQ(c.expected, TrigStates(states.begin(), states.begin() + static_cast<long>(c.expected.size())));
        EXPECT_EQ(std::make_pair(false, 0), states.back());
    }
}

// The door station's call status and the polled alert state are judged reply by reply.
TEST_F(Hikvision, PolledDoorbellAndAlertState)
{
    Camera cam({{"api", "hikvisionv3"}}, 1);
    cam.dev.On("GET", "/ISAPI/VideoIntercom/callStatus")
        .Replies({FakeReply::Ok("{\"CallStatus\":{\"status\":\"ring\"}}", "application/json"),
                  FakeReply::Ok("{\"CallStatus\":{\"status\":\"idle\"}}", "application/json"),
                  FakeReply::Ok("{\"Other\":1}", "application/json")});
    cam.dev.On("GET", "/CGI/Event/notification/alertState")
        .Replies({FakeReply::Ok(Event("VMD", "active"), "application/xml"),
                  FakeReply::Ok(Event("IO", "active"), "application/xml")});
    {
        HikVisionV3DoorBell bell(cam.host.HandlerSet());
        ASSERT_EQ(0, bell.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(3, kSeamWaitUs));
    }
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Changes(States(cam.host.eventBuf.Log().History())));
    EXPECT_EQ("/ISAPI/VideoIntercom/callStatus?format=json", cam.dev.Request(0).target);
    cam.host.eventBuf.Log().Clear();
    {
        HikVisionOnvifMD md(cam.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
    }
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Changes(States(cam.host.eventBuf.Log().History())));
}
