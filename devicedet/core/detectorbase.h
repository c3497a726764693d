// The root of every event detector: the detector thread and its start/stop protocol, the
// running flag and the detector mutex, and the detection parameters that the recorder stores
// and the driver applies to the camera.
//
// Lock order: a detector's own m_Mutex before the shared-detector registry's lock
// (shareddetregistry.h), on every path: the registry's lock is the innermost and no detector
// code runs under it, so a walk that serves a registered detector takes that detector's m_Mutex
// without holding it. Stop must not be called from the detector's own thread.
#pragma once

#include <json/json.h>
#include <pthread.h>

#include <map>
#include <string>
#include <vector>

#include "core/detappparam.h"
#include "dphandlerbase.h"
#include "interface/dpobjectbase.h"

class DeviceAPI;

class DetectorBase : public DPObjectBase {
public:
    explicit DetectorBase(const DetHandlerSet& set);
    ~DetectorBase() override;
    DetectorBase(const DetectorBase&) = delete;
    DetectorBase& operator=(const DetectorBase&) = delete;

    // Starts the detector thread (1 MiB stack) running DetMain: 0, or -1 when already running
    // or when the thread cannot be created.
    int Start();
    // Clears the running flag, runs OnStop and joins the thread: 0, or -2 when not running.
    virtual int Stop();
    bool IsRunning();
    virtual bool HasSharedDet();
    // Stores the recorder's detection parameters of one type (and port) and applies them
    // through ApplyDetParam, all under m_Mutex.
    void StoreDetParam(int detType, const std::map<int, std::string>& params, int index);
    virtual Json::Value GetAppConfig();
    virtual void SyncConfig();
    virtual std::vector<std::string> GetInfoList();

    // For detection loops: sleeps up to `seconds` one second at a time, returning as soon as
    // the detector is stopped.
    void SleepWhileRunning(int seconds);

    // The thread entry that Start hands to the thread library.
    static void* ThreadFunc(void* detector);

protected:
    // The detection loop, run on the detector thread.
    virtual int DetMain() = 0;
    // Applies the stored parameters of one type (and port) to the camera; called with m_Mutex held.
    virtual void ApplyDetParam(int detType, int index) = 0;
    // Run by Stop before the join: transports close connections or stop extra threads here.
    virtual void OnStop();

    // The borrowed objects of this camera (copied from the factory's handler set).
    CamMediatorHandler CamMediatorHdlObj;
    DeviceAPI* pDeviceAPI;
    EventBufHandler EventBufHdlObj;
    EventBufMapHandler EventBufMapHdlObj;
    StreamFifoHandler StreamFifoHdlObj;
    DetCamCapHandler DetCamCapHdlObj;
    RtspFetchHandler RtspFetchHdlObj;

    pthread_t m_Thread;
    pthread_mutex_t m_Mutex;
    bool m_blRunning;
    int m_CamId;
    int m_DICnt;
    int m_DOCnt;
    int m_CycleMs;
    int m_Sensitivity;
    int m_Threshold;
    int m_ObjectSize;
    int m_Percentage;
    int m_History;
    int m_Level;
    int m_Duration;
    int m_Enable;
    std::map<int, bool> m_DIParamChanged;
    std::map<int, int> m_DITrigParam;
    std::map<int, int> m_DIOTypeParam;
    std::map<int, int> m_DIODurationParam;
    std::vector<DetAppParam> m_AppParamList;
    std::vector<std::string> m_InfoList;

private:
    bool ReadRunning();
    bool HandlersUsable();
};

// Reads one line of a buffer from `pos` (advanced past it) into `line` (NUL-terminated, at most
// size - 1 characters; the rest of a longer line comes with the next call). LF, CR and CR LF
// end a line and are not copied. Returns the number of characters in `line`.
int GetLineFromBuf(const char* buf, unsigned len, unsigned& pos, char* line, int size);
