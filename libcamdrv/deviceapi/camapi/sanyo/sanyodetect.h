// Motion detection, alarm inputs and motion sensitivity of Sanyo HD cameras, shared by the
// HD drivers; `blWrote` tells whether a write went out and succeeded.
#pragma once

#include <map>
#include <string>

class DeviceAPI;

namespace sanyo {

int SwitchMotionOn(DeviceAPI& api, bool& blWrote);
int SwitchAlarmInputsOn(DeviceAPI& api, int inputCount, bool& blWrote);
int SetMotionSensitivity(DeviceAPI& api, const std::map<int, std::string>& params, bool& blWrote);

}  // namespace sanyo
