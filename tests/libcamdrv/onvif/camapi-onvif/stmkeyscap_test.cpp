// The stream section keys of the capability report: the Media 1 form (resolutions with the
// default nearest 640x480, frame-rate range and default, capped constant bit rate) and the
// Media 2 form (the camera's frame-rate list, no defaults). No camera is asked.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <string>

#include "capmodel/devicecap.h"
#include "onvif/camapi-onvif/onvifapi.h"

namespace {

using Section = ONVIFAPI::CapSection;

struct Offline {
    DeviceCap cap;
    ONVIFAPI api{"127.0.0.1", 1, "admin", "secret", "", cap, false, false};
};

OVF_MED_VDO_CODEC Codec(const char* encoding, std::list<OVF_MED_VDO_RESO> resos, const char* fpsMin,
                        const char* fpsMax, const char* brMin, const char* brMax)
{
    OVF_MED_VDO_CODEC c;
    c.Encoding = encoding;
    c.ResolutionsAvailable = resos;
    c.FrameRateRangeMin = fpsMin;
    c.FrameRateRangeMax = fpsMax;
    c.BitrateRangeMin = brMin;
    c.BitrateRangeMax = brMax;
    return c;
}

TEST(StmKeysCap, Media1WholeSection)
{
    Offline o;
    Section s;
    OVF_MED_VDO_CODEC c = Codec("H264", {{"320", "240"}, {"640", "480"}, {"1280", "720"}}, "1", "30", "64", "8192");
    ASSERT_EQ(0, o.api.FillVdoStmConf(s, c));
    const std::string rt = "[320x240,640x480,1280x720]";
    EXPECT_EQ((Section{{"resolutions_h264", "320x240,640x480,1280x720"},
                       {"fps_h264_" + rt, "1-30"},
                       {"bitrate_control_h264", "vbr,cbr"},
                       {"cbr_range_h264", "64-8192"},
                       {"default_resolution_h264", "640x480"},
                       {"default_fps_h264_" + rt, "10"},
                       {"default_bitrate_control_h264", "vbr"},
                       {"default_vbr_quality_h264", "5"}}),
              s);
    // Set, not add: a second codec form replaces the values.
    c.FrameRateRangeMax = "5";
    ASSERT_EQ(0, o.api.FillVdoStmConf(s, c));
    EXPECT_EQ("1-5", s["fps_h264_" + rt]);
}

TEST(StmKeysCap, Media1DefaultResolution)
{
    struct Case {
        std::list<OVF_MED_VDO_RESO> resos;
        const char* list;  // "" : no resolution keys
        const char* def;
    };
    const Case cases[] = {
        {{{"1280", "720"}, {"800", "600"}}, "1280x720,800x600", "800x600"},
        {{{"480", "640"}, {"640", "480"}}, "480x640,640x480", "480x640"},  // a tie: the earlier
        {{{"0", "480"}, {"1920", "1080"}}, "1920x1080", "1920x1080"},
        {{{"0", "480"}}, "", ""},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        Offline o;
        Section s;
        OVF_MED_VDO_CODEC codec = Codec("JPEG", c.resos, "1", "30", "@UNKNOWN@", "@UNKNOWN@");
        ASSERT_EQ(0, o.api.FillVdoStmConf(s, codec));
        const std::string list = c.list;
        EXPECT_EQ(list, s.count("resolutions_mjpeg") ? s["resolutions_mjpeg"] : "") << list;
        EXPECT_EQ(c.def, s.count("default_resolution_mjpeg") ? s["default_resolution_mjpeg"] : "") << list;
        EXPECT_EQ(list.empty() ? 0u : 1u, s.count("fps_mjpeg_[" + list + "]")) << list;
        EXPECT_EQ("vbr", s["bitrate_control_mjpeg"]);
        EXPECT_EQ("vbr", s["default_bitrate_control_mjpeg"]);
        EXPECT_EQ("5", s["default_vbr_quality_mjpeg"]);
    }
}

TEST(StmKeysCap, Media1FrameRates)
{
    struct Case {
        const char *min, *max, *text, *def;
    };
    const Case cases[] = {
        {"1", "30", "1-30", "10"}, {"1", "5", "1-5", "1"},     {"15", "25", "15-25", "15"},
        {"25", "30", "25-30", "25"}, {"30", "30", "30", "30"}, {"0", "0", "1", "1"},
        {"1", "600", "1-480", "10"}, {"@UNKNOWN@", "@UNKNOWN@", "1", "1"},
    };
    for (const Case& c : cases) {
        Offline o;
        Section s;
        OVF_MED_VDO_CODEC codec = Codec("H264", {{"640", "480"}}, c.min, c.max, "@UNKNOWN@", "@UNKNOWN@");
        ASSERT_EQ(0, o.api.FillVdoStmConf(s, codec));
        EXPECT_EQ(c.text, s["fps_h264_[640x480]"]) << c.min << " " << c.max;
        EXPECT_EQ(c.def, s["default_fps_h264_[640x480]"]) << c.min << " " << c.max;
    }
}

TEST(StmKeysCap, Media1BitRates)
{
    struct Case {
        const char *min, *max, *control, *range, *cappedMax;  // range nullptr: no key
    };
    const Case cases[] = {
        {"64", "8192", "vbr,cbr", "64-8192", "8192"},
        {"1000", "1000", "vbr,cbr", "1000", "1000"},
        {"64", "1000000", "vbr,cbr", "64-524288", "524288"},
        {"0", "8192", "vbr", nullptr, "8192"},
        {"@UNKNOWN@", "8192", "vbr", nullptr, "8192"},
        {"64", "@UNKNOWN@", "vbr", nullptr, "@UNKNOWN@"},
    };
    for (const Case& c : cases) {
        Offline o;
        Section s;
        OVF_MED_VDO_CODEC codec = Codec("MPEG4", {{"640", "480"}}, "1", "30", c.min, c.max);
        ASSERT_EQ(0, o.api.FillVdoStmConf(s, codec));
        EXPECT_EQ(c.control, s["bitrate_control_mpeg4"]) << c.min << " " << c.max;
        if (c.range) {
            EXPECT_EQ(c.range, s["cbr_range_mpeg4"]) << c.min << " " << c.max;
        } else {
            EXPECT_EQ(0u, s.count("cbr_range_mpeg4")) << c.min << " " << c.max;
        }
        EXPECT_EQ(c.cappedMax, codec.BitrateRangeMax) << "the options are capped in place";
    }
}

TEST(StmKeysCap, Media1UnknownEncodingWritesNothing)
{
    Offline o;
    Section s{{"h264", "rtsp"}};
    OVF_MED_VDO_CODEC codec = Codec("H266", {{"640", "480"}}, "1", "30", "64", "8192");
    EXPECT_EQ(-1, o.api.FillVdoStmConf(s, codec));
    EXPECT_EQ((Section{{"h264", "rtsp"}}), s);
}

TEST(StmKeysCap, Media2Form)
{
    Offline o;
    std::list<OVF_MEDIA2_VDO_ENC_CONF_OPT> opts(3);
    auto it = opts.begin();
    it->Encoding = "H264";
    it->ConstantBitRateSupported = "true";
    it->ResolutionsAvailable = {{"640", "480"}, {"0", "360"}, {"1920", "1080"}};
    it->FrameRatesSupported = {"0", "5", "15", "30", "500"};
    it->BitrateRange = {"64", "8192"};
    ++it;
    it->Encoding = "VP8";  // skipped, the others still written
    it->ResolutionsAvailable = {{"640", "480"}};
    ++it;
    it->Encoding = "JPEG";
    it->ConstantBitRateSupported = "false";
    it->ResolutionsAvailable = {{"640", "480"}};
    it->BitrateRange = {"64", "8192"};
    Section s;
    EXPECT_EQ(0, o.api.FillVdoStmConf(s, opts));
    EXPECT_EQ((Section{{"resolutions_h264", "640x480,1920x1080"},
                       {"fps_h264_[640x480,1920x1080]", "5,15,30"},
                       {"bitrate_control_h264", "vbr,cbr"},
                       {"cbr_range_h264", "64-8192"},
                       {"resolutions_mjpeg", "640x480"},
                       {"bitrate_control_mjpeg", "vbr"}}),
              s);
}

}  // namespace
