// The ACTi TCM stream profile against the camera model: the camera-wide steps, each distinct
// stream read and written on its CHANNEL (resolution first, night keys only where the camera
// has them), the waits, and a repeated profile that writes nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "actimodel.h"
#include "deviceapi/camapi/acti/actitcmapi.h"
#include "drivertest.h"

namespace {

using TcmStmRig = owtest::DriverRig<ACTiAPI_TCM>;
using TcmStmSection = std::map<std::string, std::string>;

STM_PROFILE TcmStmProfile(const std::string& fov, int rec, int live, int mob)
{
    STM_PROFILE p;
    p.VdoType = VDO_TYPE_H264;
    p.StmType = STM_TYPE_RTSP;
    p.Fov = fov;
    p.RecStm = {rec, "N1536x1536", "15", 1, 0, "5", 0, 0};
    p.LiveStm = {live, "N640x480", "10", 1, 0, "3", 0, 0};
    p.MobileStm = {mob, "N320x240", "5", 2, 0, "", 1200, 0};
    return p;
}

std::vector<std::string> TcmChannelReads(const std::vector<std::string>& targets)
{
    std::vector<std::string> out;
    for (const std::string& t : targets) {
        const size_t at = t.find("?CHANNEL=");
        if (at != std::string::npos && t.find("&NIGHT_FPS_NUM&") != std::string::npos) {
            out.push_back(t.substr(at + 9, 1));
        }
    }
    return out;
}

TEST(ActiTcmStream, FisheyeProfileThenTheSameAgainWritesNothing)
{
    TcmStmRig rig(TcmStmSection{{"native_dewarp_support", "fov"}, {"activate_time", "2"}});
    owtest::ActiModel cam(rig.dev, "acti/tcmfisheye.json");
    cam.SetValue("encoder", "FISHEYE_INSTALL", "WALL,1,2");
    STM_PROFILE profile = TcmStmProfile("Original View", 1, 2, 3);
    EXPECT_EQ(0, rig.api.SetStmProfile(profile));
    EXPECT_EQ("FISHEYE_VIEW", cam.Value("encoder", "VIDEO_STREAM"));
    EXPECT_EQ("CEILING,1,2", cam.Value("encoder", "FISHEYE_INSTALL"));
    EXPECT_EQ("100", cam.Value("encoder", "VIDEO_MJPEG_QUALITY", 1));
    EXPECT_EQ("HIGH", cam.Value("encoder", "VIDEO_MPEG4_QUALITY", 1));
    EXPECT_EQ("10", cam.Value("encoder", "VIDEO_FPS_NUM", 2));
    EXPECT_EQ("MIDDLE", cam.Value("encoder", "VIDEO_H264_QUALITY", 2));
    EXPECT_EQ("1.2M", cam.Value("encoder", "VIDEO_MAX_BITRATE", 3));
    EXPECT_EQ("NONE", cam.Value("encoder", "VIDEO_H264_QUALITY", 3));
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), TcmChannelReads(rig.Targets()));
    // RTSP authentication, view mode and mount 3 s each; three streams 3 s plus the activation
    // time each.
    EXPECT_EQ((std::vector<int64_t>{3000000, 3000000, 3000000, 3000000, 2000000, 3000000, 2000000, 3000000, 2000000}),
              rig.clock.Sleeps());
    std::string path;
    int port = 0;
    EXPECT_EQ(0, rig.api.GetMobilePathPort(path, port));
    EXPECT_EQ("/track3", path);

    cam.ClearWrites();
    rig.dev.ClearRequests();
    const size_t sleeps = rig.clock.Sleeps().size();
    EXPECT_EQ(0, rig.api.SetStmProfile(profile));
    EXPECT_TRUE(cam.Writes().empty());
    EXPECT_EQ(sleeps, rig.clock.Sleeps().size());
    EXPECT_EQ(7u, rig.Targets().size()) << "four camera-wide reads, three stream reads";
}

TEST(ActiTcmStream, StreamWriteOrderAndNightKeys)
{
    TcmStmRig rig;
    owtest::ActiModel cam(rig.dev, "acti/tcmfisheye.json");
    for (const char* key : {"NIGHT_FPS_NUM", "NIGHT_MJPEG_QUALITY", "NIGHT_MPEG4_QUALITY", "NIGHT_H264_QUALITY",
                            "NIGHT_MAX_BITRATE"}) {
        cam.SetValue("encoder", key, "x", 2);
    }
    STM_PROFILE profile = TcmStmProfile("", 2, 2, 2);
    const STM_ELEMENT ele(0, profile);
    EXPECT_EQ(0, rig.api.SetStmParams(ele, 2));
    EXPECT_EQ((std::vector<std::string>{
                  "GET /cgi-bin/cmd/encoder?CHANNEL=2&NIGHT_FPS_NUM&NIGHT_H264_QUALITY&NIGHT_MAX_BITRATE&"
                  "NIGHT_MJPEG_QUALITY&NIGHT_MPEG4_QUALITY&VIDEO_ENCODER&VIDEO_FPS_NUM&VIDEO_GOP&VIDEO_H264_QUALITY&"
                  "VIDEO_MAX_BITRATE&VIDEO_MJPEG_QUALITY&VIDEO_MPEG4_QUALITY&VIDEO_RESOLUTION",
                  "GET /cgi-bin/cmd/encoder?CHANNEL=2&VIDEO_RESOLUTION=N1536x1536&NIGHT_FPS_NUM=15&"
                  "NIGHT_H264_QUALITY=HIGH&NIGHT_MAX_BITRATE=x&NIGHT_MJPEG_QUALITY=100&NIGHT_MPEG4_QUALITY=HIGH&"
                  "VIDEO_ENCODER=H264&VIDEO_FPS_NUM=15&VIDEO_GOP=0&VIDEO_H264_QUALITY=HIGH&VIDEO_MAX_BITRATE=3M&"
                  "VIDEO_MJPEG_QUALITY=100&VIDEO_MPEG4_QUALITY=HIGH"}),
              rig.Targets());

    SCOPED_TRACE("an MJPEG element under constant bit rate outside the table, without night keys");
    rig.dev.ClearRequests();
    STM_ELEMENT mjpeg = ele;
    mjpeg.VdoType = VDO_TYPE_MJPEG;
    mjpeg.BitrateCtrl = 2;
    mjpeg.Cbr = 1024;
    EXPECT_EQ(0, rig.api.SetStmParams(mjpeg, 1));
    ASSERT_EQ(2u, rig.Targets().size());
    EXPECT_EQ(std::string::npos, rig.Targets()[0].find("VIDEO_GOP"));
    EXPECT_EQ("GET /cgi-bin/cmd/encoder?CHANNEL=1&VIDEO_RESOLUTION=N1536x1536&VIDEO_ENCODER=MJPEG&VIDEO_FPS_NUM=15&"
              "VIDEO_H264_QUALITY=NONE&VIDEO_MJPEG_QUALITY=60&VIDEO_MPEG4_QUALITY=NONE",
              rig.Targets()[1]);
}

TEST(ActiTcmStream, StreamsSetOncePerDistinctNumber)
{
    struct Case {
        const char* name;
        std::string fov;
        int rec, live, mob;
        int ret;
        std::vector<std::string> channels;
    };
    const Case cases[] = {
        {"rec 1, live 2, mobile 2", "", 1, 2, 2, 0, {"1", "2"}},
        {"rec 1, live 1, mobile 3", "", 1, 1, 3, 0, {"1", "3"}},
        {"numbers 0 count as 1", "", 0, 0, 0, 0, {"1"}},
        {"dual, rec 2, live 1: no default step", "Dual", 2, 1, 1, 0, {"2", "1"}},
        {"dual, all on one stream, no stream capability for the other", "Dual", 1, 1, 1, RET_CAMAPI_INVALID_PARAM, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcmStmRig rig;
        owtest::ActiModel cam(rig.dev, "acti/tcmfisheye.json");
        STM_PROFILE profile = TcmStmProfile(c.fov, c.rec, c.live, c.mob);
        EXPECT_EQ(c.ret, rig.api.SetStmProfile(profile));
        EXPECT_EQ(c.channels, TcmChannelReads(rig.Targets()));
        for (const std::string& t : rig.Targets()) {
            EXPECT_EQ(std::string::npos, t.find("FISHEYE_INSTALL")) << "no native dewarp";
        }
    }
}

TEST(ActiTcmStream, FailuresLeaveTheProfileUnsaved)
{
    TcmStmRig rig;
    owtest::ActiModel cam(rig.dev, "acti/tcmfisheye.json");
    cam.SetValue("system", "RTP_B2", "0");
    cam.SetValue("system", "RTSP_AUTHEN", "2");
    cam.SetValue("encoder", "VIDEO_FPS_NUM", "30", 2);
    cam.SetWriteStatus("VIDEO_FPS_NUM", 500);
    STM_PROFILE profile = TcmStmProfile("Dual", 1, 2, 2);
    cam.SetValue("encoder", "VIDEO_MJPEG_QUALITY", "100");
    cam.SetValue("encoder", "VIDEO_MPEG4_QUALITY", "HIGH");
    EXPECT_EQ(RET_CAMAPI_RESPONSE_ERROR, rig.api.SetStmProfile(profile));
    EXPECT_EQ("1", cam.Value("system", "RTP_B2")) << "B2 frames off, no wait";
    std::string path;
    int port = 0;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.GetPathPort(path, port));
    EXPECT_TRUE(rig.clock.Sleeps().empty());
}

}  // namespace
