// StarDot and Imege detectors: StarDot frames with "SDM0" blocks judged directly and read from
// the stream FIFO stand-in (every unit taken released once), the StarDot I/O page (judged and
// polled), Imege motion lines judged directly
// and read from the fake device's multipart stream, and the Imege input poll of all inputs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/devicedetector.h"
#include "rowtest.h"
#include "makers/imegedetector.h"
#include "makers/stardotdetector.h"
#include "vendortest.h"

using owtest::FakeReply;
using vendortest::Camera;
using vendortest::Events;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

using Frame = std::vector<unsigned char>;
using Caps = std::map<std::string, std::string>;

// A frame of `size` bytes 0xAA whose "SDM0" has its "0" `distance` bytes before the end,
// followed by 32 zero bytes and, with `flag`, the 32nd set to 1 (the first when the 32nd lies
// past the frame's last byte).
Frame StarDotFrame(size_t size, size_t distance, bool flag)
{
    Frame f(size, 0xAA);
    const size_t zero = size - distance;
    const std::string marker = "SDM0";
    for (size_t i = 0; i < marker.size(); ++i) {
        f[zero - 3 + i] = static_cast<unsigned char>(marker[i]);
    }
    for (size_t i = 1; i <= 32 && zero + i < size; ++i) {
        f[zero + i] = 0;
    }
    if (flag) {
        f[zero + 32 < size - 1 ? zero + 32 : zero + 1] = 1;
    }
    return f;
}

std::pair<bool, int> JudgeFrame(StarDotStmFifoMD& det, const Frame& f)
{
    int level = -1;
    std::unique_ptr<unsigned char[]> copy(new unsigned char[f.size() + 1]);
    std::copy(f.begin(), f.end(), copy.get());
    const bool trig = det.IsTrig(f.empty() ? nullptr : copy.get(), f.size(), level);
    return {trig, level};
}

template <typename Det>
std::pair<bool, int> JudgeText(Det& det, const std::string& text)
{
    int level = -1;
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    const bool trig = det.IsTrig(buf.data(), static_cast<int>(buf.size()), level);
    return {trig, level};
}

std::pair<bool, int> JudgePort(ImegeDI& det, int port, const std::string& text)
{
    int level = -1;
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    const bool trig = det.IsTrig(port, buf.data(), static_cast<int>(buf.size()), level);
    return {trig, level};
}

struct StarDotImege : vendortest::VendorTest {};

}  // namespace

// The marker's "0" 32 to 199 bytes before the end; any of the 32 bytes after it set.
TEST_F(StarDotImege, StarDotMarkerAndItsFlags)
{
    owtest::DetHost host(Caps{{"api", "stardot"}});
    StarDotStmFifoMD md(host.HandlerSet());
    Frame lastByteSet = StarDotFrame(100, 32, false);
    lastByteSet[99] = 1;
    Frame secondLastSet = StarDotFrame(100, 32, false);
    secondLastSet[98] = 1;
    struct Case {
        const char* name;
        Frame frame;
        std::pair<bool, int> expect;
    } cases[] = {
        {"at 40, flag 32 set", StarDotFrame(300, 40, true), {true, 100}},
        {"at 40, all clear", StarDotFrame(300, 40, false), {false, 0}},
        {"at 199, flag set", StarDotFrame(300, 199, true), {true, 100}},
        {"at 200", StarDotFrame(300, 200, true), {false, 0}},
        {"at 250", StarDotFrame(300, 250, true), {false, 0}},
        {"at 31", StarDotFrame(300, 31, true), {false, 0}},
        {"at 32, only the last byte set", lastByteSet, {false, 0}},
        {"at 32, the byte before the last set", secondLastSet, {true, 100}},
        {"marker at the frame start", StarDotFrame(38, 35, true), {true, 100}},
        {"no marker", Frame(300, 0xAA), {false, 0}},
        {"short frame", Frame(20, 0xAA), {false, 0}},
        {"empty", Frame(), {false, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expect, JudgeFrame(md, c.frame)) << c.name;
    }
}

// One unit per second from the FIFO, each released once; no unit: not triggered.
TEST_F(StarDotImege, StarDotReadsTheStreamFifoAndReleasesEveryUnit)
{
    owtest::DetHost host(Caps{{"api", "stardot"}});
    host.streamFifo.Push(StarDotFrame(400, 60, true));
    host.streamFifo.Push(StarDotFrame(400, 60, false));
    host.streamFifo.Push(StarDotFrame(400, 60, true));
    StarDotStmFifoMD md(host.HandlerSet());
    ASSERT_EQ(0, md.Start());
    ASSERT_TRUE(host.eventBuf.Log().WaitForCount(5, kSeamWaitUs));
    EXPECT_EQ(0, md.Stop());
    const TrigStates states = States(host.eventBuf.Log().History());
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {true, 100}, {false, 0}, {false, 0}}),
              TrigStates(states.begin(), states.begin() + 5));
    EXPECT_EQ(std::make_pair(false, 0), states.back());
    EXPECT_EQ(3u, host.streamFifo.Served());
    EXPECT_EQ(3u, host.streamFifo.Released());
    ASSERT_FALSE(clock.Sleeps().empty());
    EXPECT_EQ(1000000, clock.Sleeps().at(0));
}

// "trigger1" exactly 0 is active, on every input alike.
TEST_F(StarDotImege, StarDotInputRule)
{
    const Caps cap{{"api", "stardot"}, {"alarm_input", "3"}};
    const TrigStates on(3, {true, 100});
    const TrigStates off(3, {false, 0});
    rowtest::RunRuleCases({
        {"StarDotDI", cap, "trigger1=0\n", rowtest::PORTS, on},
        {"StarDotDI", cap, "io=1\ntrigger1 = 0\ntrigger2=1\n", rowtest::PORTS, on},
        {"StarDotDI", cap, "trigger1=1\n", rowtest::PORTS, off},
        {"StarDotDI", cap, "trigger1=00\n", rowtest::PORTS, off},
        {"StarDotDI", cap, "trigger2=0\n", rowtest::PORTS, off},
        {"StarDotDI", cap, "trigger1\n", rowtest::PORTS, off},
        {"StarDotDI", cap, "", rowtest::PORTS, off},
    });
    rowtest::RunPathCases({{"StarDotDI", cap, "", "", "/io.cgi", 0}});
}

// The I/O page polled once a second; the type is held directly, outside the shared channel.
TEST_F(StarDotImege, StarDotInputPoll)
{
    Camera cam(Caps{{"api", "stardot"}, {"alarm_input", "2"}}, 5);
    cam.dev.On("GET", "/io.cgi").Reply(FakeReply::Ok("trigger1=0\ntrigger2=1\n", "text/plain"));
    auto di = rowtest::Make("StarDotDI", cam.host.HandlerSet());
    ASSERT_NE(nullptr, di);
    EXPECT_EQ(2, dynamic_cast<DeviceDetector&>(*di).GetDetType());
    EXPECT_EQ(0u, SharedDetRegistry::OwnerCount());
    ASSERT_EQ(0, dynamic_cast<DetectorBase&>(*di).Start());
    EXPECT_TRUE(vendortest::WaitForState(cam.host.eventBufMap.Log(), {true, 100}, 1));
    EXPECT_EQ(0, dynamic_cast<DetectorBase&>(*di).Stop());
    const EventHistory h = cam.host.eventBufMap.Log().History();
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(h, 0)));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(h, 1)));
    EXPECT_EQ("/io.cgi", cam.dev.Request(0).target);
}

TEST_F(StarDotImege, ImegeMotionValueAgainstObjectSize)
{
    owtest::DetHost host(Caps{{"api", "imege"}});
    ImegeMD md(host.HandlerSet());
    struct Case {
        const char* name;
        std::string part;
        std::pair<bool, int> expect;
    } cases[] = {
        {"value 5 of 3", "value=5;objectsize=3;", {true, 5}},
        {"value 2 of 3", "value=2;objectsize=3;", {false, 2}},
        {"value 0 skipped", "value=0;objectsize=0;", {false, 0}},
        {"second line decides", "value=2;objectsize=3;\nvalue=4;objectsize=4;\nvalue=9;objectsize=1;", {true, 4}},
        {"last value kept", "value=3;objectsize=9;\nvalue=0;objectsize=0;\nobjectsize=1;", {false, 3}},
        {"no object size", "value=5;", {false, 0}},
        {"garbage", "\x01\x02 value", {false, 0}},
        {"empty", "", {false, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expect, JudgeText(md, c.part)) << c.name;
    }
}

TEST_F(StarDotImege, ImegeMotionStream)
{
    Camera cam(Caps{{"api", "imege"}}, 4);
    cam.dev.On("GET", "/operator/get_md.cgi")
        .Reply(vendortest::OpenStream(vendortest::Part("value=7;objectsize=5;\n") +
                                      vendortest::Part("value=1;objectsize=5;\n")));
    ImegeMD md(cam.host.HandlerSet());
    ASSERT_EQ(0, md.Start());
    ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
    cam.dev.Stop();
    EXPECT_EQ(0, md.Stop());
    const TrigStates states = States(cam.host.eventBuf.Log().History());
    EXPECT_EQ((TrigStates{{true, 7}, {false, 1}}), TrigStates(states.begin(), states.begin() + 2));
    EXPECT_EQ("/operator/get_md.cgi", cam.dev.Request(0).target);
}

// One request names every input; each input reads its own key.
TEST_F(StarDotImege, ImegeInputsFromOneParameterRequest)
{
    Camera cam(Caps{{"api", "imege"}, {"alarm_input", "3"}}, 6);
    cam.dev.On("GET", "/operator/get_param.cgi")
        .Reply(FakeReply::Ok("surveillance.eventdido.di_current_state_2=0\n"
                             "surveillance.eventdido.di_current_state=1\n"
                             "surveillance.eventdido.di_current_state_3=1\n",
                             "text/plain"));
    ImegeDI di(cam.host.HandlerSet());
    ASSERT_EQ(0, di.Start());
    EXPECT_TRUE(vendortest::WaitForState(cam.host.eventBufMap.Log(), {true, 100}, 2));
    EXPECT_EQ(0, di.Stop());
    const EventHistory h = cam.host.eventBufMap.Log().History();
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(h, 0)));
    EXPECT_EQ(TrigStates{}, Events(States(h, 1)));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(h, 2)));
    EXPECT_EQ("/operator/get_param.cgi?surveillance.eventdido.di_current_state"
              "&surveillance.eventdido.di_current_state_2&surveillance.eventdido.di_current_state_3",
              cam.dev.Request(0).target);

    EXPECT_EQ(std::make_pair(false, 0), JudgePort(di, 0, "surveillance.eventdido.di_current_state=10\n"));
    EXPECT_EQ(std::make_pair(false, 0), JudgePort(di, 1, "surveillance.eventdido.di_current_state=1\n"));
    EXPECT_EQ(std::make_pair(false, 0), JudgePort(di, 0, ""));
}
