// Records of the camera search: one search target of the UDP probes and one search result.
#pragma once

#include <cstdint>
#include <string>

// One target of the UDP camera search. The recorder sends the probe of `nSearchType` to
// `strAddr`:`nDstPort` (and `nDstPort2` when it is not -1) and listens on `nReplyPort`.
struct __tag_UDP_SEARCH_ENV {
    std::string strAddr;
    int nReplyPort = 0;
    int nDstPort = 0;
    int nDstPort2 = -1;
    // 0 JSON MAC probe, 1 HDS text probe, 2 own-camera probe; also the kind of the replies.
    int nSearchType = 0;
};
typedef __tag_UDP_SEARCH_ENV UDP_SEARCH_ENV;

// Probe and reply kinds.
enum CAM_SEARCH_TYPE {
    CAM_SEARCH_TYPE_JSON_MAC = 0,
    CAM_SEARCH_TYPE_HDS = 1,
    CAM_SEARCH_TYPE_KORVCAM = 2,
};

// One camera search result. The parsers assign only what their reply carries; the caller
// provides the record and its earlier values.
struct CAM_SEARCH_INFO {
    std::string strCamVendor;
    std::string strCamModel;
    std::string strIP;
    std::string strMac;
    std::string strSerialNum;
    std::string strWifiSSID;
    std::string strOperationMode;
    int32_t nPort = 0;
    bool blFound = false;
    bool blActivated = false;
    bool blHttps = false;
};

// One row of the model alias table: a model that devices report without a usable vendor, the
// vendor it belongs to and the model under which the description catalog lists it. The table
// ends with a row of three empty texts.
struct CAM_MODEL_ALIAS {
    const char* szReportedModel;
    const char* szVendor;
    const char* szCatalogModel;
};
