#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dethost.h"
#include "logcapture.h"
#include "transport/websocketdetector.h"
#include "transporttest.h"
#include "wsserver.h"

using dettest::kSeamWaitUs;
using dettest::States;

namespace {

using TrigStates = std::vector<std::pair<bool, int>>;

const char* const kMotionOn = "{\"motion\":true,\"level\":3,\"in0\":true,\"app\":true}";

// A vendor detector of the test: {"motion", "level"} for motion, "in0" for input 0 of a
// digital input detector, "app" for application 7 of an analytics detector.
class TestWsDet : public WebSocketDetector {
public:
    TestWsDet(const DetHandlerSet& set, int detType, int port) : WebSocketDetector(set), m_WsPort(port)
    {
        SetDetType(detType);
        m_ServiceIntervalMs = 100;
        m_ReconnectDelayMs = 100;
    }
    ~TestWsDet() override { Stop(); }

    int pathResult = 0;

protected:
    int GetPathPortProtocol(std::string& path, int& port, std::string& protocol) override
    {
        path = "/events";
        port = m_WsPort;
        protocol = "owtest";
        return pathResult;
    }
    void UpdateTrigger(const Json::Value& message) override
    {
        if (m_DetType == 2) {
            EventBufMapHdlObj.SetStatus(0, message["in0"].asBool(), 0);
        } else {
            EventBufHdlObj.SetStatus(message["motion"].asBool(), message["level"].asInt());
        }
    }
    void UpdateSts(const Json::Value& message) override
    {
        EventBufMapHdlObj.SetStatus(7, message["app"].asBool(), 0);
    }

private:
    int m_WsPort;
};

struct WebSocket : dettest::TransportTest {
    WebSocket() : host({{"api", "acme"}, {"alarm_input", "1"}}) {}
    owtest::DetHost host;
};

}  // namespace

// Each message is reported; a dropped connection is made again (the first handshake without
// credentials, the server's Basic challenge answered, Basic on every later handshake); Stop
// ends the loop and resets; a second Start connects again at once.
TEST_F(WebSocket, MessagesReconnectAndRestart)
{
    owtest::WsServer server("admin", "pw", kMotionOn);
    ASSERT_TRUE(server.Started());
    TestWsDet det(host.HandlerSet(), 1, server.Port());
    ASSERT_EQ(0, det.Start());
    ASSERT_TRUE(host.eventBuf.Log().WaitForCount(1, kSeamWaitUs));
    server.DropAll();
    ASSERT_TRUE(host.eventBuf.Log().WaitForCount(2, kSeamWaitUs));
    ASSERT_EQ(0, det.Stop());
    EXPECT_EQ(TrigStates({{true, 3}, {true, 3}, {false, 0}}), States(host.eventBuf.Log().History()));
    const std::vector<std::string> auths = server.Authorizations();
    ASSERT_GE(auths.size(), 3u);
    EXPECT_EQ("", auths.front());
    EXPECT_EQ("Basic YWRtaW46cHc=", auths[auths.size() - 2]);
    EXPECT_EQ("Basic YWRtaW46cHc=", auths.back());

    // Restarted after StopWS: the client is armed again and connects.
    ASSERT_EQ(0, det.Start());
    ASSERT_TRUE(server.WaitForEstablished(3));
    ASSERT_TRUE(host.eventBuf.Log().WaitForCount(4, kSeamWaitUs));
    ASSERT_EQ(0, det.Stop());
    EXPECT_EQ(std::make_pair(true, 3), States(host.eventBuf.Log().History())[3]);
}

// The analytics detector's messages go to UpdateSts only; a stopped registered detector is
// reset by each of the owner's messages; an unparsable message changes nothing.
TEST_F(WebSocket, SharedChannelApplicationsAndBadMessages)
{
    owtest::WsServer server("", "", kMotionOn);
    TestWsDet owner(host.HandlerSet(), 5, server.Port());
    TestWsDet member(host.HandlerSet(), 2, server.Port());
    ASSERT_EQ(0, member.Start());
    ASSERT_EQ(0, owner.Start());
    ASSERT_TRUE(host.eventBufMap.Log().WaitForCount(2, kSeamWaitUs));
    const auto first = host.eventBufMap.Log().History();
    ASSERT_EQ(0, member.Stop());
    server.DropAll();
    ASSERT_TRUE(host.eventBufMap.Log().WaitForCount(first.size() + 2, kSeamWaitUs));
    owner.Stop();
    const auto history = host.eventBufMap.Log().History();
    // First message: application 7 on (owner), input 0 on (member).
    EXPECT_EQ(7, history[0].index);
    EXPECT_TRUE(history[0].trig);
    EXPECT_EQ(0, history[1].index);
    EXPECT_TRUE(history[1].trig);
    // After the member's stop, its input is reset for the owner's next message.
    bool memberReset = false;
    for (size_t i = first.size(); i < history.size(); ++i) {
        memberReset = memberReset || (history[i].index == 0 && !history[i].trig);
    }
    EXPECT_TRUE(memberReset);
    EXPECT_EQ(2, server.Established());

    owtest::WsServer bad("", "", "not json {");
    owtest::DetHost cam2({{"api", "acme"}}, 2);
    owtest::LogCapture logs;
    TestWsDet det(cam2.HandlerSet(), 1, bad.Port());
    ASSERT_EQ(0, det.Start());
    ASSERT_TRUE(bad.WaitForEstablished(1));
    // The greeting arrives right after the handshake (bounded real-time wait for the line).
    for (int i = 0; i < 500 && !logs.Contains("Failed to parse data"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(logs.Contains("Failed to parse data : not json {"));
    det.Stop();
    EXPECT_EQ(TrigStates({{false, 0}}), States(cam2.eventBuf.Log().History()));
}

// A path failure ends the loop at once with the states reset; against a server that goes
// silent, Stop returns within the client's service interval.
TEST_F(WebSocket, PathFailureAndSilentServer)
{
    owtest::WsServer server("", "", kMotionOn);
    {
        owtest::LogCapture logs;
        TestWsDet det(host.HandlerSet(), 1, server.Port());
        det.pathResult = -1;
        ASSERT_EQ(0, det.Start());
        ASSERT_TRUE(host.eventBuf.Log().WaitForCount(1, kSeamWaitUs));
        det.Stop();
        EXPECT_TRUE(logs.Contains("Cam[1]: GetPathPortProtocol failed."));
        EXPECT_EQ(0, server.Established());
    }
    host.eventBuf.Log().Clear();
    server.SetSilent(true);
    TestWsDet det(host.HandlerSet(), 1, server.Port());
    ASSERT_EQ(0, det.Start());
    ASSERT_TRUE(server.WaitForEstablished(1));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(0, det.Stop());
    EXPECT_LE(dettest::RealMsSince(start), 2500);
    EXPECT_EQ(TrigStates({{false, 0}}), States(host.eventBuf.Log().History()));
}
