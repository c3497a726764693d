// What the AirLive generation-1 and generation-3 drivers share: one family whose requests,
// values and log texts are the same but for the points the generation decides.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

namespace airlive13 {

enum class Gen { V1, V3 };

// The camera's size word of a resolution ("640x480" -> "vga"); "" for any other resolution.
std::string SizeWord(const std::string& reso);
// The camera's image stream of a resolution and a video type (0 outside the table).
int ImageStreamNo(const std::string& reso, int vdoType);

// The RTSP path and port of a stream by the saved video type and stream type, and its
// resolution.
int StreamPathPort(DeviceAPI& api, int stmType, const std::string& reso, std::string& path, int& port);
int SnapshotPathPort(int connPort, const std::string& shotReso, std::string& path, int& port, int& shotType);

int SetStmProfile(DeviceAPI& api, const DeviceCap& cap, STM_PROFILE& profile, Gen gen);
int SetMotion(DeviceAPI& api, Gen gen);
int SetMDParam(DeviceAPI& api, const std::map<int, std::string>& params);
int SetAudio(DeviceAPI& api, const DeviceCap& cap, int type);
int LensPTZ(DeviceAPI& api, int cmd);

}  // namespace airlive13
