#include "dphandlerbase.h"

#include "interface/libentry.h"
#include "owdebuglog.h"

namespace {

// The binding warnings go to the general log without category or level: never filtered.
#define HANDLER_WARN(...) \
    ((void)OWPrintf(OW_LOG, nullptr, nullptr, OWFileBaseName(__FILE__), __LINE__, __func__, __VA_ARGS__))

const char* NameOf(const char* name) { return name ? name : ""; }

}  // namespace

void DPHandlerBase::SetHandlerBase(DPObjectBase* obj, std::map<int, MemFuncBase*>* table,
                                   const char* name)
{
    m_szName = name;
    m_pDPObj = obj;
    m_pFuncTable = table;
    if (!obj) {
        HANDLER_WARN("[%s] Warning : set DPObjectBase as NULL\n", NameOf(name));
    }
    if (!table) {
        HANDLER_WARN("[%s] Warning : set function table as NULL\n", NameOf(name));
    }
    RegisterAll();
}

void DPHandlerBase::Register(FunctorBase& functor, int id)
{
    if (!m_pFuncTable) {
        HANDLER_WARN("[%s] Warning : Skip register functor due to funcion table is NULL\n",
                     NameOf(m_szName));
        functor.m_pMFBase = nullptr;
        functor.m_pObjBase = nullptr;
        functor.m_szClassName = m_szName;
        return;
    }
    const auto it = m_pFuncTable->find(id);
    functor.m_pMFBase = it == m_pFuncTable->end() ? nullptr : it->second;
    functor.m_pObjBase = m_pDPObj;
    functor.m_szClassName = m_szName;
}

CamMediatorHandler::CamMediatorHandler(int devType, DPObjectBase* obj)
{
    SetHandlerBase(obj,
                   devType == kIOModuleDevType ? GetIOModuleMediatorFuncTable()
                                               : GetCamMediatorFuncTable(),
                   "CamMediatorHandler");
}

void CamMediatorHandler::RegisterAll()
{
    Register(GetUser, 0);
    Register(GetPassword, 1);
    Register(GetChannel, 2);
    Register(GetRtspPath, 3);
    Register(GetVendor, 4);
    Register(GetModel, 5);
    Register(GetHost, 6);
    Register(GetHttpPort, 7);
    Register(GetDevType, 9);
    Register(GetDetVdoType, 10);
    Register(GetDetStmType, 11);
    Register(GetCamId, 12);
    Register(GetRtspPort, 13);
    Register(GetOutputNo, 14);
    Register(IsHttps, 15);
    Register(GetMetaTransport, 16);
    Register(GetMDRegion, 17);
    Register(GetMetaPort, 18);
    Register(IsMetaPortSet, 19);
}

EventBufHandler::EventBufHandler(DPObjectBase* obj)
{
    SetHandlerBase(obj, GetEventBufFuncTable(), "EventBufHandler");
}

void EventBufHandler::RegisterAll() { Register(SetStatus, 0); }

EventBufMapHandler::EventBufMapHandler(DPObjectBase* obj)
{
    SetHandlerBase(obj, GetEventBufMapFuncTable(), "EventBufMapHandler");
}

void EventBufMapHandler::RegisterAll() { Register(SetStatus, 0); }

StreamFifoHandler::StreamFifoHandler(DPObjectBase* obj)
{
    SetHandlerBase(obj, GetStreamFifoFuncTable(), "StreamFifoHandler");
}

void StreamFifoHandler::RegisterAll() { Register(GetNextUnit, 0); }

MediaUnitHandler::MediaUnitHandler(DPObjectBase* obj)
{
    SetHandlerBase(obj, GetMediaUnitFuncTable(), "MediaUnitHandler");
}

void MediaUnitHandler::RegisterAll()
{
    Register(GetData, 0);
    Register(GetSize, 1);
    Register(GetSeq, 2);
    Register(GetSize2, 3);
    Register(GetData2, 4);
}

MFHandler::MFHandler() { SetHandlerBase(MFFactory(), GetMFFuncTable(), "MFHandler"); }

MFHandler::~MFHandler()
{
    if (m_pDPObj) {
        ReleaseMF(m_pDPObj);
    }
}

void MFHandler::RegisterAll()
{
    Register(SetConnParam, 0);
    Register(GetNextPart, 2);
    Register(FetchContent, 3);
    Register(FetchFrontOpt, 4);
    Register(FetchBackOpt, 5);
    Register(OnReadFail, 6);
    Register(OnPartFail, 7);
    Register(SetOption, 10);
}

DetCamCapHandler::DetCamCapHandler(DPObjectBase* obj)
{
    // libcamdrv's table is read-only; the handler only ever reads it.
    SetHandlerBase(obj, const_cast<std::map<int, MemFuncBase*>*>(GetDeviceCapFuncTable()),
                   "DetCamCapHandler");
}

void DetCamCapHandler::RegisterAll()
{
    Register(GetAPIName, 3);
    Register(GetDICnt, 35);
    Register(GetDOCnt, 82);
    Register(IsApiSpecified, 91);
    Register(GetMultilensCnt, 92);
    Register(IsFeatureSup, 76);
    Register(GetOnvifServiceEnt, 93);
    Register(GetOnvifVersion, 94);
    Register(GetOnvifVdoSrcConfToken, 95);
    Register(GetOnvifMDTopic, 96);
    Register(GetOnvifDITopic, 97);
    Register(GetOnvifDOTopic, 124);
    Register(GetOnvifTDTopic, 98);
    Register(GetOnvifADTopic, 99);
    Register(GetOnvifEventTopicNamespace, 100);
    Register(GetDIOCnt, 103);
    Register(GetMotionRoiInfo, 107);
    Register(GetAppList, 114);
    Register(GetRelayList, 121);
    Register(GetDoorbellCnt, 122);
    Register(GetDetCap, 84);
    Register(IsOnvifDOSup, 46);
    Register(GetApiSpecifiedVals, 132);
}

RtspFetchHandler::RtspFetchHandler(DPObjectBase* obj)
{
    SetHandlerBase(obj, GetRtspFetchFuncTable(), "RtspFetchHandler");
}

void RtspFetchHandler::RegisterAll()
{
    Register(FetchExtData, 1);
    Register(ReadData, 2);
    Register(Enable, 3);
}
