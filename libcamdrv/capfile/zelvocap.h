// Capability file of a phone used as a camera, created from the phone's JSON description.
#pragma once

#include <json/json.h>

#include <string>

#include "capfile/capfile.h"
#include "owexport.h"

// Builds the capability of the phone (vendor "Korvanto", model "Zelvo", API "zelvo"; one field
// of view and stream section per phone camera) and writes it to `strPath`. Always 0.
OW_EXPORT int CreateZelvoCapFileWithData(const Json::Value& jsonData, const std::string& strPath);

// Adds one phone camera's "bitrate_control_", "fps_" and "resolutions_" keys to its section.
void FillZelvoStreamSection(const Json::Value& jsonCamera, KeyValueMap& section);
