#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <vector>

#include "logcapture.h"
#include "netpeers.h"
#include "owsocket.h"

using DPNet::OWSocket;
using owtest::LogCapture;
using owtest::ScriptedPeer;

namespace {

// Exposes the push-back buffer's fill for the tests.
struct PeekSocket : OWSocket {
    using OWSocket::OWSocket;
    int Buffered() const { return m_BufLen; }
};

int64_t ElapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 since)
        .count();
}

// A listener whose accept queue is full, so that a further connect stays in progress.
struct FullListener {
    owtest::LoopbackListener listener{0};
    std::vector<int> fillers;
    FullListener()
    {
        sockaddr_in addr = Addr();
        for (int i = 0; i < 4; ++i) {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
            fillers.push_back(fd);
        }
    }
    ~FullListener()
    {
        for (int fd : fillers) {
            close(fd);
        }
    }
    sockaddr_in Addr() const
    {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(listener.Port()));
        return addr;
    }
};

}  // namespace

TEST(OWSocketTest, ConnectToClosedPortFailsAndLeavesNoDescriptor)
{
    int port;
    {
        owtest::LoopbackListener probe;
        port = probe.Port();
    }
    LogCapture logs;
    for (int timeout : {-1, 2}) {
        OWSocket sock("127.0.0.1", port, timeout, true, true);
        EXPECT_EQ(-1, sock.Connect()) << timeout;
        EXPECT_EQ(-1, sock.GetSocketFd());
        EXPECT_FALSE(sock.IsConnected());
    }
    EXPECT_TRUE(logs.Contains("Socket connect failed."));
}

TEST(OWSocketTest, UnresolvableHostFails)
{
    LogCapture logs;
    OWSocket sock("", 80, 2, false, true);
    EXPECT_EQ(-1, sock.Connect());
    EXPECT_TRUE(logs.Contains("Socket getaddrinfo incomplete.")) << logs.Text();
}

TEST(OWSocketTest, ConnectWithTimeoutRejectsBadArguments)
{
    addrinfo ai{};
    EXPECT_EQ(-1, DPNet::ConnectWithTimeout(3, nullptr, 1));
    EXPECT_EQ(-1, DPNet::ConnectWithTimeout(-1, &ai, 1));
    EXPECT_EQ(-1, DPNet::ConnectWithTimeout(3, &ai, -1));
}

TEST(OWSocketTest, ConnectWithTimeoutTimesOutOnSilentPeer)
{
    FullListener full;
    sockaddr_in addr = full.Addr();
    addrinfo ai{};
    ai.ai_addr = reinterpret_cast<sockaddr*>(&addr);
    ai.ai_addrlen = sizeof(addr);
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const auto start = std::chrono::steady_clock::now();
    errno = 0;
    EXPECT_EQ(-1, DPNet::ConnectWithTimeout(fd, &ai, 1));
    EXPECT_EQ(ETIMEDOUT, errno);
    EXPECT_LT(ElapsedMs(start), 3000);
    // The descriptor is back in blocking mode.
    EXPECT_EQ(0, fcntl(fd, F_GETFL) & O_NONBLOCK);
    close(fd);
}

// A connect settled at once (accepted or refused on loopback) reports its outcome without the
// long wait, and the descriptor's blocking mode is left as the caller had it.
TEST(OWSocketTest, ConnectWithTimeoutSettledAtOnceKeepsTheDescriptorsMode)
{
    owtest::LoopbackListener open;
    int closedPort;
    {
        owtest::LoopbackListener gone;
        closedPort = gone.Port();
    }
    const struct {
        bool nonBlocking;
        bool listening;
        int result;
        int err;
    } cases[] = {{false, true, 0, 0},
                 {true, true, 0, 0},
                 {false, false, -1, ECONNREFUSED},
                 {true, false, -1, ECONNREFUSED}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::to_string(tc.nonBlocking) + std::to_string(tc.listening));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(tc.listening ? open.Port() : closedPort));
        addrinfo ai{};
        ai.ai_addr = reinterpret_cast<sockaddr*>(&addr);
        ai.ai_addrlen = sizeof(addr);
        const int fd = socket(AF_INET, SOCK_STREAM | (tc.nonBlocking ? SOCK_NONBLOCK : 0), 0);
        LogCapture logs;
        errno = 0;
        EXPECT_EQ(tc.result, DPNet::ConnectWithTimeout(fd, &ai, 5));
        if (tc.result != 0) {
            EXPECT_EQ(tc.err, errno);
            EXPECT_TRUE(logs.Contains("Socket connection failed with error [" +
                                      std::to_string(tc.err) + "]"))
                << logs.Text();
        }
        EXPECT_EQ(tc.nonBlocking, (fcntl(fd, F_GETFL) & O_NONBLOCK) != 0);
        close(fd);
    }
}

// When the wait cannot even be set up, the connect's outcome is unknown: never "connected".
TEST(OWSocketTest, ConnectWithTimeoutFailsWhenWaitCannotBeSetUp)
{
    FullListener full;
    sockaddr_in addr = full.Addr();
    addrinfo ai{};
    ai.ai_addr = reinterpret_cast<sockaddr*>(&addr);
    ai.ai_addrlen = sizeof(addr);
    const int fd = socket(AF_INET, SOCK_STREAM, 0);

    // No descriptor left for the epoll instance: fill every free slot below the limit.
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(fd + 1);
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &tight));
    std::vector<int> fillers;
    for (int f; (f = dup(fd)) >= 0;) {
        fillers.push_back(f);
    }
    LogCapture logs;
    const int ret = DPNet::ConnectWithTimeout(fd, &ai, 1);
    for (int f : fillers) {
        close(f);
    }
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(-1, ret);
    EXPECT_TRUE(logs.Contains("Failed to create epoll fd")) << logs.Text();
    close(fd);
}

TEST(OWSocketTest, BufferedLineThenDataFromBuffer)
{
    ScriptedPeer peer([](int fd, int) {
        owtest::SendAll(fd, "HELLO\r\nWORLD");
        owtest::ReadAll(fd, 3000);
    });
    PeekSocket sock("127.0.0.1", peer.Port(), 2, true, true);
    ASSERT_EQ(0, sock.Connect());
    char line[16];
    EXPECT_EQ(5, sock.ReadToLineEnd(line, 8));
    EXPECT_STREQ("HELLO", line);
    EXPECT_EQ(5, sock.Buffered());
    char buf[8] = {0};
    EXPECT_EQ(5, sock.ReadData(buf, 5));
    EXPECT_EQ("WORLD", std::string(buf, 5));
    EXPECT_EQ(0, sock.Buffered());
    sock.Disconnect();
}

TEST(OWSocketTest, RestoredBytesComeFirst)
{
    ScriptedPeer peer([](int fd, int) {
        owtest::SendAll(fd, "XYCD");
        owtest::ReadAll(fd, 3000);
    });
    OWSocket sock("127.0.0.1", peer.Port(), 2, true, true);
    ASSERT_EQ(0, sock.Connect());
    char buf[8] = {0};
    ASSERT_EQ(2, sock.ReadData(buf, 2));
    char back[] = "AB";
    EXPECT_EQ(0, sock.RestoreData(back, 2));
    EXPECT_EQ(4, sock.ReadData(buf, 4));
    EXPECT_EQ("ABCD", std::string(buf, 4));
    // More than the buffer can hold beside the unread bytes is refused, not written past it.
    std::vector<char> big(OWSocket::READ_BUF_SIZE + 1, 'z');
    EXPECT_EQ(-1, sock.RestoreData(big.data(), static_cast<int>(big.size())));
    sock.Disconnect();
}

TEST(OWSocketTest, PeerCloseAfterDataGivesShortReadThenEof)
{
    ScriptedPeer peer([](int fd, int) { owtest::SendAll(fd, std::string(100, 'x')); });
    OWSocket sock("127.0.0.1", peer.Port(), 2, true, true);
    ASSERT_EQ(0, sock.Connect());
    std::vector<char> buf(200);
    EXPECT_EQ(100, sock.ReadData(buf.data(), 200));
    EXPECT_TRUE(sock.IsEOF());
    EXPECT_EQ(0, sock.ReadData(buf.data(), 200));
}

TEST(OWSocketTest, LineLimitAndCarriageReturnRules)
{
    ScriptedPeer peer([](int fd, int) { owtest::SendAll(fd, "ABCDEF\nAB\rXCD\nlast"); });
    OWSocket sock("127.0.0.1", peer.Port(), 2, true, true);
    ASSERT_EQ(0, sock.Connect());
    char line[16];
    EXPECT_EQ(4, sock.ReadToLineEnd(line, 4));
    EXPECT_STREQ("ABCD", line);
    EXPECT_EQ(2, sock.ReadToLineEnd(line, 15));
    EXPECT_STREQ("EF", line);
    EXPECT_EQ(2, sock.ReadToLineEnd(line, 15));  // "\rX" ends the line and eats the X
    EXPECT_STREQ("AB", line);
    EXPECT_EQ(2, sock.ReadToLineEnd(line, 15));
    EXPECT_STREQ("CD", line);
    EXPECT_EQ(4, sock.ReadToLineEnd(line, 15));  // end of stream ends the last line
    EXPECT_STREQ("last", line);
    EXPECT_EQ(0, sock.ReadToLineEnd(line, 0));
    EXPECT_STREQ("", line);
}

TEST(OWSocketTest, LargeReadBypassesBufferAndKeepsOrder)
{
    std::string data;
    for (int i = 0; i < 300000; ++i) {
        data += static_cast<char>('a' + i % 26);
    }
    ScriptedPeer peer([&](int fd, int) { owtest::SendAll(fd, "L1\n" + data); });
    OWSocket sock("127.0.0.1", peer.Port(), 2, true, true);
    ASSERT_EQ(0, sock.Connect());
    char line[8];
    ASSERT_EQ(2, sock.ReadToLineEnd(line, 7));
    std::string got(data.size(), '\0');
    int done = 0;
    while (done < static_cast<int>(got.size())) {
        const int n = sock.ReadData(&got[done], static_cast<int>(got.size()) - done);
        ASSERT_GT(n, 0);
        done += n;
    }
    EXPECT_EQ(data, got);
}

TEST(OWSocketTest, WriteRejectsBadArgumentsAndClosedSocket)
{
    OWSocket sock("127.0.0.1", 1, 1, false, true);
    char buf[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(-1, sock.WriteData(nullptr, 5));
    EXPECT_EQ(-1, sock.WriteData(buf, 0));
    EXPECT_EQ(-1, sock.WriteData(buf, 4));  // not connected
}

TEST(OWSocketTest, WriteReachesPeerAndUnbufferedReadReturnsWhatCame)
{
    ScriptedPeer peer([&](int fd, int) {
        peer.Record(owtest::ReadUntil(fd, "ping"));
        owtest::SendAll(fd, "pong");
        owtest::ReadAll(fd, 3000);
    });
    OWSocket sock("127.0.0.1", peer.Port(), 2, false, true);
    ASSERT_EQ(0, sock.Connect());
    EXPECT_EQ(4, sock.WriteData("ping", 4));
    char buf[16];
    EXPECT_EQ(4, sock.ReadData(buf, 16));
    EXPECT_EQ("pong", std::string(buf, 4));
    sock.Disconnect();
    EXPECT_EQ("ping", peer.Recorded());
}

TEST(OWSocketTest, StalledPeerMakesReadsAndWritesFailInBoundedTime)
{
    std::atomic<bool> done{false};
    ScriptedPeer peer([&](int fd, int) {
        // Never reads, never writes; waits for the test to end.
        for (int i = 0; i < 150 && !done; ++i) {
            pollfd p{fd, POLLRDHUP, 0};
            poll(&p, 1, 100);
        }
    });
    OWSocket sock("127.0.0.1", peer.Port(), 1, false, true);
    ASSERT_EQ(0, sock.Connect());
    char buf[16];
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(-1, sock.ReadData(buf, 16));
    EXPECT_LT(ElapsedMs(start), 3000);

    // A peer that takes nothing: the write ends after one time-out instead of looping.
    std::string big(64 * 1024 * 1024, 'x');
    start = std::chrono::steady_clock::now();
    const int n = sock.WriteData(big.data(), static_cast<int>(big.size()));
    EXPECT_LT(n, static_cast<int>(big.size()));
    EXPECT_LT(ElapsedMs(start), 5000);
    sock.Disconnect();
    done = true;
}

// The socket's time-out (1 s) bounds a whole buffered read call: a peer that stalls ends it
// after one time-out (not seven), one that trickles a byte every 100 ms ends it with the
// bytes that came by then, for a read through the push-back buffer and a direct one.
TEST(OWSocketTest, TimeOutBoundsTheWholeReadCall)
{
    const struct {
        const char* name;
        bool trickle;
        int len;
    } cases[] = {
        {"stall", false, 16},
        {"trickle, buffered", true, 100},
        {"trickle, direct", true, 4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> done{false};
        const bool trickle = c.trickle;
        ScriptedPeer peer([&done, trickle](int fd, int) {
            for (int i = 0; i < 60 && !done; ++i) {
                if (trickle) {
                    (void)!send(fd, "x", 1, MSG_NOSIGNAL);
                }
                pollfd p{fd, POLLRDHUP, 0};
                poll(&p, 1, 100);
            }
        });
        OWSocket sock("127.0.0.1", peer.Port(), 1, true, true);
        ASSERT_EQ(0, sock.Connect());
        std::vector<char> buf(static_cast<size_t>(c.len));
        const auto start = std::chrono::steady_clock::now();
        const int n = sock.ReadData(buf.data(), c.len);
        const int64_t took = ElapsedMs(start);
        EXPECT_GE(took, 900);
        EXPECT_LT(took, 1900);
        if (c.trickle) {
            EXPECT_GE(n, 5);
            EXPECT_LT(n, 20);
            EXPECT_EQ(std::string(static_cast<size_t>(n > 0 ? n : 0), 'x'), std::string(buf.data(), n > 0 ? n : 0));
        } else {
            EXPECT_EQ(-1, n);
        }
        sock.Disconnect();
        done = true;
    }
}

TEST(OWSocketTest, DatagramSocketTalksToOnePeer)
{
    const int udp = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, bind(udp, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)));
    socklen_t len = sizeof(addr);
    getsockname(udp, reinterpret_cast<sockaddr*>(&addr), &len);

    OWSocket sock("127.0.0.1", ntohs(addr.sin_port), 2, false, false);
    ASSERT_EQ(0, sock.Connect());
    EXPECT_EQ(5, sock.WriteData("query", 5));
    char buf[16];
    sockaddr_in from{};
    socklen_t fromLen = sizeof(from);
    ASSERT_EQ(5, recvfrom(udp, buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&from), &fromLen));
    EXPECT_EQ("query", std::string(buf, 5));
    sendto(udp, "reply", 5, 0, reinterpret_cast<sockaddr*>(&from), fromLen);
    EXPECT_EQ(5, sock.ReadData(buf, 16));
    EXPECT_EQ("reply", std::string(buf, 5));
    close(udp);
}

TEST(OWSocketTest, SourceAddressAndKeepAlive)
{
    std::string seen;
    owtest::LoopbackListener listener;
    OWSocket sock("127.0.0.1", listener.Port(), 2, false, true);
    EXPECT_EQ(-1, sock.SetKeepAliveOpt(1, 5, 5, 3));  // no descriptor yet
    sock.SetRemoteAddr(inet_addr("127.0.0.2"));
    ASSERT_EQ(0, sock.Connect());
    const int fd = listener.Accept(5000);
    ASSERT_GE(fd, 0);
    sockaddr_in peer{};
    socklen_t len = sizeof(peer);
    getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len);
    EXPECT_STREQ("127.0.0.2", inet_ntoa(peer.sin_addr));
    EXPECT_EQ(0, sock.SetKeepAliveOpt(1, 5, 5, 3));
    int on = 0;
    socklen_t onLen = sizeof(on);
    getsockopt(sock.GetSocketFd(), SOL_SOCKET, SO_KEEPALIVE, &on, &onLen);
    EXPECT_EQ(1, on);
    close(fd);
}

TEST(OWSocketTest, ReadDoesNotWaitAndHasDataToReadWaitsOnce)
{
    ScriptedPeer peer([](int fd, int) {
        owtest::ReadUntil(fd, "go");
        owtest::SendAll(fd, "data");
        owtest::ReadAll(fd, 3000);
    });
    OWSocket sock("127.0.0.1", peer.Port(), 2, true, true);
    ASSERT_EQ(0, sock.Connect());
    char buf[8];
    EXPECT_EQ(0, sock.Read(buf, 8));  // nothing there yet: no wait
    EXPECT_FALSE(sock.HasDataToRead(0));
    sock.WriteData("go", 2);
    EXPECT_TRUE(sock.HasDataToRead(2));
    EXPECT_EQ(4, sock.Read(buf, 8));
    EXPECT_EQ("data", std::string(buf, 4));
    sock.Disconnect();
}
