// Media client: video encoder and source options and guaranteed encoder instances on the wire;
// option replies with missing, repeated and unpaired values.
#include <gtest/gtest.h>

#include "logcapture.h"
#include "media_testrig.h"

using namespace media1test;

namespace {

class Media1Options : public CamTest<MediaRig> {};


const OVF_MED_VDO_CODEC* Find(const OVF_MED_VDO_ENC_CONF_OPT& opt, const std::string& enc)
{
    for (const auto& c : opt.Codecs) {
        if (c.Encoding == enc) {
            return &c;
        }
    }
    return nullptr;
}

}  // namespace

TEST_P(Media1Options, EncoderOptions)
{
    rig.Serve("GetVideoEncoderConfigurationOptions");
    OVF_MED_VDO_ENC_CONF_OPT opt;
    ASSERT_EQ(0, rig.client.GetVideoEncoderConfigurationOptions("VideoEncoderToken_1", opt, false));
    EXPECT_EQ("<GetVideoEncoderConfigurationOptions " + kTrt + "><ConfigurationToken>VideoEncoderToken_1"
              "</ConfigurationToken></GetVideoEncoderConfigurationOptions>",
              rig.Only("GetVideoEncoderConfigurationOptions").body);
    EXPECT_EQ("1", opt.QualityRangeMin);
    EXPECT_EQ("6", opt.QualityRangeMax);
    ASSERT_EQ(2u, opt.Codecs.size());
    const OVF_MED_VDO_CODEC& jpeg = opt.Codecs.front();
    EXPECT_EQ("JPEG", jpeg.Encoding);
    // Listed in the codec and again in the extension: once each, ascending.
    EXPECT_EQ("640x480 1920x1080", Sizes(jpeg.ResolutionsAvailable));
    EXPECT_EQ("1", jpeg.FrameRateRangeMin);  // 0 raised to 1
    EXPECT_EQ("25", jpeg.FrameRateRangeMax);
    EXPECT_EQ("", jpeg.GovLengthRangeMin);
    EXPECT_EQ("32", jpeg.BitrateRangeMin);
    EXPECT_EQ("8192", jpeg.BitrateRangeMax);
    const OVF_MED_VDO_CODEC& h264 = opt.Codecs.back();
    EXPECT_EQ("H264", h264.Encoding);
    EXPECT_EQ("640x360 1280x720 1920x1080", Sizes(h264.ResolutionsAvailable));
    EXPECT_EQ("1", h264.GovLengthRangeMin);
    EXPECT_EQ("60", h264.GovLengthRangeMax);
    EXPECT_EQ("Main", h264.ProfilesSupported);
    EXPECT_EQ("256", h264.BitrateRangeMin);
    EXPECT_EQ("16384", h264.BitrateRangeMax);

    rig.cam.ClearCalls();
    OVF_MED_VDO_ENC_CONF_OPT any;
    ASSERT_EQ(0, rig.client.GetVideoEncoderConfigurationOptions("", any, false));
    EXPECT_EQ("<GetVideoEncoderConfigurationOptions " + kTrt + "/>", rig.Only("GetVideoEncoderConfigurationOptions").body);
}

TEST_P(Media1Options, SourceOptionsAndInstances)
{
    rig.Serve("GetVideoSourceConfigurationOptions");
    OVF_MED_VDO_SRC_CONF_OPT src;
    ASSERT_EQ(0, rig.client.GetVideoSourceConfigurationOptions("", src));
    EXPECT_EQ("<GetVideoSourceConfigurationOptions " + kTrt + "/>", rig.Only("GetVideoSourceConfigurationOptions").body);
    EXPECT_EQ("0", src.XRangeMin);
    EXPECT_EQ("1920", src.WidthRangeMax);
    EXPECT_EQ("1080", src.HeightRangeMin);
    EXPECT_EQ("@UNKNOWN@", src.HeightRangeMax);  // given empty
    EXPECT_EQ((std::vector<std::string>{"OFF", "ON", "AUTO"}), src.RotateModes);

    rig.Serve("GetGuaranteedNumberOfVideoEncoderInstances");
    OVF_MED_GUAR_NUM_INST inst;
    ASSERT_EQ(0, rig.client.GetGuaranteedNumberOfVideoEncoderInstances("", inst, false));
    EXPECT_EQ("<GetGuaranteedNumberOfVideoEncoderInstances " + kTrt +
                  "><ConfigurationToken/></GetGuaranteedNumberOfVideoEncoderInstances>",
              rig.Only("GetGuaranteedNumberOfVideoEncoderInstances").body);
    EXPECT_EQ("3", inst.TotalNumber);
    EXPECT_EQ("1", inst.JPEG);
    EXPECT_EQ("@UNKNOWN@", inst.MPEG4);
    EXPECT_EQ("2", inst.H264);
    EXPECT_EQ("@UNKNOWN@", inst.H265);
}

INSTANTIATE_TEST_SUITE_P(Cameras, Media1Options, AllCams(), CamName);

TEST(Media1OptionsDefects, MissingAndUnpairedValues)
{
    MediaRig rig;
    std::string text = Fixture("GetVideoEncoderConfigurationOptions");
    // No QualityRange, no JPEG widths, an H264 entry without Height, no FrameRateRange and no
    // Extension.
    const size_t q = text.find("<tt:QualityRange>");
    text.erase(q, text.find("</tt:QualityRange>") + 18 - q);
    while (text.find("<tt:Width>640</tt:Width>\n            <tt:Height>480") != std::string::npos) {
        text = Edit(text, "<tt:Width>640</tt:Width>", "");
    }
    text = Edit(text, "<tt:Width>1920</tt:Width>\n            <tt:Height>1080</tt:Height>", "<tt:Height>1080</tt:Height>");
    text = Edit(text, "<tt:Height>720</tt:Height>", "");
    const size_t e = text.find("<tt:Extension>");
    text.erase(e, text.find("</tt:Extension>") + 15 - e);
    const size_t f = text.find("<tt:FrameRateRange>", text.find("<tt:H264>"));
    text.erase(f, text.find("</tt:FrameRateRange>", f) + 20 - f);
    rig.ServeText("GetVideoEncoderConfigurationOptions", text);
    OVF_MED_VDO_ENC_CONF_OPT opt;
    owtest::LogCapture log;
    ASSERT_EQ(0, rig.client.GetVideoEncoderConfigurationOptions("VideoEncoderToken_1", opt, false));
    EXPECT_EQ("1", opt.QualityRangeMin);
    EXPECT_EQ("100", opt.QualityRangeMax);
    EXPECT_EQ(nullptr, Find(opt, "JPEG"));  // no width to pair
    const OVF_MED_VDO_CODEC* h264 = Find(opt, "H264");
    ASSERT_NE(nullptr, h264);
    EXPECT_EQ("640x360 1920x1080", Sizes(h264->ResolutionsAvailable));  // 1280 without height left out
    EXPECT_EQ("1", h264->FrameRateRangeMin);
    EXPECT_EQ("30", h264->FrameRateRangeMax);
    EXPECT_EQ("@UNKNOWN@", h264->BitrateRangeMin);
    EXPECT_EQ("@UNKNOWN@", h264->BitrateRangeMax);
    EXPECT_TRUE(log.Contains("Get JPEG available resolution failed."));

    // An empty reply: defaults only, no codec.
    rig.ServeEmpty("GetVideoEncoderConfigurationOptions");
    OVF_MED_VDO_ENC_CONF_OPT none;
    EXPECT_EQ(0, rig.client.GetVideoEncoderConfigurationOptions("", none, false));
    EXPECT_TRUE(none.Codecs.empty());
    EXPECT_EQ("100", none.QualityRangeMax);

    rig.ServeEmpty("GetVideoSourceConfigurationOptions");
    OVF_MED_VDO_SRC_CONF_OPT src;
    EXPECT_EQ(0, rig.client.GetVideoSourceConfigurationOptions("VideoSourceToken", src));
    EXPECT_EQ("@UNKNOWN@", src.XRangeMin);
    EXPECT_TRUE(src.RotateModes.empty());
}

TEST(Media1OptionsDefects, PrefixedRequestsAndFallback)
{
    MediaRig rig;
    rig.TokenOnly();
    // A camera that refuses the declared form and answers the bare prefixed one.
    rig.cam.Answer("GetVideoEncoderConfigurationOptions", "fault-ActionNotSupported.xml", 500);
    rig.Serve("trt:GetVideoEncoderConfigurationOptions", "GetVideoEncoderConfigurationOptions");
    OVF_MED_VDO_ENC_CONF_OPT opt;
    ASSERT_EQ(0, rig.client.GetVideoEncoderConfigurationOptions("a&b", opt, true));
    const auto calls = rig.cam.Calls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ("<trt:GetVideoEncoderConfigurationOptions><trt:ConfigurationToken>a&amp;b</trt:ConfigurationToken>"
              "</trt:GetVideoEncoderConfigurationOptions>",
              calls[0].body);
    EXPECT_EQ("trt:GetVideoEncoderConfigurationOptions", calls[1].op);
    EXPECT_EQ(2u, opt.Codecs.size());
    for (const auto& post : rig.transport.Posts()) {
        EXPECT_EQ(30, post.timeout);
    }

    // Instances: the declared form first (30 s), then the plain one (10 s).
    rig.cam.Answer("GetGuaranteedNumberOfVideoEncoderInstances", "fault-ActionNotSupported.xml", 500);
    rig.cam.ClearCalls();
    OVF_MED_GUAR_NUM_INST inst;
    EXPECT_EQ(4, rig.client.GetGuaranteedNumberOfVideoEncoderInstances("VideoSourceToken", inst, true));
    EXPECT_EQ(2u, rig.cam.Answered("GetGuaranteedNumberOfVideoEncoderInstances").size());
    EXPECT_EQ("", inst.H265);
    const auto posts = rig.transport.Posts();
    EXPECT_EQ(30, posts[posts.size() - 2].timeout);
    EXPECT_EQ(10, posts.back().timeout);
}
