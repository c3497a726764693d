// First-generation ACTi motion detection and audio input.
#include "deviceapi/camapi/acti/actiapi.h"
#include "deviceapi/camapi/acti/actiexchange.h"

int ACTiAPI::ParseMotionConfig(const std::string& text, MotionConfig& config)
{
    return acti::ParseMotionConfig(text, config);
}

std::string ACTiAPI::BuildMotionConfig(const MotionConfig& config) { return acti::BuildMotionConfig(config); }

int ACTiAPI::SetMotion(int) { return acti::SwitchMotionOn(*this, {acti::kCmdEncoder}, acti::kActiLog); }

// The key is written whatever it held.
int ACTiAPI::SetMDParam(const std::map<int, std::string>& params)
{
    return acti::SetMotionParams(*this, {acti::kCmdEncoder}, params, false, acti::kActiLog);
}

int ACTiAPI::SetAudio(int)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return 0;
    }
    std::string enabled;
    const int ret = acti::ReadKey(*this, {acti::kCmdSystem}, "V2_AUDIO_ENABLED", enabled);
    if (ret != 0) {
        return ret;
    }
    if (enabled == "1") {
        return 0;
    }
    return acti::SetKeys(*this, {acti::kCmdSystem}, {{"AUDIO_IN_SENSITIVITY", "HIGH"}, {"V2_AUDIO_ENABLED", "1"}});
}
