// Panasonic i-PRO detectors: the reply rules of each class judged directly (trigger, level, per
// port; broken and short input), then each channel on the wire: the monitor stream of the fake
// device (motion and inputs, the newer True/False stream shared by motion and audio over TLS),
// the polled I/O page, the audio element in the RTP header extension of the RTSP fetch
// stand-in, and JPEG comment segments of frames from the stream FIFO and from the MJPEG stream.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "jpegframes.h"
#include "logcapture.h"
#include "makers/panasoniciprodetector.h"
#include "vendortest.h"

using owtest::FakeReply;
using vendortest::Camera;
using vendortest::Events;
using vendortest::kSeamWaitUs;
using vendortest::Part;
using vendortest::States;
using vendortest::TrigStates;

namespace {

using Caps = std::map<std::string, std::string>;
using State = std::pair<bool, int>;

struct PanasonicIPro : vendortest::VendorTest {};

const char kSecret[] = "p&ss w%rd";
const char kMonitorPath[] = "/cgi-bin/get_io?mode=monitor";
const char kMonitorV2Path[] = "/cgi-bin/get_io2?mode=monitor&format=3";

void SetCamera(owtest::DetHost& host, const std::string& channel, int vdoType = 3, int stmType = 1)
{
    CamMediatorInfo info = host.mediator.Info();
    info.channel = channel;
    info.detVdoType = vdoType;
    info.detStmType = stmType;
    info.password = kSecret;
    host.mediator.SetInfo(info);
}

// An exact-size copy on the heap (a read past the end shows under the sanitizers); empty
// data goes as a null pointer.
template <typename Judge>
State JudgeCopy(const std::string& data, Judge judge)
{
    std::unique_ptr<char[]> copy(new char[data.size() ? data.size() : 1]);
    std::copy(data.begin(), data.end(), copy.get());
    int level = -1;
    const bool trig = judge(data.empty() ? nullptr : copy.get(), static_cast<int>(data.size()), level);
    return {trig, level};
}

// The audio element: 0x00 0x19, two bytes, the level and the threshold, after `lead` bytes.
std::string AudioElement(unsigned char current, unsigned char threshold, const std::string& lead = "")
{
    return lead + std::string("\x00\x19\x01\x02", 4) + std::string(1, static_cast<char>(current)) +
           std::string(1, static_cast<char>(threshold));
}

std::vector<unsigned char> Unsigned(const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); }

// A driver that also names the recording stream (GetPathPort).
class StreamDriver : public owtest::TestDetDriver {
public:
    std::string streamPath;
    int streamPort = 0;
    int GetPathPort(std::string& path, int& port) override
    {
        path = streamPath;
        port = streamPort;
        return streamPath.empty() ? -1 : 0;
    }
};

}  // namespace

// The classic motion lines by channel and key, and the True/False form; each row is a run of
// parts through one detector, which keeps its state between them.
TEST_F(PanasonicIPro, MotionLineRules)
{
    struct Case {
        const char* name;
        std::string channel;
        std::string keys;
        std::vector<std::string> parts;
        TrigStates expected;
    } cases[] = {
        {"channel 1",
         "1",
         "",
         {"motiondetect T\r\n", "motiondetect X\r\n", "motiondetect F\r\n", "motiondetectT\n"},
         {{true, 100}, {true, 100}, {false, 0}, {true, 100}}},
        {"channel 3, blank is the character read",
         "3",
         "",
         {"motiondetect ch3T\r\n", "motiondetect ch3 F\r\n", "motiondetect ch3F"},
         {{true, 100}, {true, 100}, {false, 0}}},
        {"channel 2 with CH_KEY_V2",
         "2",
         "CH_KEY_V2",
         {"other\r\nmotiondetect_ch2 T\r\n", "motiondetect_ch3 F\r\n", "motiondetect_ch2   F\r\n"},
         {{true, 100}, {true, 100}, {false, 0}}},
        {"the first matching line decides",
         "1",
         "",
         {"\r\n\r\nmotiondetect T\r\nmotiondetect F\r\n", "motiondetect ?\r\nmotiondetect F\r\n"},
         {{true, 100}, {true, 100}}},
        {"a channel with a percent sign is text",
         "%d",
         "",
         {"motiondetect ch7T\r\n", "motiondetect ch%dT\r\n"},
         {{false, 0}, {true, 100}}},
        {"broken and short parts keep the state",
         "1",
         "",
         {"motiondetect T", "", std::string("\0\0motiondetect F", 16), "motiondetect", "motion", "F"},
         {{true, 100}, {true, 100}, {true, 100}, {true, 100}, {true, 100}, {true, 100}}},
        {"True/False form",
         "1",
         "IPRO2_DET_PATH_V2",
         {"motiondetect=True\r\n", "audiodetect=True\r\n", "motiondetect=True\r\n", "motiondetect=Yes\r\n",
          "motiondetect T\r\n", "motiondetect=False\r\n", ""},
         {{true, 100}, {false, 0}, {true, 100}, {false, 0}, {false, 0}, {false, 0}, {false, 0}}},
    };
    for (const Case& c : cases) {
        owtest::DetHost host({{"api", "panasonicipro"}, {"api_specific", c.keys}});
        SetCamera(host, c.channel);
        PanaProMD md(host.HandlerSet());
        TrigStates got;
        for (const std::string& part : c.parts) {
            got.push_back(JudgeCopy(part, [&](const char* d, int n, int& l) { return md.IsTrig(d, n, l); }));
        }
        EXPECT_EQ(c.expected, got) << c.name;
    }
}

// Inputs from the terminal lines: multipart "terminal<n> I L|H" with a state per input, the
// polled page's "terminal <n>: L|H" without one; terminal 2 is an output with ALARM2_DO and,
// on the polled page, for "panasonicipro2".
TEST_F(PanasonicIPro, InputTerminalRules)
{
    struct Case {
        const char* name;
        bool cgi;
        Caps cap;
        std::vector<std::string> replies;
        std::vector<TrigStates> expected;  // per reply: ports 0, 1, 2
    } cases[] = {
        {"stream, ALARM2_DO",
         false,
         {{"api", "panasonicipro"}, {"api_specific", "ALARM2_DO"}},
         {"terminal1 I H\r\nterminal3 I L\r\n", "terminal2 I H\r\nterminal4 I L\r\n", "terminal1 I L\nterminal3 I X\n",
          "terminal3 I H", std::string("\0terminal1 I H", 14)},
         {{{false, 0}, {true, 1}, {false, 0}},
          {{false, 0}, {true, 1}, {true, 1}},
          {{true, 1}, {true, 1}, {true, 1}},
          {{true, 1}, {false, 0}, {true, 1}},
          {{true, 1}, {false, 0}, {true, 1}}}},
        {"stream, no key",
         false,
         {{"api", "panasonicipro"}},
         {"terminal1 I L\r\nterminal2 I L\r\nterminal3 I H\r\n", "terminal1 I H\r\nterminal 2 I H\r\nterminal3 I\r\n"},
         {{{true, 1}, {true, 1}, {false, 0}}, {{false, 0}, {true, 1}, {false, 0}}}},
        {"page, panasonicipro2",
         true,
         {{"api", "panasonicipro2"}},
         {"terminal 1: H\r\nterminal 3: L\r\nterminal 4: L\r\n", "terminal 1: X\r\nterminal 2: L\r\n",
          "terminal1 I L\r\n"},
         {{{false, 0}, {true, 1}, {true, 1}}, {{false, 0}, {false, 0}, {false, 0}}, {{false, 0}, {false, 0}, {false, 0}}}},
        {"page, panasonicipro",
         true,
         {{"api", "panasonicipro"}},
         {"terminal 1: L\nterminal 2: L\nterminal 3: H\n"},
         {{{true, 1}, {true, 1}, {false, 0}}}},
        {"page, panasonicipro with ALARM2_DO",
         true,
         {{"api", "panasonicipro"}, {"api_specific", "ALARM2_DO"}},
         {"terminal 1: L\nterminal 2: L\nterminal 3: H\n"},
         {{{true, 1}, {false, 0}, {false, 0}}}},
    };
    for (const Case& c : cases) {
        Caps cap = c.cap;
        cap["alarm_input"] = "3";
        owtest::DetHost host(cap);
        SetCamera(host, "1");
        PanaProDI di(host.HandlerSet());
        PanaProCGIDI cgi(host.HandlerSet());
        for (size_t r = 0; r < c.replies.size(); ++r) {
            TrigStates got;
            for (int port = 0; port < 3; ++port) {
                got.push_back(JudgeCopy(c.replies[r], [&](const char* d, int n, int& l) {
                    return c.cgi ? cgi.Judge(port, d, n, l) : di.IsTrig(port, d, n, l);
                }));
            }
            EXPECT_EQ(c.expected[r], got) << c.name << " reply " << r;
        }
    }
    // A port beyond the camera's inputs reads nothing.
    owtest::DetHost host({{"api", "panasonicipro"}, {"alarm_input", "1"}});
    PanaProDI di(host.HandlerSet());
    int level = -1;
    const std::string lines = "terminal1 I L\nterminal2 I L\n";
    EXPECT_FALSE(di.IsTrig(1, lines.c_str(), static_cast<int>(lines.size()), level));
    EXPECT_EQ(0, level);
    EXPECT_FALSE(di.IsTrig(-1, lines.c_str(), static_cast<int>(lines.size()), level));
}

// The audio element of the RTP and JPEG classes and the newer API's audiodetect key.
TEST_F(PanasonicIPro, AudioRules)
{
    struct Case {
        const char* name;
        std::string data;
        State expected;
    } elements[] = {
        {"level 7 over 5", AudioElement(7, 5), {true, 70}},
        {"level 3 under 5", AudioElement(3, 5), {false, 30}},
        {"level at the threshold", AudioElement(5, 5), {false, 50}},
        {"unsigned bytes", AudioElement(200, 100), {true, 2000}},
        {"after other bytes", AudioElement(9, 1, "abc\x19"), {true, 90}},
        {"the first element counts", AudioElement(1, 2) + AudioElement(9, 1), {false, 10}},
        {"five bytes", AudioElement(7, 5).substr(0, 5), {false, 0}},
        {"cut after other bytes", AudioElement(7, 5, "abcdef").substr(0, 11), {false, 0}},
        {"no tag", std::string("\x00\x18\x00\x00\x07\x05", 6), {false, 0}},
        {"empty", "", {false, 0}},
    };
    owtest::DetHost host(Caps{{"api", "panasonicipro"}});
    PanaProAD rtp(host.HandlerSet());
    PanaProJpgAD jpg(host.HandlerSet(), 1);
    for (const Case& c : elements) {
        EXPECT_EQ(c.expected, JudgeCopy(c.data, [&](const char* d, int n, int& l) { return rtp.IsTrig(d, n, l); }))
            << c.name;
        EXPECT_EQ(c.expected, JudgeCopy(c.data, [&](const char* d, int n, int& l) { return jpg.IsTrig(d, n, l); }))
            << c.name;
    }
    std::string path = "x";
    int port = 554;
    EXPECT_EQ(0, rtp.GetPathPort(path, port));
    EXPECT_EQ("", path);
    EXPECT_EQ(0, port);

    const Case keys[] = {
        {"True", "audiodetect=True\r\n", {true, 100}},
        {"False", "motiondetect=True\r\naudiodetect=False\r\n", {false, 0}},
        {"other value", "audiodetect=true\r\n", {false, 0}},
        {"absent", "motiondetect=True\r\n", {false, 0}},
        {"empty", "", {false, 0}},
    };
    owtest::DetHost host2(Caps{{"api", "panasonicipro2"}});
    PanaProADV2 ad(host2.HandlerSet());
    for (const Case& c : keys) {
        EXPECT_EQ(c.expected, JudgeCopy(c.data, [&](const char* d, int n, int& l) { return ad.Judge(-1, d, n, l); }))
            << c.name;
    }
}

// The classic monitor stream over TLS behind Digest: motion (claiming the channel) and the
// inputs (served its parts) of one camera on one connection; ALARM2_DO: port 1 is terminal 3.
TEST_F(PanasonicIPro, MonitorStreamServesMotionAndInputs)
{
    Camera cam(Caps{{"api", "panasonicipro"}, {"alarm_input", "2"}, {"api_specific", "ALARM2_DO"}}, 1, true);
    SetCamera(cam.host, "1");
    cam.host.driver.detPath = kMonitorPath;
    cam.dev.SetAuth(owtest::FakeAuth::Digest("admin", kSecret));
    cam.dev.On("GET", "/cgi-bin/get_io")
        .WithQuery("mode", "monitor")
        .Reply(vendortest::OpenStream(Part("motiondetect T\r\nterminal1 I L\r\n") + Part("terminal3 I L\r\n") +
                                      Part("\r\n") + Part("motiondetect F\r\nterminal1 I H\r\nterminal3 I H\r\n")));
    owtest::LogCapture logs;
    {
        PanaProMD md(cam.host.HandlerSet());
        PanaProDI di(cam.host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitUntil(
            [](const EventHistory& h) { return Events(States(h, 1)).size() >= 2; }, kSeamWaitUs));
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitUntil(
            [](const EventHistory& h) { return Events(States(h)).size() >= 2; }, kSeamWaitUs));
        cam.dev.Stop();
    }
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}}), Events(States(cam.host.eventBuf.Log().History())));
    const TrigStates port0 = States(cam.host.eventBufMap.Log().History(), 0);
    const TrigStates port1 = States(cam.host.eventBufMap.Log().History(), 1);
    ASSERT_GE(port0.size(), 4u);
    ASSERT_GE(port1.size(), 4u);
    EXPECT_EQ((TrigStates{{true, 1}, {true, 1}, {true, 1}, {false, 0}}), TrigStates(port0.begin(), port0.begin() + 4));
    EXPECT_EQ((TrigStates{{false, 0}, {true, 1}, {true, 1}, {false, 0}}), TrigStates(port1.begin(), port1.begin() + 4));
    for (const owtest::FakeRequest& r : cam.dev.Requests()) {
        EXPECT_EQ(kMonitorPath, r.target);
    }
    EXPECT_EQ("Digest ", cam.dev.LastRequest().Header("authorization").substr(0, 7));
    EXPECT_EQ((std::vector<std::string>{"SetDetVdoStmType(3,1)", "GetDetPathPort()"}), cam.host.driver.Calls());
    EXPECT_FALSE(logs.Contains(kSecret)) << logs.Text();
}

// The newer True/False stream: motion and audio (two detectors of one camera) read one
// connection of the driver's detection stream.
TEST_F(PanasonicIPro, NewerStreamSharedByMotionAndAudio)
{
    Camera cam(Caps{{"api", "panasonicipro2"}, {"api_specific", "IPRO2_DET_PATH_V2"}}, 4);
    owtest::DetHost audioHost(Caps{{"api", "panasonicipro2"}, {"api_specific", "IPRO2_DET_PATH_V2"}}, 4);
    audioHost.PointAt(cam.dev.Host(), cam.dev.Port());
    SetCamera(cam.host, "1");
    SetCamera(audioHost, "1");
    cam.host.driver.detPath = kMonitorV2Path;
    audioHost.driver.detPath = kMonitorV2Path;
    cam.dev.On("GET", "/cgi-bin/get_io2")
        .WithQuery("format", "3")
        .Reply(vendortest::OpenStream(Part("motiondetect=True\r\naudiodetect=False\r\n") +
                                      Part("motiondetect=False\r\naudiodetect=True\r\n") +
                                      Part("audiodetect=Fals") + Part("audiodetect=False\r\n")));
    {
        PanaProADV2 ad(audioHost.HandlerSet());
        PanaProMD md(cam.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_EQ(0, ad.Start());
        for (owtest::DetHost* h : {&audioHost, &cam.host}) {
            ASSERT_TRUE(h->eventBuf.Log().WaitForCount(4, kSeamWaitUs));
        }
        cam.dev.Stop();
    }
    const TrigStates motion = States(cam.host.eventBuf.Log().History());
    const TrigStates audio = States(audioHost.eventBuf.Log().History());
    ASSERT_GE(motion.size(), 4u);
    EXPECT_EQ((TrigStates{{true, 100}, {false, 0}, {false, 0}, {false, 0}}), TrigStates(motion.begin(), motion.begin() + 4));
    EXPECT_EQ((TrigStates{{false, 0}, {true, 100}, {false, 0}, {false, 0}}), TrigStates(audio.begin(), audio.begin() + 4));
    EXPECT_EQ(1u, cam.dev.RequestCount());
    EXPECT_EQ(kMonitorV2Path, cam.dev.Request(0).target);
    EXPECT_EQ((std::vector<std::string>{"GetDetPathPort()"}), audioHost.driver.Calls());
}

// The polled I/O page of a "panasonicipro2" camera over TLS: ports 0 and 1 read terminals 1
// and 3 of every reply; a failed poll resets both inputs.
TEST_F(PanasonicIPro, PolledInputPage)
{
    Camera cam(Caps{{"api", "panasonicipro2"}, {"alarm_input", "2"}}, 2, true);
    SetCamera(cam.host, "1");
    cam.dev.SetAuth(owtest::FakeAuth::Basic("admin", kSecret));
    cam.dev.On("GET", "/cgi-bin/get_io")
        .WithQuery("command", "all")
        .Replies({FakeReply::Ok("terminal 1: L\r\nterminal 2: L\r\nterminal 3: H\r\n", "text/plain"),
                  FakeReply::Ok("terminal 1: L\r\nterminal 3: L\r\n", "text/plain"), FakeReply::Status(500),
                  FakeReply::Ok("terminal 1: L\r\nterminal 3: H\r\n", "text/plain")});
    owtest::LogCapture logs;
    const int64_t started = OWClock::MonotonicUs();
    {
        PanaProCGIDI di(cam.host.HandlerSet());
        ASSERT_EQ(0, di.Start());
        ASSERT_TRUE(cam.dev.WaitForRequests(6, 10000));
        ASSERT_TRUE(cam.host.eventBufMap.Log().WaitUntil(
            [](const EventHistory& h) { return States(h, 1).size() >= 4; }, kSeamWaitUs));
    }
    const TrigStates port0 = States(cam.host.eventBufMap.Log().History(), 0);
    const TrigStates port1 = States(cam.host.eventBufMap.Log().History(), 1);
    ASSERT_GE(port0.size(), 4u);
    EXPECT_EQ((TrigStates{{true, 1}, {true, 1}, {false, 0}, {true, 1}}), TrigStates(port0.begin(), port0.begin() + 4));
    EXPECT_EQ((TrigStates{{false, 0}, {true, 1}, {false, 0}, {false, 0}}), TrigStates(port1.begin(), port1.begin() + 4));
    EXPECT_EQ("/cgi-bin/get_io?command=all", cam.dev.Request(0).target);
    EXPECT_EQ("Basic ", cam.dev.LastRequest().Header("authorization").substr(0, 6));
    // One poll every 500 ms of the clock seam.
    EXPECT_GE(OWClock::MonotonicUs() - started, 5 * 500000LL);
    EXPECT_FALSE(logs.Contains(kSecret)) << logs.Text();
}

// The audio element in the RTP header extension of the recorder's RTSP stream, read through
// the fetch stand-in; a short extension is not triggered.
TEST_F(PanasonicIPro, AudioFromTheRtpHeaderExtension)
{
    owtest::DetHost host({{"api", "panasonicipro"}}, 3);
    SetCamera(host, "1", 3, 1);
    host.rtspFetch.PushExtData(Unsigned(AudioElement(7, 5, std::string(6, '\xAB'))));
    host.rtspFetch.PushExtData(Unsigned(AudioElement(3, 5)));
    host.rtspFetch.PushExtData(Unsigned(AudioElement(7, 5).substr(0, 5)));
    host.rtspFetch.PushExtData(Unsigned(AudioElement(9, 1)));
    {
        PanaProAD ad(host.HandlerSet());
        ASSERT_EQ(0, ad.Start());
        ASSERT_TRUE(host.eventBuf.Log().WaitForCount(4, kSeamWaitUs));
    }
    const TrigStates states = States(host.eventBuf.Log().History());
    ASSERT_GE(states.size(), 5u);
    EXPECT_EQ((TrigStates{{true, 70}, {false, 30}, {false, 0}, {true, 90}}), TrigStates(states.begin(), states.begin() + 4));
    EXPECT_EQ(State(false, 0), states.back());
    EXPECT_TRUE(host.rtspFetch.Enabled());
}

// The audio element in the first comment segment that begins with 0x00 0x19: frames from the
// stream FIFO, then frames of the MJPEG stream at the driver's recording path.
TEST_F(PanasonicIPro, AudioFromJpegCommentSegments)
{
    const auto frame = [](const std::vector<std::pair<int, std::string>>& markers) {
        return Unsigned(dettest::MakeJpeg(markers));
    };
    owtest::DetHost host({{"api", "panasonicipro"}}, 1);
    SetCamera(host, "1", 1, 2);
    host.streamFifo.Push(frame({{0xFE, "plain comment"}, {0xFE, AudioElement(7, 5)}}));
    host.streamFifo.Push(frame({{0xFE, AudioElement(3, 5)}}));
    host.streamFifo.Push(frame({{0xFE, "no element"}}));
    host.streamFifo.Push(frame({{0xE1, AudioElement(9, 1)}}));
    host.streamFifo.Push(frame({{0xFE, AudioElement(9, 1).substr(0, 5)}}));
    host.streamFifo.Push(frame({{0xFE, AudioElement(9, 1)}}));
    {
        PanaProJpgAD ad(host.HandlerSet(), 1);
        ASSERT_EQ(0, ad.Start());
        ASSERT_TRUE(host.eventBuf.Log().WaitForCount(6, kSeamWaitUs));
    }
    const TrigStates states = States(host.eventBuf.Log().History());
    ASSERT_GE(states.size(), 6u);
    EXPECT_EQ((TrigStates{{true, 70}, {false, 30}, {false, 0}, {false, 0}, {false, 0}, {true, 90}}),
              TrigStates(states.begin(), states.begin() + 6));

    Camera cam(Caps{{"api", "panasonicipro"}}, 2);
    SetCamera(cam.host, "1", 1, 2);
    StreamDriver driver;
    driver.streamPath = "/cgi-bin/mjpeg?stream=1";
    driver.streamPort = cam.dev.Port();
    std::string parts;
    for (const std::string& element : {AudioElement(8, 2), AudioElement(1, 2)}) {
        const std::vector<unsigned char> f = frame({{0xFE, element}});
        parts += Part(std::string(f.begin(), f.end()), "image/jpeg");
    }
    cam.dev.On("GET", "/cgi-bin/mjpeg").Reply(vendortest::OpenStream(parts));
    DetHandlerSet set = cam.host.HandlerSet();
    set.pDeviceAPI = &driver;
    {
        PanaProJpgAD ad(set, 0);
        ASSERT_EQ(0, ad.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
        cam.dev.Stop();
    }
    const TrigStates http = States(cam.host.eventBuf.Log().History());
    EXPECT_EQ((TrigStates{{true, 80}, {false, 10}}), TrigStates(http.begin(), http.begin() + 2));
    EXPECT_EQ("/cgi-bin/mjpeg?stream=1", cam.dev.Request(0).target);
}

// A driver that cannot name the channel: no stream is opened, nothing is triggered.
TEST_F(PanasonicIPro, NoChannelWithoutTheDriversPath)
{
    Camera cam(Caps{{"api", "panasonicipro"}}, 1);
    cam.host.driver.detPathResult = -1;
    {
        PanaProMD md(cam.host.HandlerSet());
        ASSERT_EQ(0, md.Start());
        ASSERT_TRUE(cam.host.eventBuf.Log().WaitForCount(1, kSeamWaitUs));
    }
    for (const State& s : States(cam.host.eventBuf.Log().History())) {
        EXPECT_EQ(State(false, 0), s);
    }
    EXPECT_EQ(0u, cam.dev.RequestCount());
}
