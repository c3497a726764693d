// A detector's side thread on the clock seam: a pace (one pass per period), a job run every
// n-th pass once a first delay has passed, and a condition under which the job runs at all
// (the detector running); the thread idles while the condition is false and lives until Stop
// (the detector's destruction), so a detector started late, or stopped and started again,
// still has it. Two shapes use it: the routine tick that feeds the "OWR" message into a
// detector's update step once a second, and the parameter poller that reads a camera page
// every few seconds.
//
//   detkit::SideThread routine;
//   routine.Start(detkit::SideThread::RoutinePace(20), [this] { return IsRunning(); },
//                 [this] { Feed(detkit::kRoutineLine); });
//   ...
//   routine.Stop();                          // in the destructor, before the members go
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace detkit {

// The routine word: messages that carry it are the detectors' own ticks, never camera events
// (and are not logged as such).
extern const char kRoutineWord[];
bool IsRoutineMessage(const std::string& text);

struct SidePace {
    int64_t periodUs = 1000000;
    int everyPasses = 1;      // the job runs on the first pass after the delay, then every n-th
    int firstDelayPasses = 0;  // passes before the first job
    std::size_t stackBytes = 1048576;  // the thread's stack
};

class SideThread {
public:
    SideThread() = default;
    ~SideThread();
    SideThread(const SideThread&) = delete;
    SideThread& operator=(const SideThread&) = delete;

    // Once a second, after `firstDelaySec` seconds.
    static SidePace RoutinePace(int firstDelaySec);
    // Every `everyPasses` passes of `periodMs`, the first at once.
    static SidePace PollPace(int periodMs, int everyPasses);

    // Starts the thread (1 MiB stack); false when it runs already or cannot be made.
    bool Start(const SidePace& pace, std::function<bool()> active, std::function<void()> job);
    // Ends the thread and waits for it; a job under way finishes first.
    void Stop();
    bool Started() const { return m_Started; }

private:
    static void* Entry(void* self);
    void Loop();

    SidePace m_Pace;
    std::function<bool()> m_Active;
    std::function<void()> m_Job;
    std::atomic<bool> m_Quit{false};
    bool m_Started = false;
    pthread_t m_Thread = 0;
};

}  // namespace detkit
