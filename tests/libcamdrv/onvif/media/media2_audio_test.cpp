// Media 2 client: audio source, encoder, output and decoder configurations, their options and
// sets, and the generic attach and detach behind the typed Add and Remove operations, on the
// wire against the SOAP fake camera.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "media_testrig.h"

using namespace media2test;

namespace {

class Media2Audio : public CamTest<Media2Rig> {};

}  // namespace

TEST_P(Media2Audio, ListsConfigurations)
{
    rig.Serve("GetAudioSourceConfigurations");
    std::list<OVF_MED_AUD_SRC_CONF> srcs;
    ASSERT_EQ(0, rig.client.GetAudioSourceConfigurations(srcs));
    EXPECT_EQ("<GetAudioSourceConfigurations " + kTr2 + "/>", rig.Only("GetAudioSourceConfigurations").body);
    ASSERT_EQ(1u, srcs.size());
    EXPECT_EQ("AudioSourceConfigToken", srcs.front().Token);
    EXPECT_EQ("2", srcs.front().UseCount);
    EXPECT_EQ("AudioSourceChannel", srcs.front().SourceToken);

    rig.Serve("GetAudioEncoderConfigurations");
    std::list<OVF_MED_AUD_ENC_CONF> encs;
    ASSERT_EQ(0, rig.client.GetAudioEncoderConfigurations(encs));
    ASSERT_EQ(2u, encs.size());
    EXPECT_EQ("AudioEncoderToken_1", encs.front().Token);
    EXPECT_EQ("AudioEncoderConfig", encs.front().Name);
    EXPECT_EQ("PCMU", encs.front().Encoding);
    EXPECT_EQ("", encs.front().Bitrate);
    EXPECT_EQ("MP4A-LATM", encs.back().Encoding);

    rig.Serve("GetAudioOutputConfigurations");
    std::vector<OVF_MED_AUD_OUT_CONF> outs;
    ASSERT_EQ(0, rig.client.GetAudioOutputConfigurations(outs));
    EXPECT_EQ("<GetAudioOutputConfigurations " + kTr2 + "/>", rig.Only("GetAudioOutputConfigurations").body);
    rig.cam.ClearCalls();
    ASSERT_EQ(0, rig.client.GetCompatibleAudioOutputConfigurations("Profile_1", outs));
    EXPECT_EQ("<GetAudioOutputConfigurations " + kTr2 + "><ProfileToken>Profile_1</ProfileToken></GetAudioOutputConfigurations>",
              rig.Only("GetAudioOutputConfigurations").body);
    rig.cam.ClearCalls();
    ASSERT_EQ(0, rig.client.GetAudioOutputConfigurations("C&1", "Profile_1", outs));
    EXPECT_EQ("<GetAudioOutputConfigurations " + kTr2 +
                  "><ConfigurationToken>C&amp;1</ConfigurationToken><ProfileToken>Profile_1</ProfileToken>"
                  "</GetAudioOutputConfigurations>",
              rig.Only("GetAudioOutputConfigurations").body);
    ASSERT_EQ(3u, outs.size());
    EXPECT_EQ("AudioOutputConfigToken", outs[0].Token);
    EXPECT_EQ("AudioOutputConfig", outs[0].Name);
    EXPECT_EQ("AudioOutputToken", outs[0].OutputToken);
    EXPECT_EQ("www.onvif.org/ver20/HalfDuplex/Auto", outs[0].SendPrimacy);
    EXPECT_EQ("10", outs[0].OutputLevel);

    rig.Serve("GetAudioDecoderConfigurations");
    std::vector<OVF_MED_AUD_DEC_CONF> decs;
    ASSERT_EQ(0, rig.client.GetCompatibleAudioDecoderConfigurations("Profile_1", decs));
    EXPECT_EQ("<GetAudioDecoderConfigurations " + kTr2 + "><ProfileToken>Profile_1</ProfileToken></GetAudioDecoderConfigurations>",
              rig.Only("GetAudioDecoderConfigurations").body);
    ASSERT_EQ(1u, decs.size());
    EXPECT_EQ("AudioDecoderConfigToken", decs[0].Token);
    EXPECT_EQ("AudioDecoderConfig", decs[0].Name);
    EXPECT_EQ("2", decs[0].UseCount);
}

TEST_P(Media2Audio, ReadsOptions)
{
    rig.Serve("GetAudioEncoderConfigurationOptions");
    std::list<OVF_MED_AUD_CODEC> codecs;
    ASSERT_EQ(0, rig.client.GetAudioEncoderConfigurationOptions("AudioEncoderToken_1", codecs));
    EXPECT_EQ("<GetAudioEncoderConfigurationOptions " + kTr2 + "><ConfigurationToken " + kTr2 +
                  ">AudioEncoderToken_1</ConfigurationToken></GetAudioEncoderConfigurationOptions>",
              rig.Only("GetAudioEncoderConfigurationOptions").body);
    ASSERT_EQ(3u, codecs.size());
    auto it = codecs.begin();
    EXPECT_EQ("PCMU", it->Encoding);
    EXPECT_EQ("64", it->BitrateList);  // a single item
    EXPECT_EQ("8", it->SampleRateList);
    ++it;
    EXPECT_EQ("MP4A-LATM", it->Encoding);
    EXPECT_EQ("32", it->BitrateList);  // the first of three
    EXPECT_EQ("16", it->SampleRateList);
    ++it;
    EXPECT_EQ("G726", it->Encoding);  // no lists: still listed
    EXPECT_EQ("", it->BitrateList);

    rig.Serve("GetAudioOutputConfigurationOptions");
    OVF_MED_AUD_OUT_CONF_OPT out;
    ASSERT_EQ(0, rig.client.GetAudioOutputConfigurationOptions("AudioOutputConfigToken", out));
    EXPECT_EQ("<GetAudioOutputConfigurationOptions " + kTr2 +
                  "><ConfigurationToken>AudioOutputConfigToken</ConfigurationToken></GetAudioOutputConfigurationOptions>",
              rig.Only("GetAudioOutputConfigurationOptions").body);
    EXPECT_EQ((std::vector<std::string>{"AudioOutputToken", "AudioOutputToken_2"}), out.OutputTokensAvailable);
    ASSERT_EQ(3u, out.SendPrimacyOptions.size());
    EXPECT_EQ("www.onvif.org/ver20/HalfDuplex/Server", out.SendPrimacyOptions[0]);
    EXPECT_EQ("0", out.OutputLevelRangeMin);
    EXPECT_EQ("100", out.OutputLevelRangeMax);

    rig.Serve("GetAudioDecoderConfigurationOptions");
    OVF_MED_AUD_DEC_CONF_OPT dec;
    ASSERT_EQ(0, rig.client.GetAudioDecoderConfigurationOptions("AudioDecoderConfigToken", dec));
    EXPECT_EQ("<GetAudioDecoderConfigurationOptions " + kTr2 +
                  "><ConfigurationToken>AudioDecoderConfigToken</ConfigurationToken></GetAudioDecoderConfigurationOptions>",
              rig.Only("GetAudioDecoderConfigurationOptions").body);
    ASSERT_EQ(2u, dec.DecOptions.size());
    EXPECT_EQ("PCMU", dec.DecOptions[0].Encoding);
    EXPECT_EQ((std::vector<std::string>{"64", "32"}), dec.DecOptions[0].Bitrate);
    EXPECT_EQ((std::vector<std::string>{"8"}), dec.DecOptions[0].SampleRateRange);
    EXPECT_EQ((std::vector<std::string>{"16"}), dec.DecOptions[1].Bitrate);
    EXPECT_TRUE(dec.DecOptions[1].SampleRateRange.empty());
    rig.cam.ClearCalls();
    ASSERT_EQ(0, rig.client.GetAudioDecoderConfigurationOptions("", "Profile_1", dec));
    EXPECT_EQ("<GetAudioDecoderConfigurationOptions " + kTr2 +
                  "><ProfileToken>Profile_1</ProfileToken></GetAudioDecoderConfigurationOptions>",
              rig.Only("GetAudioDecoderConfigurationOptions").body);
}

TEST_P(Media2Audio, SetsEncoderAndOutput)
{
    rig.Serve("GetAudioEncoderConfigurations");
    rig.ServeEmpty("SetAudioEncoderConfiguration");
    OVF_MED_AUD_ENC_CONF enc;
    enc.Token = "AudioEncoderToken_1";
    enc.Encoding = "MP4A-LATM";
    enc.Bitrate = "32";
    enc.SampleRate = "16";
    ASSERT_EQ(0, rig.client.SetAudioEncoderConfiguration(enc));
    EXPECT_EQ("<GetAudioEncoderConfigurations " + kTr2 + "/>", rig.Only("GetAudioEncoderConfigurations").body);
    // The camera's elements in its order, with the record's encoding, bitrate and sample rate.
    EXPECT_EQ("<SetAudioEncoderConfiguration " + kTr2 + "><Configuration token=\"AudioEncoderToken_1\"><Name " + kTt +
                  ">AudioEncoderConfig</Name><UseCount " + kTt + ">1</UseCount><Encoding " + kTt +
                  ">MP4A-LATM</Encoding><Multicast " + kTt +
                  "><Address><Type>IPv4</Type><IPv4Address>239.0.0.2</IPv4Address></Address><Port>8862</Port>"
                  "<TTL>128</TTL><AutoStart>false</AutoStart></Multicast><Bitrate " + kTt + ">32</Bitrate><SampleRate " +
                  kTt + ">16</SampleRate></Configuration></SetAudioEncoderConfiguration>",
              rig.Only("SetAudioEncoderConfiguration").body);

    rig.ServeEmpty("SetAudioOutputConfiguration");
    OVF_MED_AUD_OUT_CONF out;
    out.Token = "AudioOutputConfigToken";
    out.Name = "Out <1>";
    out.UseCount = "2";
    out.OutputToken = "AudioOutputToken";
    out.OutputLevel = "55";
    ASSERT_EQ(0, rig.client.SetAudioOutputConfiguration(out));
    EXPECT_EQ("<SetAudioOutputConfiguration " + kTr2 + "><Configuration token=\"AudioOutputConfigToken\"><Name " + kTt +
                  ">Out &lt;1&gt;</Name><UseCount " + kTt + ">2</UseCount><OutputToken " + kTt +
                  ">AudioOutputToken</OutputToken><OutputLevel " + kTt + ">55</OutputLevel></Configuration>"
                  "</SetAudioOutputConfiguration>",
              rig.Only("SetAudioOutputConfiguration").body);
    rig.cam.ClearCalls();
    out.SendPrimacy = "www.onvif.org/ver20/HalfDuplex/Client";
    ASSERT_EQ(0, rig.client.SetAudioOutputConfiguration(out));
    EXPECT_NE(std::string::npos, rig.Only("SetAudioOutputConfiguration")
                                     .body.find("</OutputToken><SendPrimacy " + kTt +
                                                ">www.onvif.org/ver20/HalfDuplex/Client</SendPrimacy><OutputLevel"));
}

TEST_P(Media2Audio, TypedAttachAndDetach)
{
    rig.ServeEmpty("AddConfiguration");
    rig.ServeEmpty("RemoveConfiguration");
    using Op = int (OnvifMedia2Service::*)(const std::string&, const std::string&);
    const struct {
        Op op;
        const char* request;
        const char* type;
    } cases[] = {
        {&OnvifMedia2Service::AddAudioEncoderConfiguration, "AddConfiguration", "AudioEncoder"},
        {&OnvifMedia2Service::AddAudioSourceConfiguration, "AddConfiguration", "AudioSource"},
        {&OnvifMedia2Service::AddAudioOutputConfiguration, "AddConfiguration", "AudioOutput"},
        {&OnvifMedia2Service::AddAudioDecoderConfiguration, "AddConfiguration", "AudioDecoder"},
        {&OnvifMedia2Service::AddPTZConfiguration, "AddConfiguration", "PTZ"},
        {&OnvifMedia2Service::RemoveAudioOutputConfiguration, "RemoveConfiguration", "AudioOutput"},
        {&OnvifMedia2Service::RemoveAudioDecoderConfiguration, "RemoveConfiguration", "AudioDecoder"},
    };
    for (const auto& c : cases) {
        rig.cam.ClearCalls();
        // Configuration token first, profile token second.
        ASSERT_EQ(0, (rig.client.*c.op)("A&", "B")) << c.type;
        EXPECT_EQ(std::string("<") + c.request + " " + kTr2 + "><ProfileToken>B</ProfileToken><Configuration><Type>" +
                      c.type + "</Type><Token>A&amp;</Token></Configuration></" + c.request + ">",
                  rig.Only(c.request).body)
            << c.type;
    }
    // Through the media service interface, and the generic form with an empty token.
    rig.cam.ClearCalls();
    OnvifMediaServiceBase& media = rig.client;
    ASSERT_EQ(0, media.AddPTZConfiguration("A", "B"));
    EXPECT_NE(std::string::npos, rig.Only("AddConfiguration").body.find("<Type>PTZ</Type><Token>A</Token>"));
    rig.cam.ClearCalls();
    ASSERT_EQ(0, rig.client.AddConfiguration("VideoEncoder", "", "Profile_1"));
    EXPECT_EQ("<AddConfiguration " + kTr2 +
                  "><ProfileToken>Profile_1</ProfileToken><Configuration><Type>VideoEncoder</Type><Token/></Configuration>"
                  "</AddConfiguration>",
              rig.Only("AddConfiguration").body);
}

INSTANTIATE_TEST_SUITE_P(Cameras, Media2Audio, AllCams(), CamName);

TEST(Media2AudioDefects, ConfigurationListsReadDefensively)
{
    Media2Rig rig;
    owtest::LogCapture log;
    // A source token present but empty fails the list.
    std::list<OVF_MED_AUD_SRC_CONF> srcs;
    rig.ServeText("GetAudioSourceConfigurations",
                  Edit(Fixture("GetAudioSourceConfigurations"), "token=\"AudioSourceConfigToken\"", "token=\"\""));
    EXPECT_EQ(1, rig.client.GetAudioSourceConfigurations(srcs));
    EXPECT_TRUE(srcs.empty());
    EXPECT_TRUE(log.Contains("Audio source conf token is empty."));
    // An output or decoder configuration with an empty token is accepted.
    std::vector<OVF_MED_AUD_OUT_CONF> outs;
    rig.ServeText("GetAudioOutputConfigurations",
                  Edit(Fixture("GetAudioOutputConfigurations"), "token=\"AudioOutputConfigToken\"", "token=\"\""));
    EXPECT_EQ(0, rig.client.GetAudioOutputConfigurations(outs));
    ASSERT_EQ(1u, outs.size());
    EXPECT_EQ("", outs[0].Token);
    std::vector<OVF_MED_AUD_DEC_CONF> decs;
    rig.ServeText("GetAudioDecoderConfigurations",
                  Edit(Fixture("GetAudioDecoderConfigurations"), "token=\"AudioDecoderConfigToken\"", "token=\"\""));
    EXPECT_EQ(0, rig.client.GetAudioDecoderConfigurations(decs));
    EXPECT_EQ(1u, decs.size());
    // An output without SendPrimacy fails the list.
    rig.ServeText("GetAudioOutputConfigurations",
                  Edit(Fixture("GetAudioOutputConfigurations"),
                       "<tt:SendPrimacy>www.onvif.org/ver20/HalfDuplex/Auto</tt:SendPrimacy>", ""));
    outs.clear();
    EXPECT_EQ(1, rig.client.GetAudioOutputConfigurations(outs));
    EXPECT_TRUE(outs.empty());
    EXPECT_TRUE(log.Contains("Get audio output conf SendPrimacy [] failed."));
    // A Name given twice leaves the field as it was; the parse still succeeds.
    std::list<OVF_MED_AUD_ENC_CONF> encs;
    rig.ServeText("GetAudioEncoderConfigurations",
                  Edit(Fixture("GetAudioEncoderConfigurations"), "<tt:Name>AudioEncoderConfig</tt:Name>",
                       "<tt:Name>a</tt:Name><tt:Name>b</tt:Name>"));
    EXPECT_EQ(0, rig.client.GetAudioEncoderConfigurations(encs));
    ASSERT_EQ(2u, encs.size());
    EXPECT_EQ("", encs.front().Name);
    // No configuration at all.
    rig.ServeEmpty("GetAudioDecoderConfigurations");
    EXPECT_EQ(1, rig.client.GetAudioDecoderConfigurations(decs));
}

TEST(Media2AudioDefects, OptionsReadDefensively)
{
    Media2Rig rig;
    // The second encoder options lack Encoding: 1, the first stays.
    std::list<OVF_MED_AUD_CODEC> codecs;
    rig.ServeText("GetAudioEncoderConfigurationOptions",
                  Edit(Fixture("GetAudioEncoderConfigurationOptions"), "<tt:Encoding>MP4A-LATM</tt:Encoding>", ""));
    EXPECT_EQ(1, rig.client.GetAudioEncoderConfigurationOptions("", codecs));
    ASSERT_EQ(1u, codecs.size());
    EXPECT_EQ("PCMU", codecs.front().Encoding);
    rig.ServeEmpty("GetAudioEncoderConfigurationOptions");
    EXPECT_EQ(1, rig.client.GetAudioEncoderConfigurationOptions("", codecs));
    rig.cam.ClearCalls();
    EXPECT_EQ(1, rig.client.GetAudioEncoderConfigurationOptions("", codecs));
    EXPECT_EQ("<GetAudioEncoderConfigurationOptions " + kTr2 + "/>", rig.Only("GetAudioEncoderConfigurationOptions").body);

    // Decoder options without Encoding: 1 after the ones before.
    OVF_MED_AUD_DEC_CONF_OPT dec;
    rig.ServeText("GetAudioDecoderConfigurationOptions",
                  Edit(Fixture("GetAudioDecoderConfigurationOptions"), "<tt:Encoding>G726</tt:Encoding>", ""));
    EXPECT_EQ(1, rig.client.GetAudioDecoderConfigurationOptions("", dec));
    EXPECT_EQ(1u, dec.DecOptions.size());
    // Output options with nothing optional: 0, the fields empty.
    rig.ServeResponse("GetAudioOutputConfigurationOptions", "<tr2:Options/>");
    OVF_MED_AUD_OUT_CONF_OPT out;
    EXPECT_EQ(0, rig.client.GetAudioOutputConfigurationOptions("", out));
    EXPECT_TRUE(out.OutputTokensAvailable.empty());
    EXPECT_EQ("", out.OutputLevelRangeMin);
    rig.ServeEmpty("GetAudioOutputConfigurationOptions");
    EXPECT_EQ(1, rig.client.GetAudioOutputConfigurationOptions("", out));
}

TEST(Media2AudioDefects, EncoderSetTemplateChoice)
{
    Media2Rig rig;
    rig.TokenOnly();
    rig.Serve("GetAudioEncoderConfigurations");
    rig.ServeEmpty("SetAudioEncoderConfiguration");
    // A token the camera does not list: its last configuration (no Multicast) with our token.
    OVF_MED_AUD_ENC_CONF enc;
    enc.Token = "Other<1>";
    enc.Encoding = "PCMU";
    enc.Bitrate = "64";
    enc.SampleRate = "8";
    ASSERT_EQ(0, rig.client.SetAudioEncoderConfiguration(enc));
    EXPECT_EQ("<SetAudioEncoderConfiguration " + kTr2 + "><Configuration token=\"Other&lt;1&gt;\"><Name " + kTt +
                  ">AudioEncoderConfig2</Name><UseCount " + kTt + ">0</UseCount><Encoding " + kTt + ">PCMU</Encoding><Bitrate " +
                  kTt + ">64</Bitrate><SampleRate " + kTt + ">8</SampleRate></Configuration></SetAudioEncoderConfiguration>",
              rig.Only("SetAudioEncoderConfiguration").body);
    // An attach answered with a fault is not sent a second time.
    rig.cam.Answer("AddConfiguration", "fault-InvalidArgVal.xml", 400);
    rig.cam.ClearCalls();
    EXPECT_EQ(4, rig.client.AddAudioSourceConfiguration("A", "B"));
    EXPECT_EQ(1u, rig.cam.Answered("AddConfiguration").size());
}
