// The stream paths the Sony generations 6 and 7 serve: JPEG over HTTP as "/image<n>" on the
// HTTP port, H.264 over RTSP as "/media/video<n>" on the port of the "camera" group's RTSPPort.
#pragma once

#include <string>

#include "deviceapi/deviceapi.h"

namespace sony {

// The path and port of stream `stmNo` under a video and stream type: 0; 7 for another pair;
// the inquiry's result (8 without RTSPPort). Path and port stay untouched on failure.
int StreamPathPort(DeviceAPI& api, int vdoType, int stmType, int httpPort, int stmNo, std::string& path, int& port);

}  // namespace sony
