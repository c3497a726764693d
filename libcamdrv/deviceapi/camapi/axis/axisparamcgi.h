// What the parameter-CGI AXIS drivers share: generation-3 cameras (AXISAPI_V3), generation-3
// video servers (AXISAPI_V3S) and generation-5 video servers (AXISAPI_V5S). Each class keeps its
// own members and hands its driver, capability and channel to these free functions with the
// row of its generation; the parameter requests themselves are the VAPIX helpers (vapix.h).
// Files by job: axisparamcgi.cpp (parameter members, connection, addressing),
// axisparamcgistream.cpp (stream paths and profile), axisparamcgicam.cpp (camera parameters),
// axisparamcgidetect.cpp (motion window, I/O, audio), axisparamcgiptz.cpp (lens, presets, home).
#pragma once

#include <map>
#include <set>
#include <string>

#include "deviceapi/deviceapi.h"

namespace axispc {

enum Gen { kGenV3 = 0, kGenV3S = 1, kGenV5S = 2 };

// One driver as the shared functions see it.
struct Drv {
    DeviceAPI& api;
    const DeviceCap& cap;
    std::string channel;  // the driver's channel text
    int port;             // the device's web port
    int gen;              // Gen
    const char* source;   // the source its log lines name
};

// ---- Parameter CGI (the four members of each class) ----
int GetParam(const Drv& d, const std::string& key, std::string& value);
int SetParam(const Drv& d, const std::string& key, const std::string& value);
int SetParams(const Drv& d, const std::map<std::string, std::string>& params);
// `listed` (when given) receives the keys the listing held; the generation-3 classes log the
// others.
int GetParams(const Drv& d, const std::string& group, std::map<std::string, std::string>& params,
              std::set<std::string>* listed = nullptr);

int TestConn(const Drv& d);
int Restart(const Drv& d);
// Zero-based video source of the channel ("0" for AXISAPI_V3).
std::string SourceIndex(const Drv& d);

// ---- Streams ----
struct StmState {
    int vdoType;
    int stmType;
    const STM_SETTING& rec;
    const STM_SETTING& live;
    const STM_SETTING& mobile;
    const std::string& shotReso;
    int keyFrameInterval;
};
int GetStmPathPort(const Drv& d, const StmState& s, int type, std::string& path, int& port);
int GetShotPathPort(const Drv& d, const std::string& shotReso, std::string& path, int& port, int& kind);
// The stream-profile writes before the profile is saved: 0 or the failing write's code.
int ApplyStmProfile(const Drv& d, const STM_PROFILE& profile);

// ---- Camera parameters ----
int SetCamParam(const Drv& d, DevParamProfile& profile);

// ---- Motion window, I/O, audio ----
int SetMotion(const Drv& d);
int SetMDParam(const Drv& d, const std::map<int, std::string>& params);
int GetDetPathPort(const Drv& d, std::string& path, int& port);
int TriggerDO(const Drv& d, int output, bool blOn);
int GetDOCurrentState(const Drv& d, std::map<int, int>& states);
int SetDONormalState(const Drv& d, const std::map<int, int>& states);
int SetDINormalState(const Drv& d, const std::map<int, int>& states);
int SetAudio(const Drv& d, int codec);

// ---- Lens, presets, home ----
int LensPTZ(const Drv& d, int cmd);
int LensPTZSpeedStart(const Drv& d, int cmd, int level);  // AXISAPI_V3
int LensPTZStart(const Drv& d, int cmd);                   // AXISAPI_V5S
int LensPTZStop(const Drv& d, int cmd);
int LensABSPosition(const Drv& d, int x, int y);
int LensPreset(const Drv& d, int pos);
int SetPreset(const Drv& d, int pos, const std::string& name);
int DelPreset(const Drv& d, int pos, const std::string& name);
int GetPresets(const Drv& d, std::map<int, std::string>& presets);
int RemoveInvalidPreset(const Drv& d, int count);
int GetHomePosition(const Drv& d, int& pos);
int SetPTZHome(const Drv& d, int pos, const std::string& name);
int GetPTZHomePosition(const Drv& d, int& pos);

}  // namespace axispc
