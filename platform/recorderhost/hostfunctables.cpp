// The rows of the recorder's host tables: one id, one member, in id order.
#include "recorderhost/hostfunctables.h"

#include "recorderhost/cammediator.h"
#include "recorderhost/eventbuf.h"
#include "recorderhost/mediafetcher.h"
#include "recorderhost/rtspfetch.h"
#include "recorderhost/streamfifo.h"

namespace {

struct CamMediatorTag {};
struct IOModuleMediatorTag {};
struct EventBufTag {};
struct EventBufMapTag {};
struct StreamFifoTag {};
struct MediaUnitTag {};
struct MFTag {};
struct RtspFetchTag {};

template <typename Tag>
MemFuncTable MediatorTable()
{
    MemFuncTable t;
    MEMFUNC_BIND(t, Tag, 0, &CamMediator::GetUser);
    MEMFUNC_BIND(t, Tag, 1, &CamMediator::GetPassword);
    MEMFUNC_BIND(t, Tag, 2, &CamMediator::GetChannel);
    MEMFUNC_BIND(t, Tag, 3, &CamMediator::GetRtspPath);
    MEMFUNC_BIND(t, Tag, 4, &CamMediator::GetVendor);
    MEMFUNC_BIND(t, Tag, 5, &CamMediator::GetModel);
    MEMFUNC_BIND(t, Tag, 6, &CamMediator::GetHost);
    MEMFUNC_BIND(t, Tag, 7, &CamMediator::GetHttpPort);
    MEMFUNC_BIND(t, Tag, 9, &CamMediator::GetDevType);
    MEMFUNC_BIND(t, Tag, 10, &CamMediator::GetDetVdoType);
    MEMFUNC_BIND(t, Tag, 11, &CamMediator::GetDetStmType);
    MEMFUNC_BIND(t, Tag, 12, &CamMediator::GetCamId);
    MEMFUNC_BIND(t, Tag, 13, &CamMediator::GetRtspPort);
    MEMFUNC_BIND(t, Tag, 14, &CamMediator::GetOutputNo);
    MEMFUNC_BIND(t, Tag, 15, &CamMediator::IsHttps);
    MEMFUNC_BIND(t, Tag, 16, &CamMediator::GetMetaTransport);
    MEMFUNC_BIND(t, Tag, 17, &CamMediator::GetMDRegion);
    MEMFUNC_BIND(t, Tag, 18, &CamMediator::GetMetaPort);
    MEMFUNC_BIND(t, Tag, 19, &CamMediator::IsMetaPortSet);
    return t;
}

}  // namespace

std::map<int, MemFuncBase*>* GetCamMediatorFuncTable()
{
    static MemFuncTable s_Table = MediatorTable<CamMediatorTag>();
    return &s_Table;
}

std::map<int, MemFuncBase*>* GetIOModuleMediatorFuncTable()
{
    static MemFuncTable s_Table = MediatorTable<IOModuleMediatorTag>();
    return &s_Table;
}

std::map<int, MemFuncBase*>* GetEventBufFuncTable()
{
    static MemFuncTable s_Table = [] {
        MemFuncTable t;
        MEMFUNC_BIND(t, EventBufTag, 0, &EventBuf::SetStatus);
        return t;
    }();
    return &s_Table;
}

std::map<int, MemFuncBase*>* GetEventBufMapFuncTable()
{
    static MemFuncTable s_Table = [] {
        MemFuncTable t;
        MEMFUNC_BIND(t, EventBufMapTag, 0, &EventBufMap::SetStatus);
        return t;
    }();
    return &s_Table;
}

std::map<int, MemFuncBase*>* GetStreamFifoFuncTable()
{
    static MemFuncTable s_Table = [] {
        MemFuncTable t;
        MEMFUNC_BIND(t, StreamFifoTag, 0, &StreamFifo::GetNextUnit);
        return t;
    }();
    return &s_Table;
}

std::map<int, MemFuncBase*>* GetMediaUnitFuncTable()
{
    static MemFuncTable s_Table = [] {
        MemFuncTable t;
        MEMFUNC_BIND(t, MediaUnitTag, 0, &MediaUnit::GetData);
        MEMFUNC_BIND(t, MediaUnitTag, 1, &MediaUnit::GetSize);
        MEMFUNC_BIND(t, MediaUnitTag, 2, &MediaUnit::GetSeq);
        MEMFUNC_BIND(t, MediaUnitTag, 3, &MediaUnit::GetSize2);
        MEMFUNC_BIND(t, MediaUnitTag, 4, &MediaUnit::GetData2);
        return t;
    }();
    return &s_Table;
}

std::map<int, MemFuncBase*>* GetMFFuncTable()
{
    static MemFuncTable s_Table = [] {
        MemFuncTable t;
        MEMFUNC_BIND(t, MFTag, 0, &MediaFetcher::SetConnParam);
        MEMFUNC_BIND(t, MFTag, 2, &MediaFetcher::GetNextPart);
        MEMFUNC_BIND(t, MFTag, 3, &MediaFetcher::FetchContent);
        MEMFUNC_BIND(t, MFTag, 4, &MediaFetcher::FetchFrontOpt);
        MEMFUNC_BIND(t, MFTag, 5, &MediaFetcher::FetchBackOpt);
        MEMFUNC_BIND(t, MFTag, 6, &MediaFetcher::OnReadFail);
        MEMFUNC_BIND(t, MFTag, 7, &MediaFetcher::OnPartFail);
        MEMFUNC_BIND(t, MFTag, 10, &MediaFetcher::SetOption);
        return t;
    }();
    return &s_Table;
}

std::map<int, MemFuncBase*>* GetRtspFetchFuncTable()
{
    static MemFuncTable s_Table = [] {
        MemFuncTable t;
        MEMFUNC_BIND(t, RtspFetchTag, 1, &RtspFetch::FetchExtData);
        MEMFUNC_BIND(t, RtspFetchTag, 2, &RtspFetch::ReadData);
        MEMFUNC_BIND(t, RtspFetchTag, 3, &RtspFetch::Enable);
        return t;
    }();
    return &s_Table;
}

DPObjectBase* MFFactory() { return new MediaFetcher(); }

void ReleaseMF(DPObjectBase*& fetcher)
{
    delete dynamic_cast<MediaFetcher*>(fetcher);
    fetcher = nullptr;
}

void ReleaseMediaUnit(DPObjectBase*& unit)
{
    auto* media = dynamic_cast<MediaUnit*>(unit);
    if (media != nullptr) {
        media->MarkReleased();
    }
    delete media;
    unit = nullptr;
}
