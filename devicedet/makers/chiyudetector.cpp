#include "makers/chiyudetector.h"

#include "deviceapi/deviceapi.h"
#include "detkit/pacedloop.h"
#include "factory/detectorregistry.h"

OW_DETECTOR(ChiyuDI, NewSetForm);

ChiyuDI::ChiyuDI(const DetHandlerSet& set)
    : CgiQueryDetector(set, 10, TRANSPORT_HTTP_GET, 0, true, 2000), m_Driver(pDeviceAPI)
{
    m_DetType = 2;
    for (int i = 0; i < m_DICnt; ++i) {
        m_DIStates[i] = 0;
    }
}

ChiyuDI::~ChiyuDI() { Stop(); }

int ChiyuDI::GetPathPort(std::string& path, int& port)
{
    path.clear();
    port = CamMediatorHdlObj.GetHttpPort();
    return 0;
}

bool ChiyuDI::IsTrig(int port, const char*, int, int& level)
{
    const bool trig = m_DIStates[port] == 1;
    level = trig ? 100 : 0;
    return trig;
}

// While the module cannot be read the inputs keep the states of the last reading.
int ChiyuDI::DetMain()
{
    detkit::RunPaced(
        m_CycleMs, [this] { return IsRunning(); },
        [this] {
            if (m_Driver.Call([this](DeviceAPI& d) { return d.GetDIActiveState(m_DIStates); }) == 0) {
                UpdateTrigger("", 0, 0);
            }
        });
    ResetDIStatus();
    return 0;
}
