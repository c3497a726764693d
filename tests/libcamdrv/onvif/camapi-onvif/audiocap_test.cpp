// The audio steps of the ONVIF capability report: the audio types the camera encodes, and the
// back-channel format and output gain range, tested on a session of the step's own (an open
// two-way audio session of the driver is left alone) with the RTSP connection test against
// GStreamer's ONVIF back channel or a scripted RTSP peer.
#include <gtest/gtest.h>

#include "backchannelpeer.h"
#include "logcapture.h"
#include "onvif/camapi-onvif/onvifaudioout.h"
#include "onvifrig.h"
#include "scriptedreply.h"
#include "scriptedrtsppeer.h"
#include "tempdir.h"

namespace {

using Section = std::map<std::string, std::string>;

std::string M1Options(const std::vector<std::string>& encodings)
{
    std::string out;
    for (const std::string& e : encodings) {
        out += "<tt:Options><tt:Encoding>" + e + "</tt:Encoding><tt:BitrateList><tt:Items>64</tt:Items></tt:BitrateList>"
               "<tt:SampleRateList><tt:Items>8</tt:Items></tt:SampleRateList></tt:Options>";
    }
    return "<trt:Options>" + out + "</trt:Options>";
}

std::string M2Options(const std::vector<std::string>& encodings)
{
    std::string out;
    for (const std::string& e : encodings) {
        out += "<tr2:Options><tt:Encoding>" + e + "</tt:Encoding><tt:BitrateList><tt:Items>64</tt:Items></tt:BitrateList>"
               "<tt:SampleRateList><tt:Items>8</tt:Items></tt:SampleRateList></tr2:Options>";
    }
    return out;
}

// The driver with its two-way audio slot reachable.
class SlotONVIFAPI : public TestONVIFAPI {
public:
    using TestONVIFAPI::TestONVIFAPI;
    OnvifAudioOutSession*& Session() { return m_pAudioOutSession; }
};

const char* kOutConf =
    "<trt:Configurations token=\"AudioOutputConfig_1\"><tt:Name>AO</tt:Name><tt:UseCount>0</tt:UseCount>"
    "<tt:OutputToken>AudioOutput_1</tt:OutputToken><tt:OutputLevel>5</tt:OutputLevel></trt:Configurations>";

struct AudioCapRig {
    std::unique_ptr<OnvifRig> rig;
    std::unique_ptr<SlotONVIFAPI> api;

    AudioCapRig(uint16_t rtspPort, const std::string& decoderEncoding, const std::string& levelRange)
    {
        rig.reset(new OnvifRig(OnvifMediaForms::Media1, Auth::Token));
        OnvifCameraModel& cam = rig->cam;
        cam.SetIoCounts(0, 0, 1);
        cam.SetRtspPort(rtspPort);
        cam.SetDefaultMount("/back");
        cam.Soap().AnswerRaw("GetAudioDecoderConfigurationOptions",
                             ScriptedReply("trt", kTrtNs, "GetAudioDecoderConfigurationOptions",
                                           "<trt:Options><tt:" + decoderEncoding + "DecOptions><tt:Bitrate><tt:Items>64"
                                           "</tt:Items></tt:Bitrate><tt:SampleRateRange><tt:Items>8</tt:Items><tt:Items>16"
                                           "</tt:Items></tt:SampleRateRange></tt:" + decoderEncoding + "DecOptions></trt:Options>"));
        cam.Soap().AnswerRaw("GetAudioOutputConfigurations", ScriptedReply("trt", kTrtNs, "GetAudioOutputConfigurations", kOutConf));
        cam.Soap().AnswerRaw("GetCompatibleAudioOutputConfigurations",
                             ScriptedReply("trt", kTrtNs, "GetCompatibleAudioOutputConfigurations", kOutConf));
        cam.Soap().AnswerRaw("AddAudioOutputConfiguration", ScriptedReply("trt", kTrtNs, "AddAudioOutputConfiguration", ""));
        cam.Soap().AnswerRaw("RemoveAudioOutputConfiguration",
                             ScriptedReply("trt", kTrtNs, "RemoveAudioOutputConfiguration", ""));
        cam.Soap().AnswerRaw("GetAudioOutputConfigurationOptions",
                             ScriptedReply("trt", kTrtNs, "GetAudioOutputConfigurationOptions",
                                           "<trt:Options><tt:OutputTokensAvailable>AudioOutput_1</tt:OutputTokensAvailable>" +
                                               levelRange + "</trt:Options>"));
        std::map<std::string, std::string> cap = ModelCap(OnvifMediaForms::Media1);
        cap["auth_method_list"] = "ws_token";
        DeviceCap devCap(cap);
        api.reset(new SlotONVIFAPI("127.0.0.1", cam.Port(), "admin", "secret", "1", devCap, false, false));
    }
    std::vector<std::string> Decoders() const
    {
        std::vector<std::string> out;
        for (const auto& p : rig->cam.Profiles()) {
            out.push_back(p.audioDecoder);
        }
        return out;
    }
};

std::string Range(const std::string& lo, const std::string& hi)
{
    return "<tt:OutputLevelRange><tt:Min>" + lo + "</tt:Min><tt:Max>" + hi + "</tt:Max></tt:OutputLevelRange>";
}

}  // namespace

TEST(OnvifAudioCap, EncoderTypesInTheCamerasOrder)
{
    struct Case {
        const char* name;
        OnvifMediaForms forms;
        owtest::FakeReply reply;
        int result;
        Section expected;
    } cases[] = {
        {"Media 1 names", OnvifMediaForms::Media1,
         ScriptedReply("trt", kTrtNs, "GetAudioEncoderConfigurationOptions", M1Options({"G711", "AAC"})), 0,
         {{"audio_format", "G711,AAC"}, {"default_audio_format", "G711"}}},
        {"the same type twice", OnvifMediaForms::Media1,
         ScriptedReply("trt", kTrtNs, "GetAudioEncoderConfigurationOptions", M1Options({"G726", "G726"})), 0,
         {{"audio_format", "G726,G726"}, {"default_audio_format", "G726"}}},
        {"Media 2 names: A-law dropped", OnvifMediaForms::Media2,
         ScriptedReply("tr2", kTr2Ns, "GetAudioEncoderConfigurationOptions", M2Options({"PCMU", "PCMA", "MP4A-LATM"})),
         0, {{"audio_format", "G711,AAC"}, {"default_audio_format", "G711"}}},
        {"no option", OnvifMediaForms::Media1,
         ScriptedReply("trt", kTrtNs, "GetAudioEncoderConfigurationOptions", "<trt:Options/>"), 0,
         {{"audio_format", "same_as_cam"}}},
        {"refused", OnvifMediaForms::Media1, NotAuthorized(), 1, {{"audio_format", "same_as_cam"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig r(c.forms, Auth::Digest);
        r.cam.Soap().AnswerRaw("GetAudioEncoderConfigurationOptions", c.reply);
        Section basic;
        EXPECT_EQ(c.result, r.api->GetAudEncoderCap(basic));
        EXPECT_EQ(c.expected, basic);
    }
}

TEST(OnvifAudioCap, OutputFormatOverGStreamersBackChannelOnASessionOfItsOwn)
{
    owtest::TempDir dir;
    owtest::BackChannelPeer peer("/back", dir.Path() + "/got.ulaw", owtest::AuthMode::Digest, "admin", "secret");
    if (!peer.Start()) {
        GTEST_SKIP() << peer.Error();
    }
    AudioCapRig r(static_cast<uint16_t>(peer.Port()), "G711", Range("0", "100"));
    // The driver's own slot holds an open session: the probe leaves it as it is.
    OnvifAudioOutSession open(&r.api->Cap(), "PCMU", 8000, 8, 1);
    r.api->Session() = &open;
    Section basic;
    r.api->GetAudioOutCap(basic);
    EXPECT_EQ(&open, r.api->Session());
    r.api->Session() = nullptr;
    EXPECT_EQ((Section{{"audio_output_format", "PCMU/8000/8/1"}, {"audio_output_gain_range", "0,100"}}), basic);
    // What the test added to a profile is gone again.
    EXPECT_EQ((std::vector<std::string>{"", ""}), r.Decoders());
    EXPECT_EQ(1u, r.rig->cam.Answered("RemoveAudioDecoderConfiguration").size());
}

TEST(OnvifAudioCap, OutputFormatGainRangeAndWhatEndsTheStep)
{
    const std::string sdpHead = "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=S\r\nt=0 0\r\n";
    const std::string mono = "m=audio 0 RTP/AVP 0\r\na=control:back\r\na=sendonly\r\n";
    struct Case {
        const char* name;
        int outputs;
        std::string decoder;
        std::string range;
        std::string media;
        Section expected;
        const char* log;
    } cases[] = {
        {"mono, range 0 to 100", 1, "G711", Range("0", "100"), mono,
         {{"audio_output_format", "PCMU/8000/8/1"}, {"audio_output_gain_range", "0,100"}}, ""},
        {"two channels, range 50 to 50", 1, "G711", Range("50", "50"),
         "m=audio 0 RTP/AVP 97\r\na=rtpmap:97 PCMU/8000/2\r\na=control:back\r\na=sendonly\r\n",
         {{"audio_output_format", "PCMU/8000/8/2"}}, ""},
        {"an empty bound", 1, "G711", Range("", "100"), mono, {{"audio_output_format", "PCMU/8000/8/1"}}, ""},
        {"no audio output", 0, "G711", Range("0", "100"), mono, {}, "No audio ouput supported."},
        {"A-law decoder only", 1, "PCMA", Range("0", "100"), mono, {}, "No audio output format supported."},
        {"no back channel", 1, "G711", Range("0", "100"), "m=audio 0 RTP/AVP 0\r\na=recvonly\r\n", {},
         "RTSP connection test failed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owtest::ScriptedRtspPeer peer;
        peer.Reply("RTSP/1.0 200 OK\r\nCSeq: {cseq}\r\nPublic: OPTIONS, DESCRIBE\r\n\r\n");
        const std::string sdp = sdpHead + c.media;
        peer.Reply("RTSP/1.0 200 OK\r\nCSeq: {cseq}\r\nContent-Type: application/sdp\r\nContent-Length: " +
                   std::to_string(sdp.size()) + "\r\n\r\n" + sdp);
        AudioCapRig r(static_cast<uint16_t>(peer.Port()), c.decoder, c.range);
        r.rig->cam.SetIoCounts(0, 0, c.outputs);
        owtest::LogCapture logs;
        Section basic;
        r.api->GetAudioOutCap(basic);
        EXPECT_EQ(c.expected, basic);
        EXPECT_TRUE(logs.Contains(c.log));
        EXPECT_EQ(nullptr, r.api->Session());
        EXPECT_EQ((std::vector<std::string>{"", ""}), r.Decoders());
    }
}
