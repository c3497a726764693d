// StreamCap selectors and one stream section.
#include <gtest/gtest.h>

#include "cap_fixturepack.h"

namespace {

using S = StreamCapPeer;

TEST(StreamCapSection, SelectorsFromTheName)
{
    struct Case {
        const char* name;
        bool traditional;
        int tv;
        int stm;
        const char* fov;
        const char* channel;
        const char* mode;
    } const cases[] = {
        {"TraditionalStream", true, 0, 0, "", "", ""},
        {"", true, 0, 0, "", "", ""},
        {"BasicSettings", true, 0, 0, "", "", ""},
        {"1.0::BasicSettings", true, 0, 0, "", "", ""},
        {"pal,stream_2,wide", false, 2, 2, "wide", "", ""},
        {"ntsc,stream_2,wide,bogus", false, 1, 2, "wide", "", ""},
        {"stream_12", false, 0, 1, "", "", ""},
        {"stream_x", false, 0, 0, "", "", ""},
        {"x_stream_", false, 0, 0, "", "", ""},
        {"both", false, 0, 0, "both", "", ""},       // in the fov and channel sets: fov wins
        {"NTSC,3,quad", false, 0, 0, "", "3", "quad"},
        {"2.0::pal,3", false, 2, 0, "", "3", ""},
        {"stream_1,stream_3,,wide", false, 0, 3, "wide", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StreamCap s;
        s.ParseSectionName(c.name, "wide,both", "1,3,both", "quad,single");
        EXPECT_EQ(c.traditional, s.IsTraditionalStm());
        EXPECT_EQ(c.tv, s.GetTvStandard());
        EXPECT_EQ(c.stm, s.GetStmNo());
        EXPECT_EQ(c.fov, s.GetFov());
        EXPECT_EQ(c.channel, s.GetChannel());
        EXPECT_EQ(c.mode, s.GetVideoMode());
    }
}

TEST(StreamCapSection, ImageQualityForcesVbrAndLensTypes)
{
    KeyValueMap section = {{CAP_SECTION_NAME_KEY, "stream_1"},
                           {"default_image_quality", "4"},
                           {"bitrate_control_h264", "cbr"},
                           {"vbr_quality_list_mjpeg", "9"},
                           {"mount_type", "ceiling,attic"},
                           {"pan", "continuous"},
                           {"tilt", "yes"},
                           {"zoom", "no"},
                           {"home", "preset"},
                           {"auto_focus", "step"},
                           {"ptz_direction", "6 steps"},
                           {"cbr_range_h264_x", "1-2"},
                           {"cbr_list_h264_x", "1"},
                           {"avg_bitrate_range_h265_x", "1-9"},
                           {"rule_fps_h264_1", "a"},
                           {"rule_cbr_mjpeg", "b"},
                           {"default_cbr_h264_[1920x1080,1280x720]", "8192"}};
    StreamCap s;
    s.ParseStreamSection(section, "", "", "");
    for (const char* codec : {"mjpeg", "mpeg4", "h264", "mxpeg", "h265", "smart_264", "smart_265"}) {
        SCOPED_TRACE(codec);
        EXPECT_EQ("vbr", S::m_mapBitrateCtrl(s).at(std::string("bitrate_control_") + codec));
        EXPECT_EQ("vbr", S::m_mapDefBitrateCtrl(s).at(std::string("default_bitrate_control_") + codec));
        EXPECT_EQ("1,2,3,4,5", S::m_mapVbrQualityList(s).at(std::string("vbr_quality_list_") + codec));
        EXPECT_EQ("4", S::m_mapDefVbrQuality(s).at(std::string("default_vbr_quality_") + codec));
    }
    EXPECT_EQ("4", s.GetDefImageQuality());
    EXPECT_EQ((std::set<int>{MOUNT_TYPE_CEILING}), s.GetMountTypeSet());
    EXPECT_EQ(LENS_CAP_CONTINUOUS, S::m_LensTypes(s)[LENS_AXIS_PAN]);
    EXPECT_EQ(LENS_CAP_STEP, S::m_LensTypes(s)[LENS_AXIS_TILT]);
    EXPECT_EQ(LENS_CAP_NONE, S::m_LensTypes(s)[LENS_AXIS_ZOOM]);
    EXPECT_EQ(LENS_CAP_STEP, S::m_LensTypes(s)[LENS_AXIS_HOME]);
    EXPECT_EQ(LENS_CAP_STEP, S::m_LensTypes(s)[LENS_AXIS_AUTO_FOCUS]);
    EXPECT_EQ(6, S::m_PTZDirection(s));
    EXPECT_EQ((std::list<std::string>{"cbr_range_h264_x"}), S::m_CbrRangeKeys(s));
    EXPECT_EQ((std::list<std::string>{"cbr_list_h264_x"}), S::m_CbrListKeys(s));
    EXPECT_EQ((std::list<std::string>{"rule_cbr_mjpeg", "rule_fps_h264_1"}), S::m_RuleKeys(s));
    EXPECT_EQ("8192", S::m_mapDefCbr(s).at("default_cbr_h264_1280x720"));
    EXPECT_EQ("8192", S::m_mapDefCbr(s).at("default_cbr_h264_1920x1080"));
}

TEST(StreamCapSection, MountTypesAndQualityListWithoutDefault)
{
    KeyValueMap section = {{CAP_SECTION_NAME_KEY, "stream_1"},
                           {"mount_type", "wall,floor"},
                           {"default_vbr_quality_h264", "2"},
                           {"bitrate_control_h265", "cbr"}};
    StreamCap s;
    s.ParseStreamSection(section, "", "", "");
    EXPECT_EQ((std::set<int>{MOUNT_TYPE_WALL, MOUNT_TYPE_FLOOR}), s.GetMountTypeSet());
    EXPECT_EQ("1,2,3,4,5", S::m_mapVbrQualityList(s).at("vbr_quality_list_h264"));
    EXPECT_EQ("cbr", S::m_mapBitrateCtrl(s).at("bitrate_control_h265"));
    EXPECT_EQ(0u, S::m_mapBitrateCtrl(s).count("bitrate_control_h264"));
}

}  // namespace
