// The driver of AXIS network speakers ("axisspeaker"): the generation-5 camera driver plays
// the recorder's audio; this class adds speaker groups (the device's audio peers), keeps the
// device time and full-duplex audio, and refuses the video stream operations.
#pragma once

#include <string>

#include "deviceapi/camapi/axis/axisv5api.h"

class OW_EXPORT AXISAPI_SPEAKER : public AXISAPI_V5 {
public:
    AXISAPI_SPEAKER(const std::string& host, int port, const std::string& user, const std::string& password,
                    const std::string& channel, DeviceCap& cap, bool blOverSsl);
    ~AXISAPI_SPEAKER() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int SetCamParam(DevParamProfile& profile) override;
    int SetAudio(int setting) override;
    int GetHardwareGroup(Json::Value& group) override;
    int SetHardwareGroup(const Json::Value& group) override;
    int RemoveHardwareGroup(const Json::Value& group) override;
};
