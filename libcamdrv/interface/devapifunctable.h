// The DeviceAPI function table: the recorder's driver operations by integer id, for callers
// that hold a driver as a DPObjectBase pointer. Built once when the library is loaded (after
// the DeviceCap and StreamCap tables); read-only afterwards.
#pragma once

#include "interface/memfunc.h"

// 109 ids from 0 to 112 (no 11, 12, 32, 108).
const MemFuncTable* DeviceAPIFuncTable();
