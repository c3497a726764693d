// Handlers of the objects the recorder lends a detector. A detector never calls a lent object
// directly: a handler binds one borrowed DPObjectBase to the function table of its kind and
// holds one typed call handle (Functor) per id. Handlers are plain values: a copy shares the
// borrowed object and destroying one releases nothing, except MFHandler, which owns the media
// fetcher it creates.
//
//   EventBufHandler buf(params.pEventBuf);
//   if (buf.IsValid()) buf.SetStatus(true, 1);
//
// A call through an unbound handle, a handle of another signature than the table's delegate,
// or a null object returns the default of its result type and calls nothing.
#pragma once

#include <json/value.h>

#include <list>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

#include "capmodel/devicecap.h"
#include "interface/memfunc.h"
#include "recorderhost/hostfunctables.h"

class DeviceAPI;

// The call handle of one id: the table's delegate, the bound object and the binding handler's
// class name (for log lines).
class FunctorBase {
public:
    MemFuncBase* m_pMFBase = nullptr;
    DPObjectBase* m_pObjBase = nullptr;
    const char* m_szClassName = nullptr;
};

template <typename RET_TYPE, typename A1 = NoneT, typename A2 = NoneT, typename A3 = NoneT,
          typename A4 = NoneT, typename A5 = NoneT, typename A6 = NoneT, typename A7 = NoneT>
class Functor : public FunctorBase {
public:
    using Interface = MemFuncInterface<RET_TYPE, A1, A2, A3, A4, A5, A6, A7>;

    template <typename... CallArgs>
    RET_TYPE operator()(CallArgs&&... args) const
    {
        Interface* iface = m_pMFBase ? dynamic_cast<Interface*>(m_pMFBase) : nullptr;
        if (!iface || !m_pObjBase) {
            return memfunc_detail::DefaultValue<RET_TYPE>();
        }
        return iface->Invoke(m_pObjBase, std::forward<CallArgs>(args)...);
    }
    // Whether a call would reach the object (the delegate has this signature).
    bool IsBound() const
    {
        return m_pObjBase && m_pMFBase && dynamic_cast<Interface*>(m_pMFBase) != nullptr;
    }
};

class DPHandlerBase {
public:
    // Stores name, object and table (a warning line for a null one), then RegisterAll.
    void SetHandlerBase(DPObjectBase* obj, std::map<int, MemFuncBase*>* table, const char* name);
    // Binds one id of the table to `functor` (a null delegate when the table lacks the id).
    void Register(FunctorBase& functor, int id);
    bool IsValid() const { return m_pDPObj != nullptr && m_pFuncTable != nullptr; }
    DPObjectBase* GetDPObjectBase() const { return m_pDPObj; }

    virtual void RegisterAll() = 0;

protected:
    DPHandlerBase() = default;
    DPHandlerBase(const DPHandlerBase&) = default;
    DPHandlerBase& operator=(const DPHandlerBase&) = default;
    ~DPHandlerBase() = default;

public:
    std::map<int, MemFuncBase*>* m_pFuncTable = nullptr;
    DPObjectBase* m_pDPObj = nullptr;
    const char* m_szName = nullptr;
};

// Device type whose mediator is the I/O-module mediator.
const int kIOModuleDevType = 16;

class CamMediatorHandler : private DPHandlerBase {
public:
    CamMediatorHandler() = default;
    CamMediatorHandler(int devType, DPObjectBase* obj);
    CamMediatorHandler(const CamMediatorHandler&) = default;
    CamMediatorHandler& operator=(const CamMediatorHandler&) = default;
    ~CamMediatorHandler() = default;

    bool IsValid() const { return DPHandlerBase::IsValid(); }
    using DPHandlerBase::GetDPObjectBase;
    using DPHandlerBase::m_pFuncTable;
    void RegisterAll() override;

    Functor<std::string> GetUser;              // 0
    Functor<std::string> GetPassword;          // 1
    Functor<std::string> GetChannel;           // 2
    Functor<std::string> GetRtspPath;          // 3
    Functor<std::string> GetVendor;            // 4 (never called)
    Functor<std::string> GetModel;             // 5
    Functor<std::string> GetHost;              // 6
    Functor<int> GetHttpPort;                  // 7
    Functor<int> GetDevType;                   // 9 (never called)
    Functor<int> GetDetVdoType;                // 10
    Functor<int> GetDetStmType;                // 11
    Functor<int> GetCamId;                     // 12
    Functor<int> GetRtspPort;                  // 13
    Functor<int> GetOutputNo;                  // 14
    Functor<bool> IsHttps;                     // 15
    Functor<bool> GetMetaTransport;            // 16
    Functor<std::string> GetMDRegion;          // 17
    Functor<int> GetMetaPort;                  // 18
    Functor<bool> IsMetaPortSet;               // 19
};

class EventBufHandler : public DPHandlerBase {
public:
    EventBufHandler() = default;
    explicit EventBufHandler(DPObjectBase* obj);
    void RegisterAll() override;

    Functor<int, bool, int> SetStatus;         // 0
};

class EventBufMapHandler : public DPHandlerBase {
public:
    EventBufMapHandler() = default;
    explicit EventBufMapHandler(DPObjectBase* obj);
    void RegisterAll() override;

    Functor<int, int, bool, int> SetStatus;    // 0
};

class StreamFifoHandler : public DPHandlerBase {
public:
    StreamFifoHandler() = default;
    explicit StreamFifoHandler(DPObjectBase* obj);
    void RegisterAll() override;

    Functor<DPObjectBase*, int> GetNextUnit;   // 0
};

// Bound around one unit taken from the stream FIFO; whoever took the unit releases it with
// ReleaseMediaUnit.
class MediaUnitHandler : public DPHandlerBase {
public:
    MediaUnitHandler() = default;
    explicit MediaUnitHandler(DPObjectBase* obj);
    void RegisterAll() override;

    Functor<unsigned char*> GetData;           // 0
    Functor<unsigned long> GetSize;            // 1
    Functor<int> GetSeq;                       // 2
    Functor<unsigned long> GetSize2;           // 3
    Functor<unsigned char*> GetData2;          // 4
};

// Owns the media fetcher it creates with MFFactory and releases it with ReleaseMF.
class MFHandler : public DPHandlerBase {
public:
    MFHandler();
    virtual ~MFHandler();
    MFHandler(const MFHandler&) = delete;
    MFHandler& operator=(const MFHandler&) = delete;
    void RegisterAll() override;

    Functor<void, const char*, const char*, int, const char*, const char*, int, int>
        SetConnParam;                                         // 0
    Functor<int, unsigned&, char*, unsigned, int&> GetNextPart;  // 2
    Functor<int, unsigned char*, unsigned> FetchContent;      // 3
    Functor<int, unsigned char*> FetchFrontOpt;               // 4
    Functor<int, unsigned char*> FetchBackOpt;                // 5
    Functor<void> OnReadFail;                                 // 6
    Functor<void> OnPartFail;                                 // 7
    Functor<void, std::map<std::string, std::string>&> SetOption;  // 10
};

// The camera's DeviceCap through libcamdrv's table.
class DetCamCapHandler : private DPHandlerBase {
public:
    DetCamCapHandler() = default;
    explicit DetCamCapHandler(DPObjectBase* obj);
    DetCamCapHandler(const DetCamCapHandler&) = default;
    DetCamCapHandler& operator=(const DetCamCapHandler&) = default;
    ~DetCamCapHandler() = default;

    bool IsValid() const { return DPHandlerBase::IsValid(); }
    using DPHandlerBase::GetDPObjectBase;
    using DPHandlerBase::m_pFuncTable;
    void RegisterAll() override;

    Functor<std::string> GetAPIName;                              // 3
    Functor<int> GetDICnt;                                        // 35
    Functor<int> GetDOCnt;                                        // 82
    Functor<bool, const std::string&> IsApiSpecified;             // 91
    Functor<int> GetMultilensCnt;                                 // 92
    Functor<bool, int> IsFeatureSup;                              // 76
    Functor<OnvifServiceEnt> GetOnvifServiceEnt;                  // 93
    Functor<OnvifVersion> GetOnvifVersion;                        // 94
    Functor<std::string> GetOnvifVdoSrcConfToken;                 // 95
    Functor<std::string> GetOnvifMDTopic;                         // 96
    Functor<std::string> GetOnvifDITopic;                         // 97
    Functor<std::string> GetOnvifDOTopic;                         // 124
    Functor<std::string> GetOnvifTDTopic;                         // 98
    Functor<std::string> GetOnvifADTopic;                         // 99
    Functor<std::string> GetOnvifEventTopicNamespace;             // 100
    Functor<int> GetDIOCnt;                                       // 103
    Functor<std::map<int, int>> GetMotionRoiInfo;                 // 107 (never called)
    Functor<std::list<std::map<std::string, std::string>>> GetAppList;  // 114
    Functor<std::list<int>> GetRelayList;                         // 121 (never called)
    Functor<int> GetDoorbellCnt;                                  // 122
    Functor<unsigned int, int> GetDetCap;                         // 84
    Functor<bool> IsOnvifDOSup;                                   // 46
    Functor<bool, const std::string&, int&, int&> GetApiSpecifiedVals;  // 132
};

class RtspFetchHandler : public DPHandlerBase {
public:
    RtspFetchHandler() = default;
    explicit RtspFetchHandler(DPObjectBase* obj);
    void RegisterAll() override;

    Functor<int, unsigned char*&, unsigned&, unsigned&> FetchExtData;  // 1
    Functor<unsigned, char*, unsigned> ReadData;                       // 2
    Functor<void, bool> Enable;                                        // 3
};

// The handlers of one camera that a factory builds and every detector copies.
struct DetHandlerSet {
    CamMediatorHandler CamMediatorHdlObj;
    DeviceAPI* pDeviceAPI = nullptr;
    EventBufHandler EventBufHdlObj;
    EventBufMapHandler EventBufMapHdlObj;
    StreamFifoHandler StreamFifoHdlObj;
    DetCamCapHandler DetCamCapHdlObj;
    RtspFetchHandler RtspFetchHdlObj;
};
