// IPUX detectors: data blocks judged directly (level scale by API name, threshold, short
// blocks), the stream-FIFO loops over units with extra data (every unit taken released once),
// and motion and inputs from the multipart stream whose path the driver gives (inputs alike, or
// active low by their own bits).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "makers/ipuxdetector.h"
#include "vendortest.h"

using vendortest::Camera;
using vendortest::Events;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

using Block = std::vector<unsigned char>;
using Caps = std::map<std::string, std::string>;

// A data block of `size` bytes with the level byte and the input byte (where they fit).
Block DataBlock(int level, int inputs, size_t size = 32)
{
    Block b(size, 0);
    if (size > 24) {
        b[24] = static_cast<unsigned char>(level);
    }
    if (size > 27) {
        b[27] = static_cast<unsigned char>(inputs);
    }
    return b;
}

std::pair<bool, int> JudgeMD(IpuxStmFifoMD& det, const Block& b, int start = -1)
{
    int level = start;
    std::unique_ptr<unsigned char[]> copy(new unsigned char[b.size() + 1]);
    std::copy(b.begin(), b.end(), copy.get());
    const bool trig = det.IsTrig(copy.get(), b.size(), level);
    return {trig, level};
}

std::pair<bool, int> JudgeDI(IpuxStmFifoDI& det, int port, const Block& b)
{
    int level = -1;
    std::unique_ptr<unsigned char[]> copy(new unsigned char[b.size() + 1]);
    std::copy(b.begin(), b.end(), copy.get());
    const bool trig = det.IsTrig(port, copy.get(), b.size(), level);
    return {trig, level};
}

void StoreThreshold(DetectorBase& det, int threshold)
{
    det.StoreDetParam(1, std::map<int, std::string>{{3, std::to_string(threshold)}}, 0);
}

struct Ipux : vendortest::VendorTest {};

}  // namespace

TEST_F(Ipux, MotionLevelByApiNameAndThreshold)
{
    owtest::DetHost fw1(Caps{{"api", "ipuxfw1"}});
    owtest::DetHost fiveM(Caps{{"api", "ipux5m"}});
    IpuxStmFifoMD raw(fw1.HandlerSet());
    IpuxStmFifoMD percent(fiveM.HandlerSet());
    EXPECT_EQ(std::make_pair(true, 99), JudgeMD(raw, DataBlock(255, 0)));
    EXPECT_EQ(std::make_pair(false, 0), JudgeMD(raw, DataBlock(0, 0)));
    EXPECT_EQ(std::make_pair(true, 100), JudgeMD(percent, DataBlock(150, 0)));
    EXPECT_EQ(std::make_pair(false, 7), JudgeMD(raw, DataBlock(200, 0, 24), 7)) << "short: level unchanged";
    StoreThreshold(raw, 50);
    StoreThreshold(percent, 99);
    EXPECT_EQ(std::make_pair(true, 78), JudgeMD(raw, DataBlock(200, 0)));
    EXPECT_EQ(std::make_pair(false, 50), JudgeMD(raw, DataBlock(128, 0)));
    EXPECT_EQ(std::make_pair(true, 100), JudgeMD(percent, DataBlock(150, 0)));
    EXPECT_EQ(std::make_pair(false, 99), JudgeMD(percent, DataBlock(99, 0)));

    IpuxStmFifoDI di(fw1.HandlerSet());
    EXPECT_EQ(std::make_pair(true, 1), JudgeDI(di, 0, DataBlock(0, 0x04)));
    EXPECT_EQ(std::make_pair(true, 1), JudgeDI(di, 2, DataBlock(0, 0x01)));
    EXPECT_EQ(std::make_pair(false, 0), JudgeDI(di, 0, DataBlock(0, 0x08)));
    EXPECT_EQ(std::make_pair(false, 0), JudgeDI(di, 0, DataBlock(0, 0x07, 27)));
}

// One unit a second; units without extra data or with a short block: motion not triggered,
// inputs unreported. Every unit taken is released once.
TEST_F(Ipux, StreamFifoLoopsReleaseEveryUnit)
{
    owtest::DetHost mdHost(Caps{{"api", "ipuxfw1"}}, 3);
    owtest::DetHost diHost(Caps{{"api", "ipuxfw1"}, {"alarm_input", "2"}}, 3);
    for (owtest::DetHost* h : {&mdHost, &diHost}) {
        h->streamFifo.Push(Block(100, 0xFF), DataBlock(255, 0x02));
        h->streamFifo.Push(Block(100, 0xFF));
        h->streamFifo.Push(Block(100, 0xFF), DataBlock(0, 0x00));
        h->streamFifo.Push(Block(100, 0xFF), DataBlock(255, 0x01, 20));
    }
    IpuxStmFifoMD md(mdHost.HandlerSet());
    IpuxStmFifoDI di(diHost.HandlerSet());
    ASSERT_EQ(0, md.Start());
    ASSERT_EQ(0, di.Start());
    ASSERT_TRUE(mdHost.eventBuf.Log().WaitForCount(6, kSeamWaitUs));
    ASSERT_TRUE(diHost.eventBufMap.Log().WaitForCount(6, kSeamWaitUs));
    EXPECT_EQ(0, md.Stop());
    EXPECT_EQ(0, di.Stop());
    const TrigStates mdStates = States(mdHost.eventBuf.Log().History());
    EXPECT_EQ((TrigStates{{true, 99}, {false, 0}, {false, 0}, {false, 0}, {false, 0}}),
              TrigStates(mdStates.begin(), mdStates.begin() + 5));
    const EventHistory h = diHost.eventBufMap.Log().History();
    for (int port = 0; port < 2; ++port) {
        const TrigStates s = States(h, port);
        ASSERT_GE(s.size(), 3u) << port;
        EXPECT_EQ((TrigStates{{true, 1}, {false, 0}, {false, 0}}), TrigStates(s.begin(), s.begin() + 3)) << port;
        EXPECT_EQ(std::make_pair(false, 0), s.back()) << port;
    }
    for (owtest::DetHost* host : {&mdHost, &diHost}) {
        EXPECT_EQ(4u, host->streamFifo.Served());
        EXPECT_EQ(4u, host->streamFifo.Released());
    }
}

// The driver names the HTTP stream of the detection codec; each part's block is judged.
TEST_F(Ipux, MotionFromTheMultipartStreamTheDriverNames)
{
    Camera cam(Caps{{"api", "ipuxfw1"}}, 8);
    CamMediatorInfo info = cam.host.mediator.Info();
    info.detVdoType = 1;
    cam.host.mediator.SetInfo(info);
    cam.host.driver.detPath = "cgi/mjpg/mjpeg.cgi?md=1";
    const Block hot = DataBlock(255, 0, 40);
    const Block cold = DataBlock(10, 0, 40);
    cam.dev.On("GET", "/cgi/mjpg/mjpeg.cgi")
        .Reply(vendortest::OpenStream(vendortest::Part(std::string(hot.begin(), hot.end()), "image/jpeg") +
                                      vendortest::Part(std::string(cold.begin(), cold.end()), "image/jpeg")));
    IpuxMD md(cam.host.HandlerSet());
    StoreThreshold(md, 20);
    ASSERT_EQ(0, md.Start());
    ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
    cam.dev.Stop();
    EXPECT_EQ(0, md.Stop());
    const TrigStates states = States(cam.host.eventBuf.Log().History());
    EXPECT_EQ((TrigStates{{true, 99}, {false, 4}}), TrigStates(states.begin(), states.begin() + 2));
    EXPECT_EQ("/cgi/mjpg/mjpeg.cgi?md=1", cam.dev.Request(0).target);
    const std::vector<std::string> calls = cam.host.driver.Calls();
    EXPECT_EQ(1, std::count(calls.begin(), calls.end(), "GetDetPathPort()"));
}

namespace {

std::string PartOf(const Block& b) { return vendortest::Part(std::string(b.begin(), b.end()), "image/jpeg"); }

// The first `n` states of a port.
TrigStates FirstStates(const EventHistory& h, int port, size_t n)
{
    const TrigStates s = States(h, port);
    return s.size() < n ? s : TrigStates(s.begin(), s.begin() + static_cast<TrigStates::difference_type>(n));
}

}  // namespace

// Any of the three input bits set: every input triggered, level 1; a part too short for the
// input byte (its buffer zeroed past it) never triggers.
TEST_F(Ipux, InputsFromTheMultipartStream)
{
    Camera cam(Caps{{"api", "ipux5m"}, {"alarm_input", "3"}}, 9);
    cam.host.driver.detPath = "cgi/mjpg/mjpeg.cgi?md=1";
    cam.dev.On("GET", "/cgi/mjpg/mjpeg.cgi")
        .Reply(vendortest::OpenStream(PartOf(DataBlock(0, 0x04)) + PartOf(DataBlock(0, 0x08)) +
                                      PartOf(DataBlock(0, 0x07, 27)) + PartOf(DataBlock(0, 0x01, 28))));
    IpuxDI di(cam.host.HandlerSet());
    EXPECT_EQ(2, di.GetDetType());
    ASSERT_EQ(0, di.Start());
    ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(12, kSeamWaitUs));
    cam.dev.Stop();
    EXPECT_EQ(0, di.Stop());
    const EventHistory h = cam.host.eventBufMap.Log().History();
    for (int port = 0; port < 3; ++port) {
        EXPECT_EQ((TrigStates{{true, 1}, {false, 0}, {false, 0}, {true, 1}}), FirstStates(h, port, 4)) << port;
        EXPECT_EQ(std::make_pair(false, 0), States(h, port).back()) << port;
    }
    EXPECT_EQ("/cgi/mjpg/mjpeg.cgi?md=1", cam.dev.Request(0).target);
}

// "DI_TRIGGER_ZERO": each input by its own bit of the input byte, active when clear, level 1.
// The inputs are served by the motion detector's stream (the shared channel), short parts
// included: the part's own length goes with it.
TEST_F(Ipux, ActiveLowInputsServedByTheMotionStream)
{
    Camera cam(Caps{{"api", "ipuxfw1"}}, 10);
    owtest::DetHost diHost(Caps{{"api", "ipuxfw1"}, {"alarm_input", "2"}, {"api_specific", "DI_TRIGGER_ZERO"}}, 10);
    cam.host.driver.detPath = "cgi/mjpg/mjpeg.cgi?md=1";
    cam.dev.On("GET", "/cgi/mjpg/mjpeg.cgi")
        .Reply(vendortest::OpenStream(PartOf(DataBlock(255, 0x01)) + PartOf(DataBlock(0, 0x02)) +
                                      PartOf(DataBlock(255, 0x00, 20)) + PartOf(DataBlock(0, 0x00))));
    IpuxMD md(cam.host.HandlerSet());
    IpuxDI di(diHost.HandlerSet());
    ASSERT_EQ(0, di.Start());
    ASSERT_EQ(0, md.Start());
    ASSERT_TRUE(diHost.eventBufMap.Log().WaitForCount(8, kSeamWaitUs));
    cam.dev.Stop();
    EXPECT_EQ(0, md.Stop());
    EXPECT_EQ(0, di.Stop());
    const EventHistory h = diHost.eventBufMap.Log().History();
    EXPECT_EQ((TrigStates{{false, 1}, {true, 1}, {false, 0}, {true, 1}}), FirstStates(h, 0, 4));
    EXPECT_EQ((TrigStates{{true, 1}, {false, 1}, {false, 0}, {true, 1}}), FirstStates(h, 1, 4));
    const TrigStates motion = States(cam.host.eventBuf.Log().History());
    ASSERT_GE(motion.size(), 4u);
    EXPECT_EQ((TrigStates{{true, 99}, {false, 0}, {false, 0}, {false, 0}}), TrigStates(motion.begin(), motion.begin() + 4));
    EXPECT_EQ(1u, cam.dev.RequestCount());
}

// Active low with ten inputs: ports past the input byte's eight bits test none and count as
// active. Bytes handed over without a fetched part are no part at all.
TEST_F(Ipux, ActiveLowInputsPastTheInputByte)
{
    Camera cam(Caps{{"api", "ipuxfw1"}, {"alarm_input", "10"}, {"api_specific", "DI_TRIGGER_ZERO"}}, 11);
    cam.host.driver.detPath = "cgi/mjpg/mjpeg.cgi?md=1";
    cam.dev.On("GET", "/cgi/mjpg/mjpeg.cgi").Reply(vendortest::OpenStream(PartOf(DataBlock(0, 0xFF))));
    IpuxDI di(cam.host.HandlerSet());
    const Block b = DataBlock(0, 0x00);
    int level = -1;
    EXPECT_FALSE(di.IsTrig(0, reinterpret_cast<const char*>(b.data()), static_cast<int>(b.size()), level));
    EXPECT_EQ(0, level);
    ASSERT_EQ(0, di.Start());
    ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(10, kSeamWaitUs));
    cam.dev.Stop();
    EXPECT_EQ(0, di.Stop());
    const EventHistory h = cam.host.eventBufMap.Log().History();
    for (int port = 0; port < 10; ++port) {
        const std::pair<bool, int> expected{port >= 8, 1};
        EXPECT_EQ(TrigStates{expected}, FirstStates(h, port, 1)) << port;
    }
}
