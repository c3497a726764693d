#include <gtest/gtest.h>

#include "utils/dputils.h"

TEST(DpMediaTest, ResolutionNames)
{
    const std::pair<std::string, std::string> cases[] = {
        {"720P", "1280x720"}, {"720p", "1024x768"}, {"Vga", "Vga"},     {"VGA", "720x480"},
        {"qvga", "352x240"},  {"QQVGA", "160x160"}, {"1920x1080", "1920x1080"},
        {"5MP", "2592x1944"}, {"N4000x3000", "4000x3000"}, {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.second, TextReso2Reso(c.first)) << c.first;
    }
    EXPECT_EQ(1152000, ResoCmp("1920x1080", "1280x720"));
    EXPECT_EQ(0, ResoCmp("1280x720", "720x1280"));
    EXPECT_EQ(-1 * -1 - 640 * 480, ResoCmp("junk", "640x480"));
    EXPECT_EQ(INT32_MAX, ResoCmp("100000x100000", "1x1"));
}

TEST(DpMediaTest, CodecAudioAndStreamingNames)
{
    EXPECT_EQ(3, GetVideoType("H.264"));
    EXPECT_EQ(0, GetVideoType("h264"));
    EXPECT_EQ("H.265+", GetVideoType(8));
    EXPECT_EQ("", GetVideoType(4));
    EXPECT_EQ("smart_264", VdoType2Str(7));
    EXPECT_EQ("", VdoType2Str(0));
    EXPECT_EQ(2, GetAudioType("PCMA"));
    EXPECT_EQ(2, GetAudioType("PCMU"));
    EXPECT_EQ(0, GetAudioType("pcm"));
    EXPECT_EQ("G711", GetAudioType(2));
    EXPECT_EQ("", GetAudioType(6));
    EXPECT_EQ(1, GetStreamingType("RTSP"));
    EXPECT_EQ("HTTP", GetStreamingType(2));
    EXPECT_EQ(0, GetStreamingType("rtsp"));
    EXPECT_EQ("", GetStreamingType(3));
}

TEST(DpMediaTest, FrameRateLists)
{
    const std::pair<std::string, std::string> cases[] = {
        {"1-5,10", "1,2,3,4,5,10"}, {"0-3", "1,2,3"}, {"600", ""}, {"abc", ""}, {"", ""},
        {"5,5", "5,5"}, {"9-7", ""}, {"-5", "1,2,3,4,5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.second, GetFpsFullList(c.first)) << c.first;
    }
    std::string full;
    for (int i = 470; i <= 480; ++i) {
        full += (full.empty() ? "" : ",") + std::to_string(i);
    }
    EXPECT_EQ(full, GetFpsFullList("470-500"));
}

TEST(DpMediaTest, ResoFpsPairs)
{
    std::map<std::string, std::string> map;
    AddResoFpsPairToMap("fps_[1920x1080,1280x720]", "25", map, true);
    EXPECT_EQ((std::map<std::string, std::string>{{"fps_1920x1080", "25"}, {"fps_1280x720", "25"}}),
              map);
    map.clear();
    AddResoFpsPairToMap("fps_[1920x1080,1280x720]", "25", map, false);
    EXPECT_EQ((std::map<std::string, std::string>{{"1920x1080", "25"}, {"1280x720", "25"}}), map);
    AddResoFpsPairToMap("fps_1920x1080", "1-2", map, false);
    EXPECT_EQ("25", map["1920x1080"]);  // an existing entry keeps its value
    map.clear();
    AddResoFpsPairToMap("640x480", "30", map, true);
    EXPECT_EQ((std::map<std::string, std::string>{{"640x480_640x480", "30"}}), map);
}
