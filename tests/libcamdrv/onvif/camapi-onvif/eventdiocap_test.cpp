// The event and digital I/O steps of the ONVIF capability report against the camera model: the
// topics written for the ONVIF detectors, the input count and "io_configurable", the vendor
// namespaces the written topics use, and no subscription left on the camera.
#include <gtest/gtest.h>

#include "eventrig.h"
#include "logcapture.h"

namespace {

using Section = std::map<std::string, std::string>;

// BasicSettings as the video steps leave it for a camera streaming H.264 and JPEG.
Section VideoBasic()
{
    return {{"__sub_section_name", "BasicSettings"}, {"h264", "rtsp"}, {"mjpeg", "rtsp"}};
}

const char* kMdTopic =
    "tns1:RuleEngine/tt:CellMotionDetector/tt:Motion;VideoSourceConfigurationToken*ReferenceToken&"
    "VideoAnalyticsConfigurationToken*ReferenceToken&Rule*string;IsMotion*boolean";
const char* kDiTopic = "tns1:Device/Trigger/DigitalInput;InputToken*ReferenceToken;LogicalState*boolean";
const char* kDoTopic =
    "tns1:Device/tns1:Trigger/tns1:Relay;RelayToken*ReferenceToken;LogicalState*RelayLogicalState";
const char* kTdTopic = "tns1:VideoSource/tns1:GlobalSceneChange/tns1:ImagingService;Source*ReferenceToken;"
                       "State*boolean";
const char* kAdTopic = "vnd:AudioAnalytics/vnd:Audio/vnd:DetectedSound;"
                       "AudioSourceConfigurationToken*ReferenceToken;IsSoundDetected*boolean";

const std::string kTtAndVendorNs = std::string("tt@http://www.onvif.org/ver10/schema,vnd@") + kVendorNs;

}  // namespace

TEST(OnvifEventCap, WritesTheTopicsTheCameraSubscribesOnWithCodecsInputsAndNamespaces)
{
    // The camera takes the input topic only without the vendor prefixes of its inner levels.
    auto rule = [](const std::string& f) { return f.find("vnd:Trigger") == std::string::npos &&
                                                  f.find("vnd:DigitalInput") == std::string::npos; };
    struct Case {
        const char* name;
        int inputs;
        int relays;
        std::vector<std::string> inputTokens;
        Section more;  // keys beside the topics, codec lists and namespaces
    } cases[] = {
        {"one input listed by device I/O", 1, 1, {"DI_1"}, {{"alarm_input", "1"}}},
        {"four inputs", 4, 1, {"DI_1", "DI_2", "DI_3", "DI_4"}, {{"alarm_input", "4"}, {"io_configurable", "per_di_detect"}}},
        {"no digital input list", 2, 1, {}, {{"alarm_input", "1"}}},
    };
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(AuthName(auth)) + ": " + c.name);
            EventRig r(auth);
            r.Cam().SetFilterRule(rule);
            r.Cam().SetIoCounts(c.inputs, c.relays, 0);
            r.Cam().SetDigitalInputs(c.inputTokens);
            Section basic = VideoBasic();
            r.Api().GetEventCap(basic);
            Section expected = VideoBasic();
            expected.insert({{"motion", "mjpeg,h264"},
                             {"onvif_md_topic", kMdTopic},
                             {"onvif_di_topic", kDiTopic},
                             {"onvif_do_topic", kDoTopic},
                             {"tampering_detect", "mjpeg,h264"},
                             {"onvif_td_topic", kTdTopic},
                             {"audio_detect", "mjpeg,h264"},
                             {"onvif_ad_topic", kAdTopic},
                             // The motion topic's tt and the audio topic's vendor prefix (the
                             // input topic lost its own); tns1 is never listed.
                             {"onvif_event_topic_namespace", kTtAndVendorNs}});
            expected.insert(c.more.begin(), c.more.end());
            EXPECT_EQ(expected, basic);
            EXPECT_TRUE(r.Cam().Subscriptions().empty());
            EXPECT_EQ(r.Cam().Answered("Unsubscribe").size(), 5u);
        }
    }
}

TEST(OnvifEventCap, RefusedTopicsCountsAndMissingServices)
{
    struct Case {
        const char* name;
        int inputs;
        int relays;
        std::function<bool(const std::string&)> rule;
        bool noEvents;
        bool propsFail;
        Section expected;
        const char* log;
    } cases[] = {
        {"no inputs or relays: those types are not tried", 0, 0, nullptr, false, false,
         {{"motion", "mjpeg,h264"}, {"onvif_md_topic", kMdTopic}, {"tampering_detect", "mjpeg,h264"},
          {"onvif_td_topic", kTdTopic}, {"audio_detect", "mjpeg,h264"}, {"onvif_ad_topic", kAdTopic},
          {"onvif_event_topic_namespace", kTtAndVendorNs}},
         "No digital input port is found."},
        {"every subscription refused", 1, 1, [](const std::string&) { return false; }, false, false, {},
         "Motion detection is not supported."},
        {"motion refused, the others taken", 0, 0,
         [](const std::string& f) { return f.find("Motion") == std::string::npos; }, false, false,
         {{"tampering_detect", "mjpeg,h264"}, {"onvif_td_topic", kTdTopic}, {"audio_detect", "mjpeg,h264"},
          {"onvif_ad_topic", kAdTopic}, {"onvif_event_topic_namespace", std::string("vnd@") + kVendorNs}},
         "Test to create pull point by TopicPath [tns1:RuleEngine/tt:CellMotionDetector/tt:Motion] failed."},
        {"no event service", 1, 1, nullptr, true, false, {}, ""},
        {"topics unreadable", 1, 1, nullptr, false, true, {}, "Get event capability failed. [3]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventRig r(Auth::Token, PackTopics(), c.noEvents ? std::map<std::string, std::string>{{"event_entry", ""}}
                                                         : std::map<std::string, std::string>{});
        if (c.rule) {
            r.Cam().SetFilterRule(c.rule);
        }
        r.Cam().SetIoCounts(c.inputs, c.relays, 0);
        if (c.propsFail) {
            r.Cam().FailCall("GetEventProperties", NotAuthorized());
        }
        owtest::LogCapture logs;
        Section basic = VideoBasic();
        r.Api().GetEventCap(basic);
        Section expected = VideoBasic();
        expected.insert(c.expected.begin(), c.expected.end());
        EXPECT_EQ(expected, basic);
        EXPECT_TRUE(logs.Contains(c.log));
        EXPECT_TRUE(r.Cam().Subscriptions().empty());
        if (c.noEvents) {
            EXPECT_TRUE(r.Cam().Ops().empty());
        }
    }
}

TEST(OnvifEventCap, InputAndOutputCountsOfTheDeviceService)
{
    EventRig r;
    r.Cam().SetIoCounts(3, 2, 1);
    int inputs = -1;
    int outputs = -1;
    r.Api().GetDIOPortCnt(inputs, outputs);
    EXPECT_EQ(3, inputs);
    EXPECT_EQ(2, outputs);
    r.Cam().FailCall("GetCapabilities", OnvifCameraModel::Cut());
    owtest::LogCapture logs;
    r.Api().GetDIOPortCnt(inputs, outputs);
    EXPECT_EQ(0, inputs);
    EXPECT_EQ(0, outputs);
    EXPECT_TRUE(logs.Contains("Failed to get camera capabilities. [2]"));
}

TEST(OnvifEventCap, RelayOutputsCountedAndProbedWithoutMovingAContact)
{
    struct Case {
        const char* name;
        Section before;      // what the input step wrote
        bool deviceIo;       // relays on the device I/O service (else the device service only)
        bool settingsRefused;
        Section expected;
    } cases[] = {
        {"configurable", {}, true, false, {{"digital_output", "2"}, {"io_configurable", "do_set_normal"}}},
        {"per-input detection stays", {{"io_configurable", "per_di_detect"}}, false, false,
         {{"digital_output", "2"}, {"io_configurable", "per_di_detect"}}},
        {"settings refused", {}, true, true, {{"digital_output", "2"}}},
    };
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(AuthName(auth)) + ": " + c.name);
            OnvifRig r(OnvifMediaForms::Both, auth, {{"deviceio_entry", c.deviceIo ? OnvifCameraModel::kDeviceIoPath : ""}});
            r.cam.SetRelays(TwoRelays());
            if (c.settingsRefused) {
                r.cam.FailCall("SetRelayOutputSettings", OnvifCameraModel::ArgFault("ter:RelayToken"), 1, 0);
            }
            const OnvifCameraModel::ProbeState before = r.cam.Snapshot();
            Section basic = c.before;
            r.api->GetDOCap(basic);
            EXPECT_EQ(c.expected, basic);
            EXPECT_EQ(0, r.cam.ContactChanges());
            EXPECT_TRUE(r.cam.Snapshot() == before);
            // The first relay's own settings went back to it, nothing else.
            const auto sets = r.cam.Answered("SetRelayOutputSettings");
            ASSERT_FALSE(sets.empty());
            EXPECT_NE(std::string::npos, sets[0].compact.find("Relay_1"));
            EXPECT_NE(std::string::npos, sets[0].compact.find(">Monostable<"));
            EXPECT_NE(std::string::npos, sets[0].compact.find(">open<"));
        }
    }
    // No relay: nothing written.
    OnvifRig none;
    Section basic;
    none.api->GetDOCap(basic);
    EXPECT_TRUE(basic.empty());
}
