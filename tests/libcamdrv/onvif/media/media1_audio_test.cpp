// Media client: audio source and encoder configurations on the wire, and the audio encoder set
// built from the camera's own configuration in its profiles, byte-checked.
#include <gtest/gtest.h>

#include "media_testrig.h"

using namespace media1test;

namespace {

class Media1Audio : public CamTest<MediaRig> {};


}  // namespace

TEST_P(Media1Audio, ListsOptionsAndAttach)
{
    rig.Serve("GetAudioSourceConfigurations");
    std::list<OVF_MED_AUD_SRC_CONF> srcs;
    ASSERT_EQ(0, rig.client.GetAudioSourceConfigurations(srcs));
    ASSERT_EQ(2u, srcs.size());
    EXPECT_EQ("AudioSourceConfigToken", srcs.front().Token);
    EXPECT_EQ("AudioSourceChannel_2", srcs.back().SourceToken);

    rig.ServeAs("GetCompatibleAudioSourceConfigurations", "GetAudioSourceConfigurations");
    std::list<OVF_MED_AUD_SRC_CONF> compatible;
    ASSERT_EQ(0, rig.client.GetCompatibleAudioSourceConfigurations("Profile_1", compatible));
    EXPECT_EQ(2u, compatible.size());
    EXPECT_EQ("<GetCompatibleAudioSourceConfigurations " + kTrt +
                  "><ProfileToken>Profile_1</ProfileToken></GetCompatibleAudioSourceConfigurations>",
              rig.Only("GetCompatibleAudioSourceConfigurations").body);

    rig.Serve("GetAudioEncoderConfigurations");
    std::list<OVF_MED_AUD_ENC_CONF> encs;
    ASSERT_EQ(0, rig.client.GetAudioEncoderConfigurations(encs));
    ASSERT_EQ(2u, encs.size());
    EXPECT_EQ("AudioEncoder_1", encs.front().Name);
    EXPECT_EQ("G711", encs.front().Encoding);
    EXPECT_EQ("", encs.front().Bitrate);  // not read
    EXPECT_EQ("", encs.back().Name);      // none given
    EXPECT_EQ("AAC", encs.back().Encoding);

    rig.Serve("GetAudioEncoderConfigurationOptions");
    std::list<OVF_MED_AUD_CODEC> codecs;
    ASSERT_EQ(0, rig.client.GetAudioEncoderConfigurationOptions("AudioEncoderToken_1", codecs));
    EXPECT_EQ("<GetAudioEncoderConfigurationOptions " + kTrt +
                  "><ConfigurationToken>AudioEncoderToken_1</ConfigurationToken></GetAudioEncoderConfigurationOptions>",
              rig.Only("GetAudioEncoderConfigurationOptions").body);
    ASSERT_EQ(2u, codecs.size());
    EXPECT_EQ("G711", codecs.front().Encoding);
    EXPECT_EQ("64", codecs.front().BitrateList);  // the first item only
    EXPECT_EQ("8", codecs.front().SampleRateList);
    EXPECT_EQ("AAC", codecs.back().Encoding);
    EXPECT_EQ("16", codecs.back().SampleRateList);
    rig.cam.ClearCalls();
    codecs.clear();
    ASSERT_EQ(0, rig.client.GetAudioEncoderConfigurationOptions("", codecs));
    EXPECT_EQ("<GetAudioEncoderConfigurationOptions " + kTrt + "/>", rig.Only("GetAudioEncoderConfigurationOptions").body);

    rig.ServeEmpty("AddAudioSourceConfiguration");
    rig.ServeEmpty("AddAudioEncoderConfiguration");
    EXPECT_EQ(0, rig.client.AddAudioSourceConfiguration("A", "B"));
    EXPECT_EQ("<AddAudioSourceConfiguration " + kTrt + "><ProfileToken>B</ProfileToken><ConfigurationToken>A"
              "</ConfigurationToken></AddAudioSourceConfiguration>",
              rig.Only("AddAudioSourceConfiguration").body);
    EXPECT_EQ(0, rig.client.AddAudioEncoderConfiguration("A", "B"));
    EXPECT_EQ("<AddAudioEncoderConfiguration " + kTrt + "><ProfileToken>B</ProfileToken><ConfigurationToken>A"
              "</ConfigurationToken></AddAudioEncoderConfiguration>",
              rig.Only("AddAudioEncoderConfiguration").body);
}

TEST_P(Media1Audio, EncoderSetCarriesTheCamerasConfiguration)
{
    rig.Serve("GetProfiles");
    rig.ServeEmpty("SetAudioEncoderConfiguration");
    OVF_MED_AUD_ENC_CONF conf;
    conf.Token = "AudioEncoderToken_1";
    conf.Name = "ignored";
    conf.Encoding = "G711";
    conf.Bitrate = "64";
    conf.SampleRate = "16";
    ASSERT_EQ(0, rig.client.SetAudioEncoderConfiguration(conf));
    EXPECT_EQ(SetBody("SetAudioEncoderConfiguration", "AudioEncoderToken_1",
                      S("Name", "AudioEncoder_1") + S("UseCount", "1") + S("Encoding", "G711") + S("Bitrate", "64") +
                          S("SampleRate", "16") +
                          S("Multicast", "<Address><Type>IPv4</Type><IPv4Address>239.0.0.2</IPv4Address></Address>"
                                         "<Port>8602</Port><TTL>128</TTL><AutoStart>false</AutoStart>") +
                          S("SessionTimeout", "PT5S")),
              rig.Only("SetAudioEncoderConfiguration").body);
    EXPECT_EQ("ignored", conf.Name);
}

INSTANTIATE_TEST_SUITE_P(Cameras, Media1Audio, AllCams(), CamName);

TEST(Media1AudioSet, TemplateChoiceAndFailures)
{
    MediaRig rig;
    rig.TokenOnly();
    rig.Serve("GetProfiles");
    rig.ServeEmpty("SetAudioEncoderConfiguration");
    // A token of no profile: the last configuration of the profiles is the template.
    OVF_MED_AUD_ENC_CONF conf;
    conf.Token = "AudioEncoderToken_9";
    conf.Encoding = "AAC";
    conf.Bitrate = "32";
    conf.SampleRate = "16";
    ASSERT_EQ(0, rig.client.SetAudioEncoderConfiguration(conf));
    EXPECT_EQ(SetBody("SetAudioEncoderConfiguration", "AudioEncoderToken_9", S("Name", "AudioEncoder_2") + S("UseCount", "1") + S("Encoding", "AAC") +
                                                 S("Bitrate", "32") + S("SampleRate", "16") + S("SessionTimeout", "PT10S")),
              rig.Only("SetAudioEncoderConfiguration").body);

    // Profiles without audio encoders: 5, nothing set.
    rig.cam.ClearCalls();
    rig.Serve("GetProfiles", "GetProfile");
    EXPECT_EQ(5, rig.client.SetAudioEncoderConfiguration(conf));
    EXPECT_TRUE(rig.cam.Answered("SetAudioEncoderConfiguration").empty());
}

TEST(Media1AudioDefects, ListsAndOptionsReadDefensively)
{
    MediaRig rig;
    // An empty token on the second source: 1, the first appended.
    rig.ServeText("GetAudioSourceConfigurations",
                  Edit(Fixture("GetAudioSourceConfigurations"), "token=\"AudioSourceConfigToken_2\"", "token=\"\""));
    std::list<OVF_MED_AUD_SRC_CONF> srcs;
    EXPECT_EQ(1, rig.client.GetAudioSourceConfigurations(srcs));
    EXPECT_EQ(1u, srcs.size());
    // No configuration at all: 1, nothing appended.
    rig.ServeEmpty("GetAudioEncoderConfigurations");
    std::list<OVF_MED_AUD_ENC_CONF> encs;
    EXPECT_EQ(1, rig.client.GetAudioEncoderConfigurations(encs));
    EXPECT_TRUE(encs.empty());

    // Options whose first element lacks Encoding: 0 and an empty list; a BitrateList without
    // items ends the walk after the records before it.
    rig.ServeText("GetAudioEncoderConfigurationOptions",
                  Edit(Fixture("GetAudioEncoderConfigurationOptions"), "<tt:Encoding>G711</tt:Encoding>", ""));
    std::list<OVF_MED_AUD_CODEC> codecs;
    EXPECT_EQ(0, rig.client.GetAudioEncoderConfigurationOptions("", codecs));
    EXPECT_TRUE(codecs.empty());
    rig.ServeText("GetAudioEncoderConfigurationOptions",
                  Edit(Fixture("GetAudioEncoderConfigurationOptions"), "<tt:Items>32</tt:Items>\n          </tt:BitrateList>",
                       "</tt:BitrateList>"));
    EXPECT_EQ(0, rig.client.GetAudioEncoderConfigurationOptions("", codecs));
    ASSERT_EQ(1u, codecs.size());
    EXPECT_EQ("G711", codecs.front().Encoding);
    rig.ServeEmpty("GetAudioEncoderConfigurationOptions");
    EXPECT_EQ(0, rig.client.GetAudioEncoderConfigurationOptions("", codecs));
    EXPECT_EQ(1u, codecs.size());

    rig.cam.Answer("GetAudioSourceConfigurations", "fault-ActionNotSupported.xml", 500);
    EXPECT_NE(0, rig.client.GetAudioSourceConfigurations(srcs));
    EXPECT_EQ(1u, srcs.size());
}
