// The generation-8 driver's stream parameters, value texts, stream-capability limits and the field
// of view of each camera family.
#include <gtest/gtest.h>

#include "cap_fixturepack.h"
#include "deviceapi/stmprofile.h"
#include "vivotek8rig.h"

namespace {

using owtest::Vivo8Cam;
using owtest::Vivo8Options;

std::vector<std::string> Vivo8Names(const std::map<std::string, std::string>& names)
{
    std::vector<std::string> out;
    for (const auto& kv : names) {
        EXPECT_EQ("", kv.second);
        out.push_back(kv.first);
    }
    return out;
}

TEST(Vivotek8Stream, StreamParameterNamesByCodecMaskAndQuirks)
{
    struct Case {
        std::map<std::string, std::string> cap;
        int vdoType;
        int stmNo;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {{{"h264", "rtsp"}, {"api_specific", "SET_CONFIGURED_CODEC_ONLY"}}, VDO_TYPE_H264, 2,
         {"videoin_c0_s1_codectype", "videoin_c0_s1_h264_bitrate", "videoin_c0_s1_h264_dintraperiod_enable",
          "videoin_c0_s1_h264_intraperiod", "videoin_c0_s1_h264_maxframe", "videoin_c0_s1_h264_quant",
          "videoin_c0_s1_h264_ratecontrolmode", "videoin_c0_s1_h264_smartstream2_enable",
          "videoin_c0_s1_resolution", "videoin_c0_s1_smartfps_enable"}},
        {{{"h265", "rtsp"}}, VDO_TYPE_H265, 1,
         {"videoin_c0_s0_codectype", "videoin_c0_s0_h265_bitrate", "videoin_c0_s0_h265_dintraperiod_enable",
          "videoin_c0_s0_h265_intraperiod", "videoin_c0_s0_h265_maxframe", "videoin_c0_s0_h265_quant",
          "videoin_c0_s0_h265_ratecontrolmode", "videoin_c0_s0_h265_smartstream2_enable",
          "videoin_c0_s0_mjpeg_bitrate", "videoin_c0_s0_mjpeg_maxframe", "videoin_c0_s0_mjpeg_quant",
          "videoin_c0_s0_resolution", "videoin_c0_s0_smartfps_enable"}},
        {{{"mpeg4", "rtsp"}, {"api_specific", "MAX_VIEWING_WIN,STEREO_CAM,CUSTOMIZED_QUALITY,DEWARP_STM1"}},
         VDO_TYPE_MJPEG, 1,
         {"roi_c0_s0_home", "roi_c0_s0_size", "videoin_c0_s0_codectype", "videoin_c0_s0_fisheyedewarpmode",
          "videoin_c0_s0_mjpeg_bitrate", "videoin_c0_s0_mjpeg_maxframe", "videoin_c0_s0_mjpeg_quant",
          "videoin_c0_s0_mjpeg_qvalue", "videoin_c0_s0_mpeg4_bitrate", "videoin_c0_s0_mpeg4_intraperiod",
          "videoin_c0_s0_mpeg4_maxframe", "videoin_c0_s0_mpeg4_quant", "videoin_c0_s0_mpeg4_ratecontrolmode",
          "videoin_c0_s0_resolution", "videoin_c0_s0_streamtype"}},
        {{{"api_specific", "DEWARP_STM1,SET_CONFIGURED_CODEC_ONLY"}}, VDO_TYPE_H264, 2,
         {"videoin_c0_s1_codectype", "videoin_c0_s1_resolution"}},
        {{{"native_dewarp_support", "channel_fov"}, {"api_specific", "SET_CONFIGURED_CODEC_ONLY"}}, VDO_TYPE_H264,
         2, {"videoin_c0_s1_codectype", "videoin_c0_s1_fisheyedewarpmode", "videoin_c0_s1_resolution"}},
    };
    for (const Case& c : cases) {
        Vivo8Options o;
        o.cap = c.cap;
        Vivo8Cam v(o);
        std::map<std::string, std::string> names;
        v.api->AddStmParamKeys(names, "", 0, c.vdoType, c.stmNo);
        EXPECT_EQ(c.names, Vivo8Names(names)) << c.vdoType;
        EXPECT_TRUE(v.dev.Requests().empty());
    }
}

TEST(Vivotek8Stream, ValueTexts)
{
    Vivo8Cam v;
    EXPECT_EQ("3", v.api->QualityToQuant("3"));
    EXPECT_EQ("", v.api->QualityToQuant("6"));
    EXPECT_EQ("", v.api->QualityToQuant("33"));
    v.api->Cap() = DeviceCap(std::map<std::string, std::string>{{"api_specific", "CUSTOMIZED_QUALITY"}});
    EXPECT_EQ("99", v.api->QualityToQuant("2"));
    const std::pair<int, std::string> codecs[] = {{1, "mjpeg"}, {2, "mpeg4"}, {3, "h264"}, {6, "h265"}, {7, ""}};
    for (const auto& c : codecs) {
        EXPECT_EQ(c.second, Vivotek8API::CodecTypeText(c.first));
    }
    EXPECT_EQ("0", Vivotek8API::OnOffToNumText("off"));
    EXPECT_EQ("1", Vivotek8API::OnOffToNumText("on"));
    EXPECT_EQ("", Vivotek8API::OnOffToNumText("ON"));
    EXPECT_EQ("07:00", Vivotek8API::HourToTimeText(7));
    EXPECT_EQ("09:00", Vivotek8API::HourToTimeText(9));
    EXPECT_EQ("10:00", Vivotek8API::HourToTimeText(10));
    EXPECT_EQ("dateandtime", Vivotek8API::TimeFormatText(3));
    EXPECT_EQ("date", Vivotek8API::TimeFormatText(1));
    EXPECT_EQ("time", Vivotek8API::TimeFormatText(2));
    EXPECT_EQ("", Vivotek8API::TimeFormatText(0));
    EXPECT_EQ("1920x1080", Vivotek8API::FovToCropSize("1080p mode"));
    EXPECT_EQ("2", Vivotek8API::FovToModeValue("Single Stream (Max. 60fps)"));
    EXPECT_EQ("framerate", Vivotek8API::FovToOptionsValue("Exceptional frame rate (720P 60fps)"));
    EXPECT_EQ("", Vivotek8API::FovToModeValue("Original View"));
}

TEST(Vivotek8Stream, StreamCapabilityLimitsMjpegRateResolutionAndCbr)
{
    captest::FixturePack pack;
    pack.Write("/var/packages/Ostwatch/target/device_pack/camera_support/Vivotek.conf",
               "[Vivotek*IB9389-EH]\n\tapi = vivotek8\n\tmjpeg = http\n\th264 = rtsp\n"
               "{stream_1}\n\tresolutions_mjpeg = 640x480,1920x1080\n\tresolutions_h264 = 640x480,2560x1920\n"
               "\tfps_mjpeg_1920x1080 = 1,5,15\n\tbitrate_control_mjpeg = vbr,cbr\n"
               "{stream_2}\n\tresolutions_mjpeg = 640x480\n\tfps_mjpeg_640x480 = 1,15,30\n");
    const DeviceCap cap = captest::LoadCamera("Vivotek", "IB9389-EH");
    Vivo8Cam v;
    v.api->Cap() = cap;
    if (v.api->Cap().GetStmCap(0, "", 1, "", 0, "") == nullptr) {
        GTEST_SKIP() << "the catalog's stream sections were not loaded";
    }
    STM_ELEMENT e;
    e.StmNo = 1;
    e.Reso = "1920x1080";
    e.Fps = "30";
    EXPECT_EQ("15", v.api->GetRealMjpegFps(e));
    e.Fps = "10";
    EXPECT_EQ("10", v.api->GetRealMjpegFps(e));
    e.Fps = "auto";
    EXPECT_EQ("auto", v.api->GetRealMjpegFps(e));
    e.StmNo = 2;
    e.Reso = "640x480";
    e.Fps = "30";
    EXPECT_EQ("30", v.api->GetRealMjpegFps(e));
    EXPECT_EQ("2560x1920", v.api->GetViewWinMaxReso(0, "", VDO_TYPE_H264, 1));
    EXPECT_EQ("640x480", v.api->GetViewWinMaxReso(0, "", VDO_TYPE_MJPEG, 2));
    EXPECT_TRUE(v.api->IsMjpegCbrSup("", 0, 1));
    EXPECT_FALSE(v.api->IsMjpegCbrSup("", 0, 2));
    v.api->Cap() = DeviceCap();
    e.Fps = "30";
    EXPECT_EQ("30", v.api->GetRealMjpegFps(e));
    EXPECT_EQ("", v.api->GetViewWinMaxReso(0, "", VDO_TYPE_H264, 1));
    EXPECT_FALSE(v.api->IsMjpegCbrSup("", 0, 1));
}

// One camera family per row: the parameter it keeps, its value before, the field of view
// wanted, whether CheckFov finds a change, what SetFov writes and the wait after it.
TEST(Vivotek8Fov, EachFamilyChecksSetsAndThenWritesNothing)
{
    struct Case {
        std::string quirks;
        std::string param;
        std::string before;
        std::string fov;
        std::string written;  // "" : nothing written
        int64_t waitUs;
    };
    const Case cases[] = {
        {"SET_FOV_CROP_SIZE", "videoin_c0_crop_size", "2560x1920", "720P HD (16:9) (MAX 60fps)", "1280x720",
         15000000},
        {"SET_FOV_CROP_SIZE", "videoin_c0_crop_size", "1920x1080", "unknown", "2560x1920", 15000000},
        {"SET_FOV_CROP_SIZE", "videoin_c0_crop_size", "1920x1080", "1080p mode", "", 0},
        {"SET_FOV_MODE", "videoin_c0_mode", "0", "1080P (16:9) (MAX 30fps)", "1", 3000000},
        {"SET_FOV_MODE,SET_FOV_VIDEO_ROTATION", "videoin_c0_mode", "1", "Dual Stream (Max. 30fps)", "0", 80000000},
        {"SET_FOV_MODE,SET_FOV_VIDEO_ROTATION,SET_FOV_SLEEP_LONGER_20", "videoin_c0_mode", "0",
         "Single Stream (Max. 60fps)", "2", 20000000},
        {"SET_FOV_MODE,SET_FOV_TIME:45,SET_FOV_SLEEP_LONGER", "videoin_c0_mode", "0", "Single Stream (Max. 60fps)",
         "2", 45000000},
        {"SET_FOV_MODE,SET_FOV_SLEEP_LONGER", "videoin_c0_mode", "0", "Single Stream (Max. 60fps)", "2", 10000000},
        {"SET_FOV_OPTIONS", "videoin_c0_options", "quality", "Exceptional frame rate (720P 60fps)", "framerate",
         3000000},
        {"SET_FOV_OPTIONS", "videoin_c0_options", "framerate", "odd", "quality", 3000000},
        {"SET_FOV_FISHEYE", "videoin_c0_crop_size", "2560x1920", "anything", "1952x1944", 15000000},
    };
    for (const Case& c : cases) {
        Vivo8Options o;
        o.cap = {{"api_specific", c.quirks}};
        Vivo8Cam v(o);
        v.cam.Set(c.param, c.before);
        bool changed = false;
        EXPECT_EQ(0, v.api->CheckFov(c.fov, changed)) << c.quirks << c.fov;
        EXPECT_EQ(!c.written.empty(), changed) << c.quirks << c.fov;
        EXPECT_EQ(0, v.api->SetFov(c.fov)) << c.quirks;
        if (c.written.empty()) {
            EXPECT_TRUE(v.cam.Writes().empty());
            EXPECT_TRUE(v.clock.Sleeps().empty());
        } else {
            EXPECT_EQ(std::vector<std::string>{c.param + "=" + c.written}, v.cam.Writes()) << c.quirks;
            EXPECT_EQ(std::vector<int64_t>{c.waitUs}, v.clock.Sleeps()) << c.quirks;
        }
        // Applied: the check answers so, and a repeated set writes nothing.
        changed = false;
        EXPECT_EQ(0, v.api->CheckFov(c.fov, changed));
        EXPECT_FALSE(changed) << c.quirks << c.fov;
        const size_t writes = v.cam.Writes().size();
        EXPECT_EQ(0, v.api->SetFov(c.fov));
        EXPECT_EQ(writes, v.cam.Writes().size());
        changed = true;
        EXPECT_EQ(0, v.api->CheckFov(c.fov, changed));
        EXPECT_TRUE(changed);
    }
}

TEST(Vivotek8Fov, OrderIndexesNoFamilyAndFailures)
{
    Vivo8Options o;
    o.cap = {{"api_specific", "SET_FOV_MODE,FOV_BY_ORDER"}, {"field_of_view_list", "wide,tele,mid"}};
    Vivo8Cam v(o);
    v.cam.Set("videoin_c0_mode", "0");
    if (v.api->Cap().GetFovList().size() == 3u) {
        EXPECT_EQ("2", v.api->GetFovIndex("mid"));
        EXPECT_EQ(0, v.api->SetFov("mid"));
        EXPECT_EQ(std::vector<std::string>{"videoin_c0_mode=2"}, v.cam.Writes());
    }
    EXPECT_EQ("", v.api->GetFovIndex("none"));
    v.dev.ClearRequests();
    EXPECT_EQ(3, v.api->SetFov("none"));
    EXPECT_TRUE(v.dev.Requests().empty());

    Vivo8Cam plain;
    bool changed = false;
    EXPECT_EQ(0, plain.api->CheckFov("1080p mode", changed));
    EXPECT_EQ(0, plain.api->SetFov("1080p mode"));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(plain.dev.Requests().empty());

    o.cap = {{"api_specific", "SET_FOV_CROP_SIZE"}};
    Vivo8Cam down(o);
    down.dev.Stop();
    EXPECT_EQ(4, down.api->CheckFov("1080p mode", changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(4, down.api->SetFov("1080p mode"));
}

TEST(Vivotek8Fov, ChannelWideReadsAndTheirNames)
{
    Vivo8Cam v(owtest::Vivo8Options{"2", "vivotek/vivotek8.params", false, {}});
    v.cam.Set("videoin_c1_cmosfreq", "60");
    std::string value;
    EXPECT_EQ(0, v.api->GetTvStandard(value));
    EXPECT_EQ("60", value);
    EXPECT_EQ(8, v.api->GetCropSize(value));
    EXPECT_EQ(8, v.api->GetFovByMode(value));
    EXPECT_EQ(8, v.api->GetFovByOptions(value));
    EXPECT_EQ((std::vector<std::string>{"videoin_c1_cmosfreq", "videoin_c1_crop_size", "videoin_c1_mode",
                                        "videoin_c1_options"}),
              v.DriverReads());
}

}  // namespace
