// The Zavio camera CGIs shared by the Zavio drivers: the parameter CGI (list, update, add from
// a template) and the operator pages of pan, tilt, zoom and presets. The camera lists every
// parameter under "root." and takes updates under the name without it. Free functions over
// the driver, so that every Zavio driver sends the same requests.
#pragma once

#include <map>
#include <string>

#include "deviceapi/deviceapi.h"

namespace zavio {

using ParamMap = std::map<std::string, std::string>;

// Fills the names of the map (with "root.") from one whole listing of the group; a name the
// listing lacks keeps the caller's value. The request goes out even for an empty map. A failed
// request returns its code and leaves the map as it was.
int GetParams(DeviceAPI& api, const std::string& group, ParamMap& params);
// One parameter (with "root.") from the listing of its own name: 0, 8 when the listing lacks it.
int GetParam(DeviceAPI& api, const std::string& name, std::string& value);
// One update of all pairs in byte order of the names, "root." left out (or kept with
// `blKeepPrefix`); values encoded once. Nothing is sent for an empty map.
int SetParams(DeviceAPI& api, const ParamMap& params, bool blKeepPrefix = false);
// Adds a numbered group from the camera's template, with the further pairs given
// ("Motion.M.Name" = "Korv"), through the operator parameter CGI.
int AddFromTemplate(DeviceAPI& api, const std::string& group, const std::string& templ,
                    const ParamMap& params = ParamMap());
// The operator pages: "/cgi-bin/operator/ptzset?" and "/cgi-bin/operator/ptzconfig?" followed
// by the query given (built and encoded by the caller).
int PtzSet(DeviceAPI& api, const std::string& query);
int PtzConfig(DeviceAPI& api, const std::string& query);
// The preset pages by name, the name encoded once.
int GotoPreset(DeviceAPI& api, const std::string& name);
int StorePreset(DeviceAPI& api, const std::string& name);
int RemovePreset(DeviceAPI& api, const std::string& name);

}  // namespace zavio
