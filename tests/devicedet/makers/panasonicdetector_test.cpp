#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jpegframes.h"
#include "makers/panasonicdetector.h"
#include "vendortest.h"

using owtest::FakeReply;
using vendortest::Camera;
using vendortest::Changes;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Panasonic : vendortest::VendorTest {};

// A comment payload of `size` bytes with bytes 12 (threshold) and 13 (motion) where they fit.
std::string Comment(size_t size, unsigned char first, unsigned char threshold, unsigned char motion)
{
    std::string c(size, '\x20');
    const unsigned char bytes[] = {first, threshold, motion};
    const size_t at[] = {0, 12, 13};
    for (size_t i = 0; i < 3; ++i) {
        if (at[i] < size) {
            c[at[i]] = static_cast<char>(bytes[i]);
        }
    }
    return c;
}

std::vector<unsigned char> Frame(const std::string& comment)
{
    const std::string jpeg = dettest::MakeJpeg({{0xFE, comment}});
    return std::vector<unsigned char>(jpeg.begin(), jpeg.end());
}

}  // namespace

// Motion from the frames of the stream FIFO: byte 13 above byte 12 triggers, level 5 x byte 13
// capped at 100; a comment cut before byte 13 is not triggered with level 0.
TEST_F(Panasonic, MotionFromTheCommentOfFifoFrames)
{
    owtest::DetHost host({{"api", "panasonicfw3"}}, 1);
    host.streamFifo.Push(Frame(Comment(20, 0, 10, 12)));
    host.streamFifo.Push(Frame(Comment(20, 0, 30, 30)));
    host.streamFifo.Push(Frame(Comment(13, 0, 1, 0)));
    host.streamFifo.Push(Frame(Comment(14, 0, 1, 25)));
    {
        PanaJpgDIMD md(host.HandlerSet(), 1, 1, 0);
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(host.eventBuf.Log().WaitForCount(4, kSeamWaitUs));
    }
    const TrigStates states = States(host.eventBuf.Log().History());
    EXPECT_EQ((TrigStates{{true, 60}, {false, 100}, {false, 0}, {true, 100}}), TrigStates(states.begin(), states.begin() + 4));
    EXPECT_EQ(std::make_pair(false, 0), states.back());
}

// Inputs from the frames of the camera's MJPEG stream at the driver's path (MJPEG over HTTP):
// byte 0 read by the input mode, every port with the same state, level 1.
TEST_F(Panasonic, InputsFromTheMjpegStream)
{
    Camera cam({{"api", "panasonicfw4"}, {"alarm_input", "2"}}, 1);
    cam.host.driver.detPath = "/nphMotionJpeg";
    std::string parts;
    for (unsigned char b : {0x80, 0xC0, 0x00}) {
        const std::vector<unsigned char> f = Frame(Comment(4, b, 0, 0));
        parts += vendortest::Part(std::string(f.begin(), f.end()), "image/jpeg");
    }
    cam.dev.On("GET", "/nphMotionJpeg").Reply(vendortest::OpenStream(parts));
    {
        PanaJpgDIMD di(cam.host.HandlerSet(), 0, 2, 1);
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(6, kSeamWaitUs));
        cam.dev.Stop();
    }
    for (int port = 0; port < 2; ++port) {
        const TrigStates states = States(cam.host.eventBufMap.Log().History(), port);
        EXPECT_EQ((TrigStates{{true, 1}, {false, 1}, {true, 1}}), TrigStates(states.begin(), states.begin() + 3));
    }
    EXPECT_EQ("/nphMotionJpeg", cam.dev.Request(0).target);
    EXPECT_EQ("SetDetVdoStmType(1,2)", cam.host.driver.Calls().at(0));
}

// The input modes on byte 0.
TEST_F(Panasonic, InputModes)
{
    struct Case {
        int mode;
        unsigned char byte;
        bool trig;
    };
    const std::vector<Case> cases = {
        {0, 0x80, true}, {0, 0x7F, false}, {1, 0xC0, false}, {1, 0x80, true}, {1, 0x00, true},
        {2, 0x7F, true}, {2, 0x80, false}, {3, 0x80, false},
    };
    owtest::DetHost host({{"api", "panasonicfw1"}, {"alarm_input", "2"}}, 1);
    for (const Case& c : cases) {
        PanaJpgDIMD di(host.HandlerSet(), 1, 2, c.mode);
        const char payload[] = {static_cast<char>(c.byte)};
        int level = -1;
        EXPECT_EQ(c.trig, di.IsTrig(1, payload, 1, level)) << c.mode << " " << int(c.byte);
        EXPECT_EQ(1, level);
    }
}
