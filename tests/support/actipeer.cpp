#include "actipeer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "lighttpdpeer.h"

namespace owtest {

namespace {

std::string U32LE(uint32_t v)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) {
        out[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return out;
}

uint32_t ReadU32LE(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads exactly n bytes; waits at most timeoutMs for the first (-1: until the stop flag).
int ReadExactly(int fd, unsigned char* buf, size_t n, int timeoutMs, const std::atomic<bool>& stop)
{
    size_t done = 0;
    int waited = 0;
    while (done < n) {
        pollfd pfd{fd, POLLIN, 0};
        const int ready = poll(&pfd, 1, 10);
        if (stop) {
            return -1;
        }
        if (ready == 0) {
            waited += 10;
            if (done == 0 && timeoutMs >= 0 && waited >= timeoutMs) {
                return 0;
            }
            continue;
        }
        const ssize_t r = recv(fd, buf + done, n - done, 0);
        if (r <= 0) {
            return -1;
        }
        done += static_cast<size_t>(r);
    }
    return 1;
}

}  // namespace

ActiPeer::ActiPeer() : m_Listener(new LoopbackListener()) { m_Accept = std::thread([this] { AcceptLoop(); }); }

ActiPeer::~ActiPeer() { Stop(); }

int ActiPeer::Port() const { return m_Listener->Port(); }

void ActiPeer::AddConnection(std::vector<Step> steps)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Scripts.push_back(std::move(steps));
}

void ActiPeer::Stop()
{
    if (m_Stop.exchange(true)) {
        return;
    }
    if (m_Accept.joinable()) {
        m_Accept.join();
    }
    std::vector<std::thread> conns;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        conns.swap(m_Conns);
    }
    for (auto& t : conns) {
        t.join();
    }
    m_Listener->Close();
}

ActiPeer::Step ActiPeer::Send(const std::string& bytes)
{
    Step s;
    s.bytes = bytes;
    return s;
}

ActiPeer::Step ActiPeer::Expect(uint32_t code)
{
    Step s;
    s.kind = Step::EXPECT;
    s.code = code;
    return s;
}

ActiPeer::Step ActiPeer::RepeatUntil(uint32_t code, const std::string& bytes)
{
    Step s;
    s.kind = Step::REPEAT_UNTIL;
    s.code = code;
    s.bytes = bytes;
    return s;
}

ActiPeer::Step ActiPeer::Close()
{
    Step s;
    s.kind = Step::CLOSE;
    return s;
}

ActiPeer::Step ActiPeer::Hold()
{
    Step s;
    s.kind = Step::HOLD;
    return s;
}

std::string ActiPeer::LoginReply(uint8_t status, uint32_t events1, uint32_t events2)
{
    std::string reply(128, '\0');
    reply[0] = static_cast<char>(status);
    reply.replace(28, 4, U32LE(events1));
    reply.replace(32, 4, U32LE(events2));
    return reply;
}

std::string ActiPeer::Header(uint32_t type, uint32_t length) { return "ACTi" + U32LE(type) + U32LE(length); }

std::string ActiPeer::Event(uint32_t type, const std::string& payload)
{
    return Header(type, static_cast<uint32_t>(payload.size())) + payload;
}

void ActiPeer::AcceptLoop()
{
    while (!m_Stop) {
        const int fd = m_Listener->Accept(50);
        if (fd < 0) {
            continue;
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        const int conn = ++m_ConnCount;
        m_Conns.emplace_back([this, fd, conn] { Serve(fd, conn); });
        m_Cond.notify_all();
    }
}

int ActiPeer::ReadRequest(int fd, int conn, int timeoutMs)
{
    unsigned char req[12];
    const int r = ReadExactly(fd, req, sizeof(req), timeoutMs, m_Stop);
    if (r <= 0) {
        return r;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Requests.emplace_back(conn, ReadU32LE(req + 4));
    m_Cond.notify_all();
    return 1;
}

void ActiPeer::Serve(int fd, int conn)
{
    std::vector<Step> steps;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Scripts.empty()) {
            steps = m_Scripts[std::min(static_cast<size_t>(conn), m_Scripts.size()) - 1];
        }
    }
    unsigned char login[128];
    if (ReadExactly(fd, login, sizeof(login), -1, m_Stop) == 1) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Logins.emplace_back(reinterpret_cast<const char*>(login), sizeof(login));
            m_Cond.notify_all();
        }
        bool open = true;
        for (const Step& step : steps) {
            if (!open || m_Stop) {
                break;
            }
            switch (step.kind) {
            case Step::SEND:
                open = WriteAll(fd, step.bytes);
                break;
            case Step::EXPECT:
                for (bool seen = false; open && !seen;) {
                    open = ReadRequest(fd, conn, -1) == 1;
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    seen = open && m_Requests.back().second == step.code;
                }
                break;
            case Step::REPEAT_UNTIL:
                for (bool seen = false; open && !seen;) {
                    open = WriteAll(fd, step.bytes);
                    const int r = open ? ReadRequest(fd, conn, 3) : -1;
                    open = r >= 0;
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    seen = r == 1 && m_Requests.back().second == step.code;
                }
                break;
            case Step::CLOSE:
                open = false;
                break;
            case Step::HOLD:
                while (open) {
                    open = ReadRequest(fd, conn, -1) >= 0;
                }
                break;
            }
        }
    }
    close(fd);
}

std::vector<std::pair<int, uint32_t>> ActiPeer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

std::vector<std::string> ActiPeer::Logins() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Logins;
}

int ActiPeer::ConnectionCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ConnCount;
}

size_t ActiPeer::RequestCount(uint32_t code) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    size_t n = 0;
    for (const auto& r : m_Requests) {
        n += r.second == code ? 1 : 0;
    }
    return n;
}

bool ActiPeer::WaitForRequest(uint32_t code, size_t n, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        size_t count = 0;
        for (const auto& r : m_Requests) {
            count += r.second == code ? 1 : 0;
        }
        return count >= n;
    });
}

bool ActiPeer::WaitForConnections(int n, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_ConnCount >= n; });
}

}  // namespace owtest
