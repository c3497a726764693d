// NIPCA generation 4: detection, audio, camera parameters and time on the fisheye model.
#include "deviceapi/camapi/dlink/dlinknipcav4api.h"
#include "dlinktest.h"
#include "netns.h"

namespace {

using Cam4D = dlinktest::Camera<DLinkNIPCAAPI_V4>;
using dlinktest::Cap;

const char kNipca4Pages[] = "nipca4-fisheye.pages";

TEST(DLinkNipca4Settings, MotionAndAudioDetection)
{
    Cam4D c(kNipca4Pages, Cap("AD_SEN_LIST"));
    EXPECT_EQ(0, c.rig.api.SetMotion(0));
    EXPECT_EQ("yes", c.cam.Get("/config/motion.cgi", "enable"));
    EXPECT_EQ(std::string(128, 'F'), c.cam.Get("/config/motion.cgi", "mbmask"));
    EXPECT_EQ(0, c.rig.api.SetMotion(0));  // on already: read only
    EXPECT_EQ(3u, c.rig.dev.RequestCount());

    struct MdRow {
        std::map<int, std::string> params;
        int ret;
        const char* write;  // "" for none
    } md[] = {
        {{{1, "70"}}, RET_CAMAPI_INVALID_PARAM, ""},
        {{{1, "70"}, {2, "30"}}, 0, ""},
        {{{1, "70"}, {2, "45"}}, 0, "/config/motion.cgi percentage=45&sensitivity=70"},
        {{{1, "80"}, {2, "0"}}, 0, "/config/motion.cgi sensitivity=80"},
    };
    for (const MdRow& r : md) {
        c.cam.ClearWrites();
        EXPECT_EQ(r.ret, c.rig.api.SetMDParam(r.params));
        EXPECT_EQ(r.write[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{r.write},
                  c.cam.Writes());
    }
    c.cam.ClearWrites();
    EXPECT_EQ(0, c.rig.api.SetAudioDet());
    EXPECT_EQ((std::vector<std::string>{"/config/audio_detection.cgi enable=yes&sensitivity=40"}), c.cam.Writes());
    struct AdRow {
        const char* flags;
        const char* level;
        const char* written;
    } ad[] = {{"AD_SEN_LIST", "41", "50"}, {"", "41", "41"}, {"AD_SEN_LIST", "0", "0"}, {"AD_SEN_LIST", "100", "100"}};
    for (const AdRow& r : ad) {
        Cam4D d(kNipca4Pages, Cap(r.flags));
        EXPECT_EQ(0, d.rig.api.SetADParam({{5, r.level}}));
        EXPECT_EQ(r.written, d.cam.Get("/config/audio_detection.cgi", "sensitivity"));
        EXPECT_EQ(0, d.rig.api.SetADParam({{5, r.level}}));
        EXPECT_EQ(1u, d.cam.Writes().size());  // equal: no second write
    }
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.rig.api.SetADParam({{1, "5"}}));
}

TEST(DLinkNipca4Settings, AudioCodec)
{
    struct Row {
        const char* flags;
        const char* audio;
        const char* camCodec;
        int type;
        std::vector<std::string> writes;
        std::vector<int64_t> sleeps;
        int restarts;
    } rows[] = {
        {"", "G711,AAC", "AAC", 4, {"/config/mic.cgi enable=yes"}, {}, 0},
        {"G711_V1", "G711", "MU-LAW", 2, {"/config/mic.cgi enable=yes"}, {}, 0},
        {"REBOOT_AFTER_SETTING", "G711", "AAC", 2, {"/config/mic.cgi enable=yes", "/config/audio.cgi?profileid=1 codec=G.711&profileid=1"},
         {5000000, 70000000}, 1},
        {"", "", "AAC", 2, {}, {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.flags);
        Cam4D c(kNipca4Pages, Cap(r.flags, {{"audio_format", r.audio}, {"activate_time", "5"}}));
        c.cam.Set("/config/audio.cgi?profileid=1", "codec", r.camCodec);
        EXPECT_EQ(0, c.rig.api.SetAudio(r.type));
        EXPECT_EQ(r.writes, c.cam.Writes());
        EXPECT_EQ(r.sleeps, c.rig.clock.Sleeps());
        EXPECT_EQ(r.restarts, c.cam.Restarts());
        if (r.audio[0] == '\0') {
            EXPECT_EQ(0u, c.rig.dev.RequestCount());
        }
    }
    // PCM: no codec name, the write names the profile alone.
    Cam4D p(kNipca4Pages, Cap("", {{"audio_format", "G711"}}));
    EXPECT_EQ(0, p.rig.api.SetAudio(1));
    EXPECT_EQ("GET /config/audio.cgi?profileid=1", p.rig.Targets().back());
}

TEST(DLinkNipca4Settings, CamParamGroups)
{
    struct Row {
        const char* flags;
        uint32_t mask;
        std::function<void(DevParamProfile&)> edit;
        std::function<void(owtest::DLinkModel&)> camEdit;
        std::vector<std::string> writes;
    } rows[] = {
        {"", 0x40, [](DevParamProfile& p) { p.OsdEnabled = true; },
         [](owtest::DLinkModel& m) { m.Set("/config/timestamp.cgi", "enable", "on"); },
         {"/config/timestamp.cgi enable=on&showtime=on"}},
        {"OSD_WITHOUT_SHOWTIME", 0x40, [](DevParamProfile& p) { p.OsdEnabled = true; }, nullptr,
         {"/config/timestamp.cgi enable=on"}},
        {"CGI_OSD_V2", 0x40, [](DevParamProfile& p) { p.OsdEnabled = true; },
         [](owtest::DLinkModel& m) { m.Load("/config/osd.cgi", "osd=off\ntext=Gate A\ntimestamp=on"); },
         {"/config/osd.cgi osd=on&text=Gate A&timestamp=on"}},
        {"", 0x01, [](DevParamProfile& p) { p.NtpServer = "disable"; }, nullptr, {"/config/datetime.cgi method=0&timeserver=pool.ntp.org&timezone=21"}},
        {"", 0x01, [](DevParamProfile& p) { p.NtpServer = "pool.ntp.org"; }, nullptr, {}},
        {"", 0x01, [](DevParamProfile& p) { p.NtpServer = "192.0.2.10"; }, nullptr,
         {"/config/datetime.cgi method=1&timeserver=192.0.2.10&timezone=21"}},
        {"", 0x16, [](DevParamProfile& p) { p.Mirror = true; p.ExposureControl = 2; }, nullptr,
         {"/config/sensor.cgi flicker=60&flip=off&mirror=on"}},
        {"", 0x10, [](DevParamProfile& p) { p.ExposureControl = 2; },
         [](owtest::DLinkModel& m) { m.Remove("/config/sensor.cgi", "flicker"); }, {}},
        {"DAYNIGHT_VALUE_MAP_V1", 0x20,
         [](DevParamProfile& p) { p.ExposureMode = 3; p.ScheduleStartHour = 7; p.ScheduleEndHour = 18; }, nullptr,
         {"/config/icr.cgi endtime=18:00&mode=schedule&starttime=07:00"}},
        {"", 0x20, [](DevParamProfile& p) { p.ExposureMode = 3; }, nullptr, {"/config/icr.cgi mode="}},
        {"", 0x20, [](DevParamProfile& p) { p.ExposureMode = 1; }, nullptr, {"/config/icr.cgi mode=on"}},
        {"", 0x20, [](DevParamProfile& p) { p.ExposureMode = 0; }, nullptr, {}},
    };
    int i = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(i++);
        Cam4D c(kNipca4Pages, Cap(r.flags));
        if (r.camEdit) {
            r.camEdit(c.cam);
        }
        DevParamProfile p;
        p.ParamMask = r.mask;
        r.edit(p);
        EXPECT_EQ(0, c.rig.api.SetCamParam(p));
        EXPECT_EQ(r.writes, c.cam.Writes());
        if (!r.writes.empty()) {
            c.cam.ClearWrites();
            EXPECT_EQ(0, c.rig.api.SetCamParam(p));  // again: as the camera is now
            EXPECT_EQ(std::vector<std::string>{}, c.cam.Writes());
        }
    }
}

TEST(DLinkNipca4Settings, TimeServerWithoutNasAddressKeepsTheCamera)
{
    // In a network of loopback alone, a camera host that is no address has no NAS address.
    const hosttest::NetnsRun run = hosttest::RunInNetns({}, [] {
        Cam4D c(kNipca4Pages, Cap(""), true);
        c.cam.Set("/config/datetime.cgi", "method", "0");
        DevParamProfile p;
        p.ParamMask = CAM_PARAM_NTP_SERVER;
        p.NtpServer = "Ostwatch Suite";
        const int set = c.rig.api.SetCamParam(p);
        std::string text = "unset";
        const int sync = c.rig.api.ForceSyncTime(text);
        return std::to_string(set) + " " + std::to_string(sync) + " " + text + " " +
               std::to_string(c.cam.Writes().size()) + " " + c.cam.Get("/config/datetime.cgi", "method");
    });
    if (!run.ran) {
        GTEST_SKIP() << run.skipReason;
    }
    EXPECT_EQ("0 1 unset 0 0", run.output);
}

TEST(DLinkNipca4Settings, ForceSyncTimeRestoresDaylightSaving)
{
    Cam4D c(kNipca4Pages, Cap(""));
    c.rig.clock.SetRealtimeSec(1767225600);  // 2026-01-01 00:00:00 UTC
    c.cam.Set("/config/datetime.cgi", "timezone", "0");
    std::string text;
    ASSERT_EQ(0, c.rig.api.ForceSyncTime(text));
    const std::string nas = c.rig.api.GetCamParamNtpServer("Ostwatch Suite");
    EXPECT_EQ((std::vector<std::string>{
                  "/config/datetime.cgi dstenable=no",
                  "/config/datetime.cgi date=2026-01-01&method=2&time=00:00:00&timezone=0",
                  "/config/datetime.cgi dstenable=yes&method=1&timeserver=" + nas + "&timezone=0",
              }),
              c.cam.Writes());
    EXPECT_EQ(dlinktest::LocalTimeText(1767225600), text);
    EXPECT_EQ("yes", c.cam.Get("/config/datetime.cgi", "dstenable"));

    // The manual clock refused: daylight saving goes back on, NTP is not touched.
    Cam4D f(kNipca4Pages, Cap(""));
    f.cam.RefuseWrites("/config/datetime.cgi", owtest::FakeReply::Status(401), 1, 1);
    std::string before = "unset";
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, f.rig.api.ForceSyncTime(before));
    EXPECT_EQ("unset", before);
    EXPECT_EQ((std::vector<std::string>{"/config/datetime.cgi dstenable=no", "/config/datetime.cgi dstenable=yes"}),
              f.cam.Writes());
    EXPECT_EQ("yes", f.cam.Get("/config/datetime.cgi", "dstenable"));
    EXPECT_EQ("1", f.cam.Get("/config/datetime.cgi", "method"));
    // The NTP switch refused: the same.
    Cam4D n(kNipca4Pages, Cap(""));
    n.cam.RefuseWrites("/config/datetime.cgi", owtest::FakeReply::Status(401), 2, 1);
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, n.rig.api.ForceSyncTime(before));
    EXPECT_EQ("yes", n.cam.Get("/config/datetime.cgi", "dstenable"));
    ASSERT_EQ(3u, n.cam.Writes().size());
    EXPECT_EQ("/config/datetime.cgi dstenable=yes", n.cam.Writes()[2]);
    // The read refused: nothing written.
    Cam4D r(kNipca4Pages, Cap(""));
    r.cam.Answer("/config/datetime.cgi", owtest::FakeReply::Status(401));
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, r.rig.api.ForceSyncTime(before));
    EXPECT_EQ(1u, r.rig.dev.RequestCount());
}

}  // namespace
