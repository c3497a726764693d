// Audio detection (sound intensity change, steep fall, audio input loss), its threshold, and
// the PIR alarm.
#include "deviceapi/camapi/hikvision/hikvisionv3api.h"
#include "deviceapi/camapi/hikvision/isapilog.h"

namespace {

const char* const kAudio = "/ISAPI/Smart/AudioDetection/Channels/1";
const char* const kLossEnabled = "AudioDetection/audioInputException/enabled";
const char* const kMutationEnabled = "AudioDetection/soundIntensityMutation/enabled";
const char* const kMutationSens = "AudioDetection/soundIntensityMutation/sensitivityLevel";
const char* const kFallEnabled = "AudioDetection/SteepFall/enabled";
const char* const kFallSens = "AudioDetection/SteepFall/sensitivityLevel";
const char* const kThreshold = "AudioDetection/soundIntensityMutation/mutationThreshold";
const char* const kAudioSchedule = "/ISAPI/Event/schedules/AudioDetections";
const char* const kAudioTrigger = "audioexception-1";

const char* const kPir = "/ISAPI/WLAlarm/PIR";
const char* const kPirEnabled = "PIRAlarm/enabled";
const char* const kPirEnableInternal = "PIRAlarm/enableEventInternal";
const char* const kPirInternal = "PIRAlarm/eventInternal";

}  // namespace

int HIKVISIONV3API::SetAudioDet()
{
    if (!IsEventChannel()) {
        return 0;
    }
    const bool blLoss = m_DevCap.IsApiSpecified("NEED_ENABLE_AUDIO_LOSS_DET");
    KeyMap keys{{kMutationEnabled, ""}, {kMutationSens, ""}, {kFallEnabled, ""}, {kFallSens, ""}};
    if (blLoss) {
        keys[kLossEnabled] = "";
    }
    int ret = GetParams(kAudio, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get parameter failed %d\n", ret);
        return ret;
    }
    bool blChanged = false;
    for (auto& kv : keys) {
        const bool blEnabled = kv.first == kMutationEnabled || kv.first == kFallEnabled || kv.first == kLossEnabled;
        if (blEnabled) {
            blChanged = AssignIfUnequal(kv.second, "true") != 0 || blChanged;
        } else if (kv.second == "0") {
            // A level of 0 never fires.
            kv.second = "50";
            blChanged = true;
        }
    }
    if (blChanged && (ret = SetParams(kAudio, keys)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set parameter failed %d\n", ret);
        return ret;
    }
    const int result = SetScheduleUnlessValid(kAudioSchedule, [] { return GetADScheduleStr(); });
    if (result != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set AD schedule failed %d\n", result);
    }
    if ((ret = SetEventTriggerNotification(kAudioTrigger, true, false)) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "SetEventTriggerNotification [audioexception-1] failed %d\n", ret);
    }
    return result;
}

int HIKVISIONV3API::SetADParam(const std::map<int, std::string>& params)
{
    if (!IsEventChannel()) {
        return 0;
    }
    KeyMap keys{{kThreshold, ""}};
    int ret = GetParams(kAudio, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Get parameter failed %d\n", ret);
        return ret;
    }
    const auto level = params.find(5);
    if (level == params.end() || keys[kThreshold] == level->second) {
        return 0;
    }
    keys[kThreshold] = level->second;
    return SetParams(kAudio, keys);
}

int HIKVISIONV3API::SetPirDet()
{
    const bool blReverse = m_DevCap.IsApiSpecified("REVERSE_PD_XML");
    KeyMap keys{{kPirEnabled, ""}};
    if (blReverse) {
        keys[kPirEnableInternal] = "";
        keys[kPirInternal] = "";
    }
    int ret = GetParams(kPir, keys);
    if (ret != 0) {
        HIKLOG(LOG_LEVEL_NOTICE, "Get parameter failed %d\n", ret);
        return ret;
    }
    if (keys[kPirEnabled] != "true") {
        const std::string enableInternal = keys[kPirEnableInternal];
        const std::string internal = keys[kPirInternal];
        keys[kPirEnabled] = "true";
        if ((ret = SetParams(kPir, keys)) != 0 && blReverse) {
            HIKLOG(LOG_LEVEL_NOTICE, "Set parameter failed %d, try to set with reverse parameter\n", ret);
            const std::string body = GetPDReverseStr(enableInternal, internal);
            ret = body.empty() ? RET_CAMAPI_RESPONSE_ERROR : SetParamStr(kPir, body);
        }
        if (ret != 0) {
            HIKLOG(LOG_LEVEL_NOTICE, "Set parameter failed %d\n", ret);
            return ret;
        }
    }
    std::string schedule = "/ISAPI/Event/schedules/PIR";
    if (m_DevCap.GetMultilensCnt() >= 1) {
        schedule += "/" + GetVideoInputID();
    }
    if ((ret = SetScheduleUnlessValid(schedule, [this] { return GetPDScheduleStr(); })) != 0) {
        HIKLOG(LOG_LEVEL_INFO, "Set PIR schedule failed %d\n", ret);
    }
    return ret;
}
