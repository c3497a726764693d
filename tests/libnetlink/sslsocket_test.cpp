#include <gtest/gtest.h>
#include <openssl/x509.h>
#include <poll.h>

#include <atomic>
#include <chrono>

#include "fakedevice.h"
#include "logcapture.h"
#include "netpeers.h"
#include "sslsocket.h"

using DPNet::SSLSocket;
using owtest::LogCapture;

namespace {

struct PeekSslSocket : SSLSocket {
    using SSLSocket::SSLSocket;
    // Common name of the certificate the server presented.
    std::string PeerName() const
    {
        X509* cert = SSL_get1_peer_certificate(m_pSSL);
        if (!cert) {
            return "";
        }
        char cn[128] = {0};
        X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, cn, sizeof(cn));
        X509_free(cert);
        return cn;
    }
};

std::string FetchStatusPage(SSLSocket& sock)
{
    const std::string req = "GET / HTTP/1.0\r\n\r\n";
    if (sock.WriteData(req.data(), static_cast<int>(req.size())) != static_cast<int>(req.size())) {
        return "";
    }
    std::string page;
    char buf[4096];
    for (;;) {
        const int n = sock.ReadData(buf, sizeof(buf));
        if (n <= 0) {
            break;
        }
        page.append(buf, n);
    }
    return page;
}

}  // namespace

TEST(SSLSocketTest, HandshakeWithSelfSignedServerAndSni)
{
    owtest::TlsServerPeer server;
    ASSERT_TRUE(server.Start());

    // A dotted address sends no server name: the default certificate comes back.
    PeekSslSocket byAddr;
    byAddr.SetSocketInfo("127.0.0.1", server.Port(), 5, true, true);
    ASSERT_EQ(0, byAddr.Connect());
    EXPECT_EQ("owtest-default", byAddr.PeerName());
    EXPECT_EQ(0, FetchStatusPage(byAddr).rfind("HTTP/1.0 200 ok", 0));
    byAddr.Disconnect();

    // A host name travels in the ClientHello, and again on the next connection of the object.
    PeekSslSocket byName;
    byName.SetSocketInfo("localhost", server.Port(), 5, false, true);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(0, byName.Connect()) << round;
        EXPECT_EQ("owtest-sni", byName.PeerName()) << round;
        EXPECT_NE(std::string::npos, FetchStatusPage(byName).find("HTTP/1.0 200 ok")) << round;
    }
}

TEST(SSLSocketTest, ServerNameRules)
{
    SSLSocket sock;
    EXPECT_EQ(0, sock.SetServerName("192.168.1.10"));
    EXPECT_EQ(0, sock.SetServerName("cam.example"));

    // On the wire: the host name is in the ClientHello, a dotted address puts none there.
    owtest::FakeDeviceOptions opts;
    opts.tls = true;
    owtest::FakeDevice named(opts);
    SSLSocket toName("127.0.0.1", named.Port(), 5, true);
    EXPECT_EQ(0, toName.SetServerName("cam.example"));
    ASSERT_EQ(0, toName.Connect());
    // A reply from the device (no route: 404): its handshake is over.
    EXPECT_NE(std::string::npos, FetchStatusPage(toName).find(" 404 "));
    ASSERT_TRUE(named.WaitForRequests(1));
    EXPECT_EQ("cam.example", named.LastSni());
    owtest::FakeDevice dotted(opts);
    SSLSocket toAddress("127.0.0.1", dotted.Port(), 5, true);
    EXPECT_EQ(0, toAddress.SetServerName("192.168.1.10"));
    ASSERT_EQ(0, toAddress.Connect());
    // A reply from the device (no route: 404): its handshake is over.
    EXPECT_NE(std::string::npos, FetchStatusPage(toAddress).find(" 404 "));
    ASSERT_TRUE(dotted.WaitForRequests(1));
    EXPECT_EQ("", dotted.LastSni());
}

TEST(SSLSocketTest, PlainTcpServerFailsTheHandshake)
{
    owtest::ScriptedPeer peer([](int fd, int) {
        owtest::ReadUntil(fd, "\r\n", 2000);
        owtest::SendAll(fd, "HTTP/1.0 400 Bad Request\r\n\r\n");
    });
    LogCapture logs;
    SSLSocket sock("127.0.0.1", peer.Port(), 3, true);
    EXPECT_EQ(-1, sock.Connect());
    EXPECT_EQ(-1, sock.GetSocketFd());
    EXPECT_TRUE(logs.Contains("Failed to established SSL conn. with error")) << logs.Text();
}

TEST(SSLSocketTest, SilentServerEndsHandshakeAfterOneWait)
{
    std::atomic<bool> done{false};
    owtest::ScriptedPeer peer([&](int fd, int) {
        for (int i = 0; i < 100 && !done; ++i) {
            pollfd p{fd, POLLRDHUP, 0};
            poll(&p, 1, 100);
        }
    });
    LogCapture logs;
    SSLSocket sock("127.0.0.1", peer.Port(), 1, true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(-1, sock.Connect());
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    done = true;
    EXPECT_GE(ms, 900);
    EXPECT_LT(ms, 3000);
    EXPECT_TRUE(logs.Contains("Select timeout, type[0].")) << logs.Text();
}

TEST(SSLSocketTest, LargeWriteArrivesWhole)
{
    owtest::TlsServerPeer server;
    ASSERT_TRUE(server.Start(false));
    SSLSocket sock("127.0.0.1", server.Port(), 5, false);
    ASSERT_EQ(0, sock.Connect());
    std::string data;
    for (int i = 0; i < 100000 - 3; ++i) {
        data += static_cast<char>('a' + i % 26);
    }
    data += "#Z#";
    EXPECT_EQ(100000, sock.WriteData(data.data(), static_cast<int>(data.size())));
    ASSERT_TRUE(server.WaitForOutput("#Z#", 10000));
    // s_server prints its own lines (session, cipher) before the data.
    const std::string out = server.Output();
    const size_t at = out.find("abcdefghij");
    ASSERT_NE(std::string::npos, at);
    EXPECT_EQ(data, out.substr(at, data.size())) << out.substr(0, at);
}

// A reply that came in whole with its head is handed out by Read at once from the socket's
// buffer: no TLS read waits out the time-out for bytes a kept-alive connection never sends.
TEST(SSLSocketTest, ReadHandsOutBufferedBytesWithoutWaiting)
{
    owtest::FakeDeviceOptions options;
    options.tls = true;
    owtest::FakeDevice dev(options);
    dev.On("GET", "/page").Reply(owtest::FakeReply::Ok("body-bytes", "text/plain"));
    SSLSocket sock("127.0.0.1", dev.Port(), 5, true);
    ASSERT_EQ(0, sock.Connect());
    const std::string req = "GET /page HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ASSERT_EQ(static_cast<int>(req.size()), sock.WriteData(req.data(), static_cast<int>(req.size())));
    char line[256];
    while (sock.ReadToLineEnd(line, static_cast<int>(sizeof(line)) - 1) > 0) {
    }
    char body[4096];
    const auto start = std::chrono::steady_clock::now();
    const int n = sock.Read(body, static_cast<int>(sizeof(body)));
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(10, n);
    EXPECT_EQ("body-bytes", std::string(body, 10));
    EXPECT_LT(ms, 1000);
    EXPECT_FALSE(sock.IsEOF());
}
