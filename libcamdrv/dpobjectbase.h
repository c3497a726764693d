// Root of every object that crosses the library boundary as a plain pointer: drivers,
// capability objects, detectors and the recorder's own lent objects.
#pragma once

#include "owexport.h"

class OW_EXPORT DPObjectBase {
public:
    DPObjectBase() = default;
    DPObjectBase(const DPObjectBase&) = default;
    DPObjectBase& operator=(const DPObjectBase&) = default;
    virtual ~DPObjectBase() {}
};
