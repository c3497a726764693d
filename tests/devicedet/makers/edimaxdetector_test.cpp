#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "makers/edimaxdetector.h"
#include "vendortest.h"

using owtest::FakeReply;
using vendortest::Camera;
using vendortest::Changes;
using vendortest::kSeamWaitUs;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Edimax : vendortest::VendorTest {};

// A part whose header block carries the motion report (the fetcher hands on at most as many
// option bytes as the part has).
std::string MotionPart(const std::string& value)
{
    return "--evtb\r\nContent-Type: image/jpeg\r\nmotion-event: " + value + "\r\nContent-Length: 128\r\n\r\n" +
           std::string(128, 'J') + "\r\n";
}

std::string Windows(size_t size, unsigned char w1, unsigned char w2, unsigned char w3)
{
    std::string part(size, '\x01');
    const unsigned char w[] = {w1, w2, w3};
    for (size_t i = 0; i < 3 && 24 + i < size; ++i) {
        part[24 + i] = static_cast<char>(w[i]);
    }
    return part;
}

}  // namespace

// The header of each part: "1" triggers with 100, anything else does not; the path is the
// driver's for the mediator's video and stream type.
TEST_F(Edimax, MotionHeaderOfTheStream)
{
    Camera cam({{"api", "edimaxv2"}}, 1);
    CamMediatorInfo info = cam.host.mediator.Info();
    info.detVdoType = 1;
    info.detStmType = 2;
    cam.host.mediator.SetInfo(info);
    cam.host.driver.detPath = "/motion.cgi";
    cam.dev.On("GET", "/motion.cgi").Reply(vendortest::OpenStream(MotionPart("1") + MotionPart("0") + MotionPart("1")));
    {
        EdimaxMD md(cam.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(3, kSeamWaitUs));
        cam.dev.Stop();
    }
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {true, 100}, {false, 0}}),
              Changes(States(cam.host.eventBuf.Log().History())));
    EXPECT_EQ("/motion.cgi", cam.dev.Request(0).target);
    EXPECT_EQ(1, cam.host.driver.CallCount("SetDetVdoStmType"));
}

// With "MD_INTERVAL" a "1" holds for 10 s on the clock seam: "0" at 5 s and at 10 s is still
// triggered, at 11 s no longer; without the quirk "0" never triggers.
TEST_F(Edimax, MotionHeldTenSecondsWithTheQuirk)
{
    owtest::DetHost held({{"api", "edimaxv3"}, {"api_specific", "MD_INTERVAL"}});
    owtest::DetHost plain({{"api", "edimaxv3"}}, 1);
    EdimaxMD heldMd(held.HandlerSet());
    EdimaxMD plainMd(plain.HandlerSet());
    const auto judge = [](EdimaxMD& md, const std::string& value) {
        const std::string text = "Content-Type: text/plain\r\nmotion-event: " + value + "\r\n";
        int level = -1;
        const bool trig = md.IsTrig(text.c_str(), static_cast<int>(text.size()) + 1, level);
        return std::make_pair(trig, level);
    };
    EXPECT_EQ(std::make_pair(false, 0), judge(heldMd, "0"));
    EXPECT_EQ(std::make_pair(true, 100), judge(heldMd, "1"));
    EXPECT_EQ(std::make_pair(false, 0), judge(plainMd, "0"));
    clock.Advance(5 * 1000000LL);
    EXPECT_EQ(std::make_pair(true, 100), judge(heldMd, "0"));
    clock.Advance(5 * 1000000LL);
    EXPECT_EQ(std::make_pair(true, 100), judge(heldMd, "0"));
    clock.Advance(1 * 1000000LL);
    EXPECT_EQ(std::make_pair(false, 0), judge(heldMd, "0"));
    EXPECT_EQ(std::make_pair(false, 0), judge(heldMd, "other"));
    int level = -1;
    EXPECT_FALSE(heldMd.IsTrig("Content-Type: text/plain\r\n", 27, level));
    EXPECT_EQ(0, level);
}

// Binary parts: the highest of bytes 24-26 against the stored percentage (above, not equal); a
// part cut before byte 26 is not triggered, whatever the buffer holds after it.
TEST_F(Edimax, BinaryWindowLevels)
{
    Camera cam({{"api", "edimaxvp"}}, 1);
    cam.host.driver.detPath = "/vp.cgi";
    const std::string parts = vendortest::Part(Windows(27, 5, 40, 12), "application/octet-stream") +
                              vendortest::Part(Windows(27, 5, 30, 12), "application/octet-stream") +
                              vendortest::Part(Windows(26, 90, 90, 0), "application/octet-stream") +
                              vendortest::Part(Windows(40, 0, 0, 31), "application/octet-stream");
    cam.dev.On("GET", "/vp.cgi").Reply(vendortest::OpenStream(parts));
    {
        EdimaxVPMD md(cam.host.HandlerSet());
        md.StoreDetParam(1, {{2, "30"}}, 0);
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(4, kSeamWaitUs));
        cam.dev.Stop();
    }
    const TrigStates states = States(cam.host.eventBuf.Log().History());
    EXPECT_EQ((TrigStates{{true, 40}, {false, 30}, {false, 0}, {true, 31}}), TrigStates(states.begin(), states.begin() + 4));
}

// The GPIO page: inputs counted from 0, "low" is active (100).
TEST_F(Edimax, PolledInputsActiveLow)
{
    Camera cam({{"api", "edimaxvp"}, {"alarm_input", "2"}});
    cam.dev.On("GET", "/cgi/admin/param.cgi")
        .Replies({FakeReply::Ok("TriggerInStatus0=low\nTriggerInStatus1=high\n", "text/plain"),
                  FakeReply::Ok("TriggerInStatus0=high\nTriggerInStatus1=low\n", "text/plain")});
    {
        EdimaxVPDI di(cam.host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(4, kSeamWaitUs));
    }
    EXPECT_EQ("/cgi/admin/param.cgi?action=list&group=GPIO", cam.dev.Request(0).target);
    const TrigStates port0 = States(cam.host.eventBufMap.Log().History(), 0);
    const TrigStates port1 = States(cam.host.eventBufMap.Log().History(), 1);
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), TrigStates(port0.begin(), port0.begin() + 2));
    EXPECT_EQ((TrigStates{{false, 0}, {true, 100}}), TrigStates(port1.begin(), port1.begin() + 2));
}
