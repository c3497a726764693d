// OnvifPtzService: the client of a camera's ONVIF PTZ service: moves (relative step,
// continuous move, stop, home), presets (list, store, remove, go to) and what the PTZ can do
// (configuration token, coordinate spaces and ranges, preset count, home support).
//
// ONVIF 1.0 cameras get the 1.0 PTZ namespace and element names (PTZPreset, a preset name
// beside the token), all others the 2.0 namespace. Every operation returns a RET_ONVIFSOAP
// value; operations that move the camera or change its presets are sent once (see
// OnvifServiceBase).
#pragma once

#include <list>
#include <string>

#include "onvif/soap/onvifservicebase.h"
#include "onvif/records/ovfrecordsptz.h"
#include "owexport.h"

class OW_EXPORT OnvifPtzService : public OnvifServiceBase {
public:
    OnvifPtzService();
    ~OnvifPtzService() override;

    // Binds the base and chooses the body namespace ("1" "0": version 1.0, else 2.0).
    void UpdateServiceParam(DeviceAPI* owner, std::string path, std::string verMajor,
                            std::string verMinor);

    int RelativeMove(std::string profileToken, const OVF_PTZ_VECTOR& translation,
                     const OVF_PTZ_VECTOR& speed);
    // `ptzCap`: the lens capability mask (1 pan, 2 tilt, 4 zoom).
    int ContinuousMove(std::string profileToken, const OVF_PTZ_VECTOR& velocity, unsigned ptzCap);
    int Stop(std::string profileToken, bool blStopPanTilt, bool blStopZoom);
    int GotoHomePosition(std::string profileToken);
    // Appends the camera's presets.
    int GetPresets(std::string profileToken, std::list<OVF_PTZ_PRESET>& presets);
    int SetPreset(std::string profileToken, const OVF_PTZ_PRESET& preset);
    int RemovePreset(std::string profileToken, const OVF_PTZ_PRESET& preset);
    int GotoPreset(std::string profileToken, const OVF_PTZ_PRESET& preset);
    // 1 when the reply carries no configuration token (the string is left unchanged).
    int GetConfigurations(std::string& confToken);
    int GetConfigurationOptions(std::string confToken, OVF_PTZ_CONF_OPT& options);
    int GetNodes(OVF_PTZ_NODE& node);

private:
    std::string m_strBodyNs;  // PTZ namespace of the request bodies; empty until bound
};
