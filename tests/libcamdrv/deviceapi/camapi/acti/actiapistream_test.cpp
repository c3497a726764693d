// The first-generation ACTi stream profile against the camera model: the RTSP prerequisites,
// B2 frames, the encoder keys read once and written once in key order, values the tables
// cannot give left out, the waits, and nothing written when the camera holds the profile.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "actimodel.h"
#include "deviceapi/camapi/acti/actiapi.h"
#include "drivertest.h"

namespace {

using Acti1StmRig = owtest::DriverRig<ACTiAPI>;

const char kActi1SysRead[] = "GET /cgi-bin/cmd/system?RTSP_AUTHEN&V2_STREAMING_METHOD";
const char kActi1B2Read[] = "GET /cgi-bin/cmd/system?RTP_B2";
const char kActi1Mpeg4Read[] = "GET /cgi-bin/cmd/encoder?VIDEO_ENCODER&VIDEO_FPS_NUM&VIDEO_GOP&VIDEO_MAX_BITRATE&"
                               "VIDEO_MJPEG_FPS&VIDEO_MJPEG_QUALITY&VIDEO_MPEG4_QUALITY&VIDEO_RESOLUTION";

STM_PROFILE Acti1Profile(int vdoType, const std::string& fps, int ctrl, const std::string& quality, int cbr)
{
    STM_PROFILE p = Acti1StmRig::Profile(vdoType, "N640x480", fps, quality);
    p.StmType = STM_TYPE_RTSP;
    p.RecStm.BitrateCtrl = ctrl;
    p.RecStm.Cbr = cbr;
    return p;
}

// The camera already set up for RTSP and B2 frames off.
void Acti1Ready(owtest::ActiModel& cam)
{
    cam.SetValue("system", "V2_STREAMING_METHOD", "3");
    cam.SetValue("system", "RTSP_AUTHEN", "2");
    cam.SetValue("system", "RTP_B2", "1");
}

TEST(ActiAPIStream, ProfilesWrittenOnceInKeyOrder)
{
    struct Case {
        const char* name;
        std::function<void(owtest::ActiModel&)> cam;
        STM_PROFILE profile;
        int activate;
        std::vector<std::string> targets;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"prerequisites and quality level 3", [](owtest::ActiModel&) {}, Acti1Profile(VDO_TYPE_MPEG4, "15", 1, "3", 0), 0,
         {kActi1SysRead, "GET /cgi-bin/cmd/system?RTSP_AUTHEN=2&V2_STREAMING_METHOD=3", kActi1B2Read,
          "GET /cgi-bin/cmd/system?RTP_B2=1", kActi1Mpeg4Read,
          "GET /cgi-bin/cmd/encoder?VIDEO_ENCODER=MPEG4&VIDEO_FPS_NUM=15&VIDEO_GOP=0&VIDEO_MAX_BITRATE=2M&"
          "VIDEO_MJPEG_FPS=15&VIDEO_MJPEG_QUALITY=60&VIDEO_MPEG4_QUALITY=MIDDLE&VIDEO_RESOLUTION=N640x480"},
         {3000000, 3000000}},
        {"quality level 2, activation time after the 3 s", Acti1Ready, Acti1Profile(VDO_TYPE_MPEG4, "30", 1, "2", 0), 5,
         {kActi1SysRead, kActi1B2Read, kActi1Mpeg4Read,
          "GET /cgi-bin/cmd/encoder?VIDEO_ENCODER=MPEG4&VIDEO_FPS_NUM=30&VIDEO_GOP=0&VIDEO_MAX_BITRATE=2M&"
          "VIDEO_MJPEG_FPS=30&VIDEO_MJPEG_QUALITY=40&VIDEO_MPEG4_QUALITY=LOW&VIDEO_RESOLUTION=N640x480"},
         {3000000, 5000000}},
        {"constant bit rate 750", Acti1Ready, Acti1Profile(VDO_TYPE_MPEG4, "30", 2, "", 750), 0,
         {kActi1SysRead, kActi1B2Read, kActi1Mpeg4Read,
          "GET /cgi-bin/cmd/encoder?VIDEO_ENCODER=MPEG4&VIDEO_FPS_NUM=30&VIDEO_GOP=0&VIDEO_MAX_BITRATE=750K&"
          "VIDEO_MJPEG_FPS=30&VIDEO_MJPEG_QUALITY=60&VIDEO_MPEG4_QUALITY=NONE&VIDEO_RESOLUTION=N640x480"},
         {3000000}},
        {"bit rate outside the table left out", Acti1Ready, Acti1Profile(VDO_TYPE_MPEG4, "30", 2, "", 768), 0,
         {kActi1SysRead, kActi1B2Read, kActi1Mpeg4Read,
          "GET /cgi-bin/cmd/encoder?VIDEO_ENCODER=MPEG4&VIDEO_FPS_NUM=30&VIDEO_GOP=0&"
          "VIDEO_MJPEG_FPS=30&VIDEO_MJPEG_QUALITY=60&VIDEO_MPEG4_QUALITY=NONE&VIDEO_RESOLUTION=N640x480"},
         {3000000}},
        {"MJPEG neither reads nor writes the GOP", Acti1Ready, Acti1Profile(VDO_TYPE_MJPEG, "30", 1, "5", 0), 0,
         {kActi1SysRead, kActi1B2Read,
          "GET /cgi-bin/cmd/encoder?VIDEO_ENCODER&VIDEO_FPS_NUM&VIDEO_MAX_BITRATE&VIDEO_MJPEG_FPS&"
          "VIDEO_MJPEG_QUALITY&VIDEO_MPEG4_QUALITY&VIDEO_RESOLUTION",
          "GET /cgi-bin/cmd/encoder?VIDEO_ENCODER=MJPEG&VIDEO_FPS_NUM=30&VIDEO_MAX_BITRATE=2M&"
          "VIDEO_MJPEG_FPS=30&VIDEO_MJPEG_QUALITY=100&VIDEO_MPEG4_QUALITY=HIGH&VIDEO_RESOLUTION=N640x480"},
         {3000000}},
        {"camera holds the profile: three reads, no write",
         [](owtest::ActiModel& cam) {
             Acti1Ready(cam);
             cam.SetValue("encoder", "VIDEO_MPEG4_QUALITY", "MIDDLE");
         },
         Acti1Profile(VDO_TYPE_MPEG4, "30", 1, "3", 0), 5, {kActi1SysRead, kActi1B2Read, kActi1Mpeg4Read}, {}},
        {"no B2 key: no B2 write",
         [](owtest::ActiModel& cam) {
             Acti1Ready(cam);
             cam.Erase("system", "RTP_B2");
             cam.SetValue("encoder", "VIDEO_MPEG4_QUALITY", "MIDDLE");
         },
         Acti1Profile(VDO_TYPE_MPEG4, "30", 1, "3", 0), 0, {kActi1SysRead, kActi1B2Read, kActi1Mpeg4Read}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Acti1StmRig rig(std::map<std::string, std::string>{{"activate_time", std::to_string(c.activate)}});
        owtest::ActiModel cam(rig.dev, "acti/gen1.json");
        c.cam(cam);
        STM_PROFILE profile = c.profile;
        EXPECT_EQ(0, rig.api.SetStmProfile(profile));
        EXPECT_EQ(c.targets, rig.Targets());
        EXPECT_EQ(c.sleeps, rig.clock.Sleeps());
        std::string path = "?";
        int port = 0;
        EXPECT_EQ(0, rig.api.GetPathPort(path, port)) << "profile saved";
        EXPECT_EQ(7070, port);

        SCOPED_TRACE("the same profile again writes nothing");
        rig.dev.ClearRequests();
        EXPECT_EQ(0, rig.api.SetStmProfile(profile));
        // A value outside the tables counts as changed every time (the camera keeps its own).
        const bool unmapped = profile.RecStm.BitrateCtrl == 2 && ACTiAPI::GetBitrateStr(profile.RecStm.Cbr).empty();
        EXPECT_EQ(unmapped ? 4u : 3u, rig.Targets().size());
    }
}

TEST(ActiAPIStream, FailuresEndTheProfileUnsaved)
{
    struct Case {
        const char* name;
        std::function<void(owtest::ActiModel&)> cam;
        int ret;
        size_t requests;
    };
    const Case cases[] = {
        {"prerequisite read", [](owtest::ActiModel& cam) { cam.SetStatus("V2_STREAMING_METHOD", 401); },
         RET_CAMAPI_UNAUTHORIZED, 1},
        {"B2 write", [](owtest::ActiModel& cam) { cam.SetWriteStatus("RTP_B2", 500); }, RET_CAMAPI_RESPONSE_ERROR, 4},
        {"encoder write",
         [](owtest::ActiModel& cam) {
             Acti1Ready(cam);
             cam.SetWriteStatus("VIDEO_FPS_NUM", 500);
         },
         RET_CAMAPI_RESPONSE_ERROR, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Acti1StmRig rig;
        owtest::ActiModel cam(rig.dev, "acti/gen1.json");
        c.cam(cam);
        STM_PROFILE profile = Acti1Profile(VDO_TYPE_MPEG4, "15", 1, "3", 0);
        EXPECT_EQ(c.ret, rig.api.SetStmProfile(profile));
        EXPECT_EQ(c.requests, rig.dev.Requests().size());
        std::string path;
        int port = 0;
        EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.GetPathPort(path, port)) << "profile not saved";
    }
}

TEST(ActiAPIStream, Tables)
{
    EXPECT_EQ("MJPEG", ACTiAPI::VdoType2EncoderStr(1));
    EXPECT_EQ("", ACTiAPI::VdoType2EncoderStr(3));
    EXPECT_EQ("100", ACTiAPI::GetMjpegQualityStr("5"));
    EXPECT_EQ("", ACTiAPI::GetMjpegQualityStr("6"));
    EXPECT_EQ("HIGH", ACTiAPI::GetVideoQualityStr("5"));
    EXPECT_EQ("1.2M", ACTiAPI::GetBitrateStr(1200));
    EXPECT_EQ("", ACTiAPI::GetBitrateStr(1201));
    std::string cur = "a";
    EXPECT_EQ(0, ACTiAPI::AssignIfDiffer(cur, "a"));
    EXPECT_EQ(1, ACTiAPI::AssignIfDiffer(cur, "b"));
    EXPECT_EQ("b", cur);
}

}  // namespace
