// 2N intercom detectors: log subscription and pulls (renewed on code 12), the level carried
// into one empty pull, the doorbell key, inputs and relays by their own numbers.
#include "logcapture.h"
#include "requesttargets.h"
#include "makers/2ndetector.h"
#include "vendortest.h"

namespace {

using owtest::FakeReply;
using vendortest::Camera;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

class TwoN : public vendortest::VendorTest {};

FakeReply Json(const std::string& body) { return FakeReply::Ok(body, "application/json"); }

std::string Pull(const std::string& events)
{
    return R"({"success":true,"result":{"events":[)" + events + "]}}";
}

std::string Motion(const char* state)
{
    return std::string(R"({"id":1,"event":"MotionDetected","params":{"state":")") + state + "\"}}";
}

std::string Key(const char* event, const char* key)
{
    return std::string(R"({"event":")") + event + R"(","params":{"key":")" + key + "\"}}";
}

// The first `n` states written (then the detector's reset follows).
TrigStates First(TrigStates states, size_t n)
{
    states.resize(n);
    return states;
}

TEST_F(TwoN, MotionLevelsAcrossPulls)
{
    Camera cam({{"api", "2n"}}, 2);
    cam.dev.On("GET", "/api/log/subscribe").Reply(Json(R"({"success":true,"result":{"id":2121}})"));
    cam.dev.On("GET", "/api/log/pull")
        .Replies({Json(Pull(Motion("in") + "," + Motion("out"))), Json(Pull("")), Json(Pull(Motion("in"))),
                  Json(Pull("")), Json(Pull("")), Json(Pull(Motion("out"))), Json(Pull(""))});
    {
        ZNMD md(cam.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(7, kSeamWaitUs));
    }
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {true, 100}, {true, 100}, {false, 0}, {false, 0}, {false, 0}}),
              First(States(cam.host.eventBuf.Log().History()), 7));
    EXPECT_EQ("/api/log/subscribe?filter=MotionDetected", cam.dev.Request(0).target);
    EXPECT_EQ("/api/log/pull?id=2121", cam.dev.Request(1).target);
}

TEST_F(TwoN, RefusalWithCode12RenewsTheSubscription)
{
    Camera cam({{"api", "2n"}}, 2);
    cam.dev.On("GET", "/api/log/subscribe")
        .Replies({Json(R"({"success":true,"result":{"id":1}})"), Json(R"({"success":true,"result":{"id":2}})")});
    cam.dev.On("GET", "/api/log/pull")
        .Replies({Json(R"({"success":false,"error":{"code":12}})"), Json(Pull(R"({"event":"NoiseDetected","params":{"state":"in"}})")),
                  Json(R"({"success":false,"error":{"code":11}})")});
    {
        ZNAD ad(cam.host.HandlerSet());
        ASSERT_EQ(0, ad.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
    }
    const std::vector<std::string> targets = owtest::RequestTargets(cam.dev);
    ASSERT_GE(targets.size(), 5u);
    EXPECT_EQ((std::vector<std::string>{"/api/log/subscribe?filter=NoiseDetected", "/api/log/pull?id=1",
                                        "/api/log/subscribe?filter=NoiseDetected", "/api/log/pull?id=2",
                                        "/api/log/pull?id=2"}),
              std::vector<std::string>(targets.begin(), targets.begin() + 5));
    // No write for the refused pull; noise; then a refusal with another code: not triggered.
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), First(States(cam.host.eventBuf.Log().History()), 2));
}

TEST_F(TwoN, DoorbellKeyOne)
{
    Camera cam({{"api", "2n"}}, 2);
    cam.dev.On("GET", "/api/log/subscribe").Reply(Json(R"({"success":true,"result":{"id":"a7"}})"));
    cam.dev.On("GET", "/api/log/pull")
        .Replies({Json(Pull(Key("KeyPressed", "%2"))), Json(Pull(Key("KeyPressed", "%1") + "," + Key("KeyReleased", "%1"))),
                  Json(Pull("")), Json(Pull(Key("KeyPressed", "%1")))});
    {
        ZNDoorbell bell(cam.host.HandlerSet());
        ASSERT_EQ(0, bell.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(4, kSeamWaitUs));
    }
    EXPECT_EQ((TrigStates{{false, 0}, {true, 1}, {false, 0}, {true, 1}}), First(States(cam.host.eventBuf.Log().History()), 4));
    EXPECT_EQ("/api/log/subscribe?filter=KeyPressed,KeyReleased", cam.dev.Request(0).target);
}

TEST_F(TwoN, InputsAndRelaysByTheirNumbers)
{
    const std::string status =
        R"({"success":true,"result":{"ports":[{"port":"input1","state":0},{"port":"input2","state":1},)"
        R"({"port":"relay1","state":1},{"port":"relay2","state":0}]}})";
    Camera cam({{"api", "2n"}, {"alarm_input", "3"}, {"digital_output", "2"}}, 2);
    cam.dev.On("GET", "/api/io/status").Reply(Json(status));
    {
        ZNDI di(cam.host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(3, kSeamWaitUs));
    }
    const EventHistory h = cam.host.eventBufMap.Log().History();
    EXPECT_EQ(std::make_pair(false, 0), States(h, 0).front());
    EXPECT_EQ(std::make_pair(true, 1), States(h, 1).front());
    EXPECT_EQ(std::make_pair(false, 0), States(h, 2).front());  // no "input3"
    EXPECT_EQ("/api/io/status", cam.dev.Request(0).target);

    Camera relays({{"api", "2n"}, {"alarm_input", "3"}, {"digital_output", "2"}}, 3);
    relays.dev.On("GET", "/api/io/status").Reply(Json(status));
    {
        ZNRelay relay(relays.host.HandlerSet());
        ASSERT_EQ(0, relay.Start());
        ASSERT_TRUE(relays.host.eventBufMap.Log().WaitForCount(2, kSeamWaitUs));
    }
    const EventHistory r = relays.host.eventBufMap.Log().History();
    EXPECT_EQ(std::make_pair(true, 1), States(r, 0).front());
    EXPECT_EQ(std::make_pair(false, 0), States(r, 1).front());
}

TEST_F(TwoN, SubscriptionOverTlsWhenTheCameraIsSetToIt)
{
    Camera cam({{"api", "2n"}}, 2, true);
    cam.dev.On("GET", "/api/log/subscribe")
        .Replies({Json(R"({"success":true,"result":{"id":5}})"), Json(R"({"success":true,"result":{"id":6}})")});
    cam.dev.On("GET", "/api/log/pull")
        .Replies({Json(R"({"success":false,"error":{"code":12}})"), Json(Pull(Motion("in")))});
    {
        ZNMD md(cam.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(1, kSeamWaitUs));
    }
    // Every request, the renewal and the pulls after it, came over TLS.
    ASSERT_GE(cam.dev.RequestCount(), 4u);
    EXPECT_EQ("/api/log/pull?id=6", cam.dev.Request(3).target);
    EXPECT_EQ(0, cam.dev.TlsHandshakeFailures());
}

}  // namespace
