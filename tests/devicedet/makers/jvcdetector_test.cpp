#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jpegframes.h"
#include "makers/jvcdetector.h"
#include "vendortest.h"

using owtest::FakeReply;
using vendortest::Camera;
using vendortest::Changes;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Jvc : vendortest::VendorTest {};

std::string Comment(size_t size, char flag)
{
    std::string c(size, '0');
    if (size > 233) {
        c[233] = flag;
    }
    return c;
}

std::string Frame(const std::string& comment) { return dettest::MakeJpeg({{0xFE, comment}}); }

}  // namespace

// Motion flag at comment byte 233, over the camera's MJPEG stream (the driver's path for MJPEG
// over HTTP); a comment that ends before it is not triggered.
TEST_F(Jvc, MotionFlagOfTheMjpegComment)
{
    Camera cam({{"api", "jvc"}}, 1);
    cam.host.driver.detPath = "/cgi-bin/mjpeg";
    std::string parts;
    for (const std::string& c : {Comment(300, '1'), Comment(300, '0'), Comment(233, '1'), Comment(234, '1')}) {
        parts += vendortest::Part(Frame(c), "image/jpeg");
    }
    cam.dev.On("GET", "/cgi-bin/mjpeg").Reply(vendortest::OpenStream(parts));
    {
        JvcJpgMD md(cam.host.HandlerSet(), 0);
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(4, kSeamWaitUs));
        cam.dev.Stop();
    }
    const TrigStates states = States(cam.host.eventBuf.Log().History());
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {false, 0}, {true, 100}}), TrigStates(states.begin(), states.begin() + 4));
    EXPECT_EQ(std::make_pair(false, 0), states.back());
    EXPECT_EQ("SetDetVdoStmType(1,2)", cam.host.driver.Calls().at(0));
    int level = -1;
    EXPECT_FALSE(JvcJpgMD(cam.host.HandlerSet(), 1).IsTrig(nullptr, 0, level));
    EXPECT_EQ(-1, level);
}

// The same from the recorder's stream FIFO.
TEST_F(Jvc, MotionFlagFromTheStreamFifo)
{
    owtest::DetHost host({{"api", "jvcvnh"}}, 1);
    for (const std::string& c : {Comment(240, '1'), Comment(240, '2')}) {
        const std::string f = Frame(c);
        host.streamFifo.Push(std::vector<unsigned char>(f.begin(), f.end()));
    }
    {
        JvcJpgMD md(host.HandlerSet(), 1);
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
    }
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Changes(States(host.eventBuf.Log().History())));
}

// One parameter request per input and cycle; "make&200" up to a blank or the end triggers
// (level 1), any other value or a failed request does not.
TEST_F(Jvc, InputsPolledOneByOne)
{
    Camera cam({{"api", "jvcvnt"}, {"alarm_input", "2"}}, 1);
    cam.dev.On("GET", "/api/param")
        .WithQueryString("peripheral.input_pin.pin(1).status")
        .Replies({FakeReply::Ok("peripheral.input_pin.pin(1).status=make&200 x=1", "text/plain"),
                  FakeReply::Ok("peripheral.input_pin.pin(1).status=break&200", "text/plain")});
    cam.dev.On("GET", "/api/param")
        .WithQueryString("peripheral.input_pin.pin(2).status")
        .Replies({FakeReply::Status(500), FakeReply::Ok("peripheral.input_pin.pin(2).status=make&200", "text/plain")});
    {
        JvcDI di(cam.host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(4, kSeamWaitUs));
    }
    EXPECT_EQ("/api/param?peripheral.input_pin.pin(1).status", cam.dev.Request(0).target);
    EXPECT_EQ("/api/param?peripheral.input_pin.pin(2).status", cam.dev.Request(1).target);
    const TrigStates port0 = States(cam.host.eventBufMap.Log().History(), 0);
    const TrigStates port1 = States(cam.host.eventBufMap.Log().History(), 1);
    EXPECT_EQ((TrigStates{{true, 1}, {false, 0}}), TrigStates(port0.begin(), port0.begin() + 2));
    EXPECT_EQ((TrigStates{{false, 0}, {true, 1}}), TrigStates(port1.begin(), port1.begin() + 2));
    EXPECT_EQ(std::make_pair(false, 0), port1.back());
}
