// Advantech I/O-module detectors: the UDP status poll of AdvantechDI against a scripted module.
#include "logcapture.h"
#include "udppeer.h"
#include "makers/advantechdetector.h"
#include "utils/dputils.h"
#include "vendortest.h"

namespace {

using owtest::FakeReply;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

class Advantech : public vendortest::VendorTest {};

TrigStates First(TrigStates states, size_t n)
{
    states.resize(n);
    return states;
}

TEST_F(Advantech, StatusBitsAreTheInputsThenAReset)
{
    owtest::DetHost host({{"api", "advantechio"}, {"alarm_input", "3"}}, 4);
    owtest::UdpPeer module;
    host.PointAt("127.0.0.1", module.Port());
    module.Replies({"!0105\r", "nothing\r", "!0102\r"});
    owtest::LogCapture log;
    {
        AdvantechDI di(host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(host.eventBufMap.Log().WaitForCount(9, kSeamWaitUs));
    }
    const EventHistory h = host.eventBufMap.Log().History();
    // Poll 1: bits 0 and 2; poll 2 has no "!01": all reset; poll 3: bit 1.
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {false, 0}}), First(States(h, 0), 3));
    EXPECT_EQ((TrigStates{{false, 0}, {false, 0}, {true, 100}}), First(States(h, 1), 3));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {false, 0}}), First(States(h, 2), 3));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::make_pair(false, 0), States(h, i).back()) << i;
    }
    EXPECT_TRUE(log.Contains("Cam[4]: Trig:1, Level:100"));
    const auto sent = module.Datagrams();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ("$016\r", sent[0]);
    EXPECT_GE(clock.Sleeps().size(), 2u);
}

TEST_F(Advantech, FourStatusDigitsWithTheQuirkAndNoModule)
{
    owtest::DetHost host({{"api", "advantechio"}, {"alarm_input", "2"}, {"api_specific", "STATUS_RESPONSE_V2"}}, 1);
    owtest::UdpPeer module;
    host.PointAt("127.0.0.1", module.Port());
    module.Replies({"!010003FFFF\r"});
    {
        AdvantechDI di(host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(host.eventBufMap.Log().WaitForCount(2, kSeamWaitUs));
    }
    const EventHistory h = host.eventBufMap.Log().History();
    EXPECT_EQ(std::make_pair(true, 100), States(h, 0).front());
    EXPECT_EQ(std::make_pair(true, 100), States(h, 1).front());

    owtest::DetHost gone({{"api", "advantechio"}, {"alarm_input", "2"}}, 2);
    gone.PointAt("127.0.0.1", owtest::UdpPeer::ClosedPort());
    {
        AdvantechDI di(gone.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(gone.eventBufMap.Log().WaitForCount(4, kSeamWaitUs));
    }
    for (const auto& r : gone.eventBufMap.Log().History()) {
        EXPECT_FALSE(r.trig);
    }
}

}  // namespace

namespace {

using vendortest::Camera;

const char* const kSid = "Z9Y8X7W6V5U";

// A JSON module on the fake device: the seed page, the login that sets the cookie, the input
// document behind it.
void ServeJsonModule(owtest::FakeDevice& dev, const std::string& doc, const std::vector<FakeReply>& docReplies = {})
{
    dev.On("GET", "/config").Reply(FakeReply::Ok("<input type=\"hidden\"name=\"seeddata\"value=\"12345678\">", "text/html"));
    dev.On("POST", "/config/index.html").Reply(FakeReply::Ok("ok", "text/html").SetCookie(std::string("adamsessionid=") + kSid));
    auto& route = dev.On("GET", doc).RequireCookie("adamsessionid", kSid);
    route.Replies(docReplies);
}

TEST_F(Advantech, JsonInputsBehindTheLogin)
{
    Camera cam({{"api", "advantechiov2"}, {"alarm_input", "3"}}, 5);
    ServeJsonModule(cam.dev, "/di_value/slot_0",
                    {FakeReply::Ok(R"({"DIVal":[{"Val":1},{"Val":0},{"Val":2}]})", "application/json")});
    owtest::LogCapture log;
    {
        AdvantechV2DI di(cam.host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(6, kSeamWaitUs));
    }
    const EventHistory h = cam.host.eventBufMap.Log().History();
    EXPECT_EQ((std::make_pair(true, 100)), States(h, 0).front());
    EXPECT_EQ((std::make_pair(false, 0)), States(h, 1).front());
    EXPECT_EQ((std::make_pair(false, 0)), States(h, 2).front());
    EXPECT_EQ((std::make_pair(false, 0)), States(h, 0).back());
    const auto reqs = cam.dev.Requests();
    ASSERT_GE(reqs.size(), 3u);
    EXPECT_EQ("GET /config", reqs[0].method + " " + reqs[0].target);
    EXPECT_EQ("seeddata=12345678&authdata=" + GetMd5String("12345678:admin:pw"), reqs[1].body);
    EXPECT_EQ("GET /di_value/slot_0", reqs[2].method + " " + reqs[2].target);
    EXPECT_EQ(std::string("adamsessionid=") + kSid, reqs[2].Header("Cookie"));
    EXPECT_FALSE(log.Contains(kSid));
}

TEST_F(Advantech, JsonAnalogInputsAndAFailedPollKeepsTheStates)
{
    Camera cam({{"api", "advantechiov2"}, {"alarm_input", "2"}, {"api_specific", "ANALOG_INPUT"}}, 6);
    ServeJsonModule(cam.dev, "/ai_value/slot_0",
                    {FakeReply::Ok(R"({"AIVal":[{"HiA":0},{"HiA":1}]})", "application/json"), FakeReply::Status(500)});
    {
        AdvantechV2DI di(cam.host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(2, kSeamWaitUs));
        // Later polls fail twice a period (with a login between): nothing more is reported.
        ASSERT_TRUE(cam.dev.WaitForRequests(12));
        EXPECT_EQ(2u, cam.host.eventBufMap.Log().History().size());
    }
    const EventHistory h = cam.host.eventBufMap.Log().History();
    EXPECT_EQ((TrigStates{{false, 0}, {false, 0}}), First(States(h, 0), 2));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), First(States(h, 1), 2));
}

}  // namespace
