// Audio encoder setup of the ONVIF driver: every streamed profile gets an audio encoder
// configuration of the asked type and an audio source; the recording profile's failure is the
// result, and a profile that no encoder configuration can carry the type in fails.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "onvifrig.h"
#include "scriptedreply.h"

namespace {

std::string Profile(const std::string& token, const std::string& audioSource, const std::string& encoding)
{
    std::string out = "<trt:Profile token=\"" + token + "\" fixed=\"false\"><tt:Name>" + token + "</tt:Name>";
    if (!audioSource.empty()) {
        out += "<tt:AudioSourceConfiguration token=\"" + audioSource + "\"><tt:Name>AS</tt:Name><tt:UseCount>1"
               "</tt:UseCount><tt:SourceToken>AudioSource_1</tt:SourceToken></tt:AudioSourceConfiguration>";
    }
    if (!encoding.empty()) {
        out += "<tt:AudioEncoderConfiguration token=\"AudioEncoder_1\"><tt:Name>AE</tt:Name><tt:UseCount>1</tt:UseCount>"
               "<tt:Encoding>" + encoding + "</tt:Encoding><tt:Bitrate>64</tt:Bitrate><tt:SampleRate>8</tt:SampleRate>"
               "</tt:AudioEncoderConfiguration>";
    }
    return out + "</trt:Profile>";
}

std::string EncoderConf(const std::string& token, const std::string& encoding)
{
    return "<trt:Configurations token=\"" + token + "\"><tt:Name>" + token + "</tt:Name><tt:UseCount>1</tt:UseCount>"
           "<tt:Encoding>" + encoding + "</tt:Encoding><tt:Bitrate>64</tt:Bitrate><tt:SampleRate>8</tt:SampleRate>"
           "</trt:Configurations>";
}

std::string CodecOptions(const std::string& encoding)
{
    return "<trt:Options><tt:Options><tt:Encoding>" + encoding + "</tt:Encoding><tt:BitrateList><tt:Items>32"
           "</tt:Items></tt:BitrateList><tt:SampleRateList><tt:Items>16</tt:Items></tt:SampleRateList></tt:Options>"
           "</trt:Options>";
}

const char* kSrcConf = "<trt:Configurations token=\"AudioSourceConfig_1\"><tt:Name>AS</tt:Name><tt:UseCount>0"
                       "</tt:UseCount><tt:SourceToken>AudioSource_1</tt:SourceToken></trt:Configurations>";

void Script(OnvifCameraModel& cam, const std::string& op, const std::string& inner)
{
    cam.Soap().AnswerRaw(op, ScriptedReply("trt", kTrtNs, op, inner));
}

}  // namespace

TEST(OnvifAudioSetup, ProfilesGetAnEncoderOfTheTypeAndAnAudioSource)
{
    struct Case {
        const char* name;
        int type;
        std::string profile;       // GetProfile answer of every profile
        std::string encoders;      // GetAudioEncoderConfigurations
        std::string options;       // GetAudioEncoderConfigurationOptions
        bool compatibleFails;      // GetCompatibleAudioSourceConfigurations refused
        owtest::FakeReply addFault;  // AddAudioEncoderConfiguration answer (status 0: success)
        int result;
        Ops ops;                   // answered calls after the GetProfile of the recording profile
    } cases[] = {
        {"PCM is no type for it", 1, "", "", "", false, {}, 7, {}},
        {"AMR is no type for it", 5, "", "", "", false, {}, 7, {}},
        {"already G.711: no change", 2, Profile("Profile_1", "AS_1", "G711"), "", "", false, {}, 0,
         {"GetProfile", "GetProfile"}},
        {"an existing encoder of the type is added", 4, Profile("Profile_1", "AS_1", "G711"),
         EncoderConf("AE_1", "G711") + EncoderConf("AE_2", "AAC"), "", false, {}, 0,
         {"GetProfile", "GetAudioEncoderConfigurations", "AddAudioEncoderConfiguration", "GetProfile",
          "GetAudioEncoderConfigurations", "AddAudioEncoderConfiguration"}},
        {"an encoder retuned, the audio source added first", 3, Profile("Profile_1", "", ""),
         EncoderConf("AE_1", "G711"), CodecOptions("G726"), false, {}, 0,
         {"GetProfile", "GetCompatibleAudioSourceConfigurations", "AddAudioSourceConfiguration",
          "GetAudioEncoderConfigurations", "GetAudioEncoderConfigurations", "GetAudioEncoderConfigurationOptions",
          "GetProfiles", "SetAudioEncoderConfiguration", "AddAudioEncoderConfiguration", "GetProfile",
          "GetCompatibleAudioSourceConfigurations", "AddAudioSourceConfiguration", "GetAudioEncoderConfigurations",
          "GetAudioEncoderConfigurations", "GetAudioEncoderConfigurationOptions", "GetProfiles",
          "SetAudioEncoderConfiguration", "AddAudioEncoderConfiguration"}},
        {"no encoder can carry the type: the recording profile fails", 3, Profile("Profile_1", "AS_1", "G711"),
         EncoderConf("AE_1", "G711"), CodecOptions("AAC"), false, {}, 6,
         {"GetProfile", "GetAudioEncoderConfigurations", "GetAudioEncoderConfigurations",
          "GetAudioEncoderConfigurationOptions"}},
        {"the camera refuses the encoder", 4, Profile("Profile_1", "AS_1", "G711"), EncoderConf("AE_2", "AAC"), "",
         false, NotAuthorized(), 5, {"GetProfile", "GetAudioEncoderConfigurations"}},
        {"no audio source at all", 2, Profile("Profile_1", "", "G711"), "", "", true, {}, 1,
         {"GetProfile"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnvifRig r(OnvifMediaForms::Media1, Auth::Digest);
        r.api->Rec() = "Profile_1";
        r.api->Live() = "Profile_2";
        r.api->Mobile() = "Profile_1";
        Script(r.cam, "GetProfile", c.profile);
        Script(r.cam, "GetAudioEncoderConfigurations", c.encoders);
        Script(r.cam, "GetAudioEncoderConfigurationOptions", c.options);
        Script(r.cam, "GetCompatibleAudioSourceConfigurations", kSrcConf);
        Script(r.cam, "AddAudioSourceConfiguration", "");
        Script(r.cam, "SetAudioEncoderConfiguration", "");
        // The configuration as the camera's profiles hold it, which a change is written over.
        Script(r.cam, "GetProfiles",
               "<trt:Profiles token=\"Profile_3\" fixed=\"false\"><tt:Name>P3</tt:Name>"
               "<tt:AudioEncoderConfiguration token=\"AE_1\"><tt:Name>AE_1</tt:Name><tt:UseCount>1</tt:UseCount>"
               "<tt:Encoding>G711</tt:Encoding><tt:Bitrate>64</tt:Bitrate><tt:SampleRate>8</tt:SampleRate>"
               "<tt:SessionTimeout>PT60S</tt:SessionTimeout></tt:AudioEncoderConfiguration></trt:Profiles>");
        if (c.compatibleFails) {
            r.cam.Soap().AnswerRaw("GetCompatibleAudioSourceConfigurations", ReceiverFault());
            r.cam.Soap().AnswerRaw("GetAudioSourceConfigurations", ReceiverFault());
        }
        r.cam.Soap().AnswerRaw("AddAudioEncoderConfiguration",
                               c.addFault.status == 200 && c.addFault.body.empty()
                                   ? ScriptedReply("trt", kTrtNs, "AddAudioEncoderConfiguration", "")
                                   : c.addFault);
        owtest::LogCapture logs;
        EXPECT_EQ(c.result, r.api->SetAudio(c.type));
        Ops answered;
        for (const auto& call : r.cam.Calls()) {
            if (call.answered && call.status == 200) {
                answered.push_back(call.op);
            }
        }
        EXPECT_EQ(c.ops, answered);
        if (c.result != 0 && c.result != 7) {
            EXPECT_TRUE(logs.Contains("Set recording audio failed."));
        }
    }
}

TEST(OnvifAudioSetup, RequestsCarryTheConfigurationAndProfileTokens)
{
    OnvifRig r(OnvifMediaForms::Media1, Auth::Token);
    r.api->Rec() = "Profile_1";
    r.api->Live() = "Profile_1";
    r.api->Mobile() = "Profile_1";
    Script(r.cam, "GetProfile", Profile("Profile_1", "", "AAC"));
    Script(r.cam, "GetAudioEncoderConfigurations", EncoderConf("AE_7", "G726"));
    r.cam.Soap().AnswerRaw("GetCompatibleAudioSourceConfigurations", ReceiverFault());
    Script(r.cam, "GetAudioSourceConfigurations", kSrcConf);
    Script(r.cam, "AddAudioSourceConfiguration", "");
    Script(r.cam, "AddAudioEncoderConfiguration", "");
    EXPECT_EQ(0, r.api->SetAudio(3));
    // One profile only; the first of all audio sources when no compatible one is told.
    EXPECT_EQ(1u, r.cam.Answered("GetProfile").size());
    const auto src = r.cam.Answered("AddAudioSourceConfiguration");
    ASSERT_EQ(1u, src.size());
    EXPECT_NE(std::string::npos, src[0].compact.find(">Profile_1<"));
    EXPECT_NE(std::string::npos, src[0].compact.find(">AudioSourceConfig_1<"));
    const auto enc = r.cam.Answered("AddAudioEncoderConfiguration");
    ASSERT_EQ(1u, enc.size());
    EXPECT_NE(std::string::npos, enc[0].compact.find("ConfigurationToken>AE_7<"));
    EXPECT_NE(std::string::npos, enc[0].compact.find("ProfileToken>Profile_1<"));
    EXPECT_TRUE(r.cam.Answered("SetAudioEncoderConfiguration").empty());
}
