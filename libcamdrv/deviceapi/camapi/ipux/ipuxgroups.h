// The parameter groups of the IPUX cameras, shared by the firmware-1 and 5-megapixel drivers:
// a group's keys read with "/cgi/admin/param.cgi?action=list&group=<group>" (a key missing from
// the reply reads as empty) and changed with "...?action=update&group=<group>&<key>=<value>",
// each value encoded once. Keys are the group-relative names ("Resolution" of "Image.H264").
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

namespace ipux {

// Key to value, in byte order of the keys.
using ParamMap = std::map<std::string, std::string>;

// The log source of each driver.
extern const char kFw1Source[];
extern const char k5mSource[];

// The list path of a group.
std::string GroupListPath(const std::string& group);

// Reads the keys of the map from the group: 0 (missing keys empty) or the request's result
// with the map as it was. An empty map sends nothing unless `blEmptyRead`.
int ListGroupParams(DeviceAPI& api, const std::string& group, ParamMap& params, bool blEmptyRead = false);
int ListGroupParam(DeviceAPI& api, const std::string& group, const std::string& key, std::string& value);
// Writes the pairs of the map with a value (one request, sent also when none remains).
int UpdateGroupParams(DeviceAPI& api, const std::string& group, const ParamMap& params);
// Writes one pair, an empty value too (a preset slot is cleared so).
int UpdateGroupParam(DeviceAPI& api, const std::string& group, const std::string& key, const std::string& value);
// Read, compare, write: the wanted values of the group's keys, written in one request only
// where they differ from the camera's (nothing sent when none differs); `blWrote` tells.
int EditGroupParams(DeviceAPI& api, const std::string& group, const ParamMap& wanted, bool& blWrote);

// The recorder's NTP server for the camera: 0 with `server` set ("" when the profile names
// none); 3 for a server text holding "&"; 1 when the recorder is the server but has no address
// the camera reaches.
int IpuxNtpServer(DeviceAPI& api, const DevParamProfile& profile, std::string& server);

}  // namespace ipux
