// The DE driver's encoder settings of one stream on the ACTi camera model.

#include <gtest/gtest.h>

#include "actiderig.h"

using actidetest::DeRig;
using actidetest::Section;

namespace {

const char* const kDeH264Read =
    "GET /cgi-bin/cmd/encoder?CHANNEL=1&VIDEO_ENCODER&VIDEO_FPS_NUM&VIDEO_GOP&VIDEO_GOP_LENGTH&VIDEO_H264_QUALITY"
    "&VIDEO_MAX_BITRATE&VIDEO_MJPEG_QUALITY&VIDEO_RESOLUTION";

STM_ELEMENT DeElement(int vdoType, const std::string& reso, const std::string& fps, int ctrl, const std::string& quality,
                      int cbr = 0)
{
    STM_ELEMENT e;
    e.VdoType = vdoType;
    e.Reso = reso;
    e.Fps = fps;
    e.BitrateCtrl = ctrl;
    e.Quality = quality;
    e.Cbr = cbr;
    return e;
}

}  // namespace

TEST(ActiDeEncoder, ReadCompareWrite)
{
    struct Case {
        std::string name;
        std::string quirks;
        int keyFrames;
        STM_ELEMENT ele;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"all matching", "", -1, DeElement(VDO_TYPE_H264, "N1920x1080", "30", 1, "5"), {kDeH264Read}},
        {"capital X matches", "", -1, DeElement(VDO_TYPE_H264, "N1920X1080", "30", 1, "5"), {kDeH264Read}},
        {"frame rate: the whole set written",
         "",
         -1,
         DeElement(VDO_TYPE_H264, "N1920x1080", "15", 1, "5"),
         {kDeH264Read,
          "GET /cgi-bin/cmd/encoder?CHANNEL=1&VIDEO_ENCODER=H264&VIDEO_RESOLUTION=N1920x1080&VIDEO_FPS_NUM=15"
          "&VIDEO_GOP=0&VIDEO_H264_QUALITY=HIGH&VIDEO_MAX_BITRATE=3M&VIDEO_MJPEG_QUALITY=100"}},
        {"key-frame interval",
         "",
         60,
         DeElement(VDO_TYPE_H264, "N1920x1080", "30", 1, "5"),
         {kDeH264Read,
          "GET /cgi-bin/cmd/encoder?CHANNEL=1&VIDEO_ENCODER=H264&VIDEO_RESOLUTION=N1920x1080&VIDEO_FPS_NUM=30"
          "&VIDEO_GOP=0&VIDEO_H264_QUALITY=HIGH&VIDEO_MAX_BITRATE=3M&VIDEO_MJPEG_QUALITY=100&VIDEO_GOP_LENGTH=60"}},
        {"forced GOP length",
         "FORCE_GOP_LENGTH",
         -1,
         DeElement(VDO_TYPE_H264, "N1920x1080", "30", 1, "5"),
         {"GET /cgi-bin/cmd/encoder?CHANNEL=1&VIDEO_ENCODER&VIDEO_FPS_NUM&VIDEO_GOP_LENGTH&VIDEO_H264_QUALITY"
          "&VIDEO_MAX_BITRATE&VIDEO_MJPEG_QUALITY&VIDEO_RESOLUTION",
          "GET /cgi-bin/cmd/encoder?CHANNEL=1&VIDEO_ENCODER=H264&VIDEO_RESOLUTION=N1920x1080&VIDEO_FPS_NUM=30"
          "&VIDEO_H264_QUALITY=HIGH&VIDEO_MAX_BITRATE=3M&VIDEO_MJPEG_QUALITY=100&VIDEO_GOP_LENGTH=1"}},
        {"MJPEG: no GOP",
         "",
         60,
         DeElement(VDO_TYPE_MJPEG, "N1920x1080", "30", 1, "3"),
         {"GET /cgi-bin/cmd/encoder?CHANNEL=1&VIDEO_ENCODER&VIDEO_FPS_NUM&VIDEO_H264_QUALITY&VIDEO_MAX_BITRATE"
          "&VIDEO_MJPEG_QUALITY&VIDEO_RESOLUTION",
          "GET /cgi-bin/cmd/encoder?CHANNEL=1&VIDEO_ENCODER=MJPEG&VIDEO_RESOLUTION=N1920x1080&VIDEO_FPS_NUM=30"
          "&VIDEO_H264_QUALITY=MIDDLE&VIDEO_MAX_BITRATE=3M&VIDEO_MJPEG_QUALITY=60"}},
        {"H.265 quality key",
         "",
         -1,
         DeElement(VDO_TYPE_H265, "N1920x1080", "30", 1, "5"),
         {"GET /cgi-bin/cmd/encoder?CHANNEL=1&VIDEO_ENCODER&VIDEO_FPS_NUM&VIDEO_GOP&VIDEO_GOP_LENGTH&VIDEO_H265_QUALITY"
          "&VIDEO_MAX_BITRATE&VIDEO_MJPEG_QUALITY&VIDEO_RESOLUTION",
          "GET /cgi-bin/cmd/encoder?CHANNEL=1&VIDEO_ENCODER=H265&VIDEO_RESOLUTION=N1920x1080&VIDEO_FPS_NUM=30"
          "&VIDEO_GOP=0&VIDEO_H265_QUALITY=HIGH&VIDEO_MAX_BITRATE=3M&VIDEO_MJPEG_QUALITY=100"}},
        {"constant bit rate",
         "",
         -1,
         DeElement(VDO_TYPE_H264, "N1920x1080", "30", 2, "5", 4000),
         {kDeH264Read,
          "GET /cgi-bin/cmd/encoder?CHANNEL=1&VIDEO_ENCODER=H264&VIDEO_RESOLUTION=N1920x1080&VIDEO_FPS_NUM=30"
          "&VIDEO_GOP=0&VIDEO_H264_QUALITY=NONE&VIDEO_MAX_BITRATE=4M&VIDEO_MJPEG_QUALITY=100"}},
        {"a bit rate without text is left out",
         "",
         -1,
         DeElement(VDO_TYPE_H264, "N1920x1080", "30", 2, "5", 3200),
         {kDeH264Read,
          "GET /cgi-bin/cmd/encoder?CHANNEL=1&VIDEO_ENCODER=H264&VIDEO_RESOLUTION=N1920x1080&VIDEO_FPS_NUM=30"
          "&VIDEO_GOP=0&VIDEO_H264_QUALITY=NONE&VIDEO_MJPEG_QUALITY=100"}},
        {"VBR ceiling",
         "SET_VBR_MAX_BITRATE",
         -1,
         DeElement(VDO_TYPE_H264, "N1920x1080", "30", 1, "4"),
         {"GET /cgi-bin/cmd/encoder?CHANNEL=1&VBR_MAX_BITRATE&VIDEO_ENCODER&VIDEO_FPS_NUM&VIDEO_GOP&VIDEO_GOP_LENGTH"
          "&VIDEO_H264_QUALITY&VIDEO_MAX_BITRATE&VIDEO_MJPEG_QUALITY&VIDEO_RESOLUTION",
          "GET /cgi-bin/cmd/encoder?CHANNEL=1&VIDEO_ENCODER=H264&VIDEO_RESOLUTION=N1920x1080&VIDEO_FPS_NUM=30"
          "&VIDEO_GOP=0&VIDEO_H264_QUALITY=MIDDLE&VIDEO_MAX_BITRATE=3M&VBR_MAX_BITRATE=6M&VIDEO_MJPEG_QUALITY=80"}},
    };
    for (const Case& c : cases) {
        DeRig r("decam.json", {{"api", "actide"}, {"api_specific", c.quirks}});
        r.cam.SetValue("encoder", "VIDEO_MJPEG_QUALITY", "100");
        r.rig.api.SetKeyFrameInterval(c.keyFrames);
        STM_ELEMENT ele = c.ele;
        EXPECT_EQ(0, r.rig.api.SetStmParams(ele, 1)) << c.name;
        EXPECT_EQ(c.targets, r.Targets()) << c.name;
        EXPECT_EQ(c.targets.size() > 1 ? std::vector<int64_t>{5} : std::vector<int64_t>{}, r.WaitSeconds()) << c.name;
    }
}

TEST(ActiDeEncoder, VideoServerAndFailures)
{
    DeRig r("deserver.json", {{"api", "actide"}, {"device_type", "video_server"}}, "2");
    STM_ELEMENT ele = DeElement(VDO_TYPE_H264, "N720x480", "15", 1, "5");
    EXPECT_EQ(0, r.rig.api.SetStmParams(ele, 3));
    EXPECT_EQ((std::vector<std::string>{
                  "GET /cgi-bin/cmd/encoder?CHANNEL=2&STREAM=3&VIDEO_ENCODER&VIDEO_FPS_NUM&VIDEO_GOP&VIDEO_GOP_LENGTH"
                  "&VIDEO_H264_QUALITY&VIDEO_MAX_BITRATE&VIDEO_MJPEG_QUALITY&VIDEO_RESOLUTION",
                  "GET /cgi-bin/cmd/encoder?CHANNEL=2&STREAM=3&VIDEO_ENCODER=H264&VIDEO_RESOLUTION=N720x480"
                  "&VIDEO_FPS_NUM=15&VIDEO_GOP=0&VIDEO_H264_QUALITY=HIGH&VIDEO_MAX_BITRATE=2M&VIDEO_MJPEG_QUALITY=100"}),
              r.Targets());

    DeRig f;
    f.cam.SetWriteStatus("VIDEO_FPS_NUM", 500);
    ele = DeElement(VDO_TYPE_H264, "N1920x1080", "10", 1, "5");
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, f.rig.api.SetStmParams(ele, 1));
    EXPECT_TRUE(f.WaitSeconds().empty());
    f.cam.SetStatus("VIDEO_ENCODER", 401);
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, f.rig.api.SetStmParams(ele, 1));
}
