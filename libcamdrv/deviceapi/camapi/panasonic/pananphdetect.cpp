// The nph family's motion detection levels and audio input.
#include <map>
#include <string>

#include "deviceapi/camapi/panasonic/pananphapi.h"
#include "utils/textint.h"

namespace {

// The detection parameter ids of the recorder's motion map.
const int kPanaNphSensId = 1;
const int kPanaNphThreshId = 3;

}  // namespace

int PanaNphAPI::SetMDParam(const std::map<int, std::string>& params)
{
    const auto sensIt = params.find(kPanaNphSensId);
    const auto threshIt = params.find(kPanaNphThreshId);
    if (sensIt == params.end() || threshIt == params.end()) {
        return RET_CAMAPI_INVALID_PARAM;
    }
    const int wanted[] = {TextToInt(sensIt->second), TextToInt(threshIt->second)};
    const char* const keys[] = {"Sense", "Thresh"};
    std::map<std::string, std::string> current{{"Sense", ""}, {"Thresh", ""}};
    const int ret = GetFuncParams("MotionDetect", current);
    if (ret != 0) {
        return ret;
    }
    bool changed = false;
    for (int i = 0; i < 2; ++i) {
        if (wanted[i] < 0) {
            continue;  // left as the camera has it
        }
        int level = wanted[i] / 5;
        if (m_Traits.capsMotionLevel && level > 20) {
            level = 20;
        }
        const std::string text = std::to_string(level);
        if (current[keys[i]] != text) {
            current[keys[i]] = text;
            changed = true;
        }
    }
    return changed ? SetFuncParams("MotionDetect", current) : 0;
}

int PanaNphAPI::SetAudio(int)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    std::string on;
    const int ret = GetFuncParam("AudioSetup", "InputEnable", on);
    if (ret != 0) {
        return ret;
    }
    return on == "1" ? 0 : SetFuncParam("AudioSetup", "InputEnable", "1");
}
