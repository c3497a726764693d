// The binary-stream base against peers that keep their connection open: HTTP lines, TCP lines
// spoken first by the camera, Instar '$' frames and ACTi hex chunks. Each yields its trigger
// sequence and ends in a reset; oversized and truncated frames and chunks give their bounded
// outcomes; a connection the peer closed reconnects at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "detregistrycheck.h"
#include "dethost.h"
#include "eventstreams.h"
#include "fakedevice.h"
#include "lighttpdpeer.h"
#include "logcapture.h"
#include "stream/binstreamdetector.h"

using owtest::FakeReply;

namespace {

using TrigStates = std::vector<std::pair<bool, int>>;
constexpr int64_t kWaitUs = 100000LL * 1000000;

// Judges "motion=1" (with "level=N"); records every text it judged.
class TestBinDet : public BinStreamDetector {
public:
    TestBinDet(const DetHandlerSet& set, int kind, int bufSize, const std::string& path = "/events", int timeOut = 5)
        : BinStreamDetector(set, path, bufSize, kind, timeOut, true)
    {
        SetDetType(1);
    }
    ~TestBinDet() override { Stop(); }

    bool IsTrig(const char* data, int /*length*/, int& level) override
    {
        const std::string text(data);
        {
            std::lock_guard<std::mutex> lock(m_Mutex2);
            m_Units.push_back(text);
        }
        const size_t lv = text.find("level=");
        level = lv == std::string::npos ? 0 : atoi(text.c_str() + lv + 6);
        return text.find("motion=1") != std::string::npos;
    }
    std::vector<std::string> Units()
    {
        std::lock_guard<std::mutex> lock(m_Mutex2);
        return m_Units;
    }
    using BinStreamDetector::EnableRoutine;

private:
    std::mutex m_Mutex2;
    std::vector<std::string> m_Units;
};

TrigStates Head(const EventHistory& h, size_t n)
{
    TrigStates out;
    for (size_t i = 0; i < h.size() && i < n; ++i) {
        out.emplace_back(h[i].trig, h[i].level);
    }
    return out;
}

std::vector<std::string> HeadOf(std::vector<std::string> v, size_t n)
{
    if (v.size() > n) {
        v.resize(n);
    }
    return v;
}

class BinStreamTest : public owtest::DetRegistryTest {
protected:
    BinStreamTest() : host(std::map<std::string, std::string>{{"api", "acme"}}) { host.PointAt(dev.Host(), dev.Port()); }

    // Runs the detector until the peer was connected `connections` times, then stops it.
    void RunUntil(TestBinDet& det, int connections)
    {
        ASSERT_EQ(0, det.Start());
        EXPECT_TRUE(dev.WaitForConnections(connections, 10000));
        EXPECT_TRUE(host.eventBuf.Log().WaitForCount(1, kWaitUs));
        EXPECT_EQ(0, det.Stop());
        const EventHistory h = host.eventBuf.Log().History();
        ASSERT_FALSE(h.empty());
        EXPECT_FALSE(h.back().trig) << "the loop ends with a reset";
        EXPECT_EQ(0, h.back().level);
    }

    owtest::FakeDevice dev;
    owtest::DetHost host;
};

}  // namespace

// HTTP lines: each line judged; the close of the peer resets and reconnects at once (no minute
// of replayed silence on the clock).
TEST_F(BinStreamTest, HttpLinesUntilThePeerClosesThenReconnectAtOnce)
{
    dev.On("GET", "/events")
        .Reply(FakeReply::Raw(""))
        .TakeOver(owtest::StreamSession(owtest::StreamHead("text/plain"),
                                        {"motion=1 level=40\r\n", "\r\n", "motion=0\r\n"}));
    TestBinDet det(host.HandlerSet(), BinStreamDetector::CONN_HTTP_LINE, 1024);
    RunUntil(det, 3);
    EXPECT_EQ((TrigStates{{true, 40}, {false, 0}, {false, 0}, {true, 40}}), Head(host.eventBuf.Log().History(), 4));
    EXPECT_EQ((std::vector<std::string>{"motion=1 level=40", "motion=0", "motion=1 level=40"}), HeadOf(det.Units(), 3));
    EXPECT_LT(m_Clock.SleptUs(), 60LL * 1000000);
    EXPECT_EQ("/events", dev.Request(0).target);
}

// TCP lines spoken first by the camera: thirty empty lines in a row pass, the 31st reconnects.
TEST_F(BinStreamTest, TcpLinesThirtyEmptyLinesPassTheThirtyFirstReconnects)
{
    owtest::LoopbackListener listener;
    host.driver.detPort = listener.Port();
    std::thread camera([&] {
        for (int i = 0; i < 2; ++i) {
            const int fd = listener.Accept(10000);
            if (fd < 0) {
                return;
            }
            const std::string lines = i == 0 ? "motion=1\n" + std::string(30, '\n') + "motion=0 level=3\n" +
                                                   std::string(31, '\n') + "motion=1 level=9\n"
                                             : "motion=1 level=5\n";
            EXPECT_EQ(static_cast<ssize_t>(lines.size()), write(fd, lines.data(), lines.size()));
            char sink[64];
            while (read(fd, sink, sizeof(sink)) > 0) {
            }
            close(fd);
        }
    });
    {
        TestBinDet det(host.HandlerSet(), BinStreamDetector::CONN_TCP_LINE, 64);
        EXPECT_EQ(0, det.Start());
        EXPECT_TRUE(host.eventBuf.Log().WaitUntil(
            [](const EventHistory& h) { return !h.empty() && h.back().trig && h.back().level == 5; }, kWaitUs));
        EXPECT_EQ(0, det.Stop());
    }
    // The detector closed its connection: the camera's last read ends.
    camera.join();
    const EventHistory h = host.eventBuf.Log().History();
    EXPECT_EQ((TrigStates{{true, 0}, {false, 3}, {false, 0}, {true, 5}, {false, 0}}), Head(h, 5));
    EXPECT_EQ(5u, h.size()) << "a read ended by the stop resets once";
}

// Instar frames: bytes before the '$' skipped, a frame longer than the buffer read whole and
// cut to size - 1, and a length field below the 12 header bytes or above 1 MiB a failed read.
TEST_F(BinStreamTest, InstarFramesBoundedByTheReadBuffer)
{
    struct Case {
        const char* name;
        std::string badFrame;
    } cases[] = {
        {"length below the header", owtest::InstarFrameWithLength(5, "")},
        {"length above 1 MiB", owtest::InstarFrameWithLength(12 + 1024 * 1024 + 1, std::string(64, 'x'))},
        {"truncated", owtest::InstarFrameWithLength(2000, "motion=1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::FakeDevice cam;
        owtest::DetHost h({{"api", "instar"}, {"api_specific", "NEW_HTTP_FORMAT"}});
        h.PointAt(cam.Host(), cam.Port());
        const std::string longData = std::string(600, 'a') + "motion=1";
        cam.OnRegex("GET", ".*/livestream/11")
            .Reply(FakeReply::Raw(""))
            .TakeOver(owtest::StreamSession("HTTP/1.1 200 OK\r\nServer: x\r\n\r\nCseq: 1\r\nSession: 5\r\n\r\n",
                                            {"junk" + owtest::InstarFrame("motion=1 level=7") +
                                             owtest::InstarFrame(longData) + owtest::InstarFrame("motion=0") +
                                             c.badFrame}));
        TestBinDet det(h.HandlerSet(), BinStreamDetector::CONN_INSTAR, 512);
        ASSERT_EQ(0, det.Start());
        EXPECT_TRUE(cam.WaitForConnections(2, 10000));
        EXPECT_EQ(0, det.Stop());
        EXPECT_EQ((std::vector<std::string>{"motion=1 level=7", std::string(511, 'a'), "motion=0"}),
                  HeadOf(det.Units(), 3));
        EXPECT_EQ((TrigStates{{true, 7}, {false, 0}, {false, 0}, {false, 0}}), Head(h.eventBuf.Log().History(), 4));
        const owtest::FakeRequest req = cam.Request(0);
        EXPECT_EQ("http://127.0.0.1:" + std::to_string(cam.Port()) + "/livestream/11?action=play&media=data",
                  req.target);
        EXPECT_EQ("Basic YWRtaW46cHc=", req.Header("authorization"));
    }
}

// ACTi chunks: "ffff" gives an empty text without reading, a chunk above the 2048-byte buffer
// is read whole and cut; the close resets.
TEST_F(BinStreamTest, ActiChunksBoundedByTheReadBuffer)
{
    dev.On("GET", "/eventhtmldata.cgi")
        .WithQuery("type", "motioninfo")
        .Reply(FakeReply::Raw(""))
        .TakeOver(owtest::StreamSession("HTTP/1.1 200 OK\r\n\r\n",
                                        {owtest::ActiChunk("motion=1 level=2"), "ffff",
                                         owtest::ActiChunk(std::string(3000, 'b') + "motion=1"),
                                         owtest::ActiChunk("motion=0")}));
    TestBinDet det(host.HandlerSet(), BinStreamDetector::CONN_ACTI, 2048);
    RunUntil(det, 2);
    EXPECT_EQ((std::vector<std::string>{"motion=1 level=2\r\n", "", std::string(2047, 'b'), "motion=0\r\n"}),
              HeadOf(det.Units(), 4));
    EXPECT_EQ((TrigStates{{true, 2}, {false, 0}, {false, 0}, {false, 0}, {false, 0}}),
              Head(host.eventBuf.Log().History(), 5));
    EXPECT_NE(std::string::npos, dev.Request(0).raw.find("Host: 127.0.0.1\r\n"));
}

// The routine thread updates the owner while its stream is silent, and stops with it.
TEST_F(BinStreamTest, RoutineUpdatesWhileTheStreamIsSilent)
{
    dev.On("GET", "/events")
        .Reply(FakeReply::Raw(""))
        .TakeOver(owtest::StreamSession(owtest::StreamHead("text/plain"), {"motion=1\r\n"}, true));
    TestBinDet det(host.HandlerSet(), BinStreamDetector::CONN_HTTP_LINE, 256);
    det.EnableRoutine(500000);
    ASSERT_EQ(0, det.Start());
    // The line, then the routine's quiet updates on the open, silent connection.
    EXPECT_TRUE(host.eventBuf.Log().WaitUntil(
        [](const EventHistory& h) {
            const auto line = std::find_if(h.begin(), h.end(), [](const EventRecord& r) { return r.trig; });
            return line != h.end() && h.end() - line > 3;
        },
        kWaitUs));
    EXPECT_EQ(0, det.Stop());
    EXPECT_EQ(1, dev.ConnectionCount());
    const std::vector<std::string> units = det.Units();
    EXPECT_GE(units.size(), 4u);
    EXPECT_NE(units.end(), std::find(units.begin(), units.end(), "motion=1"));
    EXPECT_NE(units.end(), std::find(units.begin(), units.end(), ""));
}
