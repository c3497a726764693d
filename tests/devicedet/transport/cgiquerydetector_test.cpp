#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "dethost.h"
#include "fakedevice.h"
#include "logcapture.h"
#include "transport/cgiquerydetector.h"
#include "transporttest.h"

using dettest::kSeamWaitUs;
using dettest::States;
using owtest::FakeAuth;
using owtest::FakeDevice;
using owtest::FakeReply;

namespace {

using TrigStates = std::vector<std::pair<bool, int>>;

// A vendor detector of the test: "motion=1;level=N" triggers, "in<port>=1" sets a port, a
// reply holding "moved" asks for a new path.
class TestCgiDet : public CgiQueryDetector {
public:
    TestCgiDet(const DetHandlerSet& set, int detType, int transport, int timeOut = 2,
               bool forceBasic = true, int version = 0)
        : CgiQueryDetector(set, timeOut, transport, version, forceBasic, 1000)
    {
        SetDetType(detType);
    }
    ~TestCgiDet() override { Stop(); }

    void UseConnAuth() { m_blUpdateConnAuth = true; }
    int HttpVersion() const { return m_HttpVersion; }
    size_t LastReplyLength() const { return m_LastLength; }

    // The path of every later GetPathPort (set before Start).
    std::string nextPath;

protected:
    int GetPathPort(std::string& path, int& port) override
    {
        const int ret = pDeviceAPI->GetDetPathPort(path, port);
        if (m_PathCalls++ > 0 && !nextPath.empty()) {
            path = nextPath;
        }
        return ret;
    }
    bool IsTrig(const char* reply, int /*length*/, int& level) override
    {
        m_LastLength = strlen(reply);
        return dettest::MotionVerdict(reply, level);
    }
    bool IsTrig(int port, const char* reply, int /*length*/, int& level) override
    {
        return dettest::PortVerdict(port, reply, level);
    }
    bool NeedUpdatePathPort(const char* reply) override { return strstr(reply, "moved") != nullptr; }

private:
    std::atomic<size_t> m_LastLength{0};
    int m_PathCalls = 0;
};

struct Cgi : dettest::CameraTest {
    Cgi() : CameraTest("/cgi-bin/event.cgi?ch=1") {}
};

}  // namespace

// Each poll's reply reaches the event buffer, one cycle apart on the clock; failed polls
// (error status, no content type, a cut body) turn the state off, and so does the loop's end.
TEST_F(Cgi, PollsOncePerCycleAndReportsEachReply)
{
    dev.SetAuth(FakeAuth::Digest("admin", "pw"));
    dev.On("GET", "/cgi-bin/event.cgi")
        .Replies({FakeReply::Ok("motion=1;level=4", "text/plain"), FakeReply::Ok("motion=0", "text/plain"),
                  FakeReply::Status(500, "motion=1"), FakeReply::Ok("motion=1", " ;:="),
                  FakeReply::Truncated("motion=1;level=9", 5).Type("text/plain"),
                  FakeReply::Chunked("motion=1;level=3", {2}).Type("text/plain"),
                  FakeReply::Ok("motion=0", "text/plain")});
    owtest::LogCapture logs;
    TestCgiDet det(host.HandlerSet(), 1, CgiQueryDetector::TRANSPORT_HTTP_GET, 2, false);
    ASSERT_EQ(0, det.Start());
    ASSERT_TRUE(host.eventBuf.Log().WaitForCount(7, kSeamWaitUs));
    ASSERT_EQ(0, det.Stop());

    const EventHistory history = host.eventBuf.Log().History();
    const TrigStates expected = {{true, 4}, {false, 0}, {false, 0}, {false, 0},
                                 {false, 0}, {true, 3}, {false, 0}};
    EXPECT_EQ(expected, dettest::Head(States(history), 7));
    for (size_t i = 1; i < 7; ++i) {
        EXPECT_EQ(1000000, history[i].timeUs - history[i - 1].timeUs) << i;
    }
    EXPECT_EQ(std::make_pair(false, 0), States(history).back());
    EXPECT_TRUE(logs.Contains("Cam[1]: Failed to check response. Http code [500]."));
    EXPECT_TRUE(logs.Contains("Cam[1]: Content type null."));
    EXPECT_TRUE(logs.Contains("Cam[1]: Failed to read data."));

    // Digest after the challenge (no Basic first with forceBasicAuth off), the path as the
    // driver gave it.
    const auto first = dev.Request(0);
    EXPECT_EQ("GET /cgi-bin/event.cgi?ch=1 HTTP/1.0", first.requestLine);
    EXPECT_FALSE(first.HasHeader("Authorization"));
    EXPECT_EQ(0u, dev.Request(1).Header("Authorization").find("Digest "));
}

// The body is judged whole: one read would have seen the first chunk only; a longer reply is
// cut at the buffer (size - 1, terminated), twice as large with the quirk.
TEST_F(Cgi, JudgesTheWholeBodyOrAFullBuffer)
{
    struct Case {
        const char* name;
        const char* quirk;
        FakeReply reply;
        bool trig;
        size_t length;
    };
    const std::string pad(5000, '.');
    const std::vector<Case> cases = {
        {"small chunks", "", FakeReply::Chunked(std::string(300, '.') + "motion=1", {1}), true, 308},
        {"beyond the buffer", "", FakeReply::Ok(pad + "motion=1"), false, 4095},
        {"doubled buffer", "DOUBLE_CGI_DET_BUF_SIZE", FakeReply::Ok(pad + "motion=1"), true, 5008},
        {"unbuffered reads", "HTTP_REQ_NO_USE_BUFFER",
         FakeReply::Chunked(std::string(300, '.') + "motion=1", {7}), true, 308},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDevice peer;
        peer.On("GET", "/cgi-bin/event.cgi").Reply(FakeReply(c.reply).Type("text/plain"));
        owtest::DetHost cam({{"api", "acme"}, {"api_specific", c.quirk}});
        cam.PointAt(peer.Host(), peer.Port());
        cam.driver.detPath = "cgi-bin/event.cgi";
        TestCgiDet det(cam.HandlerSet(), 1, CgiQueryDetector::TRANSPORT_HTTP_GET);
        ASSERT_EQ(0, det.Start());
        ASSERT_TRUE(cam.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
        det.Stop();
        EXPECT_EQ(c.trig, cam.eventBuf.Log().History()[0].trig);
        EXPECT_EQ(c.length, det.LastReplyLength());
    }
}

// The raw transport writes its own request, a DI detector reports per port, the POST
// transport sends an empty body; the HTTP version of the "vivotek8" API comes from the driver.
TEST_F(Cgi, RawSocketAndPostTransports)
{
    dev.On("GET", "/cgi-bin/event.cgi").Reply(FakeReply::Ok("in0=0&in1=1"));
    dev.On("POST", "/cgi-bin/event.cgi").Reply(FakeReply::Ok("motion=1;level=2", "text/plain"));
    {
        TestCgiDet det(host.HandlerSet(), 2, CgiQueryDetector::TRANSPORT_RAW_SOCKET);
        ASSERT_EQ(0, det.Start());
        ASSERT_TRUE(host.eventBufMap.Log().WaitForCount(4, kSeamWaitUs));
        det.Stop();
        const auto history = host.eventBufMap.Log().History();
        EXPECT_EQ(TrigStates({{false, 0}}), dettest::Head(States(history, 0), 1));
        EXPECT_EQ(TrigStates({{true, 0}}), dettest::Head(States(history, 1), 1));
        EXPECT_EQ("GET /cgi-bin/event.cgi?ch=1 HTTP/1.1\r\nUser-Agent: Korvanto Ostwatch Suite\r\nHost: "
                  "127.0.0.1\r\n\r\n",
                  dev.Request(0).raw);
        EXPECT_EQ(std::make_pair(false, 0), States(history, 1).back());
    }
    dev.ClearRequests();
    {
        TestCgiDet det(host.HandlerSet(), 1, CgiQueryDetector::TRANSPORT_HTTP_POST);
        ASSERT_EQ(0, det.Start());
        ASSERT_TRUE(host.eventBuf.Log().WaitUntil(
            [](const EventHistory& h) { return !h.empty() && h.back().trig; }, kSeamWaitUs));
        det.Stop();
        EXPECT_EQ("POST", dev.Request(0).method);
        EXPECT_EQ("", dev.Request(0).body);
    }
    owtest::DetHost vivotek(std::map<std::string, std::string>{{"api", "vivotek8"}});
    vivotek.driver.httpVersion = 2;
    TestCgiDet det(vivotek.HandlerSet(), 1, CgiQueryDetector::TRANSPORT_HTTP_GET, 2, true, 1);
    EXPECT_EQ(2, det.HttpVersion());
}

// A reply asking for a new path is not judged; the next poll goes to the driver's new path.
// A failed poll of a detector with the driver's own authentication renews it and keeps the
// states; a failed renewal resets them.
TEST_F(Cgi, PathRefreshAndDriverAuthentication)
{
    dev.On("GET", "/cgi-bin/event.cgi").Reply(FakeReply::Ok("moved", "text/plain"));
    dev.On("GET", "/new.cgi").Reply(FakeReply::Ok("motion=1", "text/plain"));
    {
        TestCgiDet det(host.HandlerSet(), 1, CgiQueryDetector::TRANSPORT_HTTP_GET);
        host.driver.detPath = "/cgi-bin/event.cgi";
        det.nextPath = "/new.cgi";
        ASSERT_EQ(0, det.Start());
        ASSERT_TRUE(host.eventBuf.Log().WaitForCount(1, kSeamWaitUs));
        det.Stop();
        EXPECT_TRUE(host.eventBuf.Log().History()[0].trig);
        EXPECT_EQ("/cgi-bin/event.cgi", dev.Request(0).path);
        EXPECT_EQ("/new.cgi", dev.Request(1).path);
        EXPECT_EQ(2, host.driver.CallCount("GetDetPathPort"));
    }
    dev.On("GET", "/auth.cgi").Reply(FakeReply::Status(401));
    host.driver.detPath = "/auth.cgi";
    for (int renewal : {2, 5}) {
        SCOPED_TRACE(renewal);
        host.eventBuf.Log().Clear();
        host.driver.ClearCalls();
        dev.ClearRequests();
        host.driver.connAuthResult = renewal;
        owtest::LogCapture logs;
        TestCgiDet det(host.HandlerSet(), 1, CgiQueryDetector::TRANSPORT_HTTP_GET);
        det.UseConnAuth();
        ASSERT_EQ(0, det.Start());
        ASSERT_TRUE(dev.WaitForRequests(5));
        if (renewal == 5) {
            ASSERT_TRUE(host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
        }
        det.Stop();
        const TrigStates states = States(host.eventBuf.Log().History());
        if (renewal == 2) {
            // Renewed after every failed poll, the states untouched until the loop's end.
            EXPECT_EQ(TrigStates({{false, 0}}), states);
            EXPECT_GE(host.driver.CallCount("UpdateConnAuth"), 6);
        } else {
            EXPECT_GE(states.size(), 3u);
            EXPECT_TRUE(logs.Contains("Failed to update http connection authentication. [5]"));
        }
    }
}

TEST_F(Cgi, SetUpFailureEndsTheLoopWithoutARequest)
{
    host.driver.detPathResult = -1;
    owtest::LogCapture logs;
    TestCgiDet det(host.HandlerSet(), 1, CgiQueryDetector::TRANSPORT_HTTP_GET);
    ASSERT_EQ(0, det.Start());
    ASSERT_EQ(0, det.Stop());
    EXPECT_TRUE(logs.Contains("Cam[1]: Failed to get det path & port."));
    EXPECT_EQ(0u, dev.RequestCount());
}

// One camera's owner polls for the registered detectors of the camera; a second camera's
// detector owns its own camera's channel and never sees the first camera's replies.
TEST_F(Cgi, OwnerServesTheRegisteredDetectorsOfItsCameraOnly)
{
    dev.On("GET", "/cgi-bin/event.cgi").Reply(FakeReply::Ok("motion=1;level=5 in0=1", "text/plain"));
    FakeDevice other;
    other.On("GET", "/cgi-bin/event.cgi").Reply(FakeReply::Ok("motion=0 in1=1", "text/plain"));
    owtest::DetHost cam2({{"api", "acme"}, {"alarm_input", "2"}}, 2);
    cam2.PointAt(other.Host(), other.Port());
    cam2.driver.detPath = "/cgi-bin/event.cgi";

    TestCgiDet owner(host.HandlerSet(), 1, CgiQueryDetector::TRANSPORT_HTTP_GET);
    TestCgiDet member(host.HandlerSet(), 2, CgiQueryDetector::TRANSPORT_HTTP_GET);
    TestCgiDet owner2(cam2.HandlerSet(), 2, CgiQueryDetector::TRANSPORT_HTTP_GET);
    ASSERT_EQ(0, member.Start());
    ASSERT_EQ(0, owner.Start());
    ASSERT_EQ(0, owner2.Start());
    ASSERT_TRUE(host.eventBufMap.Log().WaitForCount(4, kSeamWaitUs));
    ASSERT_TRUE(cam2.eventBufMap.Log().WaitForCount(4, kSeamWaitUs));
    owner.Stop();
    owner2.Stop();
    member.Stop();
    const auto history = host.eventBufMap.Log().History();
    EXPECT_TRUE(history[0].trig);   // in0 of camera 1
    EXPECT_FALSE(history[1].trig);
    EXPECT_FALSE(cam2.eventBufMap.Log().History()[0].trig);
    EXPECT_TRUE(cam2.eventBufMap.Log().History()[1].trig);
    EXPECT_TRUE(host.eventBuf.Log().History()[0].trig);
    // The member never polled: every request of the camera is the owner's path, one per cycle.
    EXPECT_EQ(0, host.driver.CallCount("GetDetPathPort") - 1);
}

// A peer that stops answering: Stop returns after the request under way, within the
// transport's time-out, and no later than one cycle on the clock.
TEST_F(Cgi, StopAgainstAStalledPeer)
{
    for (int transport : {CgiQueryDetector::TRANSPORT_HTTP_GET, CgiQueryDetector::TRANSPORT_RAW_SOCKET}) {
        SCOPED_TRACE(transport);
        FakeDevice peer;
        peer.On("GET", "/cgi-bin/event.cgi").Reply(FakeReply::Stalled("motion=1;level=1", 3).Type("text/plain"));
        host.PointAt(peer.Host(), peer.Port());
        TestCgiDet det(host.HandlerSet(), 1, transport, 1);
        ASSERT_EQ(0, det.Start());
        ASSERT_TRUE(peer.WaitForRequests(1));
        const int64_t seamBefore = OWClock::MonotonicUs();
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(0, det.Stop());
        EXPECT_LE(dettest::RealMsSince(start), 2500);
        EXPECT_LE(OWClock::MonotonicUs() - seamBefore, 1000000);
        EXPECT_EQ(std::make_pair(false, 0), States(host.eventBuf.Log().History()).back());
    }
}
