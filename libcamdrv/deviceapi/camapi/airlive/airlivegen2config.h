// The configuration CGI of the AirLive GEN2 cameras ("/config.cgi": "action=list&group=G"
// answers key=value lines, "action=update&K=V" writes, "action=add" makes a window).
#pragma once

#include <string>

#include "deviceapi/deviceapi.h"

namespace kit {
class KeyValPage;
}

namespace airlivegen2 {

extern const char kConfigCgi[];

// The page of one group: read by list (20480 bytes), written by update (keys in byte order).
kit::KeyValPage ConfigPage(const std::string& group);
// One key: 0 and its value, 8 when the camera does not list it, or the request's code (logged).
int GetConfig(DeviceAPI& api, const DeviceCap& cap, const std::string& key, std::string& value);

}  // namespace airlivegen2
