// The ACTi MOTION_CONFIG record and the whole-picture motion switch.
#include "deviceapi/camapi/acti/actimotion.h"

#include <vector>

#include "deviceapi/kit/drvlog.h"
#include "utils/textint.h"

namespace acti {

namespace {

const int kActiMdSensitivity = 1;
const int kActiMdThreshold = 3;

// Picture size of "N640x480" (the video-standard letter first); false without an "x".
bool ActiPictureSize(const std::string& reso, int& width, int& height)
{
    const size_t x = reso.find('x');
    if (x == std::string::npos) {
        return false;
    }
    width = x == 0 ? 0 : TextToInt(reso.substr(1, x - 1));
    height = TextToInt(reso.substr(x + 1));
    return true;
}

}  // namespace

int ParseMotionConfig(const std::string& text, MotionConfig& config)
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
        if (token[0] == '\n') {
            break;
        }
        numbers.push_back(TextToInt(token));
    }
    if (numbers.size() != 8 && numbers.size() != 9) {
        return RET_CAMAPI_FAIL;
    }
    size_t i = 0;
    config.first = numbers[i++];
    config.hasFlag = numbers.size() == 9;
    if (config.hasFlag) {
        config.flag = numbers[i++] != 0;
    }
    config.areaLeft = numbers[i++];
    config.areaTop = numbers[i++];
    config.areaRight = numbers[i++];
    config.areaBottom = numbers[i++];
    config.sensitivity = numbers[i++];
    config.extra = numbers[i++];
    config.threshold = numbers[i++];
    return 0;
}

std::string BuildMotionConfig(const MotionConfig& c)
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

int SwitchMotionOn(DeviceAPI& api, const Target& encoder, const char* logSource)
{
    KeyValues keys{{"VIDEO_RESOLUTION", ""}, {"MOTION_ENABLED", ""}, {"MOTION_CONFIG", ""}};
    const int ret = ReadKeys(api, encoder, keys);
    if (ret != 0) {
        return ret;
    }
    MotionConfig config;
    if (ParseMotionConfig(keys["MOTION_CONFIG"], config) != 0) {
        DRVLOG_AS(logSource, LOG_LEVEL_INFO, "Unreadable MOTION_CONFIG [%s].\n", keys["MOTION_CONFIG"].c_str());
        return RET_CAMAPI_FAIL;
    }
    int width = 0;
    int height = 0;
    if (ActiPictureSize(keys["VIDEO_RESOLUTION"], width, height)) {
        const bool whole = config.areaLeft == 0 && config.areaTop == 0 && config.areaRight == width - 1 &&
                           config.areaBottom == height - 1;
        // The eight-number form carries no flag: MOTION_ENABLED alone tells that it is on.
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
    return SetKeys(api, encoder, keys);
}

int SetMotionParams(DeviceAPI& api, const Target& encoder, const std::map<int, std::string>& params, bool blSkipSame,
                    const char* logSource)
{
    const auto sens = params.find(kActiMdSensitivity);
    const auto thres = params.find(kActiMdThreshold);
    if (sens == params.end() || thres == params.end()) {
        DRVLOG_AS(logSource, LOG_LEVEL_INFO, "Motion sensitivity or threshold missing.\n");
        return RET_CAMAPI_INVALID_PARAM;
    }
    KeyValues keys{{"MOTION_CONFIG", ""}};
    const int ret = ReadKeys(api, encoder, keys);
    if (ret != 0) {
        return ret;
    }
    MotionConfig config;
    if (ParseMotionConfig(keys["MOTION_CONFIG"], config) != 0) {
        DRVLOG_AS(logSource, LOG_LEVEL_INFO, "Unreadable MOTION_CONFIG [%s].\n", keys["MOTION_CONFIG"].c_str());
        return RET_CAMAPI_FAIL;
    }
    config.sensitivity = TextToInt(sens->second);
    config.threshold = TextToInt(thres->second);
    const std::string text = BuildMotionConfig(config);
    if (blSkipSame && text == keys["MOTION_CONFIG"]) {
        return 0;
    }
    return SetKeys(api, encoder, {{"MOTION_CONFIG", text}});
}

}  // namespace acti
