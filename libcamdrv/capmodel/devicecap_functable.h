// The DeviceCap and StreamCap function tables: capability queries by integer id, for callers
// that hold a capability as a DPObjectBase pointer (the recorder, the event plug-in, the test
// library). Built once when the library is loaded; read-only afterwards.
#pragma once

#include "interface/memfunc.h"

// 143 ids from 1 to 145 (no 54, no 83).
const MemFuncTable* DeviceCapFuncTable();
// 35 ids from 0 to 37 (no 14, 15, 18).
const MemFuncTable* StreamCapFuncTable();
