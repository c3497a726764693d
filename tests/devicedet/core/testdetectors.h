// Detectors for the core tests: a loop that runs until stopped, one cycle per m_CycleMs on the
// clock seam, and the stored parameters made visible.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "core/devicedetector.h"
#include "core/mutexlock.h"
#include "owclock.h"

class LoopDetector : public DeviceDetector {
public:
    explicit LoopDetector(const DetHandlerSet& set, int detType = 0) : DeviceDetector(set)
    {
        if (detType != 0) {
            SetDetType(detType);
        }
    }
    ~LoopDetector() override { Stop(); }

    int DetMain() override
    {
        m_blStarted = true;
        while (IsRunning()) {
            ++m_Cycles;
            ParkWhileHeld();
            OWClock::SleepMs(m_CycleMs);
        }
        ResetDetStatus();
        return 0;
    }

    // Holds the loop at the start of its next cycle, before the cycle's sleep, until Release:
    // a test can then act while it knows where the loop is.
    void Hold()
    {
        std::lock_guard<std::mutex> lock(m_GateMutex);
        m_Held = true;
    }
    void WaitParked()
    {
        std::unique_lock<std::mutex> lock(m_GateMutex);
        m_GateCv.wait(lock, [this] { return m_Parked; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_GateMutex);
        m_Held = false;
        m_GateCv.notify_all();
    }

    int CycleMs() const { return m_CycleMs; }
    int CamId() const { return m_CamId; }
    int DICnt() const { return m_DICnt; }
    int DOCnt() const { return m_DOCnt; }
    int Sensitivity() const { return m_Sensitivity; }
    int Percentage() const { return m_Percentage; }
    int Threshold() const { return m_Threshold; }
    int Duration() const { return m_Duration; }
    int Level() const { return m_Level; }
    int Enable() const { return m_Enable; }
    const std::map<int, int>& DITrig() const { return m_DITrigParam; }
    void AddApp(int index)
    {
        DetAppParam app;
        app.appIndex = index;
        m_AppParamList.push_back(app);
    }
    // Runs `whileHeld` and then `ask` holding this detector's own m_Mutex, as a transport does
    // when it checks the registry from inside its own critical section.
    template <typename Held, typename Ask>
    auto UnderOwnMutex(Held whileHeld, Ask ask) -> decltype(ask())
    {
        MutexLock lock(m_Mutex);
        whileHeld();
        return ask();
    }
    // The type without joining the camera's event channel.
    void SetTypeOnly(int detType) { m_DetType = detType; }
    void AddInfo(const std::string& info) { m_InfoList.push_back(info); }

    std::atomic<int> m_Cycles{0};
    std::atomic<bool> m_blStarted{false};

protected:
    void ParkWhileHeld()
    {
        std::unique_lock<std::mutex> lock(m_GateMutex);
        if (!m_Held) {
            return;
        }
        m_Parked = true;
        m_GateCv.notify_all();
        m_GateCv.wait(lock, [this] { return !m_Held; });
        m_Parked = false;
    }

private:
    std::mutex m_GateMutex;
    std::condition_variable m_GateCv;
    bool m_Held = false;
    bool m_Parked = false;
};

// Sleeps in SleepWhileRunning for an hour at a time.
class SleeperDetector : public LoopDetector {
public:
    using LoopDetector::LoopDetector;
    int DetMain() override
    {
        m_blStarted = true;
        while (IsRunning()) {
            ParkWhileHeld();
            SleepWhileRunning(3600);
        }
        return 0;
    }
};
