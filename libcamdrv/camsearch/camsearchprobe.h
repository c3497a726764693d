// The UDP probes of the camera search: the fixed targets and the probe body of each.
#pragma once

#include <string>
#include <vector>

#include "camsearch/camsearchinfo.h"
#include "owexport.h"

// The search targets in their fixed order (JSON MAC probe, HDS probe, own-camera probe).
OW_EXPORT std::vector<__tag_UDP_SEARCH_ENV> GetUDPSearchEnv();

// The probe body for one target; `strMac` (the sender's MAC address) is used by the JSON MAC
// probe only. An unknown probe type gives the empty text.
OW_EXPORT std::string GetSearchCmdContent(__tag_UDP_SEARCH_ENV env, const std::string& strMac);

// The model alias table, ended by a row of three empty texts.
extern const CAM_MODEL_ALIAS g_CamModelAliasTable[];
