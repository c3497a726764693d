// DCS interface 2 on the model's DCS mode: connection, restart, stream profile and paths,
// camera parameters, time, pan/tilt, presets and detection.
#include "deviceapi/camapi/dlink/dlinkdcsv9v2api.h"
#include "dlinktest.h"

namespace {

using Dcs2 = dlinktest::Camera<DLinkDCSV9V2API>;
using dlinktest::Cap;
using dlinktest::Profile;
using dlinktest::Stm;

const char kDcs2Pages[] = "dcsv9v2.pages";

std::map<std::string, std::string> Dcs2Cap(const std::string& flags = "")
{
    return Cap(flags, {{"pan", "yes"}, {"tilt", "yes"}, {"home", "yes"}, {"preset", "8"}, {"activate_time", "2"}});
}

TEST(DLinkDcsV9V2, ConnectionModelRestart)
{
    Dcs2 c(kDcs2Pages, Dcs2Cap());
    EXPECT_EQ(0, c.rig.api.TestConn());
    std::string model;
    EXPECT_EQ(0, c.rig.api.GetModel(model));
    EXPECT_EQ("DCS-5020L", model);
    EXPECT_EQ(0, c.rig.api.RestartCam());
    EXPECT_EQ((std::vector<std::string>{"GET /image.cgi?VideoResolution", "GET /common/info.cgi", "POST /reset.cgi"}),
              c.rig.Targets());
    EXPECT_EQ("/reset.cgi Reset=Yes", c.PostBodies().at(0));
    EXPECT_EQ(1, c.cam.Restarts());
    struct Row {
        owtest::FakeReply reply;
        int ret;
    } rows[] = {
        {owtest::FakeReply::Status(401), RET_CAMAPI_UNAUTHORIZED},
        {owtest::FakeReply::Abrupt(), RET_CAMAPI_CONNECT_FAIL},
        {owtest::FakeReply::Status(302), 0},  // the camera went down while answering
    };
    for (const Row& r : rows) {
        Dcs2 d(kDcs2Pages, Dcs2Cap());
        d.cam.Answer("/reset.cgi", r.reply);
        EXPECT_EQ(r.ret, d.rig.api.RestartCam());
    }
}

TEST(DLinkDcsV9V2, StreamProfile)
{
    struct Row {
        const char* flags;
        int vdo;
        STM_SETTING rec;
        int ret;
        const char* write;  // "" for none
        std::vector<int64_t> sleeps;
    } rows[] = {
        {"", VDO_TYPE_MJPEG, Stm(1, "640x480", "15", 1, "3"), 0, "", {}},
        {"", VDO_TYPE_MJPEG, Stm(1, "640x480", "30", 1, "4"), 0,
         "GET /image.cgi?CompressionRate=1&ConfigReboot=no&FrameRate=30&VideoResolution=2", {5000000}},
        {"ALL_CODEC_SAME_RESO", VDO_TYPE_MJPEG, Stm(1, "1280x720", "15", 1, "3"), 0,
         "GET /image.cgi?CompressionRate=2&ConfigReboot=no&FrameRate=15&VideoResolution=3&VideoResolution264=3",
         {5000000}},
        {"", VDO_TYPE_H264, Stm(1, "160x120", "30", 1, "1"), 0,
         "GET /image.cgi?CompressionRate=2&ConfigReboot=no&FrameRate=15&VideoResolution=0", {5000000}},
        {"", VDO_TYPE_MJPEG, Stm(1, "1920x1080", "15", 1, "3"), 0,
         "GET /image.cgi?CompressionRate=2&ConfigReboot=no&FrameRate=15&VideoResolution=", {5000000}},
    };
    int i = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(i++);
        Dcs2 c(kDcs2Pages, Dcs2Cap(r.flags));
        STM_PROFILE p = Profile(r.vdo, STM_TYPE_HTTP, r.rec);
        EXPECT_EQ(r.ret, c.rig.api.SetStmProfile(p));
        std::vector<std::string> want{"GET /image.cgi"};
        if (r.write[0] != '\0') {
            want.push_back(r.write);
        }
        EXPECT_EQ(want, c.rig.Targets());
        EXPECT_EQ(r.sleeps, c.rig.clock.Sleeps());
        if (r.write[0] != '\0' && r.vdo == VDO_TYPE_MJPEG && r.rec.Reso != "1920x1080") {
            const size_t n = c.rig.dev.RequestCount();
            EXPECT_EQ(0, c.rig.api.SetStmProfile(p));
            EXPECT_EQ(n + 1, c.rig.dev.RequestCount());  // the same profile again: the read alone
        }
    }
    Dcs2 m(kDcs2Pages, Dcs2Cap());
    m.cam.Remove("/image.cgi", "FrameRate");
    STM_PROFILE p = Profile(VDO_TYPE_MJPEG, STM_TYPE_HTTP, Stm(1, "320x240", "15", 1, "3"));
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, m.rig.api.SetStmProfile(p));
    EXPECT_EQ(1u, m.rig.dev.RequestCount());
    // A camera that drops the connection on every change.
    Dcs2 d(kDcs2Pages, Dcs2Cap("IGNORE_SETTING_DISCONNECT"));
    d.cam.RefuseWrites("/image.cgi", owtest::FakeReply::Abrupt());
    EXPECT_EQ(0, d.rig.api.SetStmProfile(p));
    EXPECT_EQ((std::vector<int64_t>{5000000}), d.rig.clock.Sleeps());
    std::string path;
    int port = 0;
    EXPECT_EQ(0, d.rig.api.GetPathPort(path, port));
    EXPECT_EQ("/mjpeg.cgi", path);
}

TEST(DLinkDcsV9V2, Paths)
{
    struct Row {
        const char* flags;
        int vdo;
        int stm;
        int ret;
        const char* path;
    } rows[] = {
        {"", VDO_TYPE_MJPEG, STM_TYPE_HTTP, 0, "/mjpeg.cgi"},
        {"STM_PATH_V2", VDO_TYPE_MJPEG, STM_TYPE_HTTP, 0, "/video/mjpg.cgi"},
        {"", VDO_TYPE_MJPEG, STM_TYPE_RTSP, RET_CAMAPI_NO_CAPABILITY, "?"},
        {"", VDO_TYPE_H264, STM_TYPE_HTTP, RET_CAMAPI_NO_CAPABILITY, "?"},
    };
    for (const Row& r : rows) {
        Dcs2 c(kDcs2Pages, Dcs2Cap(r.flags));
        c.rig.api.SaveStmProfileParams(Profile(r.vdo, r.stm, Stm(1, "640x480", "15", 1, "3")));
        std::string path = "?";
        int port = 0;
        EXPECT_EQ(r.ret, c.rig.api.GetPathPortByProfile(CAM_PROFILE_LIVE, path, port));
        EXPECT_EQ(r.path, path);
        EXPECT_EQ(0u, c.rig.dev.RequestCount());
    }
    Dcs2 c(kDcs2Pages, Dcs2Cap());
    std::string path;
    int port = 0;
    int type = 0;
    EXPECT_EQ(0, c.rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/image.jpg", path);
    EXPECT_EQ(1, type);
}

TEST(DLinkDcsV9V2, CamParam)
{
    struct Row {
        const char* flags;
        uint32_t mask;
        std::function<void(DevParamProfile&)> edit;
        std::vector<std::string> writes;
        std::vector<int64_t> sleeps;
    } rows[] = {
        {"", 0x00, [](DevParamProfile&) {}, {}, {}},
        {"", 0x01, [](DevParamProfile& p) { p.NtpServer = "disable"; }, {}, {}},
        {"", 0x01, [](DevParamProfile& p) { p.NtpServer = "192.0.2.10"; },
         {"GET /datetime.cgi?ConfigReboot=no&DateTimeMode=0&TimeServerIPAddress=192.0.2.10"}, {}},
        {"", 0x06, [](DevParamProfile& p) { p.Mirror = true; },
         {"GET /image.cgi?AntiFlickerEnable=1&ConfigReboot=no&LightFrequency=0&Mirror=1"}, {}},
        {"NEED_SLEEP", 0x10, [](DevParamProfile& p) { p.ExposureControl = 2; },
         {"GET /image.cgi?AntiFlickerEnable=1&ConfigReboot=no&LightFrequency=1&Mirror=0"}, {2000000}},
        {"NEED_SLEEP", 0x10, [](DevParamProfile& p) { p.ExposureControl = 5; },
         {"GET /image.cgi?AntiFlickerEnable=0&ConfigReboot=no&LightFrequency=0&Mirror=0"}, {}},
        {"", 0x20, [](DevParamProfile& p) { p.ExposureMode = 1; },
         {"GET /daynight.cgi?ConfigReboot=no&DayNightMode=2"}, {}},
        {"", 0x20,
         [](DevParamProfile& p) {
             p.ExposureMode = 3;
             p.ScheduleStartHour = 7;
             p.ScheduleEndHour = 18;
         },
         {"GET /daynight.cgi?ConfigReboot=no&DayNightMode=4&IRLedScheduleFriEnd=18:00&IRLedScheduleFriStart=07:00&"
          "IRLedScheduleMonEnd=18:00&IRLedScheduleMonStart=07:00&IRLedScheduleSatEnd=18:00&"
          "IRLedScheduleSatStart=07:00&IRLedScheduleSunEnd=18:00&IRLedScheduleSunStart=07:00&"
          "IRLedScheduleThuEnd=18:00&IRLedScheduleThuStart=07:00&IRLedScheduleTueEnd=18:00&"
          "IRLedScheduleTueStart=07:00&IRLedScheduleWedEnd=18:00&IRLedScheduleWedStart=07:00"},
         {}},
        {"", 0x40, [](DevParamProfile& p) { p.OsdEnabled = true; }, {"GET /system.cgi?ConfigReboot=no&OSDEnable=1"},
         {}},
    };
    int i = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(i++);
        Dcs2 c(kDcs2Pages, Dcs2Cap(r.flags));
        DevParamProfile p;
        p.ParamMask = r.mask;
        r.edit(p);
        EXPECT_EQ(0, c.rig.api.SetCamParam(p));
        std::vector<std::string> writes;
        for (const std::string& t : c.rig.Targets()) {
            if (t.find('=') != std::string::npos) {
                writes.push_back(t);
            }
        }
        EXPECT_EQ(r.writes, writes);
        EXPECT_EQ(r.sleeps, c.rig.clock.Sleeps());
        if (r.mask == 0) {
            EXPECT_EQ(0u, c.rig.dev.RequestCount());
        }
    }
    // "Mirror" 2 (flipped): the mirror alone keeps the flip bit.
    Dcs2 m(kDcs2Pages, Dcs2Cap());
    m.cam.Set("/image.cgi", "Mirror", "2");
    DevParamProfile p;
    p.ParamMask = 0x02;
    p.Mirror = true;
    EXPECT_EQ(0, m.rig.api.SetCamParam(p));
    EXPECT_EQ("3", m.cam.Get("/image.cgi", "Mirror"));
    // A camera without the schedule keys fails the schedule before writing.
    Dcs2 s(kDcs2Pages, Dcs2Cap());
    s.cam.Load("/daynight.cgi", "DayNightMode=0");
    p.ParamMask = 0x20;
    p.ExposureMode = 3;
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, s.rig.api.SetCamParam(p));
}

TEST(DLinkDcsV9V2, ForceSyncTime)
{
    Dcs2 c(kDcs2Pages, Dcs2Cap());
    c.rig.clock.SetRealtimeSec(1767225600);  // 2026-01-01 00:00:00 UTC, the camera 8 hours ahead
    std::string text;
    ASSERT_EQ(0, c.rig.api.ForceSyncTime(text));
    const std::string nas = c.rig.api.GetCamParamNtpServer("Ostwatch Suite");
    EXPECT_EQ((std::vector<std::string>{
                  "GET /datetime.cgi", "POST /datetime.cgi",
                  "GET /datetime.cgi?ConfigReboot=no&Date=2026-01-01&DateTimeMode=1&Time=08:00:00",
                  "GET /datetime.cgi?ConfigReboot=no&DateTimeMode=0&TimeServerIPAddress=" + nas + "&dstenable=1"}),
              c.rig.Targets());
    EXPECT_EQ("/datetime.cgi DSTEnable=0", c.PostBodies().at(0));
    EXPECT_EQ(dlinktest::LocalTimeText(1767225600), text);
    // "5.5" counts as 5 hours; a refused clock brings daylight saving back.
    Dcs2 f(kDcs2Pages, Dcs2Cap());
    f.rig.clock.SetRealtimeSec(1767225600);
    f.cam.Set("/datetime.cgi", "TimeZone", "5.5");
    f.cam.RefuseWrites("/datetime.cgi", owtest::FakeReply::Status(401), 1, 1);
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, f.rig.api.ForceSyncTime(text));
    const std::vector<std::string> t = f.rig.Targets();
    ASSERT_EQ(4u, t.size());
    EXPECT_EQ("GET /datetime.cgi?ConfigReboot=no&Date=2026-01-01&DateTimeMode=1&Time=05:00:00", t[2]);
    EXPECT_EQ("GET /datetime.cgi?ConfigReboot=no&dstenable=1", t[3]);
}

TEST(DLinkDcsV9V2, PanTiltAndPresets)
{
    struct Row {
        int cmd;
        std::map<std::string, std::string> cap;
        int ret;
        const char* body;
    } rows[] = {
        {9, Dcs2Cap(), 0, "/pantiltcontrol.cgi PanSingleMoveDegree=10&TiltSingleMoveDegree=5&PanTiltSingleMove=1"},
        {33, Dcs2Cap(), 0, "/pantiltcontrol.cgi PanSingleMoveDegree=10&TiltSingleMoveDegree=5&PanTiltSingleMove=4"},
        {21, Dcs2Cap(), 0, "/pantiltcontrol.cgi PanSingleMoveDegree=10&TiltSingleMoveDegree=5&PanTiltSingleMove=6"},
        {34, Cap("", {{"pan", "yes"}, {"zoom", "yes"}}), RET_CAMAPI_INVALID_PARAM, ""},
        {34, Dcs2Cap(), RET_CAMAPI_NO_CAPABILITY, ""},
    };
    for (const Row& r : rows) {
        Dcs2 c(kDcs2Pages, r.cap);
        EXPECT_EQ(r.ret, c.rig.api.LensPTZ(r.cmd, 5));
        EXPECT_EQ(r.body[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{r.body}, c.PostBodies());
    }
    Dcs2 c(kDcs2Pages, Dcs2Cap());
    EXPECT_EQ(0, c.rig.api.SetPreset(2, "Hall korv2"));
    EXPECT_EQ((std::map<int, std::string>{{3, "Hall korv2"}}), c.cam.DcsPresets());
    EXPECT_EQ("/pantiltcontrol.cgi SetName=Hall%20korv2&SetPosition=3", c.PostBodies().back());
    EXPECT_EQ(0, c.rig.api.LensPreset(2, "Hall korv2"));
    EXPECT_EQ("3", c.cam.LastRecall());
    EXPECT_EQ(0, c.rig.api.DelPreset(2, "Hall korv2"));
    EXPECT_TRUE(c.cam.DcsPresets().empty());
    EXPECT_EQ(0, c.rig.api.SetPTZHome(0, ""));
    EXPECT_EQ("/pantiltcontrol.cgi SetHomePosition", c.PostBodies().back());
    Dcs2 cur(kDcs2Pages, Dcs2Cap("PRESET_SET_CURR_POS"));
    EXPECT_EQ(0, cur.rig.api.SetPreset(0, "korv0"));
    EXPECT_EQ("/pantiltcontrol.cgi SetName=korv0&SetCurrentPosition=1", cur.PostBodies().back());
    struct Bad {
        int pos;
        std::string name;
        std::string presets;
        int ret;
    } bad[] = {{2, "korv3", "8", 3}, {2, "korv2" + std::string(26, 'z'), "8", 3}, {8, "korv8", "8", 3},
               {0, "korv0", "0", 7}};
    for (const Bad& b : bad) {
        Dcs2 d(kDcs2Pages, Cap("", {{"preset", b.presets}}));
        EXPECT_EQ(b.ret, d.rig.api.SetPreset(b.pos, b.name));
        if (b.pos == 8 || b.presets == "0") {
            EXPECT_EQ(b.ret, d.rig.api.LensPreset(b.pos, b.name));
            EXPECT_EQ(b.ret, d.rig.api.DelPreset(b.pos, b.name));
        }
        EXPECT_EQ(0u, d.rig.dev.RequestCount());
    }
}

TEST(DLinkDcsV9V2, MotionAndAudioDetection)
{
    Dcs2 c(kDcs2Pages, Dcs2Cap());
    EXPECT_EQ(0, c.rig.api.SetMotion(0));
    EXPECT_EQ("GET /motion.cgi?ConfigReboot=no&MotionDetectionBlockSet=1111111111111111111111111&"
              "MotionDetectionEnable=1",
              c.rig.Targets().back());
    EXPECT_EQ(0, c.rig.api.SetMotion(0));
    EXPECT_EQ(3u, c.rig.dev.RequestCount());  // on already: the read alone
    struct Row {
        std::map<int, std::string> params;
        bool blAudio;
        int ret;
        const char* write;
    } rows[] = {
        {{{1, "-1"}}, false, 0, ""},
        {{{1, "50"}}, false, 0, ""},
        {{{1, "70"}}, false, 0, "GET /motion.cgi?ConfigReboot=no&MotionDetectionSensitivity=70"},
        {{{2, "70"}}, false, RET_CAMAPI_INVALID_PARAM, ""},
        {{{5, "47"}}, true, 0, "GET /config/audio_detection.cgi?sounddblevel=45"},
        {{{5, "150"}}, true, 0, "GET /config/audio_detection.cgi?sounddblevel=90"},
        {{{5, "50"}}, true, 0, ""},
        {{{1, "50"}}, true, RET_CAMAPI_INVALID_PARAM, ""},
    };
    for (const Row& r : rows) {
        Dcs2 d(kDcs2Pages, Dcs2Cap());
        EXPECT_EQ(r.ret, r.blAudio ? d.rig.api.SetADParam(r.params) : d.rig.api.SetMDParam(r.params));
        const std::vector<std::string> t = d.rig.Targets();
        EXPECT_EQ(r.ret == 0 ? 1u + (r.write[0] != '\0') : 0u, t.size());
        if (r.write[0] != '\0' && !t.empty()) {
            EXPECT_EQ(r.write, t.back());
        }
    }
    EXPECT_EQ(0, c.rig.api.SetAudioDet());
    EXPECT_EQ("GET /config/audio_detection.cgi?enable=yes", c.rig.Targets().back());
}

}  // namespace
