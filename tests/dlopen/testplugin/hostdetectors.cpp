// Test detectors of the plug-in built for the dlopen host test: the plug-in's own objects with
// detectors of the ONVIF rows standing in for classes not built yet, installed when the
// library is loaded. Each detector of a camera shares the camera's event channel: the owner
// reports one trigger to itself and to every detector registered on its camera, then waits
// until it is stopped, and its loop ends by resetting all of them. Nothing sleeps.
#include <condition_variable>
#include <mutex>

#include "core/devicedetector.h"
#include <cstring>

#include "factory/detectortable.h"
#include "hostregistry.h"

namespace {

class HostDetector : public DeviceDetector {
public:
    HostDetector(const DetHandlerSet& set, int detType) : DeviceDetector(set) { SetDetType(detType); }
    ~HostDetector() override { Stop(); }

    // A message of the camera's event channel, as the owner hands it on.
    void Update(int level)
    {
        if (EventBufHdlObj.IsValid()) {
            EventBufHdlObj.SetStatus(true, level);
        }
    }

protected:
    int DetMain() override
    {
        if (IsSharedMember()) {
            return 0;  // served by the owner of the camera's channel
        }
        const int level = m_CamId * 100 + m_DetType;
        Update(level);
        ForEachSharedDet([level](DeviceDetector& det) {
            if (HostDetector* same = dynamic_cast<HostDetector*>(&det)) {
                same->Update(level);
            }
        });
        {
            std::unique_lock<std::mutex> lock(m_WaitMutex);
            m_Wake.wait(lock, [this] { return m_blStopping; });
            m_blStopping = false;
        }
        ResetDetStatus();
        ForEachSharedDet([](DeviceDetector& det) { det.ResetDetStatus(); });
        return 0;
    }

    void OnStop() override
    {
        std::lock_guard<std::mutex> lock(m_WaitMutex);
        m_blStopping = true;
        m_Wake.notify_all();
    }

private:
    std::mutex m_WaitMutex;
    std::condition_variable m_Wake;
    bool m_blStopping = false;
};

template <int Type>
class HostDetectorOf : public HostDetector {
public:
    explicit HostDetectorOf(const DetHandlerSet& set) : HostDetector(set, Type) {}
};

const DetectorRegistry& HostRegistry()
{
    std::vector<DetectorRow> rows = BuiltinDetectorRegistry().Rows();
    SetHostMaker(rows, "OnvifMD", &NewSetForm<HostDetectorOf<1>>);
    SetHostMaker(rows, "OnvifDI", &NewSetForm<HostDetectorOf<2>>);
    SetHostMaker(rows, "OnvifTD", &NewSetForm<HostDetectorOf<3>>);
    SetHostMaker(rows, "OnvifAD", &NewSetForm<HostDetectorOf<4>>);
    FillTransportRows(rows);
    static const DetectorRegistry s_Registry(rows);
    return s_Registry;
}

// Installed as the library loads, before the host can call an entry point.
[[maybe_unused]] const DetectorRegistry* const g_Previous = InstallDetectorRegistry(&HostRegistry());

}  // namespace

void SetHostMaker(std::vector<DetectorRow>& rows, const char* name, DetectorMaker make)
{
    for (DetectorRow& row : rows) {
        if (std::strcmp(row.name, name) == 0) {
            row.make = make;
        }
    }
}
