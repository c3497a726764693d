// The camera application catalog: one file per camera API listing the analytics applications
// that such cameras can run, read into a list of application records (one map per application).
#pragma once

#include <list>
#include <string>
#include <vector>

#include "capfile/capfile.h"
#include "owexport.h"

#define APPLICATION_SUPPORT_DIR "/var/packages/Ostwatch/target/device_pack/application_support"

// Appends the applications of the API's catalog file; 0, or -1 when the file does not open.
int LoadAppConf(const std::string& strApi, std::list<KeyValueMap>& appList);
int GetAppConfList(std::list<KeyValueMap>& appList, const std::string& strApi);

// Detection type of an API's applications; -1 for an API without a catalog.
OW_EXPORT int GetAppDetType(const std::string& strApi);
OW_EXPORT bool IsAppVMD(const std::string& strVendor, int idx);
OW_EXPORT bool IsKorvCamDiscreteDisplayApp(const std::string& strVendor, int idx);
OW_EXPORT bool IsDiscreteDisplayApp(const std::string& strVendor, int idx);
OW_EXPORT KeyValueMap GetAppInList(const std::list<KeyValueMap>& appList, unsigned int pos);
OW_EXPORT int GetAppIdxInList(const std::list<KeyValueMap>& appList, unsigned int pos);
OW_EXPORT KeyValueMap GetAppByAppIdx(const std::list<KeyValueMap>& appList, unsigned int idx);
OW_EXPORT std::vector<int> GetAppIdxVector(const std::list<KeyValueMap>& appList);
OW_EXPORT std::vector<int> GetAppVMDIdxVector(const std::list<KeyValueMap>& appList);
