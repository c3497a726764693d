// NIPCA generation 3 PTZ and presets, detection and digital I/O, camera parameters, the clock
// synchronisation and the microphone, on the camera model.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "nipca3rig.h"
#include "tempdir.h"
#include "utils/dputils.h"

namespace {

using owtest::Nipca3Cam;
using owtest::Nipca3Flags;

const char kNipca3SettingsFixture[] = "dlink/nipca3-plain.txt";

std::map<std::string, std::string> Nipca3PtzCap(const std::string& presets)
{
    std::map<std::string, std::string> cap = Nipca3Flags("");
    cap["pan"] = "step";
    cap["tilt"] = "step";
    cap["ptz_direction"] = "32";
    cap["home"] = "yes";
    cap["preset"] = presets;
    return cap;
}

// The route query of the NAS answers with `src` as this NAS's address towards the camera.
void Nipca3FakeRoute(const owtest::TempDir& dir, const std::string& src)
{
    dir.WriteFile("/bin/ip", "#!/bin/sh\necho '127.0.0.1 dev lo src " + src + " uid 0'\n");
    chmod(dir.Under("/bin/ip").c_str(), 0755);
}

TEST(Nipca3Settings, LensMovesAndPresets)
{
    Nipca3Cam c(kNipca3SettingsFixture, Nipca3PtzCap("4"));
    c.cam.SetValue("/config/ptz_move_rel.cgi", "p", "0");
    c.cam.SetValue("/config/ptz_preset.cgi", "act", "");
    EXPECT_EQ(0, c.api.LensPTZ(9, 0));
    EXPECT_EQ(0, c.api.LensPTZ(25, 0));
    EXPECT_EQ(0, c.api.LensPTZ(17, 0));
    EXPECT_EQ(0, c.api.LensPTZ(3, 0));
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, c.api.LensPTZ(34, 0));
    EXPECT_EQ(0, c.api.SetPreset(2, "korv2 door&gate"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.api.SetPreset(2, "door"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.api.LensPreset(4, "korv4"));
    EXPECT_EQ(0, c.api.LensPreset(2, "korv2 door&gate"));
    EXPECT_EQ(0, c.api.DelPreset(2, "korv2 door&gate"));
    // The first request meets the camera's Basic challenge and goes again with the account.
    std::vector<std::string> want = {"GET /config/ptz_move_rel.cgi?p=0&t=16&z=0",
                                     "GET /config/ptz_move_rel.cgi?p=0&t=16&z=0",
                                     "GET /config/ptz_move_rel.cgi?p=0&t=-16&z=0",
                                     "GET /config/ptz_move_rel.cgi?p=-16&t=0&z=0",
                                     "GET /config/ptz_move_rel.cgi?p=15&t=6&z=0",
                                     "GET /config/ptz_preset.cgi?act=add&name=korv2%20door%26gate",
                                     "GET /config/ptz_preset.cgi?act=go&name=korv2%20door%26gate",
                                     "GET /config/ptz_preset.cgi?act=del&name=korv2%20door%26gate"};
    EXPECT_EQ(want, c.rig.Targets());
    EXPECT_EQ((std::vector<int64_t>{2000000, 2000000, 2000000}), c.rig.clock.Sleeps());
}

TEST(Nipca3Settings, PresetListGivesForeignNamesFreePositions)
{
    struct Row {
        const char* presets;
        const char* count;
        std::map<int, std::string> given;
        std::map<int, std::string> want;
    };
    const Row rows[] = {
        {"gate,korv3x,yard", "4", {}, {{0, "gate"}, {1, "yard"}, {3, "korv3x"}}},
        {"gate,korv3x,yard", "1", {}, {{0, "gate"}}},
        {"korv1a,korv1b,korv9", "4", {}, {{1, "korv1b"}}},
        {"gate,\xff\xfe,yard", "4", {{0, "mine"}}, {{0, "mine"}, {1, "gate"}, {2, "yard"}}},
        {"", "4", {{2, "mine"}}, {{2, "mine"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.presets);
        Nipca3Cam c(kNipca3SettingsFixture, Nipca3PtzCap(row.count));
        c.cam.SetValue("/config/ptz_preset_list.cgi", "presets", row.presets);
        std::map<int, std::string> presets = row.given;
        EXPECT_EQ(0, c.api.GetPresets(presets));
        EXPECT_EQ(row.want, presets);
    }
    Nipca3Cam none(kNipca3SettingsFixture, Nipca3Flags(""));
    std::map<int, std::string> presets;
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, none.api.GetPresets(presets));
}

TEST(Nipca3Settings, MotionAudioAndPirDetection)
{
    struct Row {
        const char* name;
        const char* flags;
        std::map<std::string, std::string> motion;  // the camera's motion page
        std::function<int(DLinkNIPCAAPI_V3&)> op;
        std::vector<std::string> sets;
    };
    const std::string mask128(128, 'F');
    const Row rows[] = {
        {"motion on", "", {}, [](DLinkNIPCAAPI_V3& a) { return a.SetMotion(0); },
         {"/config/motion.cgi?enable=yes&mbmask=" + mask128}},
        {"motion already on", "", {{"enable", "yes"}}, [](DLinkNIPCAAPI_V3& a) { return a.SetMotion(0); }, {}},
        {"motion window", "MD_WINDOW_TYPE_V2", {{"enable1", "no"}, {"maxarea", "1920x1080"}},
         [](DLinkNIPCAAPI_V3& a) { return a.SetMotion(0); },
         {"/config/configd.cgi?action=update&Motion.Type=block", "/config/motion.cgi?enable1=yes&mdw1=0,0,1920,1080"}},
        {"read only", "STREAM_READ_ONLY", {}, [](DLinkNIPCAAPI_V3& a) { return a.SetMotion(0); }, {}},
        {"percentage only", "", {}, [](DLinkNIPCAAPI_V3& a) { return a.SetMDParam({{1, "50"}, {2, "40"}}); },
         {"/config/motion.cgi?percentage=40&sensitivity=50"}},
        {"sensitivity by motioncvalue", "", {{"motioncvalue", "60"}, {"sensitivity", "50"}},
         [](DLinkNIPCAAPI_V3& a) { return a.SetMDParam({{1, "70"}, {2, "0"}}); },
         {"/config/motion.cgi?sensitivity=70"}},
        {"nothing wanted", "", {}, [](DLinkNIPCAAPI_V3& a) { return a.SetMDParam({{1, "0"}, {2, "0"}}); }, {}},
        {"pir on", "", {{"pir", "no"}}, [](DLinkNIPCAAPI_V3& a) { return a.SetPirDet(); },
         {"/config/motion.cgi?pir=yes"}},
        {"pir 34", "", {{"pir_sensitivity", "50"}}, [](DLinkNIPCAAPI_V3& a) { return a.SetPDParam({{1, "34"}}); },
         {"/config/motion.cgi?pir_sensitivity=0"}},
        {"pir 70", "", {{"pir_sensitivity", "50"}}, [](DLinkNIPCAAPI_V3& a) { return a.SetPDParam({{1, "70"}}); },
         {"/config/motion.cgi?pir_sensitivity=100"}},
        {"audio detection on", "", {}, [](DLinkNIPCAAPI_V3& a) { return a.SetAudioDet(); },
         {"/config/audio_detection.cgi?enable=yes&sensitivity=50"}},
        {"audio 97 list", "AD_SEN_LIST", {}, [](DLinkNIPCAAPI_V3& a) { return a.SetADParam({{5, "97"}}); },
         {"/config/audio_detection.cgi?enable=no&sensitivity=90"}},
        {"audio 97 list v2", "AD_SEN_LIST_V2", {}, [](DLinkNIPCAAPI_V3& a) { return a.SetADParam({{5, "97"}}); },
         {"/config/audio_detection.cgi?enable=no&sensitivity=100"}},
        {"audio 97", "", {}, [](DLinkNIPCAAPI_V3& a) { return a.SetADParam({{5, "97"}}); },
         {"/config/audio_detection.cgi?enable=no&sensitivity=97"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Nipca3Cam c(kNipca3SettingsFixture, Nipca3Flags(row.flags));
        for (const auto& kv : row.motion) {
            c.cam.SetValue("/config/motion.cgi", kv.first, kv.second);
        }
        EXPECT_EQ(0, row.op(c.api));
        EXPECT_EQ(row.sets, c.Sets());
    }
    Nipca3Cam c(kNipca3SettingsFixture, Nipca3Flags(""));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.api.SetMDParam({{1, "5"}}));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, c.api.SetADParam({}));
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, c.api.SetPirDet());
}

TEST(Nipca3Settings, DigitalInputsAndOutputs)
{
    Nipca3Cam v2(kNipca3SettingsFixture, Nipca3Flags("IO_PORT_STATE_V2"));
    std::map<int, int> states{{0, 9}};
    EXPECT_EQ(0, v2.api.GetDOCurrentState(states));
    EXPECT_EQ(0, states[0]);  // level "low": normally open
    EXPECT_EQ(0, v2.api.SetDONormalState({{0, 1}}));
    EXPECT_EQ(0, v2.api.SetDINormalState({{0, 1}}));
    EXPECT_EQ(0, v2.api.TriggerDO(0, false));
    EXPECT_EQ((std::vector<std::string>{"/config/ioreconfig.cgi?OutActive=NC", "/config/ioreconfig.cgi?InActive=NO",
                                        "/config/io.cgi?out1=off"}),
              v2.Sets());
    // On toggles the port state; a failing toggle is the trigger's failure.
    EXPECT_EQ(0, v2.api.TriggerDO(0, true));
    EXPECT_EQ(std::vector<std::string>{"/config/ioreconfig.cgi?OutActive=NC"}, v2.Sets());
    v2.cam.FailPage("/config/ioreconfig.cgi", 401);
    EXPECT_EQ(RET_CAMAPI_UNAUTHORIZED, v2.api.TriggerDO(0, true));

    std::map<std::string, std::string> cap = Nipca3Flags("");
    cap["digital_output"] = "2";
    Nipca3Cam plain(kNipca3SettingsFixture, cap);
    plain.cam.SetValue("/config/io.cgi", "out2", "on");
    std::map<int, int> two{{0, 5}, {1, 5}};
    EXPECT_EQ(0, plain.api.GetDOCurrentState(two));
    EXPECT_EQ((std::map<int, int>{{0, 0}, {1, 1}}), two);
    EXPECT_EQ(RET_CAMAPI_NOT_SUPPORT, plain.api.SetDINormalState({{0, 1}}));
    EXPECT_EQ(0, plain.api.TriggerDO(1, true));
    EXPECT_EQ(std::vector<std::string>{"/config/io.cgi?out2=on"}, plain.Sets());
}

TEST(Nipca3Settings, CameraParameters)
{
    struct Row {
        const char* name;
        const char* flags;
        std::function<void(DevParamProfile&)> profile;
        std::vector<std::string> sets;
    };
    const Row rows[] = {
        {"nothing", "", [](DevParamProfile& p) { p.ParamMask = 0x08; }, {}},
        {"ntp off", "", [](DevParamProfile& p) { p.ParamMask = 0x01; p.NtpServer = "disable"; },
         {"/config/datetime.cgi?method=0&timeserver=pool.ntp.org&timezone=21"}},
        {"ntp server", "", [](DevParamProfile& p) { p.ParamMask = 0x01; p.NtpServer = "ntp a&b"; },
         {"/config/datetime.cgi?method=1&timeserver=ntp a&b&timezone=21"}},
        {"mirror", "", [](DevParamProfile& p) { p.ParamMask = 0x02; p.Mirror = true; },
         {"/config/sensor.cgi?flicker=1&flip=off&mirror=on"}},
        {"flicker 60", "", [](DevParamProfile& p) { p.ParamMask = 0x10; p.ExposureControl = 2; },
         {"/config/sensor.cgi?flicker=60&flip=off&mirror=off"}},
        {"schedule", "",
         [](DevParamProfile& p) {
             p.ParamMask = 0x20;
             p.ExposureMode = 3;
             p.ScheduleStartHour = 7;
             p.ScheduleEndHour = 6;
         },
         {"/config/icr.cgi?mode=schedule&starttime=07:00"}},
        {"osd off", "", [](DevParamProfile& p) { p.ParamMask = 0x40; p.OsdEnabled = false; },
         {"/config/timestamp.cgi?enable=off&showtime=off"}},
        {"osd by web", "SET_OSD_BY_WEB",
         [](DevParamProfile& p) {
             p.ParamMask = 0x40;
             p.OsdEnabled = true;
             p.OsdItems = 1;
         },
         {"/config/configd.cgi?action=update&Image.I0.Overlay.TextEnabled=no&Image.I0.Text.ClockEnabled=no"
          "&Image.I0.Text.DateEnabled=yes"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Nipca3Cam c(kNipca3SettingsFixture, Nipca3Flags(row.flags));
        DevParamProfile p;
        row.profile(p);
        EXPECT_EQ(0, c.api.SetCamParam(p));
        EXPECT_EQ(row.sets, c.Sets());
    }
}

TEST(Nipca3Settings, ClockSynchronisedWithTheNas)
{
    for (const char* src : {"10.0.0.7", "0.0.0.0"}) {
        SCOPED_TRACE(src);
        owtest::TempDir dir;
        Nipca3FakeRoute(dir, src);
        Nipca3Cam c(kNipca3SettingsFixture, Nipca3Flags(""));
        c.cam.SetValue("/config/datetime.cgi", "dstenable", "yes");
        std::string result;
        const long camTime = GetTimeByTimeZone(TZ_TYPE_DLINK_NIPCA, 21, 1700000000);
        const std::string manual = "/config/datetime.cgi?date=" + GetStrfTime("%F", camTime) +
                                   "&method=2&time=" + GetStrfTime("%T", camTime);
        if (std::string(src) == "10.0.0.7") {
            EXPECT_EQ(0, c.api.ForceSyncTime(result));
            EXPECT_EQ((std::vector<std::string>{"/config/datetime.cgi?dstenable=no", manual,
                                                "/config/datetime.cgi?method=1&timeserver=10.0.0.7",
                                                "/config/datetime.cgi?dstenable=yes"}),
                      c.Sets());
            EXPECT_EQ(19u, result.size());
        } else {
            // Without this NAS's address: a failure, and daylight saving time on again.
            EXPECT_EQ(RET_CAMAPI_FAIL, c.api.ForceSyncTime(result));
            EXPECT_EQ((std::vector<std::string>{"/config/datetime.cgi?dstenable=no", manual,
                                                "/config/datetime.cgi?dstenable=yes"}),
                      c.Sets());
            EXPECT_TRUE(result.empty());
            DevParamProfile p;
            p.ParamMask = 0x01;
            p.NtpServer = "Ostwatch Suite";
            c.cam.SetValue("/config/datetime.cgi", "method", "0");
            EXPECT_EQ(0, c.api.SetCamParam(p));
            EXPECT_TRUE(c.Sets().empty());
        }
    }
}

TEST(Nipca3Settings, MicrophoneAndCodec)
{
    struct Row {
        const char* flags;
        int type;
        std::vector<std::string> sets;
        size_t sleeps;
    };
    const Row rows[] = {
        {"", 2, {}, 0},
        {"G711_V2", 2, {"/config/audio.cgi?codec=MU-LAW&profileid=1"}, 1},
        {"", 5, {}, 1},  // AMR has no name: the request carries the profile only
        {"AUDIO_SKIP_CODEC", 4, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.flags);
        std::map<std::string, std::string> cap = Nipca3Flags(row.flags);
        cap["audio_format"] = "G711";
        Nipca3Cam c(kNipca3SettingsFixture, cap);
        EXPECT_EQ(0, c.api.SetAudio(row.type));
        EXPECT_EQ(row.sets, c.Sets());
        EXPECT_EQ(row.sleeps, c.rig.clock.Sleeps().size());
        if (row.type == 5) {
            EXPECT_EQ("GET /config/audio.cgi?profileid=1", c.rig.Targets().back());
        }
    }
}

}  // namespace
