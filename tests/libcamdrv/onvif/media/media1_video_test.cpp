// Media client: video source and encoder configurations on the wire, and the encoder set built
// from the camera's own configuration, byte-checked as the camera receives it.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "media_testrig.h"

using namespace media1test;

namespace {

class Media1Video : public CamTest<MediaRig> {};

// The template's elements with the record's values, up to the codec section.
std::string Head(const std::string& name, const std::string& useCount, const std::string& encoding,
                 const std::string& size, const std::string& rate)
{
    const size_t x = size.find('x');
    return S("Name", name) + S("UseCount", useCount) + S("Encoding", encoding) +
           S("Resolution", "<Width>" + size.substr(0, x) + "</Width><Height>" + size.substr(x + 1) + "</Height>") +
           S("Quality", "5") + S("RateControl", rate);
}

}  // namespace

TEST_P(Media1Video, ListsAndSourceConfiguration)
{
    rig.Serve("GetVideoSourceConfigurations");
    std::list<OVF_MED_VDO_SRC_CONF> srcs;
    ASSERT_EQ(0, rig.client.GetVideoSourceConfigurations(srcs));
    EXPECT_EQ("<GetVideoSourceConfigurations " + kTrt + "/>", rig.Only("GetVideoSourceConfigurations").body);
    ASSERT_EQ(2u, srcs.size());
    EXPECT_EQ("VideoSourceToken", srcs.front().Token);
    EXPECT_EQ("2", srcs.front().UseCount);
    EXPECT_EQ("OFF", srcs.front().RotateMode);  // found whatever the white space
    EXPECT_EQ("VideoSource_2", srcs.back().SourceToken);
    EXPECT_EQ("8", srcs.back().Bounds.X);
    EXPECT_EQ("16", srcs.back().Bounds.Y);
    EXPECT_EQ("1280", srcs.back().Bounds.Width);
    EXPECT_EQ("", srcs.back().RotateMode);

    rig.ServeAs("GetVideoSourceConfiguration", "GetVideoSourceConfigurations");
    OVF_MED_VDO_SRC_CONF one;
    rig.cam.ClearCalls();
    // The list reply holds Configurations, not Configuration: nothing read, still 0.
    ASSERT_EQ(0, rig.client.GetVideoSourceConfiguration("VideoSourceToken", one));
    EXPECT_EQ("<GetVideoSourceConfiguration " + kTrt + "><ConfigurationToken>VideoSourceToken</ConfigurationToken>"
              "</GetVideoSourceConfiguration>", rig.Only("GetVideoSourceConfiguration").body);
    EXPECT_EQ("", one.Token);
    rig.cam.ClearCalls();
    ASSERT_EQ(0, rig.client.GetVideoSourceConfiguration("", one));
    EXPECT_EQ("<GetVideoSourceConfiguration " + kTrt + "/>", rig.Only("GetVideoSourceConfiguration").body);

    rig.Serve("GetVideoEncoderConfigurations");
    std::list<OVF_MED_VDO_ENC_CONF> encs;
    ASSERT_EQ(0, rig.client.GetVideoEncoderConfigurations(encs));
    ASSERT_EQ(3u, encs.size());
    auto it = encs.begin();
    EXPECT_EQ("VideoEncoder_1", it->Name);
    EXPECT_EQ("H264", it->Encoding);
    EXPECT_EQ("50", it->GovLength);
    ++it;
    // Both MPEG4 and H264: the later one's values, whatever Encoding says.
    EXPECT_EQ("MPEG4", it->Encoding);
    EXPECT_EQ("60", it->GovLength);
    EXPECT_EQ("Baseline", it->Profile);
    ++it;
    EXPECT_EQ("JPEG", it->Encoding);
    EXPECT_EQ("512", it->BitrateLimit);
    EXPECT_EQ("10", it->FrameRateLimit);

    rig.ServeAs("GetCompatibleVideoEncoderConfigurations", "GetVideoEncoderConfigurations");
    std::list<OVF_MED_VDO_ENC_CONF> compatible;
    ASSERT_EQ(0, rig.client.GetCompatibleVideoEncoderConfigurations("Profile_1", compatible));
    EXPECT_EQ(3u, compatible.size());
    EXPECT_EQ("<GetCompatibleVideoEncoderConfigurations " + kTrt +
                  "><ProfileToken>Profile_1</ProfileToken></GetCompatibleVideoEncoderConfigurations>",
              rig.Only("GetCompatibleVideoEncoderConfigurations").body);

    rig.ServeEmpty("AddVideoSourceConfiguration");
    rig.ServeEmpty("AddVideoEncoderConfiguration");
    EXPECT_EQ(0, rig.client.AddVideoSourceConfiguration("Profile_3", "VideoSourceToken"));
    EXPECT_EQ("<AddVideoSourceConfiguration " + kTrt + "><ProfileToken>Profile_3</ProfileToken>"
              "<ConfigurationToken>VideoSourceToken</ConfigurationToken></AddVideoSourceConfiguration>",
              rig.Only("AddVideoSourceConfiguration").body);
    EXPECT_EQ(0, rig.client.AddVideoEncoderConfiguration("Profile_3", "VideoEncoderToken_3"));
    EXPECT_EQ("<AddVideoEncoderConfiguration " + kTrt + "><ProfileToken>Profile_3</ProfileToken>"
              "<ConfigurationToken>VideoEncoderToken_3</ConfigurationToken></AddVideoEncoderConfiguration>",
              rig.Only("AddVideoEncoderConfiguration").body);

    rig.ServeEmpty("SetVideoSourceConfiguration");
    OVF_MED_VDO_SRC_CONF src = srcs.back();
    EXPECT_EQ(0, rig.client.SetVideoSourceConfiguration(src));
    const std::string head = "<SetVideoSourceConfiguration " + kTrt + "><Configuration token=\"VideoSourceToken_2\">" +
                             S("Name", "VideoSourceToken_2") + S("UseCount", "0") + S("SourceToken", "VideoSource_2") +
                             "<Bounds " + kTt + " x=\"8\" y=\"16\" width=\"1280\" height=\"720\"/>";
    const std::string tail = "</Configuration><ForcePersistence>true</ForcePersistence></SetVideoSourceConfiguration>";
    EXPECT_EQ(head + tail, rig.Only("SetVideoSourceConfiguration").body);
    rig.cam.ClearCalls();
    src.RotateMode = "ON";
    EXPECT_EQ(0, rig.client.SetVideoSourceConfiguration(src));
    EXPECT_EQ(head + "<tt:Extension xmlns:tt=\"http://www.onvif.org/ver10/schema\"><tt:Rotate><tt:Mode>ON</tt:Mode>"
                     "</tt:Rotate></tt:Extension>" + tail,
              rig.Only("SetVideoSourceConfiguration").body);
}

TEST_P(Media1Video, EncoderSetCarriesTheCamerasConfiguration)
{
    rig.Serve("GetVideoEncoderConfiguration");
    rig.Serve("GetVideoEncoderConfigurationOptions");
    rig.ServeEmpty("SetVideoEncoderConfiguration");
    OVF_MED_VDO_ENC_CONF conf = H264Record();
    ASSERT_EQ(0, rig.client.SetVideoEncoderConfiguration(conf));
    EXPECT_EQ("<GetVideoEncoderConfiguration " + kTrt + "><ConfigurationToken>VideoEncoderToken_1</ConfigurationToken>"
              "</GetVideoEncoderConfiguration>", rig.Only("GetVideoEncoderConfiguration").body);
    EXPECT_EQ("<GetVideoEncoderConfigurationOptions " + kTrt + "><ConfigurationToken>VideoEncoderToken_1"
              "</ConfigurationToken></GetVideoEncoderConfigurationOptions>",
              rig.Only("GetVideoEncoderConfigurationOptions").body);
    // Name, UseCount, EncodingInterval, Profile, Multicast and SessionTimeout as the camera
    // has them (the IPv6 address and the Extension left out); GOV 100 fitted to 1..60; the
    // empty BitrateLimit taken from the camera.
    EXPECT_EQ(SetBody("SetVideoEncoderConfiguration", "VideoEncoderToken_1",
                      Head("Main &amp; Record", "1", "H264", "1280x720",
                           "<FrameRateLimit>15</FrameRateLimit><EncodingInterval>1</EncodingInterval>"
                           "<BitrateLimit>4096</BitrateLimit>") +
                          S("H264", "<GovLength>60</GovLength><H264Profile>High</H264Profile>") +
                          S("Multicast", "<Address><Type>IPv6</Type></Address><Port>8600</Port><TTL>128</TTL>"
                                         "<AutoStart>false</AutoStart>") +
                          S("SessionTimeout", "PT5S")),
              rig.Only("SetVideoEncoderConfiguration").body);
    EXPECT_EQ("4096", conf.BitrateLimit);
}

INSTANTIATE_TEST_SUITE_P(Cameras, Media1Video, AllCams(), CamName);

TEST(Media1VideoSet, GovLengthAndCodecSections)
{
    MediaRig rig;
    rig.Serve("GetVideoEncoderConfiguration");
    rig.Serve("GetVideoEncoderConfigurationOptions");
    rig.ServeEmpty("SetVideoEncoderConfiguration");
    const std::string rate = "<FrameRateLimit>15</FrameRateLimit><EncodingInterval>1</EncodingInterval><BitrateLimit>2048</BitrateLimit>";
    const std::string multicast = S("Multicast", "<Address><Type>IPv6</Type></Address><Port>8600</Port><TTL>128</TTL>"
                                                 "<AutoStart>false</AutoStart>") + S("SessionTimeout", "PT5S");
    struct Case {
        const char* gov;
        bool optionsFail;
        bool baseline;
        const char* section;
    } cases[] = {
        {"0", false, false, "<GovLength>1</GovLength><H264Profile>High</H264Profile>"},
        {"100", true, false, "<GovLength>100</GovLength><H264Profile>High</H264Profile>"},
        {"30", false, true, "<GovLength>30</GovLength><H264Profile>Baseline</H264Profile>"},
    };
    for (const Case& c : cases) {
        rig.cam.ClearCalls();
        rig.transport.quirks.clear();
        if (c.baseline) {
            rig.transport.quirks.insert("SET_H264PROFILE_BASELINE");
        }
        if (c.optionsFail) {
            rig.cam.Answer("GetVideoEncoderConfigurationOptions", "fault-ActionNotSupported.xml", 500);
        } else {
            rig.Serve("GetVideoEncoderConfigurationOptions");
        }
        OVF_MED_VDO_ENC_CONF conf = H264Record();
        conf.GovLength = c.gov;
        conf.BitrateLimit = "2048";
        ASSERT_EQ(0, rig.client.SetVideoEncoderConfiguration(conf)) << c.gov;
        EXPECT_EQ(SetBody("SetVideoEncoderConfiguration", "VideoEncoderToken_1", Head("Main &amp; Record", "1", "H264", "1280x720", rate) +
                                                     S("H264", c.section) + multicast),
                  rig.Only("SetVideoEncoderConfiguration").body)
            << c.gov;
    }
}

TEST(Media1VideoSet, JpegAndCodecSwitch)
{
    MediaRig rig;
    rig.Serve("GetVideoEncoderConfiguration", "GetVideoEncoderConfiguration-jpeg");
    rig.Serve("GetVideoEncoderConfigurationOptions");
    rig.ServeEmpty("SetVideoEncoderConfiguration");
    const std::string rate = "<FrameRateLimit>15</FrameRateLimit><EncodingInterval>1</EncodingInterval><BitrateLimit>512</BitrateLimit>";
    const std::string tail = S("Multicast", "<Address><Type>IPv4</Type><IPv4Address>239.0.0.3</IPv4Address></Address>"
                                            "<Port>8604</Port><TTL>64</TTL><AutoStart>true</AutoStart>") +
                             S("SessionTimeout", "PT5S");
    // JPEG: no options asked, the template's MPEG4 section left out.
    OVF_MED_VDO_ENC_CONF jpeg = H264Record();
    jpeg.Token = "VideoEncoderToken_3";
    jpeg.Encoding = "JPEG";
    ASSERT_EQ(0, rig.client.SetVideoEncoderConfiguration(jpeg));
    EXPECT_TRUE(rig.cam.Answered("GetVideoEncoderConfigurationOptions").empty());
    EXPECT_EQ(SetBody("SetVideoEncoderConfiguration", "VideoEncoderToken_3", Head("VideoEncoder_3", "0", "JPEG", "1280x720", rate) + tail),
              rig.Only("SetVideoEncoderConfiguration").body);

    // To H264 from a template without an H264 section: the section from the options, placed
    // before Multicast.
    rig.cam.ClearCalls();
    OVF_MED_VDO_ENC_CONF h264 = H264Record();
    h264.Token = "VideoEncoderToken_3";
    ASSERT_EQ(0, rig.client.SetVideoEncoderConfiguration(h264));
    EXPECT_EQ(SetBody("SetVideoEncoderConfiguration", "VideoEncoderToken_3", Head("VideoEncoder_3", "0", "H264", "1280x720", rate) +
                                                 S("H264", "<GovLength>60</GovLength><H264Profile>Main</H264Profile>") + tail),
              rig.Only("SetVideoEncoderConfiguration").body);

    // The same without options: nothing is sent.
    rig.cam.ClearCalls();
    rig.cam.Answer("GetVideoEncoderConfigurationOptions", "fault-ActionNotSupported.xml", 500);
    owtest::LogCapture log;
    h264 = H264Record();
    h264.Token = "VideoEncoderToken_3";
    EXPECT_EQ(5, rig.client.SetVideoEncoderConfiguration(h264));
    EXPECT_TRUE(rig.cam.Answered("SetVideoEncoderConfiguration").empty());
    EXPECT_TRUE(log.Contains("Failed to parse codec info from GetVideoEncoderConfigurationOptions."));
}

TEST(Media1VideoSet, TemplateFallbacks)
{
    MediaRig rig;
    rig.TokenOnly();
    rig.Serve("GetVideoEncoderConfigurationOptions");
    rig.ServeEmpty("SetVideoEncoderConfiguration");
    // No GetVideoEncoderConfiguration: the profiles' configuration of the same token.
    rig.cam.Answer("GetVideoEncoderConfiguration", "fault-ActionNotSupported.xml", 500);
    rig.Serve("GetProfiles");
    OVF_MED_VDO_ENC_CONF conf = H264Record();
    conf.Token = "VideoEncoderToken_2";
    conf.Encoding = "JPEG";
    conf.BitrateLimit = "700";
    ASSERT_EQ(0, rig.client.SetVideoEncoderConfiguration(conf));
    EXPECT_EQ(SetBody("SetVideoEncoderConfiguration", "VideoEncoderToken_2",
                      Head("VideoEncoder_2", "1", "JPEG", "1280x720",
                           "<FrameRateLimit>15</FrameRateLimit><EncodingInterval>1</EncodingInterval><BitrateLimit>700</BitrateLimit>") +
                          S("Multicast", "<Address><Type>IPv4</Type><IPv4Address>0.0.0.0</IPv4Address></Address>"
                                         "<Port>0</Port><TTL>0</TTL><AutoStart>false</AutoStart>") +
                          S("SessionTimeout", "PT5S")),
              rig.Only("SetVideoEncoderConfiguration").body);
}

TEST(Media1VideoDefects, ListsReadDefensively)
{
    MediaRig rig;
    rig.ServeText("GetVideoEncoderConfigurations",
                  Edit(Fixture("GetVideoEncoderConfigurations"), "token=\"VideoEncoderToken_2\"", ""));
    std::list<OVF_MED_VDO_ENC_CONF> encs;
    EXPECT_EQ(0, rig.client.GetVideoEncoderConfigurations(encs));
    ASSERT_EQ(1u, encs.size());
    EXPECT_EQ("VideoEncoderToken_1", encs.front().Token);

    rig.ServeEmpty("GetVideoEncoderConfigurations");
    rig.ServeEmpty("GetVideoSourceConfigurations");
    encs.clear();
    std::list<OVF_MED_VDO_SRC_CONF> srcs;
    EXPECT_EQ(0, rig.client.GetVideoEncoderConfigurations(encs));
    EXPECT_EQ(0, rig.client.GetVideoSourceConfigurations(srcs));
    EXPECT_TRUE(encs.empty() && srcs.empty());

    // A source whose Bounds lack a height ends the walk at that entry.
    rig.ServeText("GetVideoSourceConfigurations",
                  Edit(Fixture("GetVideoSourceConfigurations"), "width=\"1280\" height=\"720\"", "width=\"1280\""));
    EXPECT_EQ(0, rig.client.GetVideoSourceConfigurations(srcs));
    EXPECT_EQ(1u, srcs.size());

    rig.cam.Answer("GetVideoSourceConfigurations", "fault-ActionNotSupported.xml", 500);
    EXPECT_NE(0, rig.client.GetVideoSourceConfigurations(srcs));
    EXPECT_EQ(1u, srcs.size());
}
