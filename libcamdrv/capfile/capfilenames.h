// Names and paths of the capability files the system creates (remote, generic and
// integration-supported devices), and the classes of vendors, models and API names that decide
// the capability source and the driver of a device.
#pragma once

#include <json/json.h>

#include <string>

#include "owexport.h"

#define OW_DATA_LINK_DIR "/var/packages/Ostwatch/target/@ostwatch"
#define CAP_INFO_DIR "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo"
#define INTE_SUP_CAP_DIR "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/IntegrationSupported"
#define TMP_CAP_FILE_PREFIX "/tmp/RemoteCap.tmp_"

// Folders (fixed paths in the out text; created below OWPaths::Resolve of them).
OW_EXPORT int CheckAndMakeCapDir(std::string& strDir);
OW_EXPORT int CheckAndMakeInteSupDir(std::string& strDir);

// File names and paths.
std::string GetIdHostPortStr(int nxId, const std::string& strHost, int port);
OW_EXPORT std::string GetCapFileName(const std::string& strVendor, const std::string& strModel,
                                     int nxId, const std::string& strHost, int port);
OW_EXPORT std::string GetInteCapFileName(const std::string& strVendor, const std::string& strModel);
OW_EXPORT std::string GetTmpCapFilePath(int nxId, const std::string& strHost, int port);
OW_EXPORT std::string GetCapFilePath(const std::string& strVendor, const std::string& strModel,
                                     int nxId, const std::string& strHost, int port,
                                     std::string strDir);
OW_EXPORT std::string GetRealCapFilePath(const std::string& strVendor, const std::string& strModel,
                                         int nxId, const std::string& strHost, int port,
                                         const std::string& strDir);
OW_EXPORT int ReplaceNxIdInCapFileName(std::string& strName, int nxId);
OW_EXPORT int ReplaceNxIdInCapFilePath(std::string& strPath, int nxId);

// Classes of vendors, models and API names (exact, case-sensitive comparisons).
OW_EXPORT bool IsGenericModel(const std::string& strVendor, const std::string& strModel);
OW_EXPORT bool IsAutoGenericVendor(const std::string& strVendor);
OW_EXPORT bool IsGenericApi(const std::string& strVendor, const std::string& strModel);
OW_EXPORT bool IsUserDefinedApi(const std::string& strVendor, const std::string& strModel);
OW_EXPORT bool IsGenericFisheyeDevice(const std::string& strVendor, const std::string& strModel);
OW_EXPORT bool IsZelvoApi(const std::string& strVendor, const std::string& strModel);
OW_EXPORT bool IsKorvCamApi(const std::string& strVendor, const std::string& strModel);
OW_EXPORT bool IsKorvCamKX400ZApi(const std::string& strVendor, const std::string& strModel);
OW_EXPORT bool IsWifiKorvCam(const std::string& strVendor, const std::string& strModel);
OW_EXPORT bool IsInteSupApi(const std::string& strName);
OW_EXPORT bool IsModeledAPICam(const std::string& strVendor, const std::string& strModel);
OW_EXPORT bool IsPasswordNeedEncrypt(const std::string& strVendor);
OW_EXPORT bool IsOverwriteReso(Json::Value jsonInfo);
