// The model-described driver end to end: from the markers of the capability it is given to the
// stream locations it reports and the PTZ requests it sends.
#include <gtest/gtest.h>

#include "drivertest.h"
#include "deviceapi/camapi/modeledapi.h"
#include "fakedevice.h"
#include "owhttp_authmemo.h"

namespace {

DeviceCap Markers(const std::string& list)
{
    return DeviceCap(std::map<std::string, std::string>{{"api", "modeled"}, {"api_specific", list}});
}

}  // namespace

TEST(ModeledAPITest, ModelRowsGiveStreamPathsAndTypes)
{
    struct Row { const char* markers; const char* channel; const char* path; int shot; int format; };
    const Row rows[] = {
        {"DLINK_MODEL", "1", "video.cgi", 2, 3},
        {"SONY_MODEL_GR2", "1", "image", 2, 3},
        {"TRENDNET_MODEL_GR3", "1", "cgi/mjpg/mjpg.cgi", 2, 3},
        {"REOLINK_RLN8_410_E", "1", "h264Preview_01_main", 4, 1},
        {"REOLINK_RLN8_410_E", "12", "h264Preview_012_main", 4, 1},
        {"HANWHA_MODEL", "1", "/0/profile2/media.smp", 4, 1},
        {"HANWHA_MODEL", "0", "/0/profile2/media.smp", 4, 1},
        {"HANWHA_MODEL", "abc", "/0/profile2/media.smp", 4, 1},
        {"HANWHA_MODEL", "3", "/2/profile2/media.smp", 4, 1},
        {"ICATCH_MODEL_KMH_0425MU_J", "2", "main_1", 4, 1},
        {"AVTECH_DGD1008", "5", "live/video_audio/ch5", 4, 1},
        {"DLINK_MODEL,WYZE_MODEL", "1", "video.cgi", 4, 1},
        {"", "1", "", 2, 3},
    };
    for (const Row& r : rows) {
        ModeledAPI drv("cam", 8081, "u", "p", r.channel, Markers(r.markers));
        EXPECT_EQ(std::make_pair(std::string(r.path), 8081), PathPort(drv)) << r.markers << " ch " << r.channel;
        std::string path;
        int port = 0, shot = 0;
        EXPECT_EQ(0, drv.GetShotPathPort(path, port, shot, 0));
        EXPECT_EQ(r.shot, shot) << r.markers;
        EXPECT_EQ(r.format, drv.GetStreamFormat()) << r.markers;
        EXPECT_EQ(0, drv.GetLivePathPort(path, port));
        EXPECT_EQ(r.path, path);
        EXPECT_TRUE(drv.IsModeledAPI());
        EXPECT_FALSE(drv.IsDefinedAPI());
    }
    EXPECT_EQ("-3", GetChIndexStr("-2"));
    EXPECT_EQ("2", GetChIndexStr("3"));
}

TEST(ModeledAPITest, ProfileDecidesStreamingType)
{
    ModeledAPI drv("cam", 80, "u", "p", "1", Markers("DLINK_MODEL"));
    STM_PROFILE profile;
    profile.VdoType = 3;
    profile.StmType = 2;
    EXPECT_EQ(0, drv.SetStmProfile(profile));
    EXPECT_EQ(1, drv.GetStreamFormat());  // RTSP, even on an MJPEG model
    profile.VdoType = 1;
    drv.SetStmProfile(profile);
    EXPECT_EQ(3, drv.GetStreamFormat());
}

TEST(ModeledAPITest, LensCommandsSendTheModelsStepPaths)
{
    owtest::FakeDevice dev;
    dev.SetAuth(owtest::FakeAuth::Basic("u", "p"));
    dev.OnPrefix("", "/").Reply(owtest::FakeReply::Ok("OK"));
    // The camera has asked for Basic before: the credentials go with the first request.
    DPNet::RememberAuthScheme(dev.Host(), dev.Port(), DPNet::AuthScheme::BASIC);
    struct Row { const char* markers; int cmd; int ret; const char* target; };
    const Row rows[] = {
        {"SONY_MODEL_GR2", 34, 0, "/command/ptzf.cgi?Relative=1103"},
        {"SONY_MODEL_GR2", 35, 0, "/command/ptzf.cgi?Relative=1003"},
        {"SONY_MODEL_GR2", 1, 7, nullptr},
        {"SONY_MODEL_GR1", 1, 0, "/command/ptzf.cgi?Relative=0603"},
        {"SONY_MODEL_GR1", 25, 0, "/command/ptzf.cgi?Relative=0203"},
        {"SONY_MODEL_GR1", 33, 7, nullptr},  // the built capability declares no home position
        {"SPARKLAN_MODEL_GR3", 17, 0, "/cgi/ptdc.cgi?command=set_relative_pos&posX=-10&posY=0"},
        {"SPARKLAN_MODEL_GR3", 34, 7, nullptr},
        {"TRENDNET_MODEL_GR4", 9, 0, "/admin/ptctl.cgi?move=up"},
        {"TRENDNET_MODEL_GR4", 2, 3, nullptr},
        {"DLINK_MODEL", 1, 7, nullptr},
        {"", 9, 7, nullptr},
    };
    for (const Row& r : rows) {
        dev.ClearRequests();
        ModeledAPI drv(dev.Host(), dev.Port(), "u", "p", "1", Markers(r.markers));
        EXPECT_EQ(r.ret, drv.LensPTZ(r.cmd, 0)) << r.markers << " " << r.cmd;
        if (r.target) {
            ASSERT_EQ(1u, dev.RequestCount()) << r.markers << " " << r.cmd;
            EXPECT_EQ("GET", dev.Request(0).method);
            EXPECT_EQ(r.target, dev.Request(0).target);
            EXPECT_EQ("Basic dTpw", dev.Request(0).Header("Authorization"));
        } else {
            EXPECT_EQ(0u, dev.RequestCount());
        }
    }
    // The base's start operations reach the step paths too.
    dev.ClearRequests();
    ModeledAPI drv(dev.Host(), dev.Port(), "u", "p", "1", Markers("TRENDNET_MODEL_GR4"));
    EXPECT_EQ(0, drv.LensPTZStart(17, 3));
    ASSERT_EQ(1u, dev.RequestCount());
    EXPECT_EQ("/admin/ptctl.cgi?move=left", dev.Request(0).target);
}
