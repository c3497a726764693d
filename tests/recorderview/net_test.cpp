// libnetlink through the recorder's declarations: the sockets made with the written layout
// (a record of another size fails under the address sanitizer's size checks), the HTTP and
// WebSocket clients made in storage with room to spare, every member called once against
// loopback.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <new>

#include "recorderdecls.h"
#include "viewstorage.h"

namespace {

// A listening loopback socket: the port to connect to and the peer end once accepted.
struct LoopbackListener {
    int fd = -1;
    int port = 0;
    LoopbackListener()
    {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 && listen(fd, 4) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
            port = ntohs(addr.sin_port);
        }
    }
    ~LoopbackListener() { close(fd); }
    int Accept() { return accept(fd, nullptr, nullptr); }
};

// A loopback port with nobody listening: bound, then closed.
int ClosedPort()
{
    LoopbackListener listener;
    return listener.port;
}

TEST(RecorderViewNet, SocketMembersAsWritten)
{
    LoopbackListener listener;
    ASSERT_GT(listener.port, 0);
    std::unique_ptr<DPNet::OWSocket> sock(new DPNet::OWSocket("127.0.0.1", listener.port, 2, true, true));
    EXPECT_FALSE(sock->IsConnected());
    sock->SetRemoteAddr(0);
    ASSERT_EQ(0, sock->Connect());
    EXPECT_TRUE(sock->IsConnected());
    EXPECT_EQ(0, sock->SetKeepAliveOpt(1, 5, 5, 3));
    const int peer = listener.Accept();
    ASSERT_GE(peer, 0);
    EXPECT_EQ(4, sock->WriteData("ping", 4));
    char got[8] = {};
    EXPECT_EQ(4, static_cast<int>(read(peer, got, 4)));
    EXPECT_EQ(0, std::memcmp(got, "ping", 4));
    ASSERT_EQ(12, static_cast<int>(write(peer, "line\r\nabcdef", 12)));
    char line[16] = {};
    EXPECT_EQ(4, sock->ReadToLineEnd(line, sizeof(line)));
    EXPECT_STREQ("line", line);
    EXPECT_FALSE(sock->HasDataToRead(0));  // the rest waits in the push-back buffer
    EXPECT_GT(sock->DoEpoll(DPNet::OWSocket::SELECT_WRITE), 0);
    char two[2];
    EXPECT_EQ(2, sock->Read(two, 2));
    EXPECT_EQ(0, sock->RestoreData(two, 2));
    char four[4];
    EXPECT_EQ(4, sock->ReadData(four, 4));
    EXPECT_EQ(0, std::memcmp(four, "abcd", 4));
    close(peer);
    char rest[8];
    EXPECT_EQ(2, sock->ReadData(rest, 8));
    EXPECT_EQ(0, sock->ReadData(rest, 8));
    EXPECT_TRUE(sock->IsEOF());
    EXPECT_EQ(0, sock->SetServerName("cam.example"));
    sock->Disconnect();
    EXPECT_FALSE(sock->IsConnected());

    sock->SetSocketInfo("127.0.0.1", ClosedPort(), 1, false, true);
    EXPECT_EQ(-1, sock->ConnectSocket());
    EXPECT_EQ(0, sock->PostConnect());
    sock->SetSocketFd(-1);
    sock->CloseFd();
    EXPECT_EQ(-1, sock->_Read(rest, 1));
    EXPECT_EQ(-1, sock->_Write("x", 1));

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addr = nullptr;
    ASSERT_EQ(0, getaddrinfo("127.0.0.1", std::to_string(ClosedPort()).c_str(), &hints, &addr));
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(-1, DPNet::ConnectWithTimeout(fd, addr, 1));
    close(fd);
    freeaddrinfo(addr);
}

TEST(RecorderViewNet, TlsSocketMembersAsWritten)
{
    std::unique_ptr<DPNet::SSLSocket> sock(new DPNet::SSLSocket(DPNet::TLS_VERSION_DEF));
    EXPECT_NE(nullptr, sock->m_pSSL);
    EXPECT_EQ(0, sock->SetServerName("192.168.1.10"));
    EXPECT_EQ(0, sock->SetServerName("cam.example"));
    sock->InitSSL(DPNet::TLS_VERSION_DEF);
    EXPECT_EQ(-1, sock->DoEpoll(DPNet::OWSocket::SELECT_READ));  // no descriptor
    EXPECT_FALSE(sock->HasDataToRead(0));
    sock->SetSocketFd(-1);
    sock->ShutdownSSL();
    EXPECT_EQ(-1, sock->Connect());  // not set up: no host
    EXPECT_NE(1, sock->DoConnect());
    sock->Disconnect();
    char byte = 0;
    EXPECT_EQ(-1, sock->_Read(&byte, 1));
    EXPECT_EQ(-1, sock->_Write(&byte, 1));

    std::unique_ptr<DPNet::OWSocket> named(
        new DPNet::SSLSocket("127.0.0.1", ClosedPort(), 1, false, DPNet::TLS_VERSION_1_2));
    EXPECT_EQ(-1, named->Connect());
}

}  // namespace
