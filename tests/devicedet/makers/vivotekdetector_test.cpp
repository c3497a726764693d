#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "jpegframes.h"
#include "makers/vivotekdetector.h"
#include "wsserver.h"
#include "vendortest.h"

using owtest::FakeReply;
using owtest::FakeSession;
using vendortest::Camera;
using vendortest::Changes;
using vendortest::Events;
using vendortest::kSeamWaitUs;
using vendortest::LinePeer;
using vendortest::States;
using vendortest::TrigStates;

namespace {

struct Vivotek : vendortest::VendorTest {};

TrigStates First(const TrigStates& all, size_t n) { return TrigStates(all.begin(), all.begin() + static_cast<long>(std::min(n, all.size()))); }

bool WaitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 5000 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace

// The older inputs: one page per input in order, "H" is active (level 1).
TEST_F(Vivotek, Generation2InputPagePerInput)
{
    Camera cam({{"api", "vivotek2"}, {"alarm_input", "2"}}, 1);
    cam.dev.On("GET", "/cgi-bin/getdi.cgi")
        .Handle([](const owtest::FakeRequest& r) {
            return FakeReply::Ok(r.target.find("di1") != std::string::npos ? "DI1=H\n" : "DI2=h\n", "text/plain");
        });
    {
        Vivotek2DI di(cam.host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(4, kSeamWaitUs));
    }
    EXPECT_EQ("/cgi-bin/getdi.cgi?di1", cam.dev.Request(0).target);
    EXPECT_EQ("/cgi-bin/getdi.cgi?di2", cam.dev.Request(1).target);
    EXPECT_EQ((TrigStates{{true, 1}, {false, 0}}), Changes(States(cam.host.eventBufMap.Log().History(), 0)));
    EXPECT_EQ((TrigStates{{false, 0}}), Changes(States(cam.host.eventBufMap.Log().History(), 1)));
}

// One page for all inputs: keys from di0 (a video server's channel n reads di<n-1> into index
// 0); a failed poll reports nothing, the inputs keep their state.
TEST_F(Vivotek, Generation8InputsOfOnePage)
{
    {
        Camera cam({{"api", "vivotek8"}, {"alarm_input", "4"}}, 1);
        cam.dev.On("GET", "/cgi-bin/dido/getdi.cgi")
            .Replies({FakeReply::Ok("di0=1\ndi1=0\ndi2=1\ndi3=0\n", "text/plain"), FakeReply::Status(500),
                      FakeReply::Ok("di0=0\n", "text/plain")});
        {
            Vivotek8DI di(cam.host.HandlerSet(), 3);
            ASSERT_EQ(0, di.Start());
            ASSERT_TRUE(cam.host.eventBufMap.Log().WaitForCount(8, kSeamWaitUs));
        }
        EXPECT_EQ("/cgi-bin/dido/getdi.cgi?", cam.dev.Request(0).target);
        const std::vector<TrigStates> ports = {{{true, 1}, {false, 0}}, {{false, 0}, {false, 0}}, {{true, 1}, {false, 0}},
                                               {{false, 0}, {false, 0}}};
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(ports[static_cast<size_t>(p)], First(States(cam.host.eventBufMap.Log().History(), p), 2)) << p;
        }
    }
    Camera vs({{"api", "vivotekvs"}, {"alarm_input", "4"}}, 2);
    CamMediatorInfo info = vs.host.mediator.Info();
    info.channel = "3";
    vs.host.mediator.SetInfo(info);
    vs.dev.On("GET", "/cgi-bin/dido/getdi.cgi").Reply(FakeReply::Ok("di0=0\ndi2=1\n", "text/plain"));
    {
        Vivotek8DI di(vs.host.HandlerSet(), 4);
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(vendortest::WaitForState(vs.host.eventBufMap.Log(), {true, 1}, 0));
    }
    for (const auto& r : vs.host.eventBufMap.Log().History()) {
        EXPECT_EQ(0, r.index);
    }
}

// The volume lines against the alarm level the side thread reads (at once, then every 5 s);
// audio detection is switched on at once. A line of 0 never triggers; a line equal to the
// level does; "35abc" reads as 35. A page without the key leaves the level.
TEST_F(Vivotek, AudioLevelAgainstTheCamerasAlarmLevel)
{
    Camera cam({{"api", "vivotek8"}, {"audio_detect", "h264"}}, 1);
    owtest::FakeRoute& page = cam.dev.On("GET", "/cgi-bin/admin/getparam.cgi")
                                  .Replies({FakeReply::Ok("audioin_c0_alarm_level=40\n", "text/plain"),
                                            FakeReply::Ok("other=1\n", "text/plain")});
    LinePeer peer({"10", "60", "0", "40"}, {"0"});
    cam.dev.On("GET", "/cgi-bin/admin/volalarm.cgi").Reply(FakeReply::Raw("")).TakeOver([&peer](FakeSession& s) {
        peer.Serve(s);
    });
    {
        Vivotek8AD ad(cam.host.HandlerSet());
        ASSERT_TRUE(WaitFor([&] { return ad.Threshold() == 40; }));
        EXPECT_EQ(1, cam.host.driver.CallCount("SetAudioDet"));
        vendortest::LetSideThreadsRun(11 * 1000000LL);
        EXPECT_GE(page.Served(), 2);
        EXPECT_EQ(40, ad.Threshold());
        const std::vector<std::pair<std::string, std::pair<bool, int>>> lines = {
            {"0", {false, -1}}, {"39", {false, -1}}, {"40", {true, 100}}, {"35abc", {false, -1}}, {" 41", {true, 100}}};
        for (const auto& l : lines) {
            int level = -1;
            EXPECT_EQ(l.second.first, ad.IsTrig(l.first.c_str(), 2048, level)) << l.first;
            EXPECT_EQ(l.second.second, level) << l.first;
        }
        ASSERT_EQ(0, ad.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitUntil(
            [](const EventHistory& h) { return Events(States(h)) == TrigStates{{true, 100}, {false, 0}, {true, 100}, {false, 0}}; },
            kSeamWaitUs));
        peer.Quit();
        cam.dev.Stop();
    }
    EXPECT_EQ("/cgi-bin/admin/getparam.cgi?audioin_c0_alarm_level", cam.dev.Request(0).target);
}

// Without audio detection in the capability there is no side thread: no page, no switch-on,
// and the detector goes at once; until a level is read any positive volume triggers.
TEST_F(Vivotek, AudioWithoutCapabilityHasNoSideThread)
{
    Camera cam({{"api", "vivotek8"}}, 1);
    {
        Vivotek8AD ad(cam.host.HandlerSet());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        int level = -1;
        EXPECT_TRUE(ad.IsTrig("1", 2, level));
        EXPECT_EQ(100, level);
    }
    EXPECT_EQ(0u, cam.dev.RequestCount());
    EXPECT_EQ(0, cam.host.driver.CallCount("SetAudioDet"));
}

// ---- the user-data block of the video ----

namespace {

// Bits written most significant first.
struct Bits {
    std::string bytes;
    int count = 0;
    Bits& Put(uint64_t value, int n)
    {
        for (int i = n - 1; i >= 0; --i) {
            if (count % 8 == 0) {
                bytes.push_back('\0');
            }
            if ((value >> i) & 1u) {
                bytes.back() = static_cast<char>(bytes.back() | (0x80 >> (count % 8)));
            }
            ++count;
        }
        return *this;
    }
};

// An enabled window record.
Bits& Window(Bits& b, bool alert, unsigned level) { return b.Put(1, 1).Put(alert ? 1 : 0, 1).Put(level, 7).Put(0, 40); }

// User data as the camera sends it: a lead, the FourCC, a zero at +5, the length byte at +15
// (the block in 32-bit words) and the block padded to whole words.
std::string UserData(std::string block, const std::string& fourCC = "h264", const std::string& lead = "ab")
{
    while (block.size() % 4 != 0) {
        block.push_back('\0');
    }
    std::string head = lead + fourCC + std::string("\x01\x00", 2) + std::string(9, '\x07');
    head.push_back(static_cast<char>(block.size() / 4));
    return head + block;
}

std::pair<bool, int> Check(const std::string& data, int detType)
{
    int level = -1;
    const bool trig = vivotekdet::CheckTrigValInAppData(data.data(), static_cast<int>(data.size()), level, detType);
    return {trig, level};
}

}  // namespace

// Motion windows packed from bit 0 (a disabled one takes one bit), tampering (0x18, alert at
// +2) and PIR (0xE0/0xE1); the FourCC must be followed by a zero at +5.
TEST(VivotekUserData, BlocksOfEachType)
{
    Bits second;
    second.Put(0, 1);
    Window(second, true, 50);
    Bits three;
    Window(Window(Window(three, false, 10), false, 20), false, 30);
    struct Case {
        const char* name;
        std::string data;
        int detType;
        std::pair<bool, int> want;
    };
    const std::vector<Case> cases = {
        {"second window alerts", UserData(second.bytes), 1, {true, 50}},
        {"no window alerts", UserData(three.bytes, "jpeg"), 1, {false, 30}},
        {"tampering", UserData(std::string("\x01\x18\x00\x80", 4)), 3, {true, 100}},
        {"tampering at the end", UserData(std::string("\x01\x02\x03\x18", 4)), 3, {false, 0}},
        {"no tampering byte", UserData(std::string("\x01\x02\x03\x04", 4)), 3, {false, 0}},
        {"pir", UserData(std::string("\x05\xE1", 2), "mp4v"), 6, {true, 100}},
        {"pir off", UserData(std::string("\x05\xE0\xE1", 3), "h265"), 6, {false, 0}},
        {"fourcc without zero", "h264xy" + UserData(std::string("\xE1", 1)), 6, {true, 100}},
        {"unknown type", UserData(std::string("\xE1", 1)), 2, {false, 0}},
        {"no fourcc", std::string(40, 'x'), 1, {false, 0}},
        {"four bytes", "h264", 1, {false, 0}},
        {"short data", std::string("\x01\xE1\x00", 3), 6, {false, 0}},
        {"empty block", UserData(""), 1, {false, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, Check(c.data, c.detType)) << c.name;
    }
    const unsigned char bits[] = {0xA5};
    EXPECT_EQ(0x5, vivotekdet::GetBitValueByCnt(bits, 1, 4, 4));
    EXPECT_EQ(0x5, vivotekdet::GetBitValueByCnt(bits, 1, 4, 6));
    EXPECT_EQ(0, vivotekdet::GetBitValueByCnt(bits, 1, 0, 0));
}

// Data cut right before any field (the length byte, the block, a window record, the tampering
// alert byte) is not triggered and reads nothing past its end (each cut is a copy of exactly
// that size).
TEST(VivotekUserData, CutDataIsNotTriggered)
{
    Bits second;
    second.Put(0, 1);
    Window(second, true, 50);
    const std::vector<std::pair<std::string, int>> full = {
        {UserData(second.bytes), 1}, {UserData(std::string("\x01\x18\x00\x80", 4)), 3}, {UserData(std::string("\xE1", 1)), 6}};
    for (const auto& f : full) {
        ASSERT_TRUE(Check(f.first, f.second).first);
        for (size_t n = 0; n < f.first.size(); ++n) {
            const std::string cut = f.first.substr(0, n);
            std::vector<char> exact(cut.begin(), cut.end());
            int level = -1;
            EXPECT_FALSE(vivotekdet::CheckTrigValInAppData(exact.empty() ? nullptr : exact.data(), static_cast<int>(n),
                                                           level, f.second))
                << f.second << " cut at " << n;
            EXPECT_EQ(0, level);
        }
    }
}

// Motion from the APP2 segment of the stream FIFO's frames (the user-data formats), and from
// the old APP0 layout (bit 0 of byte 6, level from byte 7); an APP0 segment of 7 bytes is not
// triggered.
TEST_F(Vivotek, JpegSegmentsOfTheFifo)
{
    Bits second;
    second.Put(0, 1);
    Window(second, true, 50);
    const auto frame = [](int marker, const std::string& payload) {
        const std::string jpeg = dettest::MakeJpeg({{marker, payload}});
        return std::vector<unsigned char>(jpeg.begin(), jpeg.end());
    };
    owtest::DetHost host({{"api", "vivotek8"}}, 1);
    host.streamFifo.Push(frame(0xE2, UserData(second.bytes)));
    host.streamFifo.Push(frame(0xE2, UserData(std::string(4, '\0'))));
    owtest::DetHost old({{"api", "vivotek2"}}, 2);
    old.streamFifo.Push(frame(0xE0, std::string("\0\0\0\0\0\0\x01\x03", 8)));
    old.streamFifo.Push(frame(0xE0, std::string("\0\0\0\0\0\0\x01", 7)));
    old.streamFifo.Push(frame(0xE0, std::string("\0\0\0\0\0\0\x01\x0F", 8)));
    {
        VivotekJpgDetector md(host.HandlerSet(), 1, 3, 1);
        VivotekJpgDetector oldMd(old.HandlerSet(), 1, 0, 1);
        ASSERT_EQ(0, md.Start());
        ASSERT_EQ(0, oldMd.Start());
        ASSERT_TRUE(host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
        ASSERT_TRUE(old.eventBuf.Log().WaitForCount(3, kSeamWaitUs));
    }
    EXPECT_EQ((TrigStates{{true, 50}, {false, 0}}), First(States(host.eventBuf.Log().History()), 2));
    EXPECT_EQ((TrigStates{{true, 24}, {false, 0}, {true, 96}}), First(States(old.eventBuf.Log().History()), 3));
    EXPECT_EQ(std::make_pair(false, 0), States(old.eventBuf.Log().History()).back());
}

// PIR from the RTP header extensions of the recorder's RTSP stream.
TEST_F(Vivotek, RtpExtensionsOfTheRtspFetch)
{
    owtest::DetHost host({{"api", "vivotek8"}}, 1);
    CamMediatorInfo info = host.mediator.Info();
    info.detStmType = 1;
    host.mediator.SetInfo(info);
    {
        VivotekMp4Detector pd(host.HandlerSet(), 3, 6);
        ASSERT_EQ(0, pd.Start());
        const std::string on = UserData(std::string("\xE1", 1));
        host.rtspFetch.PushExtData(std::vector<unsigned char>(on.begin(), on.end()));
        ASSERT_TRUE(vendortest::WaitForState(host.eventBuf.Log(), {true, 100}));
        const std::string off = UserData(std::string("\xE0", 1));
        host.rtspFetch.PushExtData(std::vector<unsigned char>(off.begin(), off.end()));
        ASSERT_TRUE(host.eventBuf.Log().WaitUntil(
            [](const EventHistory& h) { return Events(States(h)) == TrigStates{{true, 100}, {false, 0}}; }, kSeamWaitUs));
    }
}

// Tampering detection is switched on in the camera by a side thread, at once and again after
// 30 min, where the camera lists tampering for the stream's codec; the thread goes with the
// detector, started or not. Motion and PIR detectors have none.
TEST_F(Vivotek, TamperingSwitchedOnBySideThread)
{
    const auto threads = [] {
        size_t n = 0;
        for (DIR* d = opendir("/proc/self/task"); d != nullptr;) {
            for (dirent* e = readdir(d); e != nullptr; e = readdir(d)) {
                n += e->d_name[0] != '.' ? 1 : 0;
            }
            closedir(d);
            break;
        }
        return n;
    };
    const size_t before = threads();
    owtest::DetHost host({{"api", "vivotek8"}, {"tampering_detect", "mjpeg,h264"}}, 1);
    {
        VivotekJpgDetector td(host.HandlerSet(), 1, 3, 3);
        EXPECT_TRUE(WaitFor([&] { return threads() == before + 1; }));
        ASSERT_TRUE(WaitFor([&] { return host.driver.CallCount("SetTamperingDet") == 1; }));
        vendortest::LetSideThreadsRun(1801 * 1000000LL);
        EXPECT_EQ(2, host.driver.CallCount("SetTamperingDet"));
    }
    {
        VivotekMp4Detector td(host.HandlerSet(), 3, 3);
        ASSERT_TRUE(WaitFor([&] { return host.driver.CallCount("SetTamperingDet") == 3; }));
    }
    owtest::DetHost mjpegOnly({{"api", "vivotek8"}, {"tampering_detect", "mjpeg"}}, 2);
    {
        VivotekMp4Detector td(mjpegOnly.HandlerSet(), 3, 3);
        VivotekJpgDetector md(mjpegOnly.HandlerSet(), 1, 3, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(0, mjpegOnly.driver.CallCount("SetTamperingDet"));
    // A joined thread's task may linger a moment.
    EXPECT_TRUE(WaitFor([&] { return threads() == before; }));
}

// Analytics apps from the camera's "Event" messages: cell motion with any Status 1, rules by
// their last known edge; a rule whose last edge is of another kind is not reported.
TEST_F(Vivotek, AppEventsOverWebSocket)
{
    const char* event =
        "{\"Tag\":\"Event\",\"Data\":[{\"CellMotionInfo\":[{\"Status\":0},{\"Status\":1}]},"
        "{\"BehaviorAlarmInfo\":[{\"RuleType\":\"LineCrossing\",\"EdgeEvent\":\"Rising\"},"
        "{\"RuleType\":\"Loitering\",\"EdgeEvent\":\"Rising\"},{\"RuleType\":\"Loitering\",\"EdgeEvent\":\"Pulse\"},"
        "{\"RuleType\":\"Intrusion\",\"EdgeEvent\":\"Falling\"}]}]}";
    owtest::WsServer server("admin", "pw", event);
    ASSERT_TRUE(server.Started());
    owtest::DetHost host({{"api", "vivotek8"}}, 1);
    host.driver.detPath = "/ws/vca";
    host.driver.detPort = server.Port();
    host.driver.detProtocol = "owtest";
    std::vector<DetAppParam> apps(4);
    const char* names[] = {"MotionDetection", "LineCrossing", "Loitering", "Intrusion"};
    for (size_t i = 0; i < apps.size(); ++i) {
        apps[i].name = names[i];
        apps[i].appIndex = static_cast<int>(i) + 10;
    }
    {
        VivotekApp app(host.HandlerSet(), apps);
        ASSERT_EQ(0, app.Start());
        ASSERT_TRUE(host.eventBufMap.Log().WaitForCount(3, kSeamWaitUs));
    }
    const auto& log = host.eventBufMap.Log();
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Changes(States(log.History(), 10)));
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Changes(States(log.History(), 11)));
    EXPECT_EQ((TrigStates{{false, 0}}), States(log.History(), 12));
    EXPECT_EQ((TrigStates{{false, 0}}), Changes(States(log.History(), 13)));
    EXPECT_LE(2u, States(log.History(), 13).size());
    // Asked before each connection: the first handshake (no credentials) is refused with the
    // server's Basic challenge, the second carries Basic.
    EXPECT_EQ(2, host.driver.CallCount("GetDetPathPortProtocol"));
}
