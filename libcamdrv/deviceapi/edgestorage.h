// Edge-recording records: the settings of SetEdgeStorage and the keys of GetEdgeRecList.
#pragma once

#include <map>
#include <string>

#include "owexport.h"

struct EDGE_STORAGE_PROFILE {
    int RecTime = 0;
    int PreRecTime = 0;
    int PostRecTime = 0;
    int DropFrameEdgeStreamNo = 0;
    bool DropFrameEdgeEnabled = false;
    std::string RecStartTime;
    std::string RecStopTime;
    int RecMode = 0;
    int RecDays = 0;
};

// Keys of one edge recording reported by GetEdgeRecList; what each driver stores under the
// keys is the driver's (path, port, start and stop in microseconds, further attributes).
enum EDGE_REC_TYPE_KEY {
    EDGE_REC_PATH = 0,
    EDGE_REC_PORT = 1,
    EDGE_REC_ATTR_2 = 2,
    EDGE_REC_START_US = 3,
    EDGE_REC_STOP_US = 4,
    EDGE_REC_ATTR_5 = 5,
    EDGE_REC_ATTR_6 = 6,
    EDGE_REC_ATTR_7 = 7,
    EDGE_REC_START_MS = 8,
    EDGE_REC_STOP_MS = 9,
    EDGE_REC_ATTR_10 = 10,
};
