// Row detector classes that are their rows alone: one registry row names the class, makes its
// transport with the transport's settings and hands it the row. No class is written for them:
//
//   const detkit::ClassRow kAcmeMD{...};
//   const detkit::ClassRow kAcmeDI{...};
//   OW_ROW_POLLER(AcmeMD, detkit::Polled(1000), kAcmeMD);  // a polled page (any PollBase)
//   OW_ROW_STREAM(AcmeDI, 10, 0, kAcmeDI);                 // a multipart stream: time-out, version
//
// The detector table finds the row by the class name, as it finds an OW_DETECTOR row of the
// NewSetForm (detectortable.cpp names it with OW_DETECTOR_OF). A class that adds anything of
// its own (a constructor step, a member, a destructor) stays a class with OW_DETECTOR.
// The makers are constant: the table may read the rows before any dynamic initialisation.
#pragma once

#include "detkit/rowdetector.h"
#include "factory/detectorregistry.h"

#define OW_ROW_POLLER(Class, base, row)                                                               \
    extern const DetectorRow kDetectorRow_##Class;                                                   \
    const DetectorRow kDetectorRow_##Class = {                                                       \
        #Class, [](const DetHandlerSet& set, const DetectorArgs&) -> DPObjectBase* {                 \
            return new detkit::RowPoller(set, base, row);                                            \
        }}

#define OW_ROW_STREAM(Class, timeOut, version, row)                                                   \
    extern const DetectorRow kDetectorRow_##Class;                                                   \
    const DetectorRow kDetectorRow_##Class = {                                                       \
        #Class, [](const DetHandlerSet& set, const DetectorArgs&) -> DPObjectBase* {                 \
            return new detkit::RowStream(set, timeOut, version, row);                                \
        }}
