// First-generation ACTi motion detection and audio input.
#include <vector>

#include "deviceapi/camapi/acti/actiapi.h"
#include "deviceapi/camapi/acti/actiexchange.h"
#include "deviceapi/kit/drvlog.h"
#include "utils/textint.h"

namespace {

// Motion parameter ids of the recorder's map.
const int kActi1MdSensitivity = 1;
const int kActi1MdThreshold = 3;

// Picture size of "N640x480" (the video-standard letter first); false without an "x".
bool Acti1PictureSize(const std::string& reso, int& width, int& height)
{
    const size_t x = reso.find('x');
    if (x == std::string::npos) {
        return false;
    }
    width = TextToInt(reso.substr(reso.empty() ? 0 : 1, x == 0 ? 0 : x - 1));
    height = TextToInt(reso.substr(x + 1));
    return true;
}

}  // namespace

int ACTiAPI::ParseMotionConfig(const std::string& text, MotionConfig& config)
{
    const std::string head = text.substr(0, 255);
    std::vector<int32_t> numbers;
    size_t at = 0;
    while (at < head.size()) {
        const size_t end = head.find_first_of("',=", at);
        const std::string token = head.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? head.size() : end + 1;
        if (token.empty()) {
            continue;
        }
        if (token[0] == '\n' || token[0] == '\r') {
            break;
        }
        numbers.push_back(TextToInt(token));
    }
    MotionConfig parsed = config;
    size_t i = 0;
    if (numbers.size() == 9) {
        parsed.first = numbers[i++];
        parsed.flag = numbers[i++] != 0;
        parsed.hasFlag = true;
    } else if (numbers.size() == 8) {
        parsed.first = numbers[i++];
        parsed.hasFlag = false;
    } else {
        return RET_CAMAPI_FAIL;
    }
    parsed.areaLeft = numbers[i++];
    parsed.areaTop = numbers[i++];
    parsed.areaRight = numbers[i++];
    parsed.areaBottom = numbers[i++];
    parsed.sensitivity = numbers[i++];
    parsed.extra = numbers[i++];
    parsed.threshold = numbers[i++];
    config = parsed;
    return 0;
}

std::string ACTiAPI::BuildMotionConfig(const MotionConfig& c)
{
    std::string text = std::to_string(c.first);
    if (c.hasFlag) {
        text += c.flag ? ",1" : ",0";
    }
    for (const int32_t v : {c.areaLeft, c.areaTop, c.areaRight, c.areaBottom, c.sensitivity, c.extra, c.threshold}) {
        text += "," + std::to_string(v);
    }
    return text;
}

int ACTiAPI::SetMotion(int)
{
    acti::KeyValues keys{{"VIDEO_RESOLUTION", ""}, {"MOTION_ENABLED", ""}, {"MOTION_CONFIG", ""}};
    int ret = acti::ReadKeys(*this, {acti::kCmdEncoder}, keys);
    if (ret != 0) {
        return ret;
    }
    MotionConfig config;
    if (ParseMotionConfig(keys["MOTION_CONFIG"], config) != 0) {
        DRVLOG_AS(acti::kActiLog, LOG_LEVEL_INFO, "Unreadable MOTION_CONFIG [%s].\n", keys["MOTION_CONFIG"].c_str());
        return RET_CAMAPI_FAIL;
    }
    int width = 0;
    int height = 0;
    if (Acti1PictureSize(keys["VIDEO_RESOLUTION"], width, height)) {
        const bool whole = config.areaLeft == 0 && config.areaTop == 0 && config.areaRight == width - 1 &&
                           config.areaBottom == height - 1;
        // The eight-number form carries no flag: MOTION_ENABLED alone says it is on.
        if (keys["MOTION_ENABLED"] == "0x01" && (config.flag || !config.hasFlag) && whole) {
            return 0;
        }
        config.areaLeft = 0;
        config.areaTop = 0;
        config.areaRight = width - 1;
        config.areaBottom = height - 1;
        config.flag = true;
    }
    keys["MOTION_CONFIG"] = BuildMotionConfig(config);
    keys["MOTION_ENABLED"] = "0x01";
    return acti::SetKeys(*this, {acti::kCmdEncoder}, keys);
}

int ACTiAPI::SetMDParam(const std::map<int, std::string>& params)
{
    const auto sens = params.find(kActi1MdSensitivity);
    const auto thres = params.find(kActi1MdThreshold);
    if (sens == params.end() || thres == params.end()) {
        DRVLOG_AS(acti::kActiLog, LOG_LEVEL_INFO, "Motion sensitivity or threshold missing.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    acti::KeyValues keys{{"MOTION_CONFIG", ""}};
    const int ret = acti::ReadKeys(*this, {acti::kCmdEncoder}, keys);
    if (ret != 0) {
        return ret;
    }
    MotionConfig config;
    if (ParseMotionConfig(keys["MOTION_CONFIG"], config) != 0) {
        DRVLOG_AS(acti::kActiLog, LOG_LEVEL_INFO, "Unreadable MOTION_CONFIG [%s].\n", keys["MOTION_CONFIG"].c_str());
        return RET_CAMAPI_FAIL;
    }
    config.sensitivity = TextToInt(sens->second);
    config.threshold = TextToInt(thres->second);
    return acti::SetKeys(*this, {acti::kCmdEncoder}, {{"MOTION_CONFIG", BuildMotionConfig(config)}});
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
