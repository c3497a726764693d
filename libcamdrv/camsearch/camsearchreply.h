// Parsing of the replies to the UDP camera search probes.
#pragma once

#include <string>

#include "camsearch/camsearchinfo.h"
#include "owexport.h"

// Fills the search result from one received reply of the given kind (the probe type whose
// answer it is: 0 JSON MAC reply, 1 HDS text reply, 2 own-camera reply) and names the device
// from the description catalog. 0 when the catalog knows the device, else -1; a rejected reply
// may leave some fields already assigned.
OW_EXPORT int GenCamInfoByUDPRecvData(CAM_SEARCH_INFO& camInfo, std::string strData,
                                      int nSearchType);

// The reply steps of the three kinds (before the final naming): 0 parsed, -1 rejected.
int ParseHdsTextToCamInfo(CAM_SEARCH_INFO& camInfo, const std::string& strData);
int ParseBeseyeJsonToCamInfo(CAM_SEARCH_INFO& camInfo, const std::string& strData);
int ParseKorvcamJsonToCamInfo(CAM_SEARCH_INFO& camInfo, const std::string& strData);
