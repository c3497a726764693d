// The driver of the LevelOne group-2 cameras: a tree of dotted parameters under "root"
// ("/cgi-bin/admin/param", list and update), pan, tilt, zoom and named presets through
// "/cgi-bin/operator/ptzset" and "ptzconfig", MJPEG over HTTP or MPEG4 over RTSP, snapshots
// from "/jpg/image.jpg".
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

class LevelOneGr2API : public DeviceAPI {
public:
    LevelOneGr2API(const std::string& host, int port, const std::string& user, const std::string& password,
                   const std::string& channel, const DeviceCap& cap);
    ~LevelOneGr2API() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetPreset(int pos, std::string name) override;
    int DelPreset(int pos, std::string name) override;
    int GetPresets(std::map<int, std::string>& presets) override;
    int SetMotion(int sensitivity) override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int setting) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& shotType, int option) override;
    int LensPTZ(int cmd, int option) override;
    int LensPreset(int pos, std::string name) override;
    int TestConn() override;
    int GetModel(std::string& model) override;

    // The values of the "root." keys of `params` from one group's listing: 0, the read's
    // failure, or 8 at the first key the listing lacks.
    int ListParams(const std::string& group, std::map<std::string, std::string>& params);
    // A named size ("D1", "CIF", "QCIF") as the pixel size of the camera's TV system; any
    // other text, and every text when the camera cannot be read, as it is.
    std::string ToPixelResolution(const std::string& reso);

private:
    int GetFirstResolution(std::string& reso);
    int PresetRequest(int pos, const std::string& target, const std::string& name);
};
