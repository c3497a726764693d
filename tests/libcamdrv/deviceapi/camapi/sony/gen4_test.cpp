// The generation-4 driver against the Sony camera model: paths, the stream profile written
// whole, motion window 1, its thresholds and the audio input.
#include <gtest/gtest.h>

#include "deviceapi/camapi/sony/sonygen4api.h"
#include "drivertest.h"
#include "rig/sonymodel.h"

namespace {

using Gen4Rig = owtest::DriverRig<SONYAPI_GEN4>;
using Gen4Cap = std::map<std::string, std::string>;

struct Gen4Cam {
    explicit Gen4Cam(const Gen4Cap& cap = Gen4Cap{{"resolutions_mjpeg", "320x240,640x480"}, {"audio_format", "G711"}})
        : rig(cap)
    {
        cam.Load(rig.Fixture("sony/gen4.params"));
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
    Gen4Rig rig;
    owtest::SonyModel cam{rig.dev};
};

STM_PROFILE Gen4Profile(int vdoType, const std::string& reso, const std::string& fps, const std::string& quality)
{
    STM_PROFILE p = Gen4Rig::Profile(vdoType, reso, fps, quality);
    p.StmType = vdoType == VDO_TYPE_MJPEG ? STM_TYPE_HTTP : STM_TYPE_RTSP;
    p.LiveStm = p.RecStm;
    return p;
}

TEST(SonyGen4Stream, AlwaysWrittenWhole)
{
    struct Case {
        const char* name;
        STM_PROFILE profile;
        int result;
        std::vector<std::string> writes;
        std::pair<std::string, int> path;
    };
    STM_PROFILE jpeg = Gen4Profile(VDO_TYPE_MJPEG, "640x480", "10", "3");
    jpeg.LiveStm.Fps = "15";
    STM_PROFILE cbr = Gen4Profile(VDO_TYPE_MPEG4, "1280x960", "30", "1");
    cbr.RecStm.BitrateCtrl = 2;
    cbr.RecStm.Cbr = 3000;
    const Case cases[] = {
        {"jpeg as the camera holds it: written all the same", jpeg, 0,
         {"GET /command/camera.cgi?ImageCodec=jpeg&JpAreaSelect=off&JpBandwidth=0.0&JpFrameRate=15&JpImageSize=640,0&"
          "JpQuality=6&LightFunnel=on&M4BitRate=1024&M4FrameRate=15&M4ImageSize=640,0"},
         {"/mjpeg?speed=10", 0}},
        {"mpeg-4 at a constant 3000", cbr, 0,
         {"GET /command/camera.cgi?ImageCodec=jpeg-mpeg4&JpFrameRate=15&JpImageSize=1280,0&JpQuality=6&"
          "LightFunnel=off&M4BitRate=3000&M4FrameRate=30&M4ImageSize=1280,0&RtpExpire=60000"},
         {"/media/video1", 554}},
        {"h.264 is not served", Gen4Profile(VDO_TYPE_H264, "640x480", "10", "3"), RET_CAMAPI_NO_CAPABILITY, {}, {}},
        {"quality 0 has no camera text", Gen4Profile(VDO_TYPE_MJPEG, "640x480", "10", "0"), RET_CAMAPI_INVALID_PARAM,
         {}, {}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen4Cam c;
        STM_PROFILE p = tc.profile;
        EXPECT_EQ(tc.result, c.rig.api.SetStmProfile(p));
        EXPECT_EQ(tc.writes, c.Writes());
        EXPECT_EQ(std::vector<int64_t>(tc.writes.size(), 4000000), c.rig.clock.Sleeps());
        EXPECT_TRUE(c.cam.Refused().empty());
        if (tc.result == 0) {
            const int port = tc.path.second == 0 ? c.rig.conn.port : tc.path.second;
            EXPECT_EQ((std::pair<std::string, int>{tc.path.first, port}), PathPort(c.rig.api));
        }
    }
    Gen4Cam c;
    c.rig.dev.SetAuth(owtest::FakeAuth::Digest("admin", "pass"));
    EXPECT_EQ(0, c.rig.api.TestConn());
    std::string model;
    EXPECT_EQ(0, c.rig.api.GetModel(model));
    EXPECT_EQ("SNC-DF40", model);
    STM_PROFILE p = Gen4Profile(VDO_TYPE_MPEG4, "640x480", "10", "3");
    p.StmType = STM_TYPE_HTTP;
    c.rig.api.SaveStmProfileParams(p);
    std::string path;
    int port = 0;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, c.rig.api.GetLivePathPort(path, port));
}

TEST(SonyGen4Events, MotionThresholdsAndAudio)
{
    struct Case {
        const char* name;
        int (*op)(SONYAPI_GEN4&);
        void (*prepare)(owtest::SonyModel&);
        int result;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"alarm on already", [](SONYAPI_GEN4& a) { return a.SetAlarm(); }, nullptr, 0, {}},
        {"window over the jpeg picture", [](SONYAPI_GEN4& a) { return a.SetMotion(0); }, nullptr, 0,
         {"GET /command/motiondetection.cgi?Od99Mode=mod&Od99Win1=on&Od99Win1Area=1,1,640,480&Od99Win1Mode=det&"
          "PositionMode=current"}},
        {"window on already", [](SONYAPI_GEN4& a) { return a.SetMotion(0); },
         [](owtest::SonyModel& m) { m.Set("motiondetection.Od99Win1", "on"); }, 0, {}},
        {"no capability size holds the width: no window", [](SONYAPI_GEN4& a) { return a.SetMotion(0); },
         [](owtest::SonyModel& m) { m.Set("camera.JpImageSize", "1024,0"); }, RET_CAMAPI_FAIL, {}},
        {"threshold 50, size 35", [](SONYAPI_GEN4& a) { return a.SetMDParam({{3, "50"}, {4, "35"}}); }, nullptr, 0,
         {"GET /command/motiondetection.cgi?Od99MinObjectSize=32,32&Od99ThresholdB=50&Od99ThresholdG=50&"
          "Od99ThresholdR=50"}},
        {"both left: written back", [](SONYAPI_GEN4& a) { return a.SetMDParam({{3, "-1"}, {4, "-1"}}); }, nullptr, 0,
         {"GET /command/motiondetection.cgi?Od99MinObjectSize=8,8&Od99ThresholdB=40&Od99ThresholdG=50&"
          "Od99ThresholdR=50"}},
        {"without the size id", [](SONYAPI_GEN4& a) { return a.SetMDParam({{3, "50"}}); }, nullptr,
         RET_CAMAPI_INVALID_PARAM, {}},
        {"g.726 in", [](SONYAPI_GEN4& a) { return a.SetAudio(3); }, nullptr, 0,
         {"GET /command/camera.cgi?AudInCodec=g726_32&AudioIn=on&AudioInVolume=10"}},
        {"aac refused", [](SONYAPI_GEN4& a) { return a.SetAudio(4); }, nullptr, RET_CAMAPI_INVALID_PARAM, {}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Gen4Cam c;
        if (tc.prepare) {
            tc.prepare(c.cam);
        }
        EXPECT_EQ(tc.result, tc.op(c.rig.api));
        EXPECT_EQ(tc.writes, c.Writes());
        EXPECT_TRUE(c.cam.Refused().empty());
    }
    Gen4Cam mute(Gen4Cap{});
    EXPECT_EQ(0, mute.rig.api.SetAudio(4));
    EXPECT_TRUE(mute.rig.Targets().empty());
}

}  // namespace
