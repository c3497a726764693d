// Sanyo HD motion detection, alarm inputs and motion sensitivity.
#include "deviceapi/camapi/sanyo/sanyodetect.h"

#include "deviceapi/camapi/sanyo/sanyopages.h"
#include "deviceapi/deviceapi.h"
#include "utils/textint.h"

namespace sanyo {

int SwitchMotionOn(DeviceAPI& api, bool& blWrote)
{
    blWrote = false;
    std::string current;
    int ret = ReadPageKey(api, "motion.cgi", "motion_sw", current);
    if (ret != 0 || current == "2") {
        return ret;
    }
    ret = WritePage(api, "motion.cgi",
                    {{"m_detect_area_data", "0,0,15,15,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1"},
                     {"m_detect_sensitivity1", "4"},
                     {"m_detect_sw1", "1"},
                     {"m_mask_area_data", std::string(64, '0')},
                     {"motion_sw", "2"}});
    blWrote = ret == 0;
    return ret;
}

int SwitchAlarmInputsOn(DeviceAPI& api, int inputCount, bool& blWrote)
{
    blWrote = false;
    std::map<std::string, std::string> set;
    for (int n = 1; n <= inputCount; ++n) {
        set["alarm_in" + std::to_string(n)] = "";
    }
    int ret = ReadPage(api, "alarm_set.cgi", set);
    if (ret != 0) {
        return ret;
    }
    bool blChanged = false;
    for (auto& kv : set) {
        if (kv.second != "1") {
            kv.second = "1";
            blChanged = true;
        }
    }
    if (!blChanged) {
        return 0;
    }
    ret = WritePage(api, "alarm_set.cgi", set);
    blWrote = ret == 0;
    return ret;
}

int SetMotionSensitivity(DeviceAPI& api, const std::map<int, std::string>& params, bool& blWrote)
{
    blWrote = false;
    const auto it = params.find(1);
    if (it == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int v = TextToInt(it->second);
    // 108 and above have no level on the camera.
    if (v >= 108) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    std::string current;
    int ret = ReadPageKey(api, "motion.cgi", "m_detect_sensitivity1", current);
    if (ret != 0 || v < 1) {
        return ret;
    }
    const std::string value = std::to_string(8 - v / 12);
    if (value == current) {
        return 0;
    }
    ret = WritePage(api, "motion.cgi", {{"m_detect_sensitivity1", value}});
    blWrote = ret == 0;
    return ret;
}

}  // namespace sanyo
