#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rowtest.h"

using owtest::FakeReply;
using rowtest::ONE;
using rowtest::PORTS;
using vendortest::Camera;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Etrovision : vendortest::VendorTest {};

const std::map<std::string, std::string> kTwo = {{"api", "etrovision"}, {"alarm_input", "2"}};

// The verdicts of one detector on parts in turn (single state or every port).
TrigStates Sequence(const char* cls, const std::map<std::string, std::string>& cap, rowtest::Form form,
                    const std::vector<std::string>& parts, int threshold = -1)
{
    rowtest::Host h(cap);
    auto det = rowtest::Make(cls, h.Set());
    if (threshold >= 0) {
        dynamic_cast<DetectorBase&>(*det).StoreDetParam(1, {{3, std::to_string(threshold)}}, 0);
    }
    TrigStates got;
    for (const std::string& part : parts) {
        const TrigStates one = rowtest::JudgeReply(*rowtest::JudgeOf(det), part, form, 2);
        got.insert(got.end(), one.begin(), one.end());
    }
    return got;
}

}  // namespace

TEST_F(Etrovision, RepliesGiveTriggerAndLevel)
{
    const std::string inputs = "Input.I00.Status=low\nInput.I01.Status=high\n";
    rowtest::RunRuleCases({
        {"EtrovisionMD", kTwo, "md1=on\n", ONE, {{true, 100}}},
        {"EtrovisionAD", kTwo, "audio_rise=on\n", ONE, {{true, 100}}},
        {"EtrovisionAD", kTwo, "md1=on\n", ONE, {{false, 0}}},
        {"PixordMD", kTwo, "level=1;type=x;", ONE, {{true, 1}}},
        {"PixordMD", kTwo, "type=x;", ONE, {{false, 0}}},
        {"PixordV2MD", kTwo, "type=MOTION;", ONE, {{true, 0}}},
        {"PixordV2MD", kTwo, "type=MOTION;percent=35;", ONE, {{true, 35}}},
        {"PixordV2MD", kTwo, "type=OTHER;percent=5;", ONE, {{false, 0}}},
        {"PixordDI", kTwo, inputs, PORTS, {{true, 1}, {false, 0}}},
        {"PixordV2DI", kTwo, inputs, PORTS, {{true, 1}, {false, 0}}},
    });
}

// Etrovision keeps each key's last state until a part carries the key again; Pixord motion
// passes the stored threshold.
TEST_F(Etrovision, StatesKeptBetweenPartsAndThreshold)
{
    EXPECT_EQ((TrigStates{{true, 100}, {true, 100}, {false, 0}, {false, 0}}),
              Sequence("EtrovisionMD", kTwo, ONE, {"md1=on\n", "x=1\n", "md1=off\n", "x=1\n"}));
    EXPECT_EQ((TrigStates{{false, 0}, {true, 1}, {true, 1}, {true, 1}, {false, 0}, {true, 1}}),
              Sequence("EtrovisionDI", kTwo, PORTS, {"input2=on\n", "input1=on\n", "input1=off\nx=1\n"}));
    EXPECT_EQ((TrigStates{{true, 41}, {false, 40}}), Sequence("PixordMD", kTwo, ONE, {"level=41;", "level=40;"}, 40));
}

TEST_F(Etrovision, PathsFromTheDriverOrFixed)
{
    rowtest::RunPathCases({
        {"EtrovisionMD", kTwo, "", "", "/driver/stream", 7070},
        {"EtrovisionAD", kTwo, "", "", "/driver/stream", 7070},
        {"EtrovisionDI", kTwo, "", "", "/driver/stream", 7070},
        {"PixordMD", kTwo, "", "", "/driver/stream", 7070},
        {"PixordV2MD", kTwo, "", "", "/cgi-bin/admin/eventinfo", 0},
        {"PixordDI", kTwo, "", "", "/cgi-bin/admin/gpiostatus.cgi", 0},
        {"PixordV2DI", kTwo, "", "", "/cgi-bin/admin/gpiostatus.cgi", 0},
    });
    rowtest::Host h(kTwo);
    h.driver.detPathResult = 7;
    auto det = rowtest::Make("EtrovisionMD", h.Set());
    std::string path;
    int port = 0;
    EXPECT_EQ(-1, rowtest::JudgeOf(det)->PathPort(path, port));
}

// Motion, audio and inputs read one notify stream of the camera.
TEST_F(Etrovision, NotifyStreamIsShared)
{
    Camera cam({{"api", "etrovisionmpv2"}, {"alarm_input", "1"}});
    cam.host.driver.detPath = "/config/notify_stream.cgi";
    cam.dev.On("GET", "/config/notify_stream.cgi")
        .Reply(vendortest::OpenStream(vendortest::Part("md1=on\n") + vendortest::Part("input1=on\n") +
                                      vendortest::Part("md1=off\n")));
    {
        auto md = rowtest::Make("EtrovisionMD", cam.host.HandlerSet());
        auto di = rowtest::Make("EtrovisionDI", cam.host.HandlerSet());
        // The served detector starts before the owner, so that the first message finds it running.
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*di).Start());
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*md).Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(3, kSeamWaitUs));
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(3, kSeamWaitUs));
        cam.dev.Stop();
    }
    EXPECT_EQ(1, cam.dev.ConnectionCount());
    const TrigStates md = States(cam.host.eventBuf.Log().History());
    EXPECT_EQ((TrigStates{{true, 100}, {true, 100}, {false, 0}}), TrigStates(md.begin(), md.begin() + 3));
    const TrigStates di = States(cam.host.eventBufMap.Log().History(), 0);
    EXPECT_EQ((TrigStates{{false, 0}, {true, 1}, {true, 1}}), TrigStates(di.begin(), di.begin() + 3));
}

// The second generation's inputs: one status page a cycle, read also without a Content-Type.
TEST_F(Etrovision, PixordV2InputsReadAReplyWithoutContentType)
{
    Camera cam({{"api", "pixordv2"}, {"alarm_input", "2"}});
    const std::string body = "Input.I00.Status=low\nInput.I01.Status=high\n";
    cam.dev.On("GET", "/cgi-bin/admin/gpiostatus.cgi")
        .Replies({FakeReply::Raw("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body),
                  FakeReply::Status(500), rowtest::Page("Input.I01.Status=low\n")});
    {
        auto di = rowtest::Make("PixordV2DI", cam.host.HandlerSet());
        ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*di).Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(4, kSeamWaitUs));
    }
    const TrigStates port0 = States(cam.host.eventBufMap.Log().History(), 0);
    const TrigStates port1 = States(cam.host.eventBufMap.Log().History(), 1);
    EXPECT_EQ((TrigStates{{true, 1}, {false, 0}}), TrigStates(port0.begin(), port0.begin() + 2));
    EXPECT_EQ((TrigStates{{false, 0}, {true, 1}}), TrigStates(port1.begin(), port1.begin() + 2));
    EXPECT_EQ("/cgi-bin/admin/gpiostatus.cgi", cam.dev.Request(0).target);
}
