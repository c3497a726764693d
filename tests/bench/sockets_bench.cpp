// One request over the client socket (connect, write, read the reply to its end) against a bare
// socket exchange with the same peer, and the TLS socket's set-up (context and SSL object)
// against an SSL object made on a shared context. The peer is a loopback thread.
//
//   build/tests/bench/bench_sockets [--benchmark_filter=...]
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "benchratio.h"
#include "owsocket.h"
#include "sslsocket.h"

namespace {

const char kRequest[] = "GET /status HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
const char kReply[] = "HTTP/1.0 200 OK\r\nContent-Length: 12\r\n\r\nstatus=ok\r\n\r\n";

// Answers every connection with the reply once the request's head is in, then closes.
class LoopbackPeer {
public:
    LoopbackPeer()
    {
        m_Listen = socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        setsockopt(m_Listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        listen(m_Listen, 64);
        socklen_t len = sizeof(addr);
        getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_Port = ntohs(addr.sin_port);
        m_Thread = std::thread([this] { Serve(); });
    }
    ~LoopbackPeer()
    {
        m_Stop = true;
        shutdown(m_Listen, SHUT_RDWR);
        close(m_Listen);
        m_Thread.join();
    }
    int Port() const { return m_Port; }

private:
    void Serve()
    {
        while (!m_Stop) {
            const int fd = accept(m_Listen, nullptr, nullptr);
            if (fd < 0) {
                continue;
            }
            std::string head;
            char buf[512];
            while (head.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = read(fd, buf, sizeof(buf));
                if (n <= 0) {
                    break;
                }
                head.append(buf, static_cast<size_t>(n));
            }
            (void)!write(fd, kReply, sizeof(kReply) - 1);
            close(fd);
        }
    }

    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

LoopbackPeer& Peer()
{
    static LoopbackPeer peer;
    return peer;
}

void BM_ClientSocketExchange(benchmark::State& state)
{
    char reply[256];
    for (auto _ : state) {
        DPNet::OWSocket sock("127.0.0.1", Peer().Port(), 5, false, true);
        if (sock.Connect() != 0) {
            state.SkipWithError("connect failed");
            break;
        }
        sock.WriteData(kRequest, sizeof(kRequest) - 1);
        int got = 0;
        int n;
        while ((n = sock.ReadData(reply, sizeof(reply))) > 0) {
            got += n;
        }
        benchmark::DoNotOptimize(got);
    }
}

// The floor: socket, connect, write, read to the end, close.
void BM_BareSocketExchange(benchmark::State& state)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(Peer().Port()));
    char reply[256];
    for (auto _ : state) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
            state.SkipWithError("connect failed");
            close(fd);
            break;
        }
        (void)!write(fd, kRequest, sizeof(kRequest) - 1);
        int got = 0;
        ssize_t n;
        while ((n = read(fd, reply, sizeof(reply))) > 0) {
            got += static_cast<int>(n);
        }
        close(fd);
        benchmark::DoNotOptimize(got);
    }
}

void BM_TlsSocketSetUp(benchmark::State& state)
{
    for (auto _ : state) {
        DPNet::SSLSocket sock("127.0.0.1", 443, 5, false);
        benchmark::DoNotOptimize(&sock);
    }
}

// The floor: an SSL object on a context made once.
void BM_SslOnSharedContext(benchmark::State& state)
{
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    for (auto _ : state) {
        SSL* ssl = SSL_new(ctx);
        benchmark::DoNotOptimize(ssl);
        SSL_free(ssl);
    }
    SSL_CTX_free(ctx);
}

BENCHMARK(BM_ClientSocketExchange)->UseRealTime();
BENCHMARK(BM_BareSocketExchange)->UseRealTime();
BENCHMARK(BM_TlsSocketSetUp);
BENCHMARK(BM_SslOnSharedContext);

}  // namespace

OW_BENCH_RATIO_MAIN({
    {"BM_ClientSocketExchange/real_time", "BM_BareSocketExchange/real_time"},
    {"BM_TlsSocketSetUp", "BM_SslOnSharedContext"},
})
