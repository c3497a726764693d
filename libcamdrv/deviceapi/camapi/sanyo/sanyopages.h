// The setting pages of Sanyo HD cameras: read with "?status=1" (lines "key:value", a value in
// parentheses cut out), written with the keys as a query string, and the registration step.
#pragma once

#include <map>
#include <string>

class DeviceAPI;

namespace sanyo {

// Reads the keys of `keys` from the page: 8 for the first key the reply lacks.
int ReadPage(DeviceAPI& api, const std::string& page, std::map<std::string, std::string>& keys);
int ReadPageKey(DeviceAPI& api, const std::string& page, const std::string& key, std::string& value);
// Writes every key of the set; a reply the camera leaves empty or odd (6) counts as success.
int WritePage(DeviceAPI& api, const std::string& page, const std::map<std::string, std::string>& keys);
// Sets "no_session" to 1 with the session cookie of "GET /" unless it is 1 already.
int Register(DeviceAPI& api);

}  // namespace sanyo
