// The Acumen command requests the driver's files share: a command word with its arguments,
// a key=value read of one command, a write of arguments in key order.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

namespace acumen {

// The source path the driver's log lines name.
inline const char* const kAcumenLog = "deviceapi/camapi/camapi-acumen";

// GET of a command ("control?stop=1"); the reply is not read.
int Send(DeviceAPI& api, const std::string& command);
// The keys of the map read from the command's reply (keys not asked for in the query); a key
// the reply lacks reads as "".
int Read(DeviceAPI& api, const std::string& command, std::map<std::string, std::string>& keys);
// The command with the map's non-empty values as arguments, in key order, each value encoded
// once.
int Write(DeviceAPI& api, const std::string& command, const std::map<std::string, std::string>& args);

}  // namespace acumen
