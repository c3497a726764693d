// Stream paths from a table: one row per video type and stream type a camera serves, and one
// function that answers a path-and-port operation from the rows.
//
//   const kit::StreamPathRow kPaths[] = {
//       {VDO_TYPE_MJPEG, STM_TYPE_HTTP, "/video%d.mjpg"},
//       {VDO_TYPE_H264, STM_TYPE_RTSP, "/live%d.sdp", 554},
//   };
//   int AcmeAPI::GetPathPort(std::string& path, int& port)
//   {
//       return kit::PathPortFromTable(*this, kPaths, CAM_PROFILE_REC, path, port);
//   }
//
// Answer GetPathPort, GetLivePathPort and GetMobilePathPort with it and leave
// GetPathPortByProfile to the base, which applies the capability's customised RTSP port.
#pragma once

#include <cstddef>
#include <string>

#include "deviceapi/deviceapitypes.h"

class DeviceAPI;

namespace kit {

struct StreamPathRow {
    int vdoType;       // VDO_TYPE_*
    int stmType;       // STM_TYPE_*; 0 for any
    const char* path;  // "%d" stands for the stream number of the asked profile
    int port = 0;      // 0: the driver's connection port
};

// The first row of the saved video type whose stream type is the saved one (any row of the
// video type when none is saved): 0 with path and port set; 7 (RET_CAMAPI_NO_CAPABILITY),
// outputs untouched, when no row fits.
int PathPortFromTable(const DeviceAPI& api, const StreamPathRow* rows, size_t count, CAM_PROFILE_TYPE type,
                      std::string& path, int& port);

template <size_t N>
int PathPortFromTable(const DeviceAPI& api, const StreamPathRow (&rows)[N], CAM_PROFILE_TYPE type, std::string& path,
                      int& port)
{
    return PathPortFromTable(api, rows, N, type, path, port);
}

}  // namespace kit
