// The driver of 2N IP intercoms ("2n"): door stations with a camera, a switched output and a
// relay. Video, PTZ, time and device information stay with the ONVIF driver; the intercom's own
// HTTP interface gives the stream profile, the detection, audio and camera settings (its XML
// configuration document "/api/config"), the stream and snapshot paths, the output and relay
// (also as doors), their states and the restart.
//
// Files: 2napi.cpp (object, paths, outputs, doors, restart), 2nconfig.cpp (the configuration
// document cycle), 2nstream.cpp (stream profile), 2nsettings.cpp (detection, audio, camera).
#pragma once

#include <map>
#include <string>

#include "onvif/camapi-onvif/onvifapi.h"

class OW_EXPORT ZNAPI : public ONVIFAPI {
public:
    ZNAPI(const std::string& host, int port, const std::string& user, const std::string& password,
          const std::string& channel, DeviceCap cap);
    ~ZNAPI() override;

    int SetStmProfile(STM_PROFILE& profile) override;
    int SetMotion(int unused) override;
    int SetAudioDet() override;
    int SetMDParam(const std::map<int, std::string>& params) override;
    int SetAudio(int unused) override;
    int GetPathPort(std::string& path, int& port) override;
    int GetLivePathPort(std::string& path, int& port) override;
    int GetMobilePathPort(std::string& path, int& port) override;
    int GetShotPathPort(std::string& path, int& port, int& kind, int unused) override;
    int SetCamParam(DevParamProfile& profile) override;
    int SetAudioOutputGain(const std::string& gain) override;
    int GetDOCurrentState(std::map<int, int>& states) override;
    int TriggerDO(int index, bool blOn) override;
    int RestartCam() override;
    int ControlDoor(int door, int action, int unused) override;
    int SetADParam(const std::map<int, std::string>& params) override;

    // The values of the map's keys in the configuration document at the path ("" for a key the
    // document lacks); the read's RET_CAMAPI code.
    int GetParams(const std::string& path, std::map<std::string, std::string>& params);
    // The RTSP path of the video type last set and the intercom's RTSP port.
    int GetStmPathPort(std::string& path, int& port);
};
