// The third-generation Y-cam "/form/" page reads and writes, shared by the driver's files.
// A read answered with an unexpected reply (RET_CAMAPI_RESPONSE_ERROR) still counts: the names
// it gave are used, and a name it did not give is left out of the set, so that no write ever
// blanks a value the camera did not report.
#pragma once

#include <map>
#include <string>
#include <vector>

class DeviceAPI;

namespace ycam3 {

using FormSet = std::map<std::string, std::string>;

// Reads the page ("NAME=value" lines) into the set: only the names the reply gave.
int ReadForm(DeviceAPI& api, const std::string& path, const std::vector<std::string>& names, FormSet& set);
// The same for the OSD page, whose entries are separated by blanks or lines: a piece without
// "=" belongs to the value before it (a text with blanks stays whole).
int ReadOsdForm(DeviceAPI& api, const std::string& path, const std::vector<std::string>& names, FormSet& set);
// Writes the set's names in one query (each value encoded once); `blSkipEmpty` leaves empty
// values out. 0 for a write answered with an unexpected reply.
int WriteForm(DeviceAPI& api, const std::string& path, const FormSet& set, bool blSkipEmpty);
// 0 for 0 and for RET_CAMAPI_RESPONSE_ERROR, else the code.
int Accepted(int ret);

}  // namespace ycam3
