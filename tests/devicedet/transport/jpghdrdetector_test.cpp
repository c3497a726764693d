#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dethost.h"
#include "fakedevice.h"
#include "jpegframes.h"
#include "logcapture.h"
#include "transport/jpghdrdetector.h"
#include "transporttest.h"

using dettest::kSeamWaitUs;
using dettest::MakeJpeg;
using dettest::States;
using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

namespace {

using TrigStates = std::vector<std::pair<bool, int>>;

const int kCom = 254;
const int kApp1 = 225;

std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// An MJPEG stream: the frames, then silence on an open connection (or its close).
FakeReply Mjpeg(const std::vector<std::string>& frames, bool stall = true)
{
    std::string body;
    for (const auto& f : frames) {
        body += "--jpgb\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(f.size()) +
                "\r\n\r\n" + f + "\r\n";
    }
    const char* type = "multipart/x-mixed-replace; boundary=jpgb";
    return stall ? FakeReply::Stalled(body, body.size()).Type(type) : FakeReply::CloseDelimited(body).Type(type);
}

// A vendor detector of the test: an APP1 payload "EVT:motion=1;level=N" (prefix "EVT")
// triggers, "in<port>=1" sets a port.
class TestJpgDet : public JpgHdrDetector {
public:
    TestJpgDet(const DetHandlerSet& set, int detType, int source, int fetchTimeOut = 1)
        : JpgHdrDetector(set, kApp1, source)
    {
        const int prefix[] = {'E', 'V', 'T'};
        SetMarkerPrefix(prefix, 3);
        SetDetType(detType);
        m_FetchTimeOut = fetchTimeOut;
    }
    ~TestJpgDet() override { Stop(); }

protected:
    int GetPathPort(std::string& path, int& port) override
    {
        return pDeviceAPI->GetDetPathPort(path, port);
    }
    bool IsTrig(const char* payload, int length, int& level) override
    {
        return dettest::MotionVerdict(std::string(payload, static_cast<size_t>(length)), level);
    }
    bool IsTrig(int port, const char* payload, int length, int& level) override
    {
        return dettest::PortVerdict(port, std::string(payload, static_cast<size_t>(length)), level);
    }
};

struct JpgHdr : dettest::CameraTest {
    JpgHdr() : CameraTest("/mjpg/video.cgi") {}
};

}  // namespace

// Frames from the stream FIFO, one look every 100 ms of the clock: the kept payload is the
// first APP1 segment with the prefix; empty, broken and markerless frames turn the state off.
TEST_F(JpgHdr, FramesFromTheStreamFifo)
{
    const std::string good = MakeJpeg({{kApp1, "EV"}, {kApp1, "EVT:motion=1;level=6"}});
    host.streamFifo.Push(Bytes(good));
    host.streamFifo.Push({});
    host.streamFifo.Push(Bytes(good.substr(0, 40)));
    host.streamFifo.Push(Bytes(MakeJpeg({{kCom, "EVT:motion=1"}})));
    host.streamFifo.Push(Bytes(MakeJpeg({{kApp1, "EVT:motion=0"}})));
    host.streamFifo.Push(Bytes(good));
    TestJpgDet det(host.HandlerSet(), 1, JpgHdrDetector::SOURCE_FIFO);
    ASSERT_EQ(0, det.Start());
    ASSERT_TRUE(host.eventBuf.Log().WaitForCount(6, kSeamWaitUs));
    const int64_t idleFrom = OWClock::MonotonicUs();
    // Cycles without a new unit make no report.
    while (OWClock::MonotonicUs() - idleFrom < 2000000) {
        std::this_thread::yield();
    }
    EXPECT_EQ(6u, host.eventBuf.Log().Count());
    det.Stop();
    const EventHistory history = host.eventBuf.Log().History();
    EXPECT_EQ(TrigStates({{true, 6}, {false, 0}, {false, 0}, {false, 0}, {false, 0}, {true, 6}, {false, 0}}),
              States(history));
    for (size_t i = 1; i < 6; ++i) {
        EXPECT_EQ(100000, history[i].timeUs - history[i - 1].timeUs) << i;
    }
}

// Frames from an MJPEG stream over HTTP (Basic credentials); a frame above 16 MiB fails and
// the detector backs off on the clock before the stream is read again.
TEST_F(JpgHdr, FramesFromAnHttpStream)
{
    dev.SetAuth(FakeAuth::Basic("admin", "pw"));
    const std::string on = MakeJpeg({{kApp1, "EVT:motion=1;level=2 in1=1"}});
    const std::string huge = on + std::string(16 * 1024 * 1024, '\0');
    dev.On("GET", "/mjpg/video.cgi")
        .Replies({Mjpeg({on, MakeJpeg({{kApp1, "EVT:motion=0"}}), huge}), Mjpeg({on}, false)});
    // A time-out that a loaded machine does not reach while the fake device sends the frames.
    TestJpgDet det(host.HandlerSet(), 1, JpgHdrDetector::SOURCE_HTTP, 5);
    ASSERT_EQ(0, det.Start());
    ASSERT_TRUE(host.eventBuf.Log().WaitForCount(4, kSeamWaitUs));
    det.Stop();
    const EventHistory history = host.eventBuf.Log().History();
    EXPECT_EQ(TrigStates({{true, 2}, {false, 0}, {false, 0}, {true, 2}}), dettest::Head(States(history), 4));
    // The failed frame is reported after the next-part back-off and the reset's (10 s and 5 s).
    EXPECT_GE(history[2].timeUs - history[1].timeUs, 15000000);
    EXPECT_LE(history[2].timeUs - history[1].timeUs, 15100000);
    EXPECT_EQ("/mjpg/video.cgi", dev.Request(0).path);
    EXPECT_GE(dev.RequestCount(), 2u);
}

// The owner reads the frames for its camera's registered JPEG detectors; against a silent
// stream Stop returns once the read's time-out ends it.
TEST_F(JpgHdr, OwnerServesItsCameraAndStopsAgainstAStalledStream)
{
    dev.On("GET", "/mjpg/video.cgi").Reply(Mjpeg({MakeJpeg({{kApp1, "EVT:motion=1 in0=1"}})}));
    TestJpgDet owner(host.HandlerSet(), 1, JpgHdrDetector::SOURCE_HTTP);
    TestJpgDet member(host.HandlerSet(), 2, JpgHdrDetector::SOURCE_HTTP);
    ASSERT_EQ(0, member.Start());
    ASSERT_EQ(0, owner.Start());
    ASSERT_TRUE(host.eventBufMap.Log().WaitForCount(2, kSeamWaitUs));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(0, owner.Stop());
    EXPECT_LE(dettest::RealMsSince(start), 2500);
    member.Stop();
    const auto states = States(host.eventBufMap.Log().History());
    EXPECT_EQ(TrigStates({{true, 0}, {false, 0}}), dettest::Head(states, 2));
    EXPECT_EQ(1u, dev.RequestCount());
}

TEST_F(JpgHdr, MissingFifoAndWrongFrames)
{
    owtest::LogCapture logs;
    DetHandlerSet set = host.HandlerSet();
    set.StreamFifoHdlObj = StreamFifoHandler();
    TestJpgDet det(set, 1, JpgHdrDetector::SOURCE_FIFO);
    ASSERT_EQ(0, det.Start());
    ASSERT_TRUE(host.eventBuf.Log().WaitForCount(1, kSeamWaitUs));
    det.Stop();
    EXPECT_TRUE(logs.Contains("Cam[1]: Null stream fifo."));
    char* out = nullptr;
    unsigned capacity = 0;
    int length = 0;
    EXPECT_EQ(-1, det.Detect(nullptr, 5, out, capacity, length));
    EXPECT_TRUE(logs.Contains("Cam[1]: Wrong parameters!"));
}
