// Detectors for the core tests: a loop that runs until stopped, one cycle per m_CycleMs on the
// clock seam, and the stored parameters made visible.
#pragma once

#include <atomic>

#include "core/devicedetector.h"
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
            OWClock::SleepMs(m_CycleMs);
        }
        ResetDetStatus();
        return 0;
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
    // The type without joining the camera's event channel.
    void SetTypeOnly(int detType) { m_DetType = detType; }
    void AddInfo(const std::string& info) { m_InfoList.push_back(info); }

    std::atomic<int> m_Cycles{0};
    std::atomic<bool> m_blStarted{false};
};

// Sleeps in SleepWhileRunning for an hour at a time.
class SleeperDetector : public LoopDetector {
public:
    using LoopDetector::LoopDetector;
    int DetMain() override
    {
        m_blStarted = true;
        while (IsRunning()) {
            SleepWhileRunning(3600);
        }
        return 0;
    }
};
