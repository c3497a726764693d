#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "dethost.h"
#include "fakedevice.h"
#include "logcapture.h"
#include "recorderhost/mediafetcher.h"
#include "transport/multipartdetector.h"
#include "transporttest.h"

using dettest::kSeamWaitUs;
using dettest::States;
using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

namespace {

using TrigStates = std::vector<std::pair<bool, int>>;
using Options = std::map<std::string, std::string>;

const char* const kStreamType = "multipart/x-mixed-replace; boundary=evtb";

std::string Part(const std::string& content)
{
    return "--evtb\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(content.size()) +
           "\r\n\r\n" + content + "\r\n";
}

// An event stream that ends after its parts (the fetcher connects again), and one that goes
// silent on its open connection.
FakeReply Stream(const std::string& parts) { return FakeReply::CloseDelimited(parts).Type(kStreamType); }

FakeReply SilentStream(const std::string& parts)
{
    return FakeReply::Stalled(parts, parts.size()).Type(kStreamType);
}

class TestMultipartDet : public MultipartDetector {
public:
    TestMultipartDet(const DetHandlerSet& set, int detType, int timeOut = 5, int version = 0)
        : MultipartDetector(set, timeOut, version)
    {
        SetDetType(detType);
    }
    ~TestMultipartDet() override { Stop(); }

    void SetFetchOpt(int opt) { m_FetchOpt = opt; }

    Options FetcherOptions() const
    {
        return dynamic_cast<MediaFetcher*>(m_MFHandler.GetDPObjectBase())->Options();
    }
    // Text length and buffer capacity of every part judged.
    std::vector<std::pair<size_t, unsigned>> Seen() const
    {
        std::lock_guard<std::mutex> lock(m_SeenMutex);
        return m_Seen;
    }

protected:
    int GetPathPort(std::string& path, int& port) override
    {
        return pDeviceAPI->GetDetPathPort(path, port);
    }
    bool IsTrig(const char* part, int length, int& level) override
    {
        {
            std::lock_guard<std::mutex> lock(m_SeenMutex);
            m_Seen.emplace_back(strlen(part), static_cast<unsigned>(length));
        }
        return dettest::MotionVerdict(part, level);
    }
    bool IsTrig(int port, const char* part, int /*length*/, int& level) override
    {
        return dettest::PortVerdict(port, part, level);
    }

private:
    mutable std::mutex m_SeenMutex;
    std::vector<std::pair<size_t, unsigned>> m_Seen;
};

struct Multipart : dettest::CameraTest {
    Multipart() : CameraTest("/cgi-bin/eventstream.cgi") {}
};

}  // namespace

// Every part of the stream is judged; a part above 1 MiB is a failed part (state off, the
// connection dropped and made again), and so is a cut stream; the end of the loop resets.
TEST_F(Multipart, ReportsEveryPartAndFailsOversizedOnes)
{
    dev.SetAuth(FakeAuth::Digest("admin", "pw"));
    dev.On("GET", "/cgi-bin/eventstream.cgi")
        .Replies({Stream(Part("motion=1;level=2") + Part("motion=0") +
                         Part(std::string(1024 * 1024 + 1, 'm')) + Part("motion=1;level=7")),
                  FakeReply::Truncated(Part("motion=1;level=8"), 30).Type(kStreamType),
                  Stream(Part("motion=1;level=9"))});
    owtest::LogCapture logs;
    TestMultipartDet det(host.HandlerSet(), 1);
    ASSERT_EQ(0, det.Start());
    ASSERT_TRUE(host.eventBuf.Log().WaitUntil(
        [](const EventHistory& h) { return !h.empty() && h.back().level == 9; }, kSeamWaitUs));
    ASSERT_EQ(0, det.Stop());
    const TrigStates states = States(host.eventBuf.Log().History());
    ASSERT_GE(states.size(), 5u);
    EXPECT_EQ(TrigStates({{true, 2}, {false, 0}, {false, 0}}), dettest::Head(states, 3));
    EXPECT_NE(states.end(), std::find(states.begin(), states.end(), std::make_pair(true, 9)));
    EXPECT_EQ(std::make_pair(false, 0), states.back());
    EXPECT_TRUE(logs.Contains("Cam[1]: Part of 1048577 bytes refused."));
    // Challenged first, then Digest; a connection for each stream.
    EXPECT_FALSE(dev.Request(0).HasHeader("Authorization"));
    EXPECT_EQ(0u, dev.Request(1).Header("Authorization").find("Digest "));
    EXPECT_EQ("/cgi-bin/eventstream.cgi", dev.Request(1).path);
}

// A part as long as the first buffer makes it grow so that the text stays terminated; the
// buffer keeps its size for shorter parts.
TEST_F(Multipart, BufferGrowsToTheLongestPart)
{
    dev.On("GET", "/cgi-bin/eventstream.cgi")
        .Reply(Stream(Part("motion=1" + std::string(1016, '.')) + Part("motion=0")));
    TestMultipartDet det(host.HandlerSet(), 1);
    ASSERT_EQ(0, det.Start());
    ASSERT_TRUE(host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
    det.Stop();
    const std::vector<std::pair<size_t, unsigned>> seen = det.Seen();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(std::make_pair(size_t{1024}, 1025u), seen[0]);
    EXPECT_EQ(std::make_pair(size_t{8}, 1025u), seen[1]);
}

// With a fetch option the part's header block (front) or the bytes after its counted content
// (back) are what the parsers see.
TEST_F(Multipart, FrontAndBackOptions)
{
    // The options are kept to the part's length: the content is long enough for them.
    const std::string content(40, '.');
    const std::string part = "--evtb\r\nX-Event: motion=1;level=4\r\nContent-Length: 40\r\n\r\n" +
                             content + "motion=1;level=5\r\n" + Part("motion=0");
    struct Case {
        int opt;
        std::pair<bool, int> state;
    };
    for (const Case& c : {Case{MultipartDetector::FETCH_CONTENT, {false, 0}},
                          Case{MultipartDetector::FETCH_FRONT_OPT, {true, 4}},
                          Case{MultipartDetector::FETCH_BACK_OPT, {true, 5}}}) {
        SCOPED_TRACE(c.opt);
        FakeDevice peer;
        peer.On("GET", "/events").Reply(Stream(part));
        owtest::DetHost cam(std::map<std::string, std::string>{{"api", "acme"}});
        cam.PointAt(peer.Host(), peer.Port());
        cam.driver.detPath = "/events";
        TestMultipartDet det(cam.HandlerSet(), 1);
        det.SetFetchOpt(c.opt);
        ASSERT_EQ(0, det.Start());
        ASSERT_TRUE(cam.eventBuf.Log().WaitForCount(1, kSeamWaitUs));
        det.Stop();
        EXPECT_EQ(c.state, States(cam.eventBuf.Log().History())[0]);
    }
}

// The media fetcher's options follow the HTTP version, the capability and HTTPS.
TEST_F(Multipart, StreamOptionsOfTheCamera)
{
    struct Case {
        const char* api;
        const char* quirk;
        int version;
        bool tls;
        Options options;
    };
    const std::vector<Case> cases = {
        {"acme", "", 0, false, {{"HttpVersion", "HTTP_VER_DEF"}}},
        {"acme", "DIGEST_AUTH", 1, true,
         {{"HttpVersion", "HTTP_VER_1_0"}, {"blForceBasicAuth", "false"}, {"blOverSSL", "true"}}},
        {"samsungv3", "", 2, false, {{"HttpVersion", "HTTP_VER_1_1"}, {"blUseBuff", "false"}}},
        {"hikvisionv3", "", 3, false, {{"blMsgTruncByLength", "true"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.api);
        owtest::FakeDeviceOptions opts;
        opts.tls = c.tls;
        FakeDevice peer(opts);
        peer.SetAuth(FakeAuth::Basic("admin", "pw"));
        peer.On("GET", "/events").Reply(Stream(Part("motion=1")));
        owtest::DetHost cam({{"api", c.api}, {"api_specific", c.quirk}});
        cam.PointAt(peer.Host(), peer.Port(), c.tls);
        cam.driver.detPath = "/events";
        TestMultipartDet det(cam.HandlerSet(), 1, 5, c.version);
        ASSERT_EQ(0, det.Start());
        ASSERT_TRUE(cam.eventBuf.Log().WaitForCount(1, kSeamWaitUs));
        det.Stop();
        EXPECT_TRUE(cam.eventBuf.Log().History()[0].trig);
        EXPECT_EQ(c.options, det.FetcherOptions());
    }
}

// The owner's parts reach the registered multipart detectors of its camera (here a digital
// input detector); the member opens no stream of its own.
TEST_F(Multipart, OwnerServesItsCamerasRegisteredDetectors)
{
    dev.On("GET", "/cgi-bin/eventstream.cgi").Reply(Stream(Part("motion=1 in1=1")));
    TestMultipartDet owner(host.HandlerSet(), 1);
    TestMultipartDet member(host.HandlerSet(), 2);
    ASSERT_EQ(0, member.Start());
    ASSERT_EQ(0, owner.Start());
    ASSERT_TRUE(host.eventBufMap.Log().WaitForCount(2, kSeamWaitUs));
    owner.Stop();
    member.Stop();
    const auto history = host.eventBufMap.Log().History();
    EXPECT_EQ(TrigStates({{false, 0}, {true, 0}}), dettest::Head(States(history), 2));
    EXPECT_EQ(1, host.driver.CallCount("GetDetPathPort"));
}

// Against a peer that goes silent, Stop returns once the fetcher's time-out ends the read;
// a path failure ends the loop at once with the states reset.
TEST_F(Multipart, StopAgainstAStalledPeerAndPathFailure)
{
    dev.On("GET", "/cgi-bin/eventstream.cgi").Reply(SilentStream(Part("motion=1")));
    {
        TestMultipartDet det(host.HandlerSet(), 1, 1);
        ASSERT_EQ(0, det.Start());
        ASSERT_TRUE(host.eventBuf.Log().WaitForCount(1, kSeamWaitUs));
        const int64_t seamBefore = OWClock::MonotonicUs();
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(0, det.Stop());
        EXPECT_LE(dettest::RealMsSince(start), 2500);
        EXPECT_LE(OWClock::MonotonicUs() - seamBefore, 1000000);
        EXPECT_EQ(std::make_pair(false, 0), States(host.eventBuf.Log().History()).back());
    }
    host.eventBuf.Log().Clear();
    host.driver.detPathResult = -1;
    owtest::LogCapture logs;
    TestMultipartDet det(host.HandlerSet(), 1);
    ASSERT_EQ(0, det.Start());
    ASSERT_TRUE(host.eventBuf.Log().WaitForCount(1, kSeamWaitUs));
    det.Stop();
    EXPECT_TRUE(logs.Contains("Cam[1]: Failed to get det path & port."));
    EXPECT_EQ(TrigStates({{false, 0}}), States(host.eventBuf.Log().History()));
}
