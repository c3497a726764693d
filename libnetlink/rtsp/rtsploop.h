// The event loop of the RTSP client: one thread polls the watched descriptors and an eventfd
// trigger. Other threads reach the loop only through Post (a task run on the loop's thread)
// and Wake; a timer (a due time on the pack's clock) paces senders.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "owexport.h"

namespace DPNet {

class OW_EXPORT RtspLoop {
public:
    using Handler = std::function<void()>;

    RtspLoop();
    ~RtspLoop();
    RtspLoop(const RtspLoop&) = delete;
    RtspLoop& operator=(const RtspLoop&) = delete;

    // False when the eventfd could not be made (the loop cannot run).
    bool Valid() const { return m_WakeFd >= 0; }

    // Runs `onReadable` on the loop's thread whenever `fd` is readable (or hung up). Call from
    // the loop's thread, or before Run.
    void Watch(int fd, Handler onReadable);
    void Unwatch(int fd);
    // The timer: `due` gives the next due time in monotonic microseconds of the pack's clock
    // (negative: none); `onDue` runs when it has passed. One timer per loop.
    void SetTimer(std::function<int64_t()> due, Handler onDue);

    // Thread-safe: queues `task` for the loop's thread and wakes the loop.
    void Post(Handler task);
    // Thread-safe: makes the loop look at its stop condition and timer again.
    void Wake();

    // Runs until `stop` returns true; `stop` is asked before every wait and after every wake.
    void Run(const std::function<bool()>& stop);

private:
    void RunPosted();

    int m_WakeFd = -1;
    std::map<int, Handler> m_Watched;
    std::function<int64_t()> m_Due;
    Handler m_OnDue;
    std::mutex m_Mutex;  // guards m_Posted
    std::vector<Handler> m_Posted;
};

}  // namespace DPNet
