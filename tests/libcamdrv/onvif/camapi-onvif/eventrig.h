// The event side of the ONVIF camera model for the event topic and event capability tests: the
// pack's event topic configuration in the test's TempDir, a camera announcing its topics in
// several prefix forms, and the driver bound to its event service.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "onvifrig.h"
#include "tempdir.h"

using Topic = OnvifCameraModel::Topic;

// Topic strings as the pack's ONVIF_event.conf lists them: no prefixes on the path, item types
// as the event client reads them (without their prefixes).
inline const char* kPackEventConf =
    "[MotionDetection]\n"
    "{RuleEngine/CellMotionDetector/Motion;VideoSourceConfigurationToken*ReferenceToken&"
    "VideoAnalyticsConfigurationToken*ReferenceToken&Rule*string;IsMotion*boolean}\n"
    "trigger_type = STANDARD\n"
    "trigger_value = x;@ANY@&@ANY@&@ANY@;@BOOLEAN@\n"
    "{VideoSource/MotionAlarm;Source*ReferenceToken;State*boolean}\n"
    "[DigitalInput]\n"
    "{Device/Trigger/DigitalInput;InputToken*ReferenceToken;LogicalState*boolean}\n"
    "trigger_value = x;@DI_PORT@;@BOOLEAN@\n"
    "[DigitalOutput]\n"
    "{Device/Trigger/Relay;RelayToken*ReferenceToken;LogicalState*RelayLogicalState}\n"
    "[TamperingDetection]\n"
    "{VideoSource/GlobalSceneChange/ImagingService;Source*ReferenceToken;State*boolean}\n"
    "[AudioDetection]\n"
    "{AudioAnalytics/Audio/DetectedSound;AudioSourceConfigurationToken*ReferenceToken;IsSoundDetected*boolean}\n";

inline const char* kVendorNs = "http://www.example.com/vendor/topics";

// Motion under tns1 and tt prefixes, inputs and relays with a vendor prefix on inner levels,
// tampering, and audio detection wholly in the vendor's namespace.
inline std::vector<Topic> PackTopics()
{
    return {
        {{"tns1:RuleEngine", "tt:CellMotionDetector", "tt:Motion"},
         {{"VideoSourceConfigurationToken", "tt:ReferenceToken"},
          {"VideoAnalyticsConfigurationToken", "tt:ReferenceToken"},
          {"Rule", "xs:string"}},
         {{"IsMotion", "xs:boolean"}}},
        {{"tns1:Device", "vnd:Trigger", "vnd:DigitalInput"},
         {{"InputToken", "tt:ReferenceToken"}},
         {{"LogicalState", "xs:boolean"}}},
        {{"tns1:Device", "tns1:Trigger", "tns1:Relay"},
         {{"RelayToken", "tt:ReferenceToken"}},
         {{"LogicalState", "tt:RelayLogicalState"}}},
        {{"tns1:VideoSource", "tns1:GlobalSceneChange", "tns1:ImagingService"},
         {{"Source", "tt:ReferenceToken"}},
         {{"State", "xs:boolean"}}},
        {{"vnd:AudioAnalytics", "vnd:Audio", "vnd:DetectedSound"},
         {{"AudioSourceConfigurationToken", "tt:ReferenceToken"}},
         {{"IsSoundDetected", "xs:boolean"}}},
    };
}

// Two relays: "Relay_1" monostable and normally open, "Relay_2" bistable and normally closed.
inline std::vector<OnvifCameraModel::Relay> TwoRelays()
{
    OnvifCameraModel::Relay monostable;
    monostable.token = "Relay_1";
    OnvifCameraModel::Relay bistable;
    bistable.token = "Relay_2";
    bistable.mode = "Bistable";
    bistable.idle = "closed";
    return {monostable, bistable};
}

struct EventRig {
    owtest::TempDir dir;
    std::unique_ptr<OnvifRig> rig;

    explicit EventRig(Auth auth = Auth::Token, const std::vector<Topic>& topics = PackTopics(),
                      const std::map<std::string, std::string>& extra = {})
    {
        dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/ONVIF_event.conf", kPackEventConf);
        std::map<std::string, std::string> cap = {{"event_entry", OnvifCameraModel::kEventPath},
                                                  {"deviceio_entry", OnvifCameraModel::kDeviceIoPath}};
        for (const auto& kv : extra) {
            cap[kv.first] = kv.second;
        }
        rig.reset(new OnvifRig(OnvifMediaForms::Both, auth, cap));
        rig->cam.SetEvents(topics, {{"vnd", kVendorNs}, {"unused", "http://www.example.com/unused"}});
    }
    OnvifCameraModel& Cam() { return rig->cam; }
    TestONVIFAPI& Api() { return *rig->api; }
};
