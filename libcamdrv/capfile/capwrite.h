// Writing capability files and the JSON interface of capability section lists.
#pragma once

#include <json/json.h>

#include <list>
#include <string>
#include <vector>

#include "capfile/capfile.h"
#include "owexport.h"

// Writes the section list as a capability file: the header "[vendor*model]", then per section
// "{name}" and one tab-indented "key = value" line per entry. The file is written next to its
// final place and renamed over it, so it is never seen half written. Line breaks in any text
// are dropped so that no text adds lines (sections or keys). 0, or -1 when the file cannot be
// created or written (the old file, if any, is then left as it was).
int WriteCapFile(std::string strPath, std::string strVendor, std::string strModel,
                 std::list<KeyValueMap>& capList);

// WriteCapFile for the capability code; a failure is only logged.
void SaveCapFile(const std::string& strPath, const std::string& strVendor,
                 const std::string& strModel, std::list<KeyValueMap>& capList);

// WriteCapFile with the list first and the path last.
OW_EXPORT int CreateRemoteCamCapFileWithData(std::list<KeyValueMap>& capList,
                                             const std::string& strVendor,
                                             const std::string& strModel,
                                             const std::string& strPath);

// Writes a capability file from an array of section objects (one string member per entry).
OW_EXPORT void CreateCapFileByJsonInterface(const std::string& strPath,
                                            const std::string& strVendor,
                                            const std::string& strModel, Json::Value& jsonSections);

// Appends the capability section list of the model named by the options ("vendor", "model",
// "firmware") to the output, one object per section.
OW_EXPORT void GetCamCapJsonInterface(const Json::Value& jsonOptions, const std::string& strCapPath,
                                      Json::Value& jsonOutput);

// The entry lines of a section ("key = value") in writing order: the keys of the fixed order
// of its kind first, then the others in key order; never the section name.
std::vector<std::string> GetCapSectionLines(const KeyValueMap& section);

// The first key of a section, in key order, that holds "fps_" + codec + "_" and is no default
// frame rate ("default_fps"); empty when none.
std::string GetFirstFpsKey(const KeyValueMap& section, const std::string& strCodec);
