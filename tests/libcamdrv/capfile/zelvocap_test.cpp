#include <gtest/gtest.h>

#include <list>
#include <string>

#include "tempdir.h"
#include "capfile/zelvocap.h"

namespace {

const std::string kPath = "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/Korvanto_zelvo";

Json::Value Parse(const std::string& text)
{
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

std::list<KeyValueMap> WriteAndLoad(owtest::TempDir& dir, const Json::Value& data)
{
    dir.WriteFile(kPath, "");
    EXPECT_EQ(0, CreateZelvoCapFileWithData(data, kPath));
    std::list<KeyValueMap> list;
    int checksum = 0;
    EXPECT_EQ(0, LoadConfDesc("Korvanto*Zelvo", kPath, list, checksum, false));
    return list;
}

TEST(ZelvoCapTest, PhoneDescriptionBecomesCapabilityFile)
{
    owtest::TempDir dir;
    const Json::Value data = Parse(R"({
        "support_camera": ["Front Cam", "Wide Cam", "Back Cam"],
        "video_format": ["h264", "h265"],
        "audio_format": ["AAC", "PCM"],
        "extra_info": {"multi_streams": "yes"},
        "Back Cam": {"h264": {"bitrate_control": ["vbr", "cbr"],
                              "1920x1080": [30, 5, 15, 15], "640x480": [30],
                              "1280x960": [10], "1280x720": [25]}},
        "Front Cam": {"h264": {"1280x720": []}}
    })");
    const std::list<KeyValueMap> list = WriteAndLoad(dir, data);
    ASSERT_EQ(4u, list.size());
    auto it = list.begin();
    const KeyValueMap basic = *it++;
    EXPECT_EQ("BasicSettings", basic.at(CAP_SECTION_NAME_KEY));
    EXPECT_EQ("Back Cam,Front Cam,Wide Cam", basic.at("field_of_view"));
    EXPECT_EQ("zelvo", basic.at("api"));
    EXPECT_EQ("mobile", basic.at("h264"));
    EXPECT_EQ("mobile", basic.at("h265"));
    EXPECT_EQ("AAC,PCM", basic.at("audio_format"));
    EXPECT_EQ("yes", basic.at("multi_streams"));

    const KeyValueMap back = {{CAP_SECTION_NAME_KEY, "Back Cam"},
                              {"bitrate_control_h264", "vbr,cbr"},
                              {"fps_h264_1920x1080", "5,15,15,30"},
                              {"fps_h264_640x480", "30"},
                              {"fps_h264_1280x960", "10"},
                              {"fps_h264_1280x720", "25"},
                              {"resolutions_h264", "640x480,1280x720,1280x960,1920x1080"}};
    EXPECT_EQ(back, *it++);
    // No "bitrate_control": an empty value; an empty frame-rate list: an empty value. Values
    // written empty come back empty from the reader.
    const KeyValueMap front = {{CAP_SECTION_NAME_KEY, "Front Cam"},
                               {"bitrate_control_h264", ""},
                               {"fps_h264_1280x720", ""},
                               {"resolutions_h264", "1280x720"}};
    EXPECT_EQ(front, *it++);
    EXPECT_EQ((KeyValueMap{{CAP_SECTION_NAME_KEY, "Wide Cam"}}), *it++);
    EXPECT_EQ("[Korvanto*Zelvo]\n{BasicSettings}", dir.ReadFile(kPath).substr(0, 32));
}

TEST(ZelvoCapTest, ExtraInfoOverridesFieldOfViewAndApi)
{
    owtest::TempDir dir;
    const Json::Value data = Parse(R"({
        "support_camera": ["Back Cam", "Front Cam"],
        "extra_info": {"field_of_view": "Front Cam", "api": "other"},
        "Front Cam": {"h264": {"bitrate_control": ["vbr"]}}
    })");
    const std::list<KeyValueMap> list = WriteAndLoad(dir, data);
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ("other", list.front().at("api"));
    EXPECT_EQ("Front Cam", list.back().at(CAP_SECTION_NAME_KEY));
    EXPECT_EQ("vbr", list.back().at("bitrate_control_h264"));
    EXPECT_EQ("", list.back().at("resolutions_h264"));
}

TEST(ZelvoCapTest, EmptyAndOddDescriptions)
{
    owtest::TempDir dir;
    std::list<KeyValueMap> list = WriteAndLoad(dir, Parse("{}"));
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ("", list.front().at("field_of_view"));
    EXPECT_EQ("", list.front().at("audio_format"));
    EXPECT_EQ("", list.back().at(CAP_SECTION_NAME_KEY));

    // Values of unexpected kinds do not throw.
    const Json::Value odd = Parse(R"({
        "support_camera": [1, {"a": 1}, "Back Cam", "Back Cam"],
        "video_format": "h264",
        "audio_format": [null],
        "extra_info": [1, 2],
        "Back Cam": {"h264": {"bitrate_control": "vbr", "1x1": ["7", 2.5, {}, null]},
                     "mjpeg": 5}
    })");
    list = WriteAndLoad(dir, odd);
    ASSERT_EQ(5u, list.size());  // the number reads as "1", the object as ""
    EXPECT_EQ("Back Cam,1,,Back Cam", list.front().at("field_of_view"));
    const KeyValueMap& cam = *std::next(list.begin());
    EXPECT_EQ("0,0,2,7", cam.at("fps_h264_1x1"));
    EXPECT_EQ("", cam.at("bitrate_control_mjpeg"));
    EXPECT_EQ("", cam.at("resolutions_mjpeg"));

    EXPECT_EQ(0, CreateZelvoCapFileWithData(Json::Value(), "/nonexistent-folder/x"));
}

}  // namespace
