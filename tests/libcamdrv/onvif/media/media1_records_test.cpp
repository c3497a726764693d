// The shared media records and helpers: codec names, the resolution order, the node-name text
// and the codec options comparison.
#include <gtest/gtest.h>

#include "media_testrig.h"

using media1test::Sizes;

TEST(MediaRecords, CodecNames)
{
    const char* names[] = {"JPEG", "MPEG4", "H264", "H265"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(names[i], OnvifMediaServiceBase::GetCodecStr(i));
    }
    EXPECT_EQ("", OnvifMediaServiceBase::GetCodecStr(4));
    EXPECT_EQ("", OnvifMediaServiceBase::GetCodecStr(-1));
}

TEST(MediaRecords, ResolutionOrder)
{
    std::list<OVF_MED_VDO_RESO> list = {{"1920", "1080"}, {"640", "480"}, {"1920", "720"},
                                        {"1280", "960"}, {"abc", "1"}, {"1920px", "1200"}};
    list.sort(OnvifMediaServiceBase::CompResolution);
    EXPECT_EQ("abcx1 640x480 1280x960 1920x720 1920x1080 1920pxx1200", Sizes(list));
    const OVF_MED_VDO_RESO a{"1920", "1080"};
    EXPECT_FALSE(OnvifMediaServiceBase::CompResolution(a, a));
    EXPECT_TRUE(OnvifMediaServiceBase::CompResolution({"", ""}, {"1", "0"}));
}

TEST(MediaRecords, CstrToStr)
{
    EXPECT_EQ("fallback", CstrToStr(nullptr, "fallback"));
    EXPECT_EQ("", CstrToStr("", "fallback"));
    EXPECT_EQ("Name", CstrToStr("Name", ""));
}

TEST(MediaRecords, CodecEqualityIsOrdered)
{
    OVF_MED_VDO_CODEC a;
    a.Encoding = "H264";
    a.ResolutionsAvailable = {{"640", "480"}, {"1920", "1080"}};
    a.FrameRateRangeMax = "30";
    OVF_MED_VDO_CODEC b = a;
    EXPECT_TRUE(a == b);
    b.ResolutionsAvailable.reverse();
    EXPECT_FALSE(a == b);
    b = a;
    b.ResolutionsAvailable.pop_back();
    EXPECT_FALSE(a == b);
    b = a;
    b.BitrateRangeMax = "@UNKNOWN@";
    EXPECT_TRUE(a != b);
}

TEST(MediaRecords, ProfileDefaultsAndCopies)
{
    OVF_MED_PROFILE empty;
    EXPECT_TRUE(empty.Token.empty() && empty.VideoSourceConfiguration.Bounds.Width.empty() &&
                empty.VideoEncoderConfiguration.ConstantBitRate.empty() &&
                empty.AudioOutputConfiguration.SendPrimacy.empty() &&
                empty.AudioDecoderConfiguration.UseCount.empty());
    OVF_MED_PROFILE p;
    p.Token = "Profile_1";
    p.VideoEncoderConfiguration.Resolution = {"1920", "1080"};
    p.AudioEncoderConfiguration.SampleRate = "8";
    const OVF_MED_PROFILE copy = p;
    EXPECT_EQ("Profile_1", copy.Token);
    EXPECT_EQ("1080", copy.VideoEncoderConfiguration.Resolution.Height);
    EXPECT_EQ("8", copy.AudioEncoderConfiguration.SampleRate);
    copy.DumpProfile();  // no crash with every level enabled or not
}
