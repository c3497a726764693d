// Common root of every object that crosses a library boundary (drivers, capability objects,
// detectors, the recorder's own objects). It has no data; its only virtual operation is the
// destructor, so that an object handed out as a DPObjectBase pointer can be deleted and
// down-cast safely.
#pragma once

#include "owexport.h"

class OW_EXPORT DPObjectBase {
public:
    virtual ~DPObjectBase() {}
};
