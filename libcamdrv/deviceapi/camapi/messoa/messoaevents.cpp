// The Messoa parameter driver's motion detection, alarm inputs and audio input.
#include "deviceapi/camapi/messoa/messoaapi.h"
#include "deviceapi/camapi/messoa/messoaini.h"

int MESSOAAPI::SetMotion(int)
{
    std::string mode;
    int ret = messoa::ReadIniKey(*this, "Alarm", "MotionDetection", "Mode", mode);
    if (ret != RET_CAMAPI_SUCCESS) {
        return ret;
    }
    if (mode != "2" && (ret = messoa::WriteIniKey(*this, "MotionDetection", "Image.Alarm.Mode", "2")) != 0) {
        return ret;
    }
    std::map<std::string, std::string> areas;
    for (int i = 1; i <= 6; ++i) {
        areas["Motion Area" + std::to_string(i)];
    }
    if ((ret = messoa::ReadIniKeys(*this, "Motionarea", "", areas)) != RET_CAMAPI_SUCCESS) {
        return ret;
    }
    for (const auto& kv : areas) {
        if (kv.second != "0") {
            return RET_CAMAPI_SUCCESS;
        }
    }
    std::map<std::string, std::string> all;
    for (int i = 1; i <= 6; ++i) {
        all["Image.Motionarea.MotionArea" + std::to_string(i)] = "255";
    }
    return messoa::WriteIniKeys(*this, "Set", all);
}

int MESSOAAPI::SetAlarm()
{
    const int inputs = m_DevCap.GetDICnt();
    if (inputs <= 0) {
        return RET_CAMAPI_SUCCESS;
    }
    if (inputs == 1) {
        std::string mode;
        const int ret = messoa::ReadIniKey(*this, "Alarm", "AlarmType", "Mode", mode);
        if (ret != RET_CAMAPI_SUCCESS || mode == "2") {
            return ret;
        }
        return messoa::WriteIniKey(*this, "AlarmType", "Image.Alarm.Mode", "2");
    }
    const int ret = messoa::WriteIniKey(*this, "AlarmType", "Image.Alarm.Mode1", "2");
    if (ret != RET_CAMAPI_SUCCESS) {
        return ret;
    }
    return messoa::WriteIniKey(*this, "AlarmType", "Image.Alarm.Mode2", "2");
}

int MESSOAAPI::SetMDParam(const std::map<int, std::string>& params)
{
    return messoa::WriteSensitivity(*this, params, "Image.Alarm.Sensitivity");
}

int MESSOAAPI::SetAudio(int)
{
    if (m_DevCap.GetAudioFormatCap() == 0) {
        return RET_CAMAPI_SUCCESS;
    }
    std::string mode;
    const int ret = messoa::ReadIniKey(*this, "Audio", "Input", "Mode", mode);
    if (ret != RET_CAMAPI_SUCCESS || mode == "2") {
        return ret;
    }
    return messoa::WriteIniKey(*this, "Input", "Image.Audio.Mode", "2");
}
