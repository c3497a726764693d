// The plug-in's three entry points, the only names libcamevent exports; the recorder resolves
// them by their symbol names. Everything else is reached through them and the objects they hand out.
#pragma once

#include <map>

#include "detfactoryparams.h"
#include "interface/dpobjectbase.h"
#include "interface/memfunc.h"
#include "owexport.h"

// The detector function table: ids 0 Start, 1 Stop, 2 IsRunning, 3 HasSharedDet,
// 4 StoreDetParam, 5 GetAppConfig, 6 SyncConfig, 7 GetInfoList. Complete at load, never changed.
OW_EXPORT std::map<int, MemFuncBase*>* GetDetectorFuncTable();
// The detector of one camera and detection type (1 to 10), or null. Release it with ReleaseDetDPObj.
OW_EXPORT DPObjectBase* DetectFactory(int devType, int detType, DetFactoryParams params);
// Stops and deletes a detector; anything else is left alive. Sets `obj` to null.
OW_EXPORT void ReleaseDetDPObj(DPObjectBase*& obj);
