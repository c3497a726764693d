// OnvifDeviceIoService: the client of a camera's ONVIF device I/O service (ver10/deviceIO):
// service capabilities, relay outputs (list, settings, state), digital inputs, video sources,
// audio outputs and one audio output configuration with its options. GetRelayOutputs and
// SetRelayOutputState are written in the device management namespace and GetAudioOutputs in
// the Media namespace, as cameras accept them at the device I/O path.
//
// Every operation returns the result of its SOAP exchange (0, 2, 3, 4, 5); reading the reply
// never changes it, except that GetAudioOutputConfiguration returns 1 when the reply holds no
// usable configuration and GetAudioOutputs when it names no output. Lists are appended to in
// the camera's order and never cleared. The Set operations change the camera and are sent once
// (see OnvifServiceBase).
#pragma once

#include <list>
#include <string>
#include <vector>

#include "onvif/soap/onvifservicebase.h"
#include "onvif/records/ovfrecordsio.h"
#include "owexport.h"

class OW_EXPORT OnvifDeviceIoService : public OnvifServiceBase {
public:
    OnvifDeviceIoService();
    ~OnvifDeviceIoService() override;

    int GetServiceCapabilities(OVF_DEVIO_SERV_CAP& cap);
    int SetRelayOutputSettings(OVF_DEVIO_RELAY_OUTPUT& relay);
    // logicalState: "active" or "inactive".
    int SetRelayOutputState(std::string relayToken, std::string logicalState);
    // The configuration of a physical audio output (the output's token, as GetAudioOutputs names
    // it; not a configuration token).
    int GetAudioOutputConfiguration(const std::string& outputToken, OVF_DEVIO_AUD_OUT_CONF& conf);
    int SetAudioOutputConfiguration(const OVF_DEVIO_AUD_OUT_CONF& conf);
    int GetVideoSources(std::list<std::string>& tokens);
    int GetDigitalInputs(std::vector<std::string>& tokens);
    // The physical audio outputs; the answer may come in the Media form (AudioOutputs with a
    // token attribute) or the device I/O form (Token elements). 1 when it names none.
    int GetAudioOutputs(std::vector<std::string>& tokens);
    // The options of a physical audio output's configuration (the output's token; empty: no
    // AudioOutputToken element is sent).
    int GetAudioOutputConfigurationOptions(const std::string& outputToken, OVF_DEVIO_AUD_OUT_CONF_OPT& opt);
    int GetRelayOutputs(std::vector<OVF_DEVIO_RELAY_OUTPUT>& relays);

private:
    // Appends the `token` attribute of every node of `path`; stops at a node without one.
    template <typename Cont>
    void AppendTokenAttrs(xmlDocPtr doc, const std::string& path, Cont& out, const char* noTokenMsg,
                          const char* func);
};
