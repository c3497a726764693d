// The factory row of a detector class, declared by the detector's own source file next to its
// class:
//
//   OW_DETECTOR(AcmeMD, NewSetForm);
//
// defines the row kDetectorRow_AcmeMD for the class name "AcmeMD". The form names the
// constructor the class takes:
//   NewSetForm<T>          (set)
//   NewFlagForm<T>         (set, flag)                 flag: FIFO, FIFO and MJPEG, or a quirk
//   NewFlagIntIntForm<T>   (set, flag, first, second)  e.g. (set, FIFO, generation, type)
//   NewIntIntForm<T>       (set, first, second)        e.g. (set, generation, type)
//   NewIntForm<T>          (set, first)
//   NewAppListForm<T>      (set, app list)
//   NewAppListTypeForm<T>  (set, app list, first)      first: the detection type
// Which values a class gets is the decision rows' affair (detrules_*.cpp); the central table
// (detectortable.cpp) names the row with OW_DETECTOR_OF(Class) on the line under its class
// name, which also keeps the detector's object in a static link.
// This header stays light: the detector's file already knows its class and base.
#pragma once

#include <vector>

#include "core/detappparam.h"

class DPObjectBase;
struct DetHandlerSet;

// What a maker hands a detector constructor, besides the handler set.
struct DetectorArgs {
    bool flag = false;
    int first = 0;
    int second = 0;
    std::vector<DetAppParam> apps;
};

// Builds a detector (null: none).
using DetectorMaker = DPObjectBase* (*)(const DetHandlerSet& set, const DetectorArgs& args);

template <typename T>
DPObjectBase* NewSetForm(const DetHandlerSet& set, const DetectorArgs&)
{
    return new T(set);
}
template <typename T>
DPObjectBase* NewFlagForm(const DetHandlerSet& set, const DetectorArgs& a)
{
    return new T(set, a.flag);
}
template <typename T>
DPObjectBase* NewFlagIntIntForm(const DetHandlerSet& set, const DetectorArgs& a)
{
    return new T(set, a.flag, a.first, a.second);
}
template <typename T>
DPObjectBase* NewIntIntForm(const DetHandlerSet& set, const DetectorArgs& a)
{
    return new T(set, a.first, a.second);
}
template <typename T>
DPObjectBase* NewIntForm(const DetHandlerSet& set, const DetectorArgs& a)
{
    return new T(set, a.first);
}
template <typename T>
DPObjectBase* NewAppListForm(const DetHandlerSet& set, const DetectorArgs& a)
{
    return new T(set, a.apps);
}
template <typename T>
DPObjectBase* NewAppListTypeForm(const DetHandlerSet& set, const DetectorArgs& a)
{
    return new T(set, a.apps, a.first);
}

// One class name and its maker; a null maker is a class not built yet.
struct DetectorRow {
    const char* name;
    DetectorMaker make;
};

#define OW_DETECTOR(Class, Form)                    \
    extern const DetectorRow kDetectorRow_##Class;  \
    const DetectorRow kDetectorRow_##Class = {#Class, &Form<Class>}
