// Model summaries for the recorder.
#pragma once

#include <string>

#include "owexport.h"

// The capability table of a camera model as Markdown text; empty when no capability loads.
OW_EXPORT std::string GetCamCapTable(const std::string& strVendor, const std::string& strModel,
                                     const std::string& strFirmware, const std::string& strCapPath);

// The video offset of a camera model: 26 for the Panasonic WV-NW960, 28 for the models of the
// "ipuxfw1" and "ipux5m" APIs, else 0. The third text is not used.
OW_EXPORT int GetVideoOffset(std::string strVendor, std::string strModel, std::string strUnused,
                             std::string strCapPath);
