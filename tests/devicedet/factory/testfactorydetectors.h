// Stand-ins for detector classes not built yet: each records the constructor values it got.
// A test installs a registry naming them (ScopedDetectorRegistry).
#pragma once

#include <vector>

#include "core/devicedetector.h"
#include "factory/detectortable.h"
#include "owclock.h"

class StandInDetector : public DeviceDetector {
public:
    StandInDetector(const DetHandlerSet& set, int tag, const DetectorArgs& args)
        : DeviceDetector(set), m_Tag(tag), m_Args(args)
    {
    }
    ~StandInDetector() override { Stop(); }

    int DetMain() override
    {
        while (IsRunning()) {
            OWClock::SleepMs(m_CycleMs);
        }
        ResetDetStatus();
        return 0;
    }

    int m_Tag;  // which stand-in maker built it
    DetectorArgs m_Args;
    int CamId() const { return m_CamId; }
    bool HasDriver() const { return pDeviceAPI != nullptr; }
};

template <int Tag>
DPObjectBase* MakeStandIn(const DetHandlerSet& set, const DetectorArgs& args)
{
    return new StandInDetector(set, Tag, args);
}

// Installs a registry for the test's lifetime; restores the previous one after.
class ScopedDetectorRegistry {
public:
    explicit ScopedDetectorRegistry(std::vector<DetectorRow> rows)
        : m_Registry(std::move(rows)), m_Prev(InstallDetectorRegistry(&m_Registry))
    {
    }
    ~ScopedDetectorRegistry() { InstallDetectorRegistry(m_Prev); }
    ScopedDetectorRegistry(const ScopedDetectorRegistry&) = delete;
    ScopedDetectorRegistry& operator=(const ScopedDetectorRegistry&) = delete;

private:
    DetectorRegistry m_Registry;
    const DetectorRegistry* m_Prev;
};
