// The whole ONVIF capability report on a camera in service: whatever the camera does with the
// probes that change it (takes them, refuses them, drops the connection before or after carrying
// them out), the camera model's state after the report equals its state before, and no relay
// contact moves.
#include <gtest/gtest.h>

#include "eventrig.h"
#include "scriptedreply.h"
#include "scriptedrtsppeer.h"

namespace {

using Sections = std::list<std::map<std::string, std::string>>;

const char* kOutConf =
    "<trt:Configurations token=\"AudioOutputConfig_1\"><tt:Name>AO</tt:Name><tt:UseCount>0</tt:UseCount>"
    "<tt:OutputToken>AudioOutput_1</tt:OutputToken><tt:OutputLevel>5</tt:OutputLevel></trt:Configurations>";

// A camera with every probe's service: events, NTP, two inputs, two relays, an audio output
// with a back channel (a scripted RTSP peer), Media 1.
void SetUpCamera(OnvifCameraModel& cam, owtest::ScriptedRtspPeer& peer)
{
    cam.SetMediaForms(OnvifMediaForms::Media1);
    cam.SetEvents(PackTopics(), {{"vnd", kVendorNs}});
    cam.SetIoCounts(2, 0, 1);
    cam.SetDigitalInputs({"DI_1", "DI_2"});
    cam.SetRelays(TwoRelays());
    OnvifCameraModel::ClockState clock;
    clock.manual = {{"IPv4", "192.0.2.10"}};
    cam.SetClock(clock);
    cam.SetRtspPort(static_cast<uint16_t>(peer.Port()));
    cam.SetDefaultMount("/back");
    cam.Soap().AnswerRaw("GetAudioDecoderConfigurationOptions",
                         ScriptedReply("trt", kTrtNs, "GetAudioDecoderConfigurationOptions",
                                       "<trt:Options><tt:G711DecOptions><tt:Bitrate><tt:Items>64</tt:Items></tt:Bitrate>"
                                       "<tt:SampleRateRange><tt:Items>8</tt:Items></tt:SampleRateRange>"
                                       "</tt:G711DecOptions></trt:Options>"));
    for (const char* op : {"GetAudioOutputConfigurations", "GetCompatibleAudioOutputConfigurations"}) {
        cam.Soap().AnswerRaw(op, ScriptedReply("trt", kTrtNs, op, kOutConf));
    }
    for (const char* op : {"AddAudioOutputConfiguration", "RemoveAudioOutputConfiguration"}) {
        cam.Soap().AnswerRaw(op, ScriptedReply("trt", kTrtNs, op, ""));
    }
    cam.Soap().AnswerRaw("GetAudioOutputConfigurationOptions",
                         ScriptedReply("trt", kTrtNs, "GetAudioOutputConfigurationOptions",
                                       "<trt:Options><tt:OutputLevelRange><tt:Min>0</tt:Min><tt:Max>10</tt:Max>"
                                       "</tt:OutputLevelRange></trt:Options>"));
    const std::string sdp = "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=S\r\nt=0 0\r\nm=audio 0 RTP/AVP 0\r\n"
                            "a=control:back\r\na=sendonly\r\n";
    peer.Reply("RTSP/1.0 200 OK\r\nCSeq: {cseq}\r\nPublic: OPTIONS, DESCRIBE\r\n\r\n");
    peer.Reply("RTSP/1.0 200 OK\r\nCSeq: {cseq}\r\nContent-Type: application/sdp\r\nContent-Length: " +
               std::to_string(sdp.size()) + "\r\n\r\n" + sdp);
}

// The operations by which the report's probes change a camera.
const char* const kChangingOps[] = {"SetNTP", "CreatePullPointSubscription", "SetRelayOutputSettings",
                                    "SetRelayOutputState", "AddAudioDecoderConfiguration", "CreateProfile"};

}  // namespace

TEST(OnvifCapProbes, AFullReportLeavesTheCameraAsItFoundIt)
{
    enum class Does { Accept, Refuse, DropBefore, DropAfter };
    struct Case {
        const char* name;
        Does does;
    } cases[] = {
        {"takes every probe", Does::Accept},
        {"refuses every probe", Does::Refuse},
        {"drops the connection instead", Does::DropBefore},
        {"carries a setting out, then drops the connection", Does::DropAfter},
    };
    for (Auth auth : {Auth::Token, Auth::Digest}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(AuthName(auth)) + ": " + c.name);
            owtest::TempDir dir;
            dir.WriteFile("/var/packages/Ostwatch/target/device_pack/camera_support/ONVIF_event.conf", kPackEventConf);
            owtest::FakeClock clock;
            owtest::ScriptedRtspPeer peer;
            OnvifCameraModel cam;
            SetUpCamera(cam, peer);
            cam.Soap().AcceptToken(auth == Auth::Token);
            cam.Soap().AcceptDigest(auth == Auth::Digest);
            cam.Serve();
            for (const char* op : kChangingOps) {
                switch (c.does) {
                case Does::Accept:
                    break;
                case Does::Refuse:
                    cam.FailCall(op, OnvifCameraModel::ArgFault("ter:InvalidArgVal"), 1, 0);
                    break;
                case Does::DropBefore:
                    cam.FailCall(op, OnvifCameraModel::Cut(), 1, 0);
                    break;
                case Does::DropAfter:
                    // A trial subscription whose answer is lost cannot be named to release it: its
                    // ten seconds end it. The settings are carried out and their answers lost.
                    if (std::string(op) != "CreatePullPointSubscription" && std::string(op) != "CreateProfile") {
                        cam.FailAfter(op, OnvifCameraModel::Cut());
                    }
                    break;
                }
            }
            const OnvifCameraModel::ProbeState before = cam.Snapshot();
            DeviceCap cap;
            ONVIFAPI api("127.0.0.1", cam.Port(), "admin", "secret", "", cap, false, false);
            Sections sections;
            ASSERT_EQ(0, api.GetCapability(sections));
            EXPECT_TRUE(cam.Snapshot() == before);
            EXPECT_EQ(0, cam.ContactChanges());
            EXPECT_TRUE(cam.Subscriptions().empty());
            const auto& basic = sections.front();
            if (c.does == Does::Accept) {
                // Every probe ran: its keys are there.
                for (const char* key : {"onvif_md_topic", "onvif_di_topic", "alarm_input", "digital_output",
                                        "io_configurable", "ntp_server", "audio_output_format"}) {
                    EXPECT_EQ(1u, basic.count(key)) << key;
                }
                EXPECT_EQ("2", basic.at("digital_output"));
                EXPECT_EQ("per_di_detect", basic.at("io_configurable"));
            }
        }
    }
}
