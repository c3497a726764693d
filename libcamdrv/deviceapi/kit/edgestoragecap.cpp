// The edge-storage keys of a capability report.
#include "deviceapi/kit/edgestoragecap.h"

namespace kit {

void PutEdgeStorageCap(CapSection& basic, const std::string& trigModes, const std::string& defaultTrigMode,
                       const EdgeStorageRecLists& recLists)
{
    basic["edge_storage_trig_time_inc"] = "15";
    basic["edge_storage_trig_mode"] = trigModes;
    basic["default_edge_storage_trig_mode"] = defaultTrigMode;
    basic["edge_storage_clip_len"] = "5,10,20,30,40,50,60";
    basic["default_edge_storage_clip_len"] = "30";
    basic["edge_storage_pre_rec"] = recLists.preRec;
    basic["default_edge_storage_pre_rec"] = "5";
    basic["edge_storage_post_rec"] = recLists.postRec;
    basic["default_edge_storage_post_rec"] = "5";
    basic["edge_storage_download_type"] = "streaming";
}

}  // namespace kit
