// The HTTP command protocol of Hybrex I/O modules, shared by the driver (HYBREX_IO) and the
// input detector: every command is a GET of a command word as the request path.
#pragma once

#include <map>
#include <string>

#include "owexport.h"

namespace hybrex {

OW_EXPORT extern const char* const kSensorCommand;

// "LoginReq" and the percent-encoded password: the module's own login. Never log it unmasked.
OW_EXPORT std::string LoginPath(const std::string& password);
// The status in the first three characters of a login reply is 200.
OW_EXPORT bool IsLoginAccepted(const std::string& reply);
// Switches relay `index` (0-based) on or off.
OW_EXPORT std::string RelayPath(int index, bool blOn);
// The inputs a "SensorReq" reply names ("S<n>-<state>", n 1-based), each 1 active or 0
// inactive, by 0-based index; inputs the reply does not name are left alone.
OW_EXPORT void ParseSensors(const std::string& reply, std::map<int, int>& states);
// Input `index` (0-based) of the reply is active: the character after "S<index+1>-" is not "0".
OW_EXPORT bool IsInputActive(const std::string& reply, int index);

}  // namespace hybrex
