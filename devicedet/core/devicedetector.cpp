#include "core/devicedetector.h"

#include "core/shareddetregistry.h"
#include "deviceapi/deviceapi.h"
#include "core/mutexlock.h"
#include "owdebuglog.h"

DeviceDetector::DeviceDetector(const DetHandlerSet& set) : DetectorBase(set), m_DetType(0) {}

DeviceDetector::~DeviceDetector() { LeaveSharedChannel(); }

void DeviceDetector::LeaveSharedChannel() { SharedDetRegistry::Leave(m_CamId, m_DetType, this); }

void DeviceDetector::StopAndLeave()
{
    Stop();
    LeaveSharedChannel();
}

bool DeviceDetector::HasSharedDet() { return SharedDetRegistry::HasOwner(m_CamId); }

void DeviceDetector::SetDetType(int detType)
{
    // A detector joins once: a second call would leave its first registration behind.
    LeaveSharedChannel();
    m_DetType = detType;
    SharedDetRegistry::Join(m_CamId, detType, this);
}

bool DeviceDetector::IsSharedOwner() const { return SharedDetRegistry::IsOwner(m_CamId, this); }

bool DeviceDetector::IsSharedMember() const { return SharedDetRegistry::IsRegistered(m_CamId, m_DetType, this); }

void DeviceDetector::ForEachSharedDet(const std::function<void(DeviceDetector&)>& fn) const
{
    SharedDetRegistry::ForEach(m_CamId, fn);
}

void DeviceDetector::ApplyDetParam(int detType, int index)
{
    std::map<int, std::string> params;
    switch (detType) {
    case 1:
        params[1] = std::to_string(m_Sensitivity);
        params[3] = std::to_string(m_Threshold);
        params[4] = std::to_string(m_ObjectSize);
        params[2] = std::to_string(m_Percentage);
        params[8] = std::to_string(m_History);
        break;
    case 2:
        params[7] = std::to_string(m_DITrigParam[index]);
        break;
    case 3:
        params[6] = std::to_string(m_Duration);
        params[3] = std::to_string(m_Threshold);
        params[1] = std::to_string(m_Sensitivity);
        break;
    case 4:
        params[5] = std::to_string(m_Level);
        break;
    case 6:
        params[1] = std::to_string(m_Sensitivity);
        break;
    case 9:
        params[11] = std::to_string(m_Enable);
        params[6] = std::to_string(m_Duration);
        break;
    case 10:
        params[7] = std::to_string(m_DITrigParam[index]);
        params[12] = std::to_string(m_DIOTypeParam[index]);
        params[13] = std::to_string(m_DIODurationParam[index]);
        break;
    default:
        break;
    }
    if (!pDeviceAPI) {
        return;
    }
    const int ret = pDeviceAPI->SetDetParam(detType, params, index);
    if (ret != 0 && ret != 2) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_DETECTOR, LOG_LEVEL_NOTICE, "Cam[%d]: Failed to apply detect param. Ret:%d\n",
              m_CamId, ret);
    }
}

void DeviceDetector::ResetDetStatus()
{
    if (EventBufHdlObj.IsValid()) {
        EventBufHdlObj.SetStatus(false, 0);
    }
    switch (m_DetType) {
    case 2:
        ResetDIStatus();
        break;
    case 5:
        ResetAppStatus();
        break;
    case 8:
        ResetDOStatus();
        break;
    default:
        break;
    }
}

void DeviceDetector::SetEachDIStatus(const std::function<bool(int, int&)>& trigOf, PortLog log, bool carryLevel)
{
    int level = 0;
    for (int port = 0; port < m_DICnt; ++port) {
        if (!carryLevel) {
            level = 0;
        }
        const bool trig = trigOf(port, level);
        if (log == PortLog::PortDebug) {
            OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_DETECTOR, LOG_LEVEL_DEBUG, "Cam[%d]: DI: %d Trig: %d, Level: %d\n",
                  m_CamId, port, trig, level);
        } else if (log == PortLog::DetTypeInfo) {
            OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_DETECTOR, LOG_LEVEL_INFO, "Cam[%d]: Trig: %d, Level: %d, Det_Type: %d\n",
                  m_CamId, trig, level, m_DetType);
        }
        EventBufMapHdlObj.SetStatus(port, trig, level);
    }
}

void DeviceDetector::ResetDIStatus()
{
    MutexLock lock(m_Mutex);
    if (!EventBufMapHdlObj.IsValid()) {
        return;
    }
    for (int i = 0; i < m_DICnt; ++i) {
        EventBufMapHdlObj.SetStatus(i, false, 0);
    }
}

void DeviceDetector::ResetDOStatus()
{
    MutexLock lock(m_Mutex);
    if (!EventBufMapHdlObj.IsValid()) {
        return;
    }
    for (int i = 0; i < m_DOCnt; ++i) {
        EventBufMapHdlObj.SetStatus(i, false, 0);
    }
}

void DeviceDetector::ResetAppStatus()
{
    MutexLock lock(m_Mutex);
    if (!EventBufMapHdlObj.IsValid()) {
        return;
    }
    for (const DetAppParam& app : m_AppParamList) {
        EventBufMapHdlObj.SetStatus(app.appIndex, false, 0);
    }
}
