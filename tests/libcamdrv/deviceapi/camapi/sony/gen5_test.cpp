// The generation-5 driver against the Sony camera model: paths and the stream profile with the
// model quirks of the capability.
#include <gtest/gtest.h>

#include "deviceapi/camapi/sony/sonygen5api.h"
#include "deviceapi/camapi/sony/sonyinquiry.h"
#include "drivertest.h"
#include "rig/sonymodel.h"

namespace {

using Gen5Rig = owtest::DriverRig<SONYAPI_GEN5>;
using Gen5Cap = std::map<std::string, std::string>;

const char kGen5Camera[] = "GET /command/inquiry.cgi?inq=camera";

struct Gen5Cam {
    explicit Gen5Cam(const Gen5Cap& cap = Gen5Cap{{"activate_time", "3"}}) : rig(cap)
    {
        cam.Load(rig.Fixture("sony/gen5.params"));
    }
    std::vector<std::string> Writes() const
    {
        std::vector<std::string> out;
        for (const std::string& t : rig.Targets()) {
            if (t.find("inquiry.cgi") == std::string::npos) {
                out.push_back(t);
            }
        }
        return out;
    }
    Gen5Rig rig;
    owtest::SonyModel cam{rig.dev};
};

STM_PROFILE Gen5H264()
{
    STM_PROFILE p = Gen5Rig::Profile(VDO_TYPE_H264, "1920x1080", "30", "3");
    p.StmType = STM_TYPE_RTSP;
    p.Fov = "16:9";
    p.RecStm.BitrateCtrl = 1;
    p.LiveStm = p.RecStm;
    p.MobileStm = p.RecStm;
    return p;
}

TEST(SonyGen5Reply, NamesAreWholeNames)
{
    struct Case {
        const char* reply;
        const char* key;
        bool found;
        const char* value;
    };
    const Case cases[] = {
        {"a=1&b=2", "a", true, "1"},
        {"a=1&b=2\r\n", "b", true, "2"},
        {"x=0\r\nMode=x&b=2", "Mode", true, "x"},
        {"PositionMode=current&Mode=x\n", "Mode", true, "x"},  // not the end of a longer name
        {"PositionMode=current\n", "Mode", false, ""},
        {"a= '1' &b=2", "a", true, "1"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.reply);
        std::string value;
        EXPECT_EQ(tc.found, sony::FindReplyValue(tc.reply, tc.key, value));
        EXPECT_EQ(tc.value, value);
    }
}

TEST(SonyGen5Conn, ConnModelAndPaths)
{
    Gen5Cam c;
    c.rig.dev.SetAuth(owtest::FakeAuth::Digest("admin", "pass"));
    EXPECT_EQ(0, c.rig.api.TestConn());
    std::string model;
    EXPECT_EQ(0, c.rig.api.GetModel(model));
    EXPECT_EQ("SNC-CH140", model);
    std::string path = "keep";
    int port = -1;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, c.rig.api.GetLivePathPort(path, port));
    STM_PROFILE p = Gen5H264();
    p.VdoType = VDO_TYPE_MJPEG;
    p.StmType = STM_TYPE_HTTP;
    p.RecStm.Fps = "15";
    c.rig.api.SaveStmProfileParams(p);
    c.rig.dev.ClearRequests();
    EXPECT_EQ((std::pair<std::string, int>{"/mjpeg?speed=15", c.rig.conn.port}), PathPort(c.rig.api));
    EXPECT_TRUE(c.rig.Targets().empty());
    p.StmType = STM_TYPE_RTSP;
    p.LiveStm.StmNo = 2;
    c.rig.api.SaveStmProfileParams(p);
    EXPECT_EQ(0, c.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("/media/video2", path);
    EXPECT_EQ(554, port);
    p.VdoType = VDO_TYPE_H264;
    p.StmType = STM_TYPE_HTTP;
    c.rig.api.SaveStmProfileParams(p);
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, c.rig.api.GetPathPort(path, port));
    EXPECT_TRUE(c.cam.Updates().empty());
}

TEST(SonyGen5Stream, ProfilesAndQuirks)
{
    struct Case {
        const char* name;
        Gen5Cap cap;
        void (*edit)(STM_PROFILE&);
        std::vector<std::string> writes;
        std::vector<int64_t> sleeps;
    };
    const Case cases[] = {
        {"holds the profile", {}, [](STM_PROFILE&) {}, {}, {}},
        {"vbr level 5 with a key-frame interval of 0", {},
         [](STM_PROFILE& p) { p.RecStm.Quality = "5"; }, {"GET /command/camera.cgi?BitRate1=2048"}, {4000000}},
        {"cbr, longer sleep", {{"api_specific", "SLEEP_LONGER"}},
         [](STM_PROFILE& p) {
             p.RecStm.BitrateCtrl = 2;
             p.RecStm.Cbr = 3000;
         },
         {"GET /command/camera.cgi?BitRate1=3000"}, {10000000}},
        {"4:3 with the second ratio pair", {{"api_specific", "RATIO_MODE_TYPE2"}, {"activate_time", "3"}},
         [](STM_PROFILE& p) { p.Fov = "4:3"; }, {"GET /command/camera.cgi?VidCapSize=2048,1536"}, {3000000}},
        {"no field of view: 1280x960 is 4:3", {{"api_specific", "RATIO_MODE_TYPE3"}},
         [](STM_PROFILE& p) {
             p.Fov = "";
             p.RecStm.Reso = p.LiveStm.Reso = p.MobileStm.Reso = "1280x960";
         },
         {"GET /command/camera.cgi?VidCapSize=1280,960", "GET /command/camera.cgi?ImageSize1=1280,960"}, {4000000}},
        {"streams 2, 3 and 4 fill stream 1", {{"api_specific", "NO_RATIO_MODE"}},
         [](STM_PROFILE& p) {
             p.RecStm.StmNo = 2;
             p.RecStm.Reso = "640x360";
             p.RecStm.Fps = "15";
             p.RecStm.Quality = "1";
             p.LiveStm.StmNo = 3;
             p.MobileStm.StmNo = 4;
             p.LiveStm.Reso = p.MobileStm.Reso = "1280x720";
         },
         {"GET /command/camera.cgi?BitRate2=256&FrameRate1=1&ImageCodec3=h264&ImageSize1=640,360"}, {4000000}},
        {"all on stream 1, stream 2 off with a change",
         {{"api_specific", "NO_RATIO_MODE,CHECK_TURN_OFF_STM2"}},
         [](STM_PROFILE& p) { p.RecStm.Fps = "25"; },
         {"GET /command/camera.cgi?FrameRate1=25&ImageCodec2=off"}, {4000000}},
        {"mjpeg: area select off, bandwidth and quality table",
         {{"api_specific", "NO_RATIO_MODE"}},
         [](STM_PROFILE& p) {
             p = Gen5Rig::Profile(VDO_TYPE_MJPEG, "320x180", "5", "2", 3);
             p.StmType = STM_TYPE_HTTP;
             p.LiveStm = p.MobileStm = p.RecStm;
         },
         {"GET /command/camera.cgi?FrameRate1=1&FrameRate3=5&ImageSize1=320,180&ImageSize3=320,180&Quality3=3"}, {4000000}},
        {"pal through the quirk", {{"api_specific", "TV_STD,NO_RATIO_MODE"}},
         [](STM_PROFILE& p) { p.TvStandard = 2; }, {"GET /command/camera.cgi?VideoStd=pal"}, {}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen5Cam c(tc.cap);
        c.cam.Load("camera.ImageSize4=1280,720\ncamera.FrameRate4=15\ncamera.ImageCodec4=h264\n"
                   "camera.IFrameInterval4=1\ncamera.BitRate4=1024\n");
        c.cam.Set("camera.BitRate3", "1024");
        c.cam.Set("camera.ImageSize3", "1280,720");
        c.cam.Set("camera.FrameRate3", "30");
        c.cam.Set("camera.FrameRate4", "30");
        c.cam.Set("camera.ImageSize2", "640,360");
        STM_PROFILE p = Gen5H264();
        tc.edit(p);
        if (std::string(tc.name).find("key-frame") != std::string::npos) {
            c.rig.api.SetKeyFrameInterval(0);
            c.cam.Set("camera.IFrameInterval1", "0");
        }
        EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
        EXPECT_EQ(tc.writes, c.Writes());
        EXPECT_EQ(tc.sleeps, c.rig.clock.Sleeps());
        EXPECT_TRUE(c.cam.Refused().empty());
    }
}

TEST(SonyGen5Stream, RefusalsAndFailures)
{
    struct Case {
        const char* name;
        void (*edit)(STM_PROFILE&);
        int result;
    };
    const Case cases[] = {
        {"h.265", [](STM_PROFILE& p) { p.VdoType = VDO_TYPE_H265; }, RET_CAMAPI_INVALID_PARAM},
        {"quality off the levels", [](STM_PROFILE& p) { p.RecStm.Quality = "0"; }, RET_CAMAPI_INVALID_PARAM},
        {"size without x", [](STM_PROFILE& p) { p.RecStm.Reso = "1080p"; }, RET_CAMAPI_INVALID_PARAM},
        {"a stream the camera lacks", [](STM_PROFILE& p) { p.LiveStm.StmNo = 7; }, RET_CAMAPI_KEY_NOT_FOUND},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen5Cam c(Gen5Cap{{"api_specific", "NO_RATIO_MODE"}});
        STM_PROFILE p = Gen5H264();
        tc.edit(p);
        EXPECT_EQ(tc.result, c.rig.api.SetStmProfile(p));
        EXPECT_TRUE(c.Writes().empty());
    }
}

}  // namespace
