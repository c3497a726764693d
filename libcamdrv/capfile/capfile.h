// Capability and description files: the ini-style grammar shared by the model description
// catalogs, the integration-supported model files and the per-device capability files, read
// into a capability section list (one KeyValueMap per section, the section's name stored
// under "__sub_section_name").
#pragma once

#include <list>
#include <map>
#include <string>

#include "host/dputils_host.h"
#include "owexport.h"

typedef std::map<std::string, std::string> KeyValueMap;

// Key under which a section keeps its own name.
#define CAP_SECTION_NAME_KEY "__sub_section_name"

// Device kinds; they select the description catalog folder and the default sections.
enum DEVICE_TYPE {
    DEVICE_TYPE_CAMERA = 1,
    DEVICE_TYPE_IOMODULE = 16,
    DEVICE_TYPE_SPEAKER = 512,
};

// Catalog folders (fixed paths, resolved through OWPaths when opened).
#define CAMERA_SUPPORT_DIR "/var/packages/Ostwatch/target/device_pack/camera_support"
#define SPEAKER_SUPPORT_DIR "/var/packages/Ostwatch/target/device_pack/speaker_support"
#define IOMODULE_SUPPORT_DIR "/var/packages/Ostwatch/target/device_pack/iomodule_support"

// Reads the first block named `szBlock` of the file and appends its sections to `list`.
// Returns the number of key lines stored (0 when the block is absent or has no key line) or
// -1 (null pointer, invalid path, file that cannot be opened; `checksum` then unchanged).
OW_EXPORT int FileGetSectionMapList(const char* szPath, const char* szBlock,
                                    std::list<KeyValueMap>& list, int& checksum);

// Clears `list` and loads the block `strBlock` of the file `strPath`; with `blExpand` the
// per-codec keys are expanded and the default keys filled. 0 on success, -1 on failure.
OW_EXPORT int LoadConfDesc(const std::string& strBlock, const std::string& strPath,
                           std::list<KeyValueMap>& list, int& checksum, bool blExpand);

// LoadConfDesc for small lookup files asked the same question again and again: the result of a
// settled file is kept with its block index and handed out as a copy (same result, checksum and
// log line as LoadConfDesc).
int LoadConfDescKept(const std::string& strBlock, const std::string& strPath,
                     std::list<KeyValueMap>& list, int& checksum, bool blExpand);

// Loads the block vendor*model from `strPath`, or, when it is empty, from the vendor's catalog
// file of the device type (the integration-supported file for a model ending in "*").
OW_EXPORT int LoadDeviceDesc(DEVICE_TYPE type, std::string strVendor, std::string strModel,
                             std::list<KeyValueMap>& list, int& checksum, std::string strPath,
                             bool blExpand);

// Catalog file of a vendor: <kind folder>/<vendor>.conf (the fixed path, not resolved).
OW_EXPORT std::string GetDeviceDescFilePath(int devType, const std::string& strVendor);

// True when a path holds a "." or ".." component and must not be opened.
OW_EXPORT bool IsInvalidPath(const std::string& strPath);

// True for a firmware variant's section name (it contains "::").
bool IsSubSectionName(const std::string& strName);

// Expansion of a loaded block (run by LoadConfDesc when asked): per-codec keys, the device-wide
// defaults of the BasicSettings sections and the per-codec stream defaults.
void ExpandCapSectionList(std::list<KeyValueMap>& list);
void FillBasicSettingsDefaults(std::list<KeyValueMap>& list);

// Folds one raw line (with its line end) into the running block checksum.
int FoldCapLineChecksum(int checksum, const char* pLine, size_t len);

// A line of the general log written without category, level or level test, under the given
// source name.
#define CAP_PLAIN_LOG(szSource, ...) \
    ((void)OWPrintf(OW_LOG, nullptr, nullptr, (szSource), __LINE__, __func__, __VA_ARGS__))

// GetBasicSettingsMapIter and SetFileOwnerToOW come with the host-address utilities.
