// First-generation Y-cam: "/form/" pages for streams, motion, audio and camera parameters, the
// connection test and the stream paths.
#include <gtest/gtest.h>

#include "deviceapi/camapi/ycam/ycamapi.h"
#include "drivertest.h"
#include "ycamformmodel.h"

namespace {

using Ycam1Rig = owtest::DriverRig<YCAMAPI>;
using Ycam1Cap = std::map<std::string, std::string>;
using Ycam1Pairs = std::vector<std::pair<std::string, std::string>>;

struct Ycam1CamRig {
    explicit Ycam1CamRig(const Ycam1Cap& cap = Ycam1Cap{{"activate_time", "3"}})
        : rig(cap), cam(rig.dev, Ycam1Rig::Fixture("ycam/ycam1.forms"))
    {
    }
    Ycam1Rig rig;
    owtest::YcamFormModel cam;
};

STM_PROFILE Ycam1Profile(int vdoType, int stmType, const STM_SETTING& rec, const STM_SETTING& live)
{
    STM_PROFILE p;
    p.VdoType = vdoType;
    p.StmType = stmType;
    p.RecStm = rec;
    p.LiveStm = live;
    return p;
}

STM_SETTING Ycam1Stream(const std::string& reso, const std::string& fps, const std::string& quality)
{
    STM_SETTING s;
    s.StmNo = 1;
    s.Reso = reso;
    s.Fps = fps;
    s.Quality = quality;
    return s;
}

}  // namespace

TEST(Ycam1Conn, TestConnAndPaths)
{
    Ycam1CamRig r;
    EXPECT_EQ(0, r.rig.api.TestConn());
    EXPECT_EQ(std::vector<std::string>{"GET /form/getStream?TYPE=1&ENABLE"}, r.rig.Targets());
    struct Case {
        int vdoType;
        int stmType;
        int ret;
        const char* rec;
        const char* live;
    };
    const Case cases[] = {
        {VDO_TYPE_MJPEG, STM_TYPE_HTTP, 0, "/stream.jpg", "/stream1.jpg"},
        {VDO_TYPE_MPEG4, STM_TYPE_RTSP, 0, "/live_mpeg4.sdp", "/live_mpeg4_1.sdp"},
        {VDO_TYPE_H264, STM_TYPE_RTSP, 0, "/live_h264.sdp", "/live_h264_1.sdp"},
        {VDO_TYPE_MJPEG, STM_TYPE_RTSP, 7, "", ""},
        {VDO_TYPE_H264, STM_TYPE_HTTP, 7, "", ""},
    };
    for (const Case& c : cases) {
        r.rig.api.SetVdoStmType(c.vdoType, c.stmType);
        std::string path;
        int port = -1;
        EXPECT_EQ(c.ret, r.rig.api.GetPathPort(path, port));
        EXPECT_EQ(c.rec, path);
        EXPECT_EQ(c.ret == 0 ? r.rig.conn.port : -1, port);
        path.clear();
        EXPECT_EQ(c.ret, r.rig.api.GetLivePathPort(path, port));
        EXPECT_EQ(c.live, path);
    }
    std::string path;
    int port = 0;
    int type = 0;
    EXPECT_EQ(0, r.rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/snapshot.jpg", path);
    EXPECT_EQ(1, type);
    EXPECT_EQ(2, r.rig.api.GetMobilePathPort(path, port));
}

TEST(Ycam1Stream, BothStreams)
{
    Ycam1CamRig r;
    STM_PROFILE p = Ycam1Profile(VDO_TYPE_H264, STM_TYPE_RTSP, Ycam1Stream("640x480", "15", "3"), Ycam1Stream("", "", ""));
    EXPECT_EQ(0, r.rig.api.SetStmProfile(p));
    const auto sets = r.cam.Sets();
    ASSERT_EQ(2u, sets.size());
    EXPECT_EQ("Stream?TYPE=1", sets[0].first);
    EXPECT_EQ((Ycam1Pairs{{"TYPE", "1"}, {"FRAMERATE", "15"}, {"SIZE", "FSIZE"}}), sets[0].second);
    // Empty live texts still switch the second stream on.
    EXPECT_EQ((Ycam1Pairs{{"TYPE", "2"}, {"AUDIOENABLE", "1"}, {"ENABLE", "1"}}), sets[1].second);
    EXPECT_EQ((std::vector<int64_t>{3000000, 3000000}), r.rig.clock.Sleeps());
    EXPECT_EQ((std::pair<std::string, int>{"/live_h264.sdp", r.rig.conn.port}), PathPort(r.rig.api));
    // Repeated: nothing written, no wait.
    EXPECT_EQ(0, r.rig.api.SetStmProfile(p));
    EXPECT_EQ(2u, r.cam.Sets().size());
    EXPECT_EQ(2u, r.rig.clock.Sleeps().size());
    // Outside the tables: refused before any request.
    r.rig.dev.ClearRequests();
    p.RecStm.Reso = "800x600";
    EXPECT_EQ(3, r.rig.api.SetStmProfile(p));
    p.RecStm.Reso = "640x480";
    p.LiveStm.Quality = "6";
    EXPECT_EQ(3, r.rig.api.SetStmProfile(p));
    EXPECT_EQ(0u, r.rig.dev.RequestCount());
}

TEST(Ycam1Stream, NamesMatchedWhole)
{
    // "AUDIOENABLE" comes first on the page; "ENABLE" is read from its own line.
    Ycam1CamRig r;
    r.cam.Set("Stream?TYPE=1", "ENABLE", "0");
    STM_PROFILE p = Ycam1Profile(VDO_TYPE_H264, STM_TYPE_RTSP, Ycam1Stream("", "", ""), Ycam1Stream("", "", ""));
    EXPECT_EQ(0, r.rig.api.SetStmProfile(p));
    EXPECT_EQ("1", r.cam.Value("Stream?TYPE=1", "ENABLE"));
}

TEST(Ycam1Motion, WindowsAndParameters)
{
    {
        Ycam1CamRig r;
        r.cam.Set("Motion?WINDOW=3", "ENABLE", "1");
        EXPECT_EQ(0, r.rig.api.SetMotion(1));
        EXPECT_TRUE(r.cam.Sets().empty());
        EXPECT_EQ(3u, r.rig.dev.RequestCount());
    }
    Ycam1CamRig r;
    EXPECT_EQ(0, r.rig.api.SetMotion(1));
    EXPECT_EQ("GET /form/setMotion?BOTTOM=479&ENABLE=1&LEFT=0&RIGHT=639&SENSITIVITY=70&THRESHOLD=50&TOP=0&WINDOW=1",
              r.rig.Targets().back());
    EXPECT_EQ(std::vector<int64_t>{6000000}, r.rig.clock.Sleeps());

    r.rig.dev.ClearRequests();
    EXPECT_EQ(0, r.rig.api.SetDetParam(1, {{1, "4"}, {3, "-1"}}, 0));
    EXPECT_EQ("GET /form/setMotion?BOTTOM=479&ENABLE=1&LEFT=0&RIGHT=639&SENSITIVITY=10&THRESHOLD=50&TOP=0&WINDOW=1",
              r.rig.Targets().back());
    EXPECT_EQ(2u, r.rig.dev.RequestCount());
    EXPECT_EQ(0, r.rig.api.SetMDParam({{1, "40"}, {3, "20"}}));
    EXPECT_EQ("GET /form/setMotion?BOTTOM=479&ENABLE=1&LEFT=0&RIGHT=639&SENSITIVITY=40&THRESHOLD=20&TOP=0&WINDOW=1",
              r.rig.Targets().back());
    // The camera holds the values: the read only.
    r.rig.dev.ClearRequests();
    EXPECT_EQ(0, r.rig.api.SetMDParam({{1, "40"}, {3, "20"}}));
    EXPECT_EQ(1u, r.rig.dev.RequestCount());
    EXPECT_EQ(3, r.rig.api.SetMDParam({{1, "40"}}));
    EXPECT_EQ(1u, r.rig.dev.RequestCount());
}

TEST(Ycam1Audio, EnableAndCodec)
{
    Ycam1CamRig r(Ycam1Cap{{"audio_format", "AAC,AMR"}});
    EXPECT_EQ(0, r.rig.api.SetAudio(2));
    ASSERT_EQ(1u, r.cam.Sets().size());
    EXPECT_EQ((Ycam1Pairs{{"ENABLE", "1"}}), r.cam.Sets()[0].second);
    EXPECT_EQ(0, r.rig.api.SetAudio(4));
    EXPECT_EQ("AAC", r.cam.Value("DefaultAudioCodec", "CODEC"));
    EXPECT_EQ((std::vector<int64_t>{10000000, 10000000}), r.rig.clock.Sleeps());
    Ycam1CamRig silent(Ycam1Cap{});
    EXPECT_EQ(0, silent.rig.api.SetAudio(4));
    EXPECT_EQ(0u, silent.rig.dev.RequestCount());
}

TEST(Ycam1CamParam, Groups)
{
    struct Case {
        const char* name;
        std::function<void(DevParamProfile&)> fill;
        int ret;
        std::vector<std::pair<std::string, Ycam1Pairs>> sets;
    };
    const Case cases[] = {
        {"ntp", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_NTP_SERVER;
             p.NtpServer = "time.example";
         },
         0, {{"Ntp", {{"ENABLE", "1"}, {"SERVER", "time.example"}}}}},
        {"ntp ampersand", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_NTP_SERVER;
             p.NtpServer = "a&ENABLE=0";
         },
         3, {}},
        {"mirror", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_MIRROR;
             p.Mirror = true;
         },
         0, {{"VideoFlip", {{"FLIPH", "1"}, {"FLIPV", "1"}}}}},
        {"frequency", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_EXPOSURE_CONTROL;
             p.ExposureControl = 1;
         },
         0, {{"Video", {{"LIGHTFREQ", "50"}}}}},
        {"frequency outside", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_EXPOSURE_CONTROL;
             p.ExposureControl = 4;
         },
         3, {}},
        {"colour", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_EXPOSURE_MODE;
             p.ExposureMode = 1;
         },
         0, {{"Ircut", {{"IRCUT", "0"}}}, {"NightVision", {{"BWCTRL", "0"}, {"LEDCTRL", "0"}}}}},
        {"osd date and text", [](DevParamProfile& p) {
             p.ParamMask = CAM_PARAM_OSD;
             p.OsdEnabled = true;
             p.OsdItems = 5;
         },
         0, {{"Osd", {{"STRING", "Front"}, {"TYPE", "3"}}}}},
        {"osd off", [](DevParamProfile& p) { p.ParamMask = CAM_PARAM_OSD; }, 0, {{"Osd", {{"ENABLE", "0"}}}}},
    };
    for (const Case& c : cases) {
        Ycam1CamRig r;
        DevParamProfile p;
        c.fill(p);
        EXPECT_EQ(c.ret, r.rig.api.SetCamParam(p)) << c.name;
        EXPECT_EQ(c.sets, r.cam.Sets()) << c.name;
        if (c.ret == 3) {
            EXPECT_EQ(0u, r.rig.dev.RequestCount()) << c.name;
        } else {
            EXPECT_EQ(0, r.rig.api.SetCamParam(p)) << c.name;
            EXPECT_EQ(c.sets.size(), r.cam.Sets().size()) << c.name;
        }
    }
    // A six-character text stays whole.
    Ycam1CamRig r;
    r.cam.Set("Osd", "STRING", "Garage");
    DevParamProfile p;
    p.ParamMask = CAM_PARAM_OSD;
    p.OsdEnabled = true;
    p.OsdItems = 5;
    EXPECT_EQ(0, r.rig.api.SetCamParam(p));
    EXPECT_EQ("Garage", r.cam.Value("Osd", "STRING"));
}
