#include "owsocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>

#include "owdebuglog.h"

namespace DPNet {

namespace {

// Bytes one refill of the push-back buffer asks for.
const int kRefillSize = 64512;
// Requests of this size or more bypass the push-back buffer.
const int kDirectReadMin = 1024;
// Empty writes tolerated before a write gives up.
const int kMaxEmptyWrites = 5;

// The deadline of one read call is kept on the system's monotonic clock, the clock the
// kernel's waits run on (a test's fake clock does not move while a socket waits).
int64_t SocketNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Waits for the socket to become readable until `deadlineMs` (SocketNowMs; -1: one wait of the
// socket's own time-out): positive when ready, 0 at the deadline, -1 on failure.
int SocketReadWaitUntil(OWSocket& socket, int64_t deadlineMs)
{
    if (deadlineMs < 0) {
        return socket.DoEpoll(OWSocket::SELECT_READ);
    }
    for (;;) {
        // Bytes already waiting (a TLS socket's decrypted ones included) answer at once.
        if (socket.HasDataToRead(0)) {
            return 1;
        }
        const int64_t left = deadlineMs - SocketNowMs();
        if (left <= 0) {
            return 0;
        }
        pollfd pfd{socket.GetSocketFd(), POLLIN | POLLRDHUP, 0};
        const int n = poll(&pfd, 1, static_cast<int>(left < INT_MAX ? left : INT_MAX));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 || (n > 0 && (pfd.revents & POLLNVAL))) {
            return -1;
        }
        if (n > 0) {
            return n;
        }
    }
}

}  // namespace

// A poll result is read with the epoll event bits (the same values on Linux).
static_assert(POLLIN == EPOLLIN && POLLOUT == EPOLLOUT && POLLERR == EPOLLERR &&
                  POLLRDHUP == EPOLLRDHUP,
              "poll and epoll event bits differ");

int ConnectWithTimeout(int fd, addrinfo* addr, int timeoutSec)
{
    if (addr == nullptr || timeoutSec < 0 || fd < 0) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "Invalid parameters!\n");
        return -1;
    }

    // The descriptor's flags are put back as they were; one made non-blocking already is left
    // alone (no flag changes at all).
    const int flags = fcntl(fd, F_GETFL, 0);
    const bool toggle = flags < 0 || (flags & O_NONBLOCK) == 0;
    if (toggle && (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0)) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "Set nonblock flag failed.\n");
    }

    int ret = -1;
    int epollFd = -1;
    if (connect(fd, addr->ai_addr, addr->ai_addrlen) == 0) {
        ret = 0;
    } else if (errno != EINPROGRESS) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO, "Socket connect failed.\n");
    } else {
        // The outcome of a connect that is already settled (as on loopback) is read at once;
        // otherwise it is waited for on an epoll instance. Without a working wait the outcome
        // is unknown, so it is a failure: reporting "connected" here would send the request
        // into a socket that is not.
        auto settled = [&](uint32_t events) {
            if (!(events & (EPOLLIN | EPOLLOUT))) {
                OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO,
                      "fd [%d] with IN|OUT[%d] RDHUP|ERR[%d]\n", fd,
                      static_cast<int>(events & (EPOLLIN | EPOLLOUT)),
                      static_cast<int>(events & (EPOLLRDHUP | EPOLLERR)));
                return;
            }
            int soErr = 0;
            socklen_t soLen = sizeof(soErr);
            if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &soErr, &soLen) < 0) {
                OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO, "getsockopt error!\n");
            } else if (soErr != 0) {
                OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO,
                      "Socket connection failed with error [%d].\n", soErr);
                errno = soErr;
            } else {
                ret = 0;
            }
        };
        pollfd now{fd, POLLIN | POLLOUT | POLLRDHUP, 0};
        if (poll(&now, 1, 0) == 1 && (now.revents & (POLLIN | POLLOUT)) != 0) {
            settled(static_cast<uint32_t>(now.revents));
        } else if ((epollFd = epoll_create1(0)) < 0) {
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR,
                  "Failed to create epoll fd with errno: %d\n", errno);
        } else {
            epoll_event ev{};
            ev.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP;
            ev.data.fd = fd;
            if (epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &ev) < 0) {
                OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR,
                      "Failed to add socket fd to epoll with errno: %d\n", errno);
            } else {
                epoll_event out{};
                int n;
                do {
                    n = epoll_wait(epollFd, &out, 1, timeoutSec * 1000);
                } while (n < 0 && errno == EINTR);
                if (n == 0) {
                    OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO, "Socket connect timeout.\n");
                    errno = ETIMEDOUT;
                } else if (n < 0) {
                    OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO,
                          "EPoll failed with errno [%d].\n", errno);
                } else {
                    settled(out.events);
                }
            }
        }
    }

    if (toggle && flags >= 0 && fcntl(fd, F_SETFL, flags) < 0) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "Set back blocking flag failed.\n");
    }
    if (epollFd >= 0) {
        const int saved = errno;
        close(epollFd);
        errno = saved;
    }
    return ret;
}

OWSocket::OWSocket() : OWSocket(std::string(), -1, -1, false, true) {}

OWSocket::OWSocket(const std::string& host, int port, int timeoutSec, bool buffered, bool tcp)
    : m_SocketFd(-1),
      m_strHost(host),
      m_Port(port),
      m_TimeOut(timeoutSec),
      m_blBuffered(buffered),
      m_blConnected(false),
      m_blEOF(false),
      m_blTCP(tcp),
      m_ReadBuf{},
      m_BufPos(0),
      m_BufLen(0),
      m_SrcAddr(0)
{
}

OWSocket::~OWSocket()
{
    if (m_SocketFd >= 0) {
        close(m_SocketFd);
        m_SocketFd = -1;
    }
}

void OWSocket::ClearReadBuffer()
{
    memset(m_ReadBuf, 0, sizeof(m_ReadBuf));
    m_BufPos = 0;
    m_BufLen = 0;
}

int OWSocket::TakeBuffered(char* dst, int len)
{
    const int n = len < m_BufLen ? len : m_BufLen;
    if (n <= 0) {
        return 0;
    }
    memcpy(dst, m_ReadBuf + m_BufPos, n);
    m_BufPos += n;
    m_BufLen -= n;
    if (m_BufLen == 0) {
        m_BufPos = 0;
    }
    return n;
}

void OWSocket::SetSocketInfo(const std::string& host, int port, int timeoutSec, bool buffered,
                             bool tcp)
{
    m_strHost = host;
    m_Port = port;
    m_TimeOut = timeoutSec;
    m_blBuffered = buffered;
    m_blTCP = tcp;
    m_blConnected = false;
    m_blEOF = false;
    if (SetServerName(host) != 0) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO, "Failed to set server name.\n");
    }
    CloseFd();
    if (m_blBuffered) {
        ClearReadBuffer();
    }
}

void OWSocket::SetRemoteAddr(unsigned int addr) { m_SrcAddr = addr; }

int OWSocket::SetKeepAliveOpt(int enable, int idleSec, int intervalSec, int count)
{
    if (setsockopt(m_SocketFd, SOL_SOCKET, SO_KEEPALIVE, &enable, sizeof(enable)) < 0) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO, "Failed to set keepalive option.\n");
        return -1;
    }
    if (enable == 0) {
        return 0;
    }
    if (setsockopt(m_SocketFd, IPPROTO_TCP, TCP_KEEPIDLE, &idleSec, sizeof(idleSec)) < 0) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO, "Failed to set keepidle option.\n");
        return -1;
    }
    if (setsockopt(m_SocketFd, IPPROTO_TCP, TCP_KEEPINTVL, &intervalSec, sizeof(intervalSec)) <
        0) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO, "Failed to set keepintvl option.\n");
        return -1;
    }
    if (setsockopt(m_SocketFd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof(count)) < 0) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO, "Failed to set keepcnt option.\n");
        return -1;
    }
    return 0;
}

int OWSocket::Connect()
{
    const int ret = ConnectSocket();
    if (ret != 0) {
        return ret;
    }
    return PostConnect();
}

int OWSocket::PostConnect()
{
    int nonBlocking = m_TimeOut >= 0 ? 1 : 0;
    ioctl(m_SocketFd, FIONBIO, &nonBlocking);
    return 0;
}

int OWSocket::ConnectSocket()
{
    const int type = m_blTCP ? SOCK_STREAM : SOCK_DGRAM;
    Disconnect();

    // With a time-out above zero the socket is used non-blocking from the connect on (the
    // connect's wait, the TLS handshake's and every later read and write), so it is made so at
    // once; with none or zero it stays blocking until PostConnect, as the TLS handshake needs.
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC | (m_TimeOut > 0 ? SOCK_NONBLOCK : 0), 0);
    if (fd < 0) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO,
              "Socket initialization failed with errno [%d]\n", errno);
        return -1;
    }

    if (m_SrcAddr != 0) {
        sockaddr_in src{};
        src.sin_family = AF_INET;
        src.sin_addr.s_addr = m_SrcAddr;
        src.sin_port = 0;
        if (bind(fd, reinterpret_cast<sockaddr*>(&src), sizeof(src)) < 0) {
            const int err = errno;
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO,
                  "bind(SockFd=%d, SrcSock.sin_addr.s_addr = %lu) error!! errno=%d, "
                  "err_str=[%s]\n",
                  fd, static_cast<unsigned long>(m_SrcAddr), err, strerror(err));
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO, "Failed to bind src ip, ignore it.\n");
        }
    }

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = type;
    addrinfo* result = nullptr;
    const std::string port = std::to_string(m_Port);
    if (getaddrinfo(m_strHost.c_str(), port.c_str(), &hints, &result) != 0 || result == nullptr) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO, "Socket getaddrinfo incomplete.\n");
        if (result) {
            freeaddrinfo(result);
        }
        close(fd);
        return -1;
    }

    if (m_TimeOut < 0) {
        if (connect(fd, result->ai_addr, result->ai_addrlen) < 0) {
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO, "Socket connect failed.\n");
            freeaddrinfo(result);
            close(fd);
            return -1;
        }
    } else if (ConnectWithTimeout(fd, result, m_TimeOut) != 0) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO, "Socket connect timeout (%d)\n", m_TimeOut);
        freeaddrinfo(result);
        close(fd);
        return -1;
    }

    m_blConnected = true;
    freeaddrinfo(result);
    SetSocketFd(fd);
    return 0;
}

void OWSocket::CloseFd()
{
    if (m_SocketFd >= 0) {
        const int fd = m_SocketFd;
        SetSocketFd(-1);
        close(fd);
    }
}

void OWSocket::Disconnect()
{
    CloseFd();
    m_blConnected = false;
    if (m_blBuffered) {
        ClearReadBuffer();
    }
}

void OWSocket::SetSocketFd(int fd) { m_SocketFd = fd; }

bool OWSocket::HasDataToRead(int seconds)
{
    const int saved = m_TimeOut;
    m_TimeOut = seconds;
    const int ret = DoEpoll(SELECT_READ);
    m_TimeOut = saved;
    return ret > 0;
}

int OWSocket::DoEpoll(SELECT_TYPE type)
{
    if (m_SocketFd < 0) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "Invalid socket fd[%d]\n", m_SocketFd);
        return -1;
    }
    // One poll per wait (no epoll instance to create, register and close). The messages keep
    // their epoll wording; there is no epoll descriptor any more, so it prints as -1.
    const int noEpollFd = -1;
    pollfd pfd{m_SocketFd, POLLRDHUP, 0};
    if (type == SELECT_READ) {
        pfd.events |= POLLIN;
    } else if (type == SELECT_WRITE) {
        pfd.events |= POLLOUT;
    }

    const int waitMs = m_TimeOut < 0 ? -1 : m_TimeOut * 1000;
    int ret;
    for (;;) {
        pfd.revents = 0;
        const int n = poll(&pfd, 1, waitMs);
        if (n < 0 && errno == EINTR) {
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO,
                  "Got EINTR while epoll[%d] socket [%d].\n", noEpollFd, m_SocketFd);
            continue;
        }
        if (n > 0 && (pfd.revents & POLLNVAL)) {
            // Not an open descriptor: what registering it with epoll reported.
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR,
                  "Failed to add socket fd[%d] to epoll[%d] with errno: %d\n", m_SocketFd,
                  noEpollFd, EBADF);
            ret = 0;
        } else if (n < 0) {
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR,
                  "Failed to wait epoll event with fd[%d] EpollFd[%d] errno: %d\n", m_SocketFd,
                  noEpollFd, errno);
            ret = -1;
        } else if (n > 0) {
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_DEBUG3,
                  "fd [%d] with IN[%d] OUT[%d] RDHUP|ERR[%d]\n", m_SocketFd,
                  static_cast<int>(pfd.revents & POLLIN), static_cast<int>(pfd.revents & POLLOUT),
                  static_cast<int>(pfd.revents & (POLLRDHUP | POLLERR)));
            ret = n;
        } else {
            ret = 0;
        }
        break;
    }
    return ret;
}

int OWSocket::_Read(void* buf, unsigned len) { return static_cast<int>(read(m_SocketFd, buf, len)); }

// Writes the whole buffer. Each wait for room is bounded by the socket's time-out: a peer that
// stops reading makes the write end with what went out so far instead of retrying for ever.
int OWSocket::_Write(const void* buf, unsigned len)
{
    const char* data = static_cast<const char*>(buf);
    unsigned done = 0;
    int emptyWrites = 0;
    while (done < len) {
        // send() with MSG_NOSIGNAL: a peer that has gone must not raise SIGPIPE in the process.
        const ssize_t n = send(m_SocketFd, data + done, len - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<unsigned>(n);
            continue;
        }
        if (n == 0) {
            if (++emptyWrites > kMaxEmptyWrites) {
                break;
            }
            continue;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (DoEpoll(SELECT_WRITE) > 0) {
                continue;
            }
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_NOTICE,
                  "Write fd[%d] timed out after %u/%u bytes\n", m_SocketFd, done, len);
            break;
        }
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_NOTICE, "Write fd[%d] error[%d]\n", m_SocketFd,
              errno);
        break;
    }
    if (done == 0 && len > 0) {
        return -1;
    }
    return static_cast<int>(done);
}

int OWSocket::SetServerName(const std::string& /*name*/) { return 0; }

int OWSocket::ReadData(char* buf, int len)
{
    m_blEOF = false;
    if (buf == nullptr || len < 0) {
        return -1;
    }

    if (!m_blBuffered) {
        if (DoEpoll(SELECT_READ) < 0) {
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "Failed to select socket [%d]\n",
                  m_SocketFd);
            return -1;
        }
        const int n = _Read(buf, static_cast<unsigned>(len));
        if (n == 0 && len > 0) {
            m_blEOF = true;
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO, "Reach end of file!\n");
            return 0;
        }
        return n;
    }

    if (len == 0) {
        return 0;
    }
    if (m_BufLen >= len) {
        return TakeBuffered(buf, len);
    }

    // The socket's time-out bounds the whole call, not each wait: a peer that trickles or
    // stalls ends it with what has come by then.
    const int64_t deadline = m_TimeOut < 0 ? -1 : SocketNowMs() + static_cast<int64_t>(m_TimeOut) * 1000;
    int done = 0;
    int retry = 0;
    for (;;) {
        // a. Hand out what the push-back buffer holds.
        done += TakeBuffered(buf + done, len - done);

        // b. Large remainders go straight into the caller's memory.
        while (len - done >= kDirectReadMin) {
            if (SocketReadWaitUntil(*this, deadline) < 0) {
                OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "Failed to select socket [%d]\n",
                      m_SocketFd);
                return -1;
            }
            const int n = _Read(buf + done, static_cast<unsigned>(len - done));
            if (n < 0) {
                OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO,
                      "Read socket [%d] failed with errno [%d].\n", m_SocketFd, errno);
                if (done == 0) {
                    m_blConnected = false;
                }
                return done == 0 ? -1 : done;
            }
            if (n == 0) {
                // Nothing more will come: no further wait for the refill below.
                m_blEOF = true;
                OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO, "Reach end of file!\n");
                return done;
            }
            done += n;
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_DEBUG3, "Have read %d bytes.\n", n);
        }

        // c. Refill the push-back buffer for the rest.
        if (done == len) {
            return len;
        }
        if (SocketReadWaitUntil(*this, deadline) < 0) {
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "Failed to select socket [%d]\n",
                  m_SocketFd);
            return -1;
        }
        const int n = _Read(m_ReadBuf, kRefillSize);
        if (n < 0) {
            const int err = errno;
            if (done == 0) {
                if ((err != EAGAIN && err != EINTR) || retry > 5 ||
                    (deadline >= 0 && SocketNowMs() >= deadline)) {
                    OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO,
                          "Read socket [%d] failed with errno [%d], retry [%d].\n", m_SocketFd, err,
                          retry);
                    m_blConnected = false;
                    return -1;
                }
                ++retry;
                continue;
            }
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO,
                  "Read socket [%d] failed with errno [%d].\n", m_SocketFd, err);
            return done;
        }
        if (n == 0) {
            m_blEOF = true;
            OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO, "Reach end of file!\n");
            return done;
        }
        m_BufPos = 0;
        m_BufLen = n;
        if (n < len - done) {
            continue;
        }
        done += TakeBuffered(buf + done, len - done);
        return len;
    }
}

int OWSocket::Read(char* buf, int len)
{
    if (buf == nullptr || len < 0) {
        return -1;
    }
    if (m_BufLen >= len) {
        return TakeBuffered(buf, len);
    }
    const int buffered = TakeBuffered(buf, len);
    m_BufPos = 0;
    m_BufLen = 0;
    // What the buffer held answers the call unless the socket has more at once: a TLS read
    // waits up to the time-out for its first byte, and the reply may already be complete.
    if (buffered > 0 && !HasDataToRead(0)) {
        return buffered;
    }
    const int n = _Read(buf + buffered, static_cast<unsigned>(len - buffered));
    const int err = errno;
    OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_DEBUG, "Bytes: %d, BufSize: %d, ReadLen: %d\n", len,
          buffered, n);
    if (n < 0) {
        if (err == EAGAIN || err == EWOULDBLOCK) {
            return buffered;
        }
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_DEBUG, "Read error with errno [%d]\n", err);
        return -1;
    }
    if (n == 0 && len > buffered) {
        m_blEOF = true;
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_DEBUG, "Receive eof\n");
        return buffered;
    }
    return buffered + n;
}

int OWSocket::ReadToLineEnd(char* buf, int size)
{
    if (buf == nullptr) {
        return -1;
    }
    if (size < 1) {
        buf[0] = '\0';
        return 0;
    }
    int count = 0;
    while (count < size) {
        char c;
        const int n = ReadData(&c, 1);
        if (n < 0) {
            return -1;
        }
        if (n == 0 || c == '\n') {
            break;
        }
        if (c == '\r') {
            char next;
            if (ReadData(&next, 1) < 1) {
                return -1;
            }
            break;
        }
        buf[count++] = c;
    }
    buf[count] = '\0';
    return count;
}

int OWSocket::RestoreData(char* data, int len)
{
    if (!m_blBuffered) {
        return 0;
    }
    // Bytes put back must fit beside the unread ones; refusing is better than writing past
    // the end of the buffer.
    if (data == nullptr || len < 0 || len > READ_BUF_SIZE - m_BufLen) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR,
              "Cannot put back %d bytes beside %d unread ones.\n", len, m_BufLen);
        return -1;
    }
    memmove(m_ReadBuf + len, m_ReadBuf + m_BufPos, m_BufLen);
    memcpy(m_ReadBuf, data, len);
    m_BufPos = 0;
    m_BufLen += len;
    return 0;
}

int OWSocket::WriteData(const char* data, int len)
{
    if (data == nullptr || len <= 0) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO, "Invalid parameter!\n");
        return -1;
    }
    if (m_SocketFd < 0) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_INFO, "Invalid socket fd!\n");
        return -1;
    }
    if (DoEpoll(SELECT_WRITE) < 0) {
        OWLOG(OW_LOG, LOG_CATEG_SOCKET, LOG_LEVEL_ERROR, "Failed to select socket [%d]\n",
              m_SocketFd);
    }
    const int n = _Write(data, static_cast<unsigned>(len));
    if (n < 0) {
        m_blConnected = false;
    }
    return n;
}

bool OWSocket::IsConnected()
{
    return m_blConnected;
}

bool OWSocket::IsEOF()
{
    return m_blEOF;
}

}  // namespace DPNet
