#include "core/detectorbase.h"

#include <cstdint>
#include <cstdlib>

#include "core/detthread.h"
#include "owclock.h"
#include "core/mutexlock.h"
#include "owdebuglog.h"

namespace {

int ParamValue(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }


}  // namespace

DetectorBase::DetectorBase(const DetHandlerSet& set)
    : CamMediatorHdlObj(set.CamMediatorHdlObj),
      pDeviceAPI(set.pDeviceAPI),
      EventBufHdlObj(set.EventBufHdlObj),
      EventBufMapHdlObj(set.EventBufMapHdlObj),
      StreamFifoHdlObj(set.StreamFifoHdlObj),
      DetCamCapHdlObj(set.DetCamCapHdlObj),
      RtspFetchHdlObj(set.RtspFetchHdlObj),
      m_Thread(0),
      m_blRunning(false),
      m_CamId(0),
      m_DICnt(0),
      m_DOCnt(0),
      m_CycleMs(500),
      m_Sensitivity(0),
      m_Threshold(0),
      m_ObjectSize(0),
      m_Percentage(0),
      m_History(0),
      m_Level(0),
      m_Duration(0),
      m_Enable(0)
{
    m_CamId = CamMediatorHdlObj.GetCamId();
    m_DICnt = DetCamCapHdlObj.GetDICnt();
    m_DOCnt = DetCamCapHdlObj.GetDOCnt();
    pthread_mutex_init(&m_Mutex, nullptr);
}

DetectorBase::~DetectorBase()
{
    if (ReadRunning()) {
        DetectorBase::Stop();
    }
    pthread_mutex_lock(&m_Mutex);
    pthread_mutex_unlock(&m_Mutex);
    pthread_mutex_destroy(&m_Mutex);
}

bool DetectorBase::ReadRunning()
{
    MutexLock lock(m_Mutex);
    return m_blRunning;
}

int DetectorBase::Start()
{
    if (ReadRunning()) {
        return -1;
    }
    MutexLock lock(m_Mutex);
    if (m_blRunning) {
        return -1;
    }
    m_blRunning = true;
    if (CreateDetThread(&m_Thread, &DetectorBase::ThreadFunc, this) != 0) {
        m_Thread = 0;
        m_blRunning = false;
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_DETECTOR, LOG_LEVEL_ERROR, "Failed to create thread.\n");
        return -1;
    }
    return 0;
}

int DetectorBase::Stop()
{
    {
        MutexLock lock(m_Mutex);
        if (!m_blRunning) {
            return -2;
        }
        m_blRunning = false;
    }
    OnStop();
    if (m_Thread != 0) {
        pthread_join(m_Thread, nullptr);
        // A second join of the same thread id is undefined: a stopped detector holds none.
        m_Thread = 0;
    }
    return 0;
}

bool DetectorBase::IsRunning() { return ReadRunning(); }

bool DetectorBase::HasSharedDet() { return false; }

Json::Value DetectorBase::GetAppConfig() { return Json::Value(); }

void DetectorBase::SyncConfig() {}

std::vector<std::string> DetectorBase::GetInfoList() { return m_InfoList; }

void DetectorBase::OnStop() {}

bool DetectorBase::HandlersUsable()
{
    return CamMediatorHdlObj.IsValid() && (EventBufHdlObj.IsValid() || EventBufMapHdlObj.IsValid()) &&
           pDeviceAPI != nullptr && DetCamCapHdlObj.IsValid();
}

void* DetectorBase::ThreadFunc(void* detector)
{
    DetectorBase* self = static_cast<DetectorBase*>(detector);
    if (!self->HandlersUsable()) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_DETECTOR, LOG_LEVEL_INFO, "Cam[%d] Wrong parameters.\n", self->m_CamId);
        return nullptr;
    }
    const intptr_t ret = self->DetMain();
    return reinterpret_cast<void*>(ret);
}

void DetectorBase::SleepWhileRunning(int seconds)
{
    for (int i = 0; i < seconds; ++i) {
        if (!ReadRunning()) {
            return;
        }
        OWClock::SleepSec(1);
    }
}

void DetectorBase::StoreDetParam(int detType, const std::map<int, std::string>& params, int index)
{
    MutexLock lock(m_Mutex);
    bool any = false;
    // Sets `field` from key `key` when present.
    const auto take = [&](int key, int& field) {
        const auto it = params.find(key);
        if (it != params.end()) {
            field = ParamValue(it->second);
            any = true;
        }
    };
    switch (detType) {
    case 1:
        take(1, m_Sensitivity);
        take(2, m_Percentage);
        take(3, m_Threshold);
        take(4, m_ObjectSize);
        take(8, m_History);
        if (any) {
            ApplyDetParam(1, 0);
        }
        break;
    case 2: {
        const auto it = params.find(7);
        if (it != params.end()) {
            m_DITrigParam[index] = ParamValue(it->second);
            m_DIParamChanged[index] = true;
        }
        for (auto& port : m_DIParamChanged) {
            if (port.second) {
                ApplyDetParam(2, port.first);
                port.second = false;
            }
        }
        break;
    }
    case 3:
        take(1, m_Sensitivity);
        take(3, m_Threshold);
        take(6, m_Duration);
        if (any) {
            ApplyDetParam(3, 0);
        }
        break;
    case 4:
        take(5, m_Level);
        ApplyDetParam(4, 0);
        break;
    case 6:
        take(1, m_Sensitivity);
        ApplyDetParam(6, 0);
        break;
    case 9:
        take(6, m_Duration);
        take(11, m_Enable);
        ApplyDetParam(9, 0);
        break;
    case 10:
        take(7, m_DITrigParam[index]);
        take(12, m_DIOTypeParam[index]);
        take(13, m_DIODurationParam[index]);
        if (any) {
            ApplyDetParam(10, index);
        }
        break;
    default:
        break;
    }
}

int GetLineFromBuf(const char* buf, unsigned len, unsigned& pos, char* line, int size)
{
    int n = 0;
    while (pos < len) {
        const char c = buf[pos++];
        if (c == '\n') {
            break;
        }
        if (c == '\r') {
            if (pos < len && buf[pos] == '\n') {
                ++pos;
            }
            break;
        }
        if (n + 1 >= size) {
            // The size-th character is consumed and dropped; the rest comes with the next call.
            break;
        }
        line[n++] = c;
    }
    if (size > 0) {
        line[n] = '\0';
    }
    return n;
}
