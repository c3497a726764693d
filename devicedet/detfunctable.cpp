// The detector function table, built at load.
#include "core/detectorbase.h"
#include "detentry.h"

namespace {

struct DetectorTableTag;

std::map<int, MemFuncBase*> BuildTable()
{
    std::map<int, MemFuncBase*> table;
    MEMFUNC_BIND(table, DetectorTableTag, 0, &DetectorBase::Start);
    MEMFUNC_BIND(table, DetectorTableTag, 1, &DetectorBase::Stop);
    MEMFUNC_BIND(table, DetectorTableTag, 2, &DetectorBase::IsRunning);
    MEMFUNC_BIND(table, DetectorTableTag, 3, &DetectorBase::HasSharedDet);
    MEMFUNC_BIND(table, DetectorTableTag, 4, &DetectorBase::StoreDetParam);
    MEMFUNC_BIND(table, DetectorTableTag, 5, &DetectorBase::GetAppConfig);
    MEMFUNC_BIND(table, DetectorTableTag, 6, &DetectorBase::SyncConfig);
    MEMFUNC_BIND(table, DetectorTableTag, 7, &DetectorBase::GetInfoList);
    return table;
}

std::map<int, MemFuncBase*>& TheTable()
{
    static std::map<int, MemFuncBase*> g_DetectorFuncTable = BuildTable();
    return g_DetectorFuncTable;
}

// Built by the plug-in's static initialisation, before the recorder can ask for it.
[[maybe_unused]] const bool g_TableBuilt = !TheTable().empty();

}  // namespace

std::map<int, MemFuncBase*>* GetDetectorFuncTable() { return &TheTable(); }
