// The edge-storage keys of a capability report, for a camera that records on its own card and
// plays the clips back as a stream: the trigger modes the driver found, the fixed clip lengths,
// and the pre- and post-recording lists of seconds, which differ by maker.
//
//   kit::PutEdgeStorageCap(basic, modes, def, {"5,10,15,20,25,30", "5,10,15,20,25,30,60,90,120"});
#pragma once

#include <string>

#include "deviceapi/kit/capsection.h"

namespace kit {

struct EdgeStorageRecLists {
    const char* preRec;   // seconds before the trigger a clip holds, comma-separated
    const char* postRec;  // seconds after it
};

// Sets the edge-storage keys of the basic section (trigger time step 15 s, clip lengths 5 to
// 60 s with 30 by default, pre- and post-recording 5 s by default, download by streaming).
void PutEdgeStorageCap(CapSection& basic, const std::string& trigModes, const std::string& defaultTrigMode,
                       const EdgeStorageRecLists& recLists);

}  // namespace kit
