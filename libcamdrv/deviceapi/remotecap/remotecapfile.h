// The capability file of a remote camera: written from a driver's capability report, and
// compared with what the camera now reports of itself (model, MAC address, firmware).
#pragma once

#include <list>
#include <map>
#include <string>

#include "owexport.h"

struct OW_EXPORT CamProfile {
    std::string host;
    std::string user;
    std::string password;
    std::string channel;
    std::string vendor;
    std::string model;
    std::string firmware;
    int port = 80;
    bool blOverSsl = false;
    int ownerId = 0;
};

// 0 written; 2 connection failed; 3 no capability or key not found; 4 unauthorised; 6 other.
OW_EXPORT int CreateRemoteCamCapFile(const CamProfile& profile, const std::string& path);
// 0 no difference (or nothing to compare), 1 a difference, 6 the file cannot be read.
OW_EXPORT int CheckRemoteCapDiff(CamProfile& profile, std::string& path);

// The driver's capability report (MJPEG dropped, generic marking added), or 1 without a driver.
int GetRemoteCamCapList(const CamProfile& profile, std::list<std::map<std::string, std::string>>& sections);
// The driver's device information, or 1 without a driver.
int GetRemoteCamDeviceInfo(const CamProfile& profile, std::map<std::string, std::string>& info);
