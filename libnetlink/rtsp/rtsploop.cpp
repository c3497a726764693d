#include "rtsp/rtsploop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/owclock.h"

namespace DPNet {

namespace {

// Longest single wait, so a stop condition set without Wake is still seen.
const int kMaxWaitMs = 200;

}  // namespace

RtspLoop::RtspLoop() : m_WakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

RtspLoop::~RtspLoop()
{
    if (m_WakeFd >= 0) {
        close(m_WakeFd);
    }
}

void RtspLoop::Watch(int fd, Handler onReadable) { m_Watched[fd] = std::move(onReadable); }

void RtspLoop::Unwatch(int fd) { m_Watched.erase(fd); }

void RtspLoop::SetTimer(std::function<int64_t()> due, Handler onDue)
{
    m_Due = std::move(due);
    m_OnDue = std::move(onDue);
}

void RtspLoop::Post(Handler task)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Posted.push_back(std::move(task));
    }
    Wake();
}

void RtspLoop::Wake()
{
    if (m_WakeFd >= 0) {
        const uint64_t one = 1;
        ssize_t n = write(m_WakeFd, &one, sizeof(one));
        (void)n;
    }
}

void RtspLoop::RunPosted()
{
    std::vector<Handler> tasks;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        tasks.swap(m_Posted);
    }
    for (Handler& task : tasks) {
        task();
    }
}

void RtspLoop::Run(const std::function<bool()>& stop)
{
    if (m_WakeFd < 0) {
        return;
    }
    std::vector<pollfd> fds;
    std::vector<int> order;
    while (!stop()) {
        RunPosted();
        if (stop()) {
            break;
        }
        int waitMs = kMaxWaitMs;
        if (m_Due) {
            const int64_t due = m_Due();
            if (due >= 0) {
                const int64_t left = due - OWClock::MonotonicUs();
                if (left <= 0) {
                    m_OnDue();
                    continue;
                }
                waitMs = static_cast<int>(std::min<int64_t>((left + 999) / 1000, kMaxWaitMs));
            }
        }
        fds.clear();
        order.clear();
        fds.push_back({m_WakeFd, POLLIN, 0});
        for (const auto& w : m_Watched) {
            fds.push_back({w.first, POLLIN, 0});
            order.push_back(w.first);
        }
        const int n = poll(fds.data(), fds.size(), waitMs);
        if (n < 0 && errno != EINTR) {
            break;
        }
        if (n <= 0) {
            continue;
        }
        if (fds[0].revents) {
            uint64_t count = 0;
            ssize_t r = read(m_WakeFd, &count, sizeof(count));
            (void)r;
        }
        for (size_t i = 0; i < order.size(); ++i) {
            if (fds[i + 1].revents == 0) {
                continue;
            }
            auto it = m_Watched.find(order[i]);  // an earlier handler may have unwatched it
            if (it != m_Watched.end()) {
                Handler h = it->second;
                h();
            }
        }
    }
    RunPosted();
}

}  // namespace DPNet
