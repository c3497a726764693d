// Media client: audio outputs, audio output and decoder configurations and their options on
// the wire; defective lists.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "media_testrig.h"

using namespace media1test;

namespace {

class Media1AudioOut : public CamTest<MediaRig> {};

}  // namespace

TEST_P(Media1AudioOut, OutputsAndDecoders)
{
    rig.Serve("GetAudioOutputs");
    std::vector<std::string> outputs;
    ASSERT_EQ(0, rig.client.GetAudioOutputs(outputs));
    EXPECT_EQ((std::vector<std::string>{"AudioOutputToken", "AudioOutputToken_2"}), outputs);  // one without token

    rig.Serve("GetAudioOutputConfigurations");
    rig.ServeAs("GetCompatibleAudioOutputConfigurations", "GetAudioOutputConfigurations");
    std::vector<OVF_MED_AUD_OUT_CONF> confs;
    ASSERT_EQ(0, rig.client.GetAudioOutputConfigurations(confs));
    ASSERT_EQ(0, rig.client.GetCompatibleAudioOutputConfigurations("Profile_1", confs));
    EXPECT_EQ("<GetCompatibleAudioOutputConfigurations " + kTrt +
                  "><ProfileToken>Profile_1</ProfileToken></GetCompatibleAudioOutputConfigurations>",
              rig.Only("GetCompatibleAudioOutputConfigurations").body);
    ASSERT_EQ(4u, confs.size());
    EXPECT_EQ("AudioOutputConfigToken", confs[0].Token);
    EXPECT_EQ("AudioOutputConfig", confs[0].Name);
    EXPECT_EQ("www.onvif.org/ver20/HalfDuplex/Auto", confs[0].SendPrimacy);
    EXPECT_EQ("10", confs[0].OutputLevel);
    EXPECT_EQ("", confs[1].SendPrimacy);
    EXPECT_EQ("AudioOutputToken_2", confs[1].OutputToken);

    rig.Serve("GetAudioOutputConfiguration");
    OVF_MED_AUD_OUT_CONF one;
    ASSERT_EQ(0, rig.client.GetAudioOutputConfiguration("AudioOutputConfigToken", one));
    EXPECT_EQ("AudioOutputToken", one.OutputToken);

    rig.Serve("GetAudioOutputConfigurationOptions");
    OVF_MED_AUD_OUT_CONF_OPT outOpt;
    ASSERT_EQ(0, rig.client.GetAudioOutputConfigurationOptions("", outOpt));
    EXPECT_EQ("<GetAudioOutputConfigurationOptions " + kTrt + "/>", rig.Only("GetAudioOutputConfigurationOptions").body);
    EXPECT_EQ((std::vector<std::string>{"AudioOutputToken", "AudioOutputToken_2"}), outOpt.OutputTokensAvailable);
    EXPECT_EQ(2u, outOpt.SendPrimacyOptions.size());
    EXPECT_EQ("0", outOpt.OutputLevelRangeMin);
    EXPECT_EQ("100", outOpt.OutputLevelRangeMax);

    rig.Serve("GetAudioDecoderConfigurations");
    rig.ServeAs("GetCompatibleAudioDecoderConfigurations", "GetAudioDecoderConfigurations");
    std::vector<OVF_MED_AUD_DEC_CONF> decs;
    ASSERT_EQ(0, rig.client.GetAudioDecoderConfigurations(decs));
    ASSERT_EQ(0, rig.client.GetCompatibleAudioDecoderConfigurations("Profile_1", decs));
    ASSERT_EQ(2u, decs.size());
    EXPECT_EQ("AudioDecoderConfigToken", decs[1].Token);
    EXPECT_EQ("1", decs[1].UseCount);

    rig.Serve("GetAudioDecoderConfigurationOptions");
    OVF_MED_AUD_DEC_CONF_OPT decOpt;
    ASSERT_EQ(0, rig.client.GetAudioDecoderConfigurationOptions("AudioDecoderConfigToken", decOpt));
    EXPECT_EQ("<GetAudioDecoderConfigurationOptions " + kTrt + "><ConfigurationToken>AudioDecoderConfigToken"
              "</ConfigurationToken></GetAudioDecoderConfigurationOptions>",
              rig.Only("GetAudioDecoderConfigurationOptions").body);
    ASSERT_EQ(2u, decOpt.DecOptions.size());
    EXPECT_EQ("G711", decOpt.DecOptions[0].Encoding);
    EXPECT_EQ((std::vector<std::string>{"64"}), decOpt.DecOptions[0].Bitrate);
    EXPECT_EQ((std::vector<std::string>{"8", "16"}), decOpt.DecOptions[0].SampleRateRange);
    EXPECT_EQ("AAC", decOpt.DecOptions[1].Encoding);
    EXPECT_EQ((std::vector<std::string>{"32", "64"}), decOpt.DecOptions[1].Bitrate);
}

TEST_P(Media1AudioOut, WritesAttachesAndDetaches)
{
    for (const char* op : {"SetAudioOutputConfiguration", "SetAudioDecoderConfiguration", "AddAudioOutputConfiguration",
                           "AddAudioDecoderConfiguration", "RemoveAudioOutputConfiguration",
                           "RemoveAudioDecoderConfiguration"}) {
        rig.ServeEmpty(op);
    }
    OVF_MED_AUD_OUT_CONF out{"AudioOutputConfigToken", "Out <1>", "1", "AudioOutputToken", "", "7"};
    EXPECT_EQ(0, rig.client.SetAudioOutputConfiguration(out));
    const std::string head = "<SetAudioOutputConfiguration " + kTrt + "><Configuration token=\"AudioOutputConfigToken\">" +
                             S("Name", "Out &lt;1&gt;") + S("UseCount", "1") + S("OutputToken", "AudioOutputToken");
    const std::string tail = S("OutputLevel", "7") +
                             "</Configuration><ForcePersistence>false</ForcePersistence></SetAudioOutputConfiguration>";
    EXPECT_EQ(head + tail, rig.Only("SetAudioOutputConfiguration").body);
    rig.cam.ClearCalls();
    out.SendPrimacy = "www.onvif.org/ver20/HalfDuplex/Server";
    EXPECT_EQ(0, rig.client.SetAudioOutputConfiguration(out));
    EXPECT_EQ(head + S("SendPrimacy", "www.onvif.org/ver20/HalfDuplex/Server") + tail,
              rig.Only("SetAudioOutputConfiguration").body);

    EXPECT_EQ(0, rig.client.SetAudioDecoderConfiguration({"AudioDecoderConfigToken", "Dec", "1"}));
    EXPECT_EQ("<SetAudioDecoderConfiguration " + kTrt + "><Configuration token=\"AudioDecoderConfigToken\">" +
                  S("Name", "Dec") + S("UseCount", "1") +
                  "</Configuration><ForcePersistence>false</ForcePersistence></SetAudioDecoderConfiguration>",
              rig.Only("SetAudioDecoderConfiguration").body);

    OnvifMediaServiceBase& base = rig.client;  // the driver's view
    EXPECT_EQ(0, base.AddAudioOutputConfiguration("A", "B"));
    EXPECT_EQ(0, base.AddAudioDecoderConfiguration("A", "B"));
    EXPECT_EQ(0, base.RemoveAudioOutputConfiguration("A", "B"));
    EXPECT_EQ(0, base.RemoveAudioDecoderConfiguration("A", "B"));
    const std::string pair = "<ProfileToken>B</ProfileToken><ConfigurationToken>A</ConfigurationToken>";
    EXPECT_EQ("<AddAudioOutputConfiguration " + kTrt + ">" + pair + "</AddAudioOutputConfiguration>",
              rig.Only("AddAudioOutputConfiguration").body);
    EXPECT_EQ("<AddAudioDecoderConfiguration " + kTrt + ">" + pair + "</AddAudioDecoderConfiguration>",
              rig.Only("AddAudioDecoderConfiguration").body);
    EXPECT_EQ("<RemoveAudioOutputConfiguration " + kTrt + "><ProfileToken>B</ProfileToken></RemoveAudioOutputConfiguration>",
              rig.Only("RemoveAudioOutputConfiguration").body);
    EXPECT_EQ("<RemoveAudioDecoderConfiguration " + kTrt + "><ProfileToken>B</ProfileToken></RemoveAudioDecoderConfiguration>",
              rig.Only("RemoveAudioDecoderConfiguration").body);
}

INSTANTIATE_TEST_SUITE_P(Cameras, Media1AudioOut, AllCams(), CamName);

TEST(Media1AudioOutDefects, ListsAndOptionsReadDefensively)
{
    MediaRig rig;
    rig.ServeText("GetAudioOutputConfigurations",
                  Edit(Fixture("GetAudioOutputConfigurations"), "token=\"AudioOutputConfigToken_2\"", "token=\"\""));
    std::vector<OVF_MED_AUD_OUT_CONF> confs;
    EXPECT_EQ(1, rig.client.GetAudioOutputConfigurations(confs));
    EXPECT_EQ(1u, confs.size());
    rig.ServeEmpty("GetAudioDecoderConfigurations");
    std::vector<OVF_MED_AUD_DEC_CONF> decs;
    EXPECT_EQ(1, rig.client.GetAudioDecoderConfigurations(decs));
    EXPECT_TRUE(decs.empty());
    rig.ServeEmpty("GetAudioOutputConfiguration");
    OVF_MED_AUD_OUT_CONF one;
    EXPECT_EQ(1, rig.client.GetAudioOutputConfiguration("x", one));

    // Options holding only an Extension; output options without a level range.
    std::string ext = Fixture("GetAudioDecoderConfigurationOptions");
    const size_t a = ext.find("<tt:G711DecOptions>");
    ext.erase(a, ext.find("<tt:Extension/>") - a);
    rig.ServeText("GetAudioDecoderConfigurationOptions", ext);
    OVF_MED_AUD_DEC_CONF_OPT decOpt;
    EXPECT_EQ(0, rig.client.GetAudioDecoderConfigurationOptions("", decOpt));
    EXPECT_TRUE(decOpt.DecOptions.empty());
    rig.ServeEmpty("GetAudioOutputConfigurationOptions");
    OVF_MED_AUD_OUT_CONF_OPT outOpt;
    owtest::LogCapture log;
    EXPECT_EQ(0, rig.client.GetAudioOutputConfigurationOptions("", outOpt));
    EXPECT_EQ("", outOpt.OutputLevelRangeMin);
    EXPECT_TRUE(outOpt.OutputTokensAvailable.empty());
    EXPECT_TRUE(log.Contains("Get minimum level range failed.") && log.Contains("Get maximum level range failed."));

    rig.cam.Answer("SetAudioOutputConfiguration", "fault-InvalidArgVal.xml", 400);
    EXPECT_EQ(4, rig.client.SetAudioOutputConfiguration(one));
}
