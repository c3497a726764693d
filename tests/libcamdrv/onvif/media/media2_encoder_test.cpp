// Media 2 client: video encoder configurations, options per encoding, encoder instances and the
// encoder set built on the camera's own configuration, on the wire against the SOAP fake camera.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "media_testrig.h"

using namespace media2test;

namespace {

class Media2Encoder : public CamTest<Media2Rig> {};

std::vector<std::string> Resos(const OVF_MEDIA2_VDO_ENC_CONF_OPT& o)
{
    std::vector<std::string> out;
    for (const auto& r : o.ResolutionsAvailable) {
        out.push_back(r.Width + "x" + r.Height);
    }
    return out;
}

// The record the driver sets: the camera's first configuration with new values.
OVF_MED_VDO_ENC_CONF Wish()
{
    OVF_MED_VDO_ENC_CONF c;
    c.Token = "VideoEncoderToken_1";
    c.Encoding = "H264";
    c.Resolution = {"1920", "1080"};
    c.Quality = "70";
    c.FrameRateLimit = "30";
    c.BitrateLimit = "4096";
    c.GovLength = "200";
    c.Profile = "High";
    c.ConstantBitRate = "true";
    return c;
}

const std::string kMulticast = "<Multicast " + kTt + "><Address><Type>IPv4</Type><IPv4Address>239.0.0.1</IPv4Address>"
                                                     "</Address><Port>8860</Port><TTL>128</TTL><AutoStart>false</AutoStart></Multicast>";

}  // namespace

TEST_P(Media2Encoder, ListsConfigurationsOptionsAndInstances)
{
    rig.Serve("GetVideoEncoderConfigurations");
    std::list<OVF_MED_VDO_ENC_CONF> confs;
    ASSERT_EQ(0, rig.client.GetVideoEncoderConfigurations(confs));
    EXPECT_EQ("<GetVideoEncoderConfigurations " + kTr2 + "/>", rig.Only("GetVideoEncoderConfigurations").body);
    ASSERT_EQ(2u, confs.size());
    EXPECT_EQ("VideoEncoderToken_1", confs.front().Token);
    EXPECT_EQ("8192", confs.front().BitrateLimit);
    EXPECT_EQ("false", confs.front().ConstantBitRate);
    EXPECT_EQ("JPEG", confs.back().Encoding);
    EXPECT_EQ("none", confs.back().ConstantBitRate);
    EXPECT_EQ("", confs.back().Profile);
    rig.cam.ClearCalls();
    ASSERT_EQ(0, rig.client.GetVideoEncoderConfigurations("Profile_1", confs));
    EXPECT_EQ("<GetVideoEncoderConfigurations " + kTr2 + "><ProfileToken>Profile_1</ProfileToken></GetVideoEncoderConfigurations>",
              rig.Only("GetVideoEncoderConfigurations").body);
    EXPECT_EQ(4u, confs.size());

    rig.Serve("GetVideoEncoderConfigurationOptions");
    std::list<OVF_MEDIA2_VDO_ENC_CONF_OPT> opts;
    ASSERT_EQ(0, rig.client.GetVideoEncoderConfigurationOptions("VideoEncoderToken_1", opts));
    EXPECT_EQ("<GetVideoEncoderConfigurationOptions " + kTr2 +
                  "><ConfigurationToken>VideoEncoderToken_1</ConfigurationToken></GetVideoEncoderConfigurationOptions>",
              rig.Only("GetVideoEncoderConfigurationOptions").body);
    ASSERT_EQ(3u, opts.size());
    const OVF_MEDIA2_VDO_ENC_CONF_OPT& h264 = opts.front();
    EXPECT_EQ("H264", h264.Encoding);
    EXPECT_EQ("Main Baseline", h264.ProfilesSupported);
    EXPECT_EQ("true", h264.ConstantBitRateSupported);
    EXPECT_EQ("1", h264.GovLengthRangeMin);
    EXPECT_EQ("120", h264.GovLengthRangeMax);
    EXPECT_EQ((std::list<std::string>{"15", "25", "30"}), h264.FrameRatesSupported);
    EXPECT_EQ((std::vector<std::string>{"1280x720", "1920x1080", "3840x2160"}), Resos(h264));
    EXPECT_EQ("1", h264.QualityRange.Min);
    EXPECT_EQ("100", h264.QualityRange.Max);
    EXPECT_EQ("32", h264.BitrateRange.Min);
    EXPECT_EQ("16384", h264.BitrateRange.Max);
    const OVF_MEDIA2_VDO_ENC_CONF_OPT& jpeg = opts.back();
    EXPECT_EQ("JPEG", jpeg.Encoding);
    EXPECT_TRUE(jpeg.ResolutionsAvailable.empty());  // none offered: read without resolutions
    EXPECT_EQ("", jpeg.GovLengthRangeMin);
    EXPECT_EQ("", jpeg.ProfilesSupported);

    rig.Serve("GetVideoEncoderInstances");
    OVF_MED_GUAR_NUM_INST inst;
    ASSERT_EQ(0, rig.client.GetMaxVideoEncoderInstances("VideoSourceToken", inst, true));
    EXPECT_EQ("<GetVideoEncoderInstances " + kTr2 + "><ConfigurationToken>VideoSourceToken</ConfigurationToken>"
                                                    "</GetVideoEncoderInstances>",
              rig.Only("GetVideoEncoderInstances").body);
    EXPECT_EQ("4", inst.TotalNumber);
    EXPECT_EQ("1", inst.JPEG);
    EXPECT_EQ("@UNKNOWN@", inst.MPEG4);
    EXPECT_EQ("3", inst.H264);
    EXPECT_EQ("2", inst.H265);
}

TEST_P(Media2Encoder, SetBuiltOnTheCamerasConfiguration)
{
    rig.Serve("GetVideoEncoderConfigurations");
    rig.Serve("GetVideoEncoderConfigurationOptions");
    rig.ServeEmpty("SetVideoEncoderConfiguration");
    OVF_MED_VDO_ENC_CONF c = Wish();
    ASSERT_EQ(0, rig.client.SetVideoEncoderConfiguration(c));
    EXPECT_EQ("<GetVideoEncoderConfigurations " + kTr2 +
                  "><ConfigurationToken>VideoEncoderToken_1</ConfigurationToken></GetVideoEncoderConfigurations>",
              rig.Only("GetVideoEncoderConfigurations").body);
    // GOV clamped to the range, a profile the encoding lacks replaced by its first one.
    EXPECT_EQ("<SetVideoEncoderConfiguration " + kTr2 +
                  "><Configuration token=\"VideoEncoderToken_1\" GovLength=\"120\" Profile=\"Main\"><Name " + kTt +
                  ">VideoEncoderConfig_1</Name><UseCount " + kTt + ">1</UseCount><Encoding " + kTt +
                  ">H264</Encoding><Resolution " + kTt + "><Width>1920</Width><Height>1080</Height></Resolution><RateControl " +
                  kTt + " ConstantBitRate=\"true\"><FrameRateLimit>30</FrameRateLimit><BitrateLimit>4096</BitrateLimit>"
                        "</RateControl>" +
                  kMulticast + "<Quality " + kTt + ">70</Quality></Configuration></SetVideoEncoderConfiguration>",
              rig.Only("SetVideoEncoderConfiguration").body);
    EXPECT_EQ("Main", c.Profile);
    EXPECT_EQ("200", c.GovLength);
}

INSTANTIATE_TEST_SUITE_P(Cameras, Media2Encoder, AllCams(), CamName);

TEST(Media2EncoderSet, WhatTheRecordAndTheCameraGive)
{
    Media2Rig rig;
    const std::string confs = Fixture("GetVideoEncoderConfigurations");
    const std::string opts = Fixture("GetVideoEncoderConfigurationOptions");
    rig.ServeEmpty("SetVideoEncoderConfiguration");
    auto sent = [&](OVF_MED_VDO_ENC_CONF& c, bool plain = false) {
        rig.cam.ClearCalls();
        EXPECT_EQ(0, rig.client.SetVideoEncoderConfiguration(c, plain));
        return rig.Only("SetVideoEncoderConfiguration").body;
    };

    // GOV 0 with a range of 5 to 60 goes out as 5; an empty ProfilesSupported gives Main.
    rig.Serve("GetVideoEncoderConfigurations");
    rig.ServeText("GetVideoEncoderConfigurationOptions",
                  Edit(Edit(opts, "GovLengthRange=\"1 120\"", "GovLengthRange=\"5 60\""), "ProfilesSupported=\"Main Baseline\"",
                       "ProfilesSupported=\"\""));
    OVF_MED_VDO_ENC_CONF c = Wish();
    c.GovLength = "0";
    c.Profile = "Baseline";
    EXPECT_NE(std::string::npos, sent(c).find("GovLength=\"5\" Profile=\"Main\""));

    // A range the camera did not give does not limit the GOV; a supported profile stays.
    rig.ServeText("GetVideoEncoderConfigurationOptions", Edit(opts, "GovLengthRange=\"1 120\"", "GovLengthRange=\"1\""));
    c = Wish();
    c.Profile = "Baseline";
    EXPECT_NE(std::string::npos, sent(c).find("GovLength=\"200\" Profile=\"Baseline\""));

    // No options at all: the set goes on without clamp and profile check.
    rig.cam.Answer("GetVideoEncoderConfigurationOptions", "fault-ActionNotSupported.xml", 500);
    c = Wish();
    EXPECT_NE(std::string::npos, sent(c).find("GovLength=\"200\" Profile=\"High\""));

    // JPEG: no options asked, no Profile, the GOV as given (0 when empty); no ConstantBitRate
    // for "none"; an empty BitrateLimit takes the camera's and keeps it.
    rig.Serve("GetVideoEncoderConfigurationOptions");
    c = Wish();
    c.Encoding = "JPEG";
    c.GovLength = "";
    c.ConstantBitRate = "none";
    c.BitrateLimit = "";
    const std::string jpeg = sent(c);
    EXPECT_TRUE(rig.cam.Answered("GetVideoEncoderConfigurationOptions").empty());
    EXPECT_NE(std::string::npos, jpeg.find("<Configuration token=\"VideoEncoderToken_1\" GovLength=\"0\"><Name"));
    EXPECT_NE(std::string::npos, jpeg.find("<RateControl " + kTt + "><FrameRateLimit>30</FrameRateLimit><BitrateLimit>8192</BitrateLimit>"));
    EXPECT_EQ("8192", c.BitrateLimit);

    // The plain RateControl form; a camera configuration without Multicast and BitrateLimit.
    std::string bare = Edit(confs, "<tt:BitrateLimit>8192</tt:BitrateLimit>", "");
    bare = bare.substr(0, bare.find("<tt:Multicast>")) + bare.substr(bare.find("</tt:Multicast>") + 15);
    rig.ServeText("GetVideoEncoderConfigurations", bare);
    c = Wish();
    const std::string plain = sent(c, true);
    EXPECT_NE(std::string::npos,
              plain.find("<RateControl ConstantBitRate=\"true\"><FrameRateLimit>30</FrameRateLimit></RateControl><Quality"));
    EXPECT_EQ(std::string::npos, plain.find("Multicast"));
}

TEST(Media2EncoderSet, FailuresBeforeTheSet)
{
    Media2Rig rig;
    rig.TokenOnly();
    rig.ServeEmpty("SetVideoEncoderConfiguration");
    OVF_MED_VDO_ENC_CONF c = Wish();
    // A configuration without its token: 5, nothing set.
    rig.ServeText("GetVideoEncoderConfigurations",
                  Edit(Fixture("GetVideoEncoderConfigurations"), "token=\"VideoEncoderToken_1\" ", ""));
    EXPECT_EQ(5, rig.client.SetVideoEncoderConfiguration(c));
    EXPECT_TRUE(rig.cam.Answered("SetVideoEncoderConfiguration").empty());
}

TEST(Media2EncoderDefects, ListsAndOptionsReadDefensively)
{
    Media2Rig rig;
    std::list<OVF_MED_VDO_ENC_CONF> confs;
    rig.ServeEmpty("GetVideoEncoderConfigurations");
    EXPECT_EQ(1, rig.client.GetVideoEncoderConfigurations(confs));
    // The second lacks Quality: the first stays, result 1.
    rig.ServeText("GetVideoEncoderConfigurations",
                  Edit(Fixture("GetVideoEncoderConfigurations"), "<tt:Quality>40</tt:Quality>", ""));
    EXPECT_EQ(1, rig.client.GetVideoEncoderConfigurations(confs));
    ASSERT_EQ(1u, confs.size());
    EXPECT_EQ("VideoEncoderToken_1", confs.front().Token);

    // The H265 options lack a resolution height: the walk ends there, the result stays 0.
    std::list<OVF_MEDIA2_VDO_ENC_CONF_OPT> opts;
    const std::string full = Fixture("GetVideoEncoderConfigurationOptions");
    const size_t h265 = full.find("<tt:Encoding>H265</tt:Encoding>");
    std::string broken = full;
    broken.erase(broken.find("<tt:Height>2160</tt:Height>", h265), 27);
    rig.ServeText("GetVideoEncoderConfigurationOptions", broken);
    owtest::LogCapture log;
    EXPECT_EQ(0, rig.client.GetVideoEncoderConfigurationOptions("", opts));
    ASSERT_EQ(1u, opts.size());
    EXPECT_EQ("H264", opts.front().Encoding);
    EXPECT_TRUE(log.Contains("Get resolution height failed."));
    rig.ServeEmpty("GetVideoEncoderConfigurationOptions");
    EXPECT_EQ(0, rig.client.GetVideoEncoderConfigurationOptions("", opts));
    EXPECT_EQ(1u, opts.size());

    // Instances without Codec elements; a refused request still marks the counts unknown.
    rig.ServeResponse("GetVideoEncoderInstances", "<tr2:Info><tr2:Total>2</tr2:Total></tr2:Info>");
    OVF_MED_GUAR_NUM_INST inst;
    EXPECT_EQ(0, rig.client.GetMaxVideoEncoderInstances("", inst, false));
    EXPECT_EQ("2", inst.TotalNumber);
    EXPECT_EQ("@UNKNOWN@", inst.JPEG);
    EXPECT_EQ("@UNKNOWN@", inst.H265);
    rig.TokenOnly();
    rig.cam.Answer("GetVideoEncoderInstances", "fault-ActionNotSupported.xml", 500);
    OVF_MED_GUAR_NUM_INST refused;
    EXPECT_EQ(4, rig.client.GetMaxVideoEncoderInstances("", refused, false));
    EXPECT_EQ("", refused.TotalNumber);
    EXPECT_EQ("@UNKNOWN@", refused.H264);
}
