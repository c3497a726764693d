// The broadcast sender, on the wire of a veth pair inside a network namespace that each test
// makes itself: a packet socket on the receiving end sees exactly what left the sender.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "owncam/broadcasthandler.h"
#include "netns.h"
#include "logcapture.h"

using hosttest::CaptureOn;
using hosttest::FirstUdpPacket;
using hosttest::VethPairSetup;

namespace {

class TestableBroadcastHandler : public BroadcastHandler {
public:
    int Fd() const { return m_SocketFd; }
};

}  // namespace

TEST(BroadcastSendTest, SendBeforeCreateSendsNothing)
{
    owtest::LogCapture log;
    TestableBroadcastHandler handler;
    EXPECT_EQ(-1, handler.Fd());
    Json::Value msg;
    msg["a"] = 1;
    EXPECT_FALSE(handler.SendMsg(msg));
    EXPECT_EQ(-1, handler.Fd());
    EXPECT_TRUE(log.Contains("Not create socket fd."));
    EXPECT_FALSE(log.Contains("Send broadcast"));
}

TEST(BroadcastSendTest, MessageGoesOutAsJsonTextLineFeedAndNul)
{
    RUN_OR_SKIP(run, VethPairSetup(), [] {
        const int capture = CaptureOn("ha");
        if (capture < 0) {
            return std::string("no capture socket");
        }
        owtest::LogCapture log;
        TestableBroadcastHandler handler;
        if (!handler.CreateBroadcastSocket()) {
            return std::string("create failed");
        }
        const int fd = handler.Fd();
        const bool again = handler.CreateBroadcastSocket() && handler.Fd() == fd;
        Json::Value msg;
        msg["a"] = 1;
        const bool sent = handler.SendMsg(msg);
        return std::string("again=") + (again ? "1" : "0") + " sent=" + (sent ? "1" : "0") +
               " logged=" + (log.Contains("Send broadcast: [{\"a\":1}\n]") ? "1" : "0") + "\n" +
               FirstUdpPacket(capture);
    });
    EXPECT_EQ("again=1 sent=1 logged=1\n"
              "src=10.8.0.1:19991 dst=255.255.255.255:19998 broadcast=1 payload={\"a\":1}\\n\\0",
              run.output);
}

TEST(BroadcastSendTest, TwoSendersShareThePort)
{
    RUN_OR_SKIP(run, VethPairSetup(), [] {
        TestableBroadcastHandler first;
        TestableBroadcastHandler second;
        const bool a = first.CreateBroadcastSocket();
        const bool b = second.CreateBroadcastSocket();
        return std::string(a ? "1" : "0") + (b ? "1" : "0") +
               (first.Fd() != second.Fd() ? " distinct" : " same");
    });
    EXPECT_EQ("11 distinct", run.output);
}

TEST(BroadcastSendTest, PortHeldWithoutReuseFailsCleanly)
{
    RUN_OR_SKIP(run, VethPairSetup(), [] {
        const int holder = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in local;
        memset(&local, 0, sizeof(local));
        local.sin_family = AF_INET;
        local.sin_port = htons(19991);
        if (holder < 0 || bind(holder, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0) {
            return std::string("cannot hold the port");
        }
        owtest::LogCapture log;
        TestableBroadcastHandler handler;
        const bool created = handler.CreateBroadcastSocket();
        Json::Value msg;
        msg["a"] = 1;
        const bool sent = handler.SendMsg(msg);
        return std::string("created=") + (created ? "1" : "0") + " fd=" +
               std::to_string(handler.Fd()) + " sent=" + (sent ? "1" : "0") +
               " bindlog=" + (log.Contains("Bind socket failed. [Address already in use]") ? "1" : "0") +
               " createlog=" + (log.Contains("Create socket failed.") ? "1" : "0");
    });
    EXPECT_EQ("created=0 fd=-1 sent=0 bindlog=1 createlog=1", run.output);
}

TEST(BroadcastSendTest, SendWithoutRouteReportsFailure)
{
    // Only loopback in the namespace: the broadcast has nowhere to go.
    RUN_OR_SKIP(run, {}, [] {
        owtest::LogCapture log;
        TestableBroadcastHandler handler;
        if (!handler.CreateBroadcastSocket()) {
            return std::string("create failed");
        }
        Json::Value msg;
        msg["cmd"] = "set_network";
        const bool sent = handler.SendMsg(msg);
        return std::string("sent=") + (sent ? "1" : "0") + " log=" +
               (log.Contains("Failed to send broadcast [{\"cmd\":\"set_network\"}\n] [Network is "
                             "unreachable].")
                    ? "1"
                    : "0");
    });
    EXPECT_EQ("sent=0 log=1", run.output);
}
