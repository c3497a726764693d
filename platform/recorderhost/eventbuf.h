// The recorder's event buffers: where detectors report trigger states. EventBuf holds one
// state (one camera and detection type), EventBufMap one state per port or application index.
// Both keep the timestamped history of every report (clock seam) and let a caller wait until
// the history satisfies a condition.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "libcamdrv/interface/dpobjectbase.h"
#include "owexport.h"

// One SetStatus call: when (monotonic microseconds of the clock seam), which index (0 for the
// single buffer), the trigger state and level.
struct EventRecord {
    int64_t timeUs = 0;
    int index = 0;
    bool trig = false;
    int level = 0;
};

using EventHistory = std::vector<EventRecord>;

// The history and its waits, shared by both buffers.
class OW_EXPORT EventLog {
public:
    // Appends one record stamped with the clock seam's monotonic time; wakes the waiters.
    void Add(int index, bool trig, int level);
    EventHistory History() const;
    size_t Count() const;
    void Clear();
    // Waits until `done(history)` holds. The time-out runs on the clock seam (a detector
    // pacing itself on a fake clock moves it forward); in real time the wait also ends after
    // at most `timeoutUs` (capped at ten seconds) so that a test never hangs. True when the
    // condition held.
    bool WaitUntil(const std::function<bool(const EventHistory&)>& done, int64_t timeoutUs) const;
    // Shorthand: at least `count` records.
    bool WaitForCount(size_t count, int64_t timeoutUs) const;

private:
    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Cond;
    EventHistory m_History;
};

class OW_EXPORT EventBuf : public DPObjectBase {
public:
    // Records the state; 0.
    int SetStatus(bool trig, int level);

    bool Trig() const;
    int Level() const;
    EventLog& Log() { return m_Log; }
    const EventLog& Log() const { return m_Log; }

private:
    EventLog m_Log;
};

class OW_EXPORT EventBufMap : public DPObjectBase {
public:
    // Records the state of one index; 0.
    int SetStatus(int index, bool trig, int level);

    // The last state of each index reported so far.
    std::map<int, bool> Trigs() const;
    bool Trig(int index) const;
    int Level(int index) const;
    EventLog& Log() { return m_Log; }
    const EventLog& Log() const { return m_Log; }

private:
    EventLog m_Log;
};
