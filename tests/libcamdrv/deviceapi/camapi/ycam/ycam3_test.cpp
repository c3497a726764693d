// Third-generation Y-cam: the three streams in one apply, paths, motion, audio and camera
// parameters against the form-page model.
#include <gtest/gtest.h>

#include "deviceapi/camapi/ycam/ycamv3api.h"
#include "drivertest.h"
#include "ycamformmodel.h"

namespace {

using Ycam3Rig = owtest::DriverRig<YCAMAPI_V3>;
using Ycam3Cap = std::map<std::string, std::string>;
using Ycam3Pairs = std::vector<std::pair<std::string, std::string>>;

struct Ycam3CamRig {
    explicit Ycam3CamRig(const Ycam3Cap& cap = Ycam3Cap{{"activate_time", "4"}})
        : rig(cap), cam(rig.dev, Ycam3Rig::Fixture("ycam/ycam3.forms"))
    {
    }
    Ycam3Rig rig;
    owtest::YcamFormModel cam;
};

STM_SETTING Ycam3Stream(int stmNo, const std::string& reso, const std::string& fps, const std::string& quality,
                        int ctrl = 1, int cbr = 0)
{
    STM_SETTING s;
    s.StmNo = stmNo;
    s.Reso = reso;
    s.Fps = fps;
    s.Quality = quality;
    s.BitrateCtrl = ctrl;
    s.Cbr = cbr;
    return s;
}

STM_PROFILE Ycam3Profile(const STM_SETTING& rec, const STM_SETTING& live, const STM_SETTING& mob)
{
    STM_PROFILE p;
    p.VdoType = VDO_TYPE_H264;
    p.StmType = STM_TYPE_RTSP;
    p.RecStm = rec;
    p.LiveStm = live;
    p.MobileStm = mob;
    return p;
}

}  // namespace

TEST(Ycam3Stream, OneApplyForAllStreams)
{
    Ycam3CamRig r(Ycam3Cap{{"activate_time", "4"}, {"api_specific", "EXTRA_PARAM_FOR_V2"}});
    // Stream 0 changes; streams 1 and 2 go back as read ("FSIZE" equals "fsize").
    STM_PROFILE p = Ycam3Profile(Ycam3Stream(1, "1280x720", "30", "4"), Ycam3Stream(2, "640x480", "15", "3", 2, 1024),
                                 Ycam3Stream(2, "", "", ""));
    EXPECT_EQ(0, r.rig.api.SetStmProfile(p));
    const auto sets = r.cam.Sets();
    ASSERT_EQ(1u, sets.size());
    EXPECT_EQ((Ycam3Pairs{{"AUDIOCODEC0", "NONE"},      {"AUDIOCODEC1", "AACLC_32000"}, {"AUDIOCODEC2", "G711"},
                          {"AUTH0", "1"},               {"ENABLE0", "1"},               {"FRAMERATE0", "30"},
                          {"FRAMERATE1", "15"},         {"FRAMERATE2", "10"},           {"H264BITRATE0", "2048"},
                          {"H264BITRATE1", "1024"},     {"H264BITRATE2", "256"},        {"JPEGQUALITY0", "70"},
                          {"JPEGQUALITY1", "50"},       {"JPEGQUALITY2", "30"},         {"MJPEGQUALITY0", "70"},
                          {"MJPEGQUALITY1", "50"},      {"MJPEGQUALITY2", "30"},        {"MPEG4BITRATE0", "1024"},
                          {"PRESET0", "none"},          {"PRESET1", "none"},            {"PRESET2", "none"},
                          {"SIZE0", "hdsize"},          {"SIZE1", "fsize"},             {"SIZE2", "qqsize"}}),
              sets[0].second);
    EXPECT_EQ(std::vector<int64_t>{4000000}, r.rig.clock.Sleeps());
    // Repeated: the reads only.
    r.rig.dev.ClearRequests();
    EXPECT_EQ(0, r.rig.api.SetStmProfile(p));
    EXPECT_EQ(1u, r.cam.Sets().size());
    EXPECT_EQ(3u, r.rig.dev.RequestCount());
}

TEST(Ycam3Stream, ReadAnsweredWithoutBody)
{
    // Stream 1's page answers with a redirect and no body: nothing of it is written back.
    struct {
        Ycam3Rig rig;
    } r;
    // Routed before the camera's pages, so that it answers first.
    r.rig.dev.On("GET", "/form/getStream").WithQuery("TYPE", "1").Reply(owtest::FakeReply::Status(302));
    owtest::YcamFormModel cam(r.rig.dev, Ycam3Rig::Fixture("ycam/ycam3.forms"));
    STM_PROFILE p = Ycam3Profile(Ycam3Stream(1, "1920x1080", "30", "4"), Ycam3Stream(1, "", "", ""),
                                 Ycam3Stream(1, "", "", ""));
    EXPECT_EQ(0, r.rig.api.SetStmProfile(p));
    const auto sets = cam.Sets();
    ASSERT_EQ(1u, sets.size());
    for (const auto& kv : sets[0].second) {
        EXPECT_FALSE(kv.second.empty()) << kv.first;
        EXPECT_TRUE(kv.first.back() != '1' || kv.first == "PRESET1") << kv.first;
    }
    EXPECT_EQ("15", cam.Value("Stream?TYPE=1", "FRAMERATE"));
    EXPECT_EQ("hhdsize", cam.Value("Stream?TYPE=0", "SIZE"));
}

TEST(Ycam3Paths, ByIndex)
{
    Ycam3CamRig r;
    STM_PROFILE p = Ycam3Profile(Ycam3Stream(0, "", "", ""), Ycam3Stream(2, "", "", ""), Ycam3Stream(0, "", "", ""));
    r.rig.api.SaveStmProfileParams(p);
    std::string path;
    int port = 0;
    EXPECT_EQ(0, r.rig.api.GetPathPort(path, port));
    EXPECT_EQ("live/0/h264.sdp", path);
    EXPECT_EQ(0, r.rig.api.GetLivePathPort(path, port));
    EXPECT_EQ("live/1/h264.sdp", path);
    EXPECT_EQ(0, r.rig.api.GetMobilePathPort(path, port));
    EXPECT_EQ("live/1/h264.sdp", path);
    r.rig.api.SetVdoStmType(VDO_TYPE_MJPEG, STM_TYPE_HTTP);
    EXPECT_EQ(0, r.rig.api.GetPathPort(path, port));
    EXPECT_EQ("live/0/mjpeg.jpg", path);
    r.rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_HTTP);
    EXPECT_EQ(7, r.rig.api.GetPathPort(path, port));
    EXPECT_EQ(0u, r.rig.dev.RequestCount());
}

TEST(Ycam3Settings, MotionAndAudio)
{
    Ycam3CamRig r(Ycam3Cap{{"activate_time", "4"}, {"audio_format", "AAC"}});
    EXPECT_EQ(0, r.rig.api.SetMotion(1));
    EXPECT_EQ("GET /form/setMotion?BOTTOM=479&ENABLE=1&LEFT=0&RIGHT=639&SENSITIVITY=70&THRESHOLD=50&TOP=0&WINDOW=1",
              r.rig.Targets().back());
    EXPECT_EQ(0, r.rig.api.SetMDParam({{1, "5"}, {3, "40"}}));
    EXPECT_EQ("10", r.cam.Value("Motion?WINDOW=1", "SENSITIVITY"));
    EXPECT_EQ("40", r.cam.Value("Motion?WINDOW=1", "THRESHOLD"));
    EXPECT_EQ(3, r.rig.api.SetMDParam({{1, "5"}}));

    EXPECT_EQ(7, r.rig.api.SetAudio(5));
    r.rig.dev.ClearRequests();
    EXPECT_EQ(0, r.rig.api.SetAudio(4));
    EXPECT_EQ("AACLC_32000", r.cam.Value("Stream?TYPE=0", "AUDIOCODEC"));
    EXPECT_EQ("G711", r.cam.Value("Stream?TYPE=2", "AUDIOCODEC"));
    EXPECT_EQ("1", r.cam.Value("Microphone", "ENABLE"));
    EXPECT_EQ("7", r.cam.Value("Microphone", "VOLUME"));
}

TEST(Ycam3CamParam, Groups)
{
    struct Case {
        const char* name;
        std::function<void(DevParamProfile&)> fill;
        int ret;
        std::vector<std::pair<std::string, Ycam3Pairs>> sets;
    };
    const Case cases[] = {
        {"ntp disable", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_NTP_SERVER;
             p.NtpServer = "disable";
         },
         0, {{"Ntp", {{"ENABLE", "0"}, {"SERVER", "pool.ntp.org"}}}}},
        {"mirror and frequency", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_MIRROR | CAM_PARAM_EXPOSURE_CONTROL;
             p.Mirror = true;
             p.ExposureControl = 1;
         },
         0, {{"Video", {{"HFLIP", "1"}, {"LIGHTFREQ", "50"}, {"VFLIP", "0"}}}}},
        {"night", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_EXPOSURE_MODE;
             p.ExposureMode = 2;
         },
         0, {{"NightVision", {{"BWMODE", "0"}, {"IRCUT", "1"}, {"IRLED", "1"}, {"MOONLIGHT", "0"}}}}},
        // The text with its blank goes back whole.
        {"osd date only", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_OSD;
             p.OsdEnabled = true;
             p.OsdItems = 1;
         },
         0,
         {{"Osd", {{"ENABLE", "1"}, {"ENABLESTRING", "0"}, {"ENABLESYSTEMNAME", "0"}, {"ENABLETIME", "1"},
                   {"STRING", "Front Door"}}}}},
        {"day/night outside", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_EXPOSURE_MODE;
             p.ExposureMode = 3;
         },
         3, {}},
    };
    for (const Case& c : cases) {
        Ycam3CamRig r;
        DevParamProfile p;
        c.fill(p);
        EXPECT_EQ(c.ret, r.rig.api.SetCamParam(p)) << c.name;
        EXPECT_EQ(c.sets, r.cam.Sets()) << c.name;
    }
}
