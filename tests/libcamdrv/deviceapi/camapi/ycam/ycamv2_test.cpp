// Second-generation Y-cam: connection test, snapshot path, audio, motion, camera parameters,
// stream profiles and stream paths against the parameter-tree model of the camera.
#include <gtest/gtest.h>

#include "deviceapi/camapi/ycam/ycamv2api.h"
#include "drivertest.h"
#include "ycamv2model.h"

namespace {

using Ycam2Rig = owtest::DriverRig<YCAMAPI_V2>;
using Ycam2Cap = std::map<std::string, std::string>;
using Ycam2Pairs = std::vector<std::pair<std::string, std::string>>;
const char kYcam2List[] = "GET /cgi-bin/param.cgi?action=list&group=";
const char kYcam2Update[] = "GET /cgi-bin/param.cgi?action=update";

struct Ycam2CamRig {
    explicit Ycam2CamRig(const Ycam2Cap& cap = Ycam2Cap{{"activate_time", "4"}})
        : rig(cap), cam(rig.dev, Ycam2Rig::Fixture("ycam/ycamv2.params"))
    {
    }
    Ycam2Rig rig;
    owtest::Ycam2Model cam;
};

}  // namespace

TEST(Ycam2Conn, TestConnAndSnapshot)
{
    Ycam2CamRig r;
    EXPECT_EQ(0, r.rig.api.TestConn());
    EXPECT_EQ((std::vector<std::string>{std::string(kYcam2List) + "device.name"}), r.rig.Targets());
    r.rig.dev.SetAuth(owtest::FakeAuth::Digest("admin", "other"));
    EXPECT_EQ(5, r.rig.api.TestConn());
    r.rig.dev.SetAuth(owtest::FakeAuth::Digest("admin", "pass"));
    EXPECT_EQ(0, r.rig.api.TestConn());
    r.rig.dev.SetAuth(owtest::FakeAuth::Basic("admin", "pass"));
    EXPECT_EQ(0, r.rig.api.TestConn());
    r.rig.dev.SetAuth(owtest::FakeAuth::Basic("admin", "other"));
    EXPECT_EQ(5, r.rig.api.TestConn());
    r.rig.dev.ClearRequests();

    std::string path;
    int port = -1;
    int type = 0;
    EXPECT_EQ(0, r.rig.api.GetShotPathPort(path, port, type, 0));
    EXPECT_EQ("/cgi-bin/snapshot.cgi", path);
    EXPECT_EQ(r.rig.conn.port, port);
    EXPECT_EQ(1, type);
    EXPECT_EQ(0u, r.rig.dev.RequestCount());
    r.rig.dev.Stop();
    EXPECT_EQ(4, r.rig.api.TestConn());
}

TEST(Ycam2Audio, SwitchesCodecAndWaits)
{
    {
        Ycam2CamRig r(Ycam2Cap{{"activate_time", "4"}});
        EXPECT_EQ(0, r.rig.api.SetAudio(2));
        EXPECT_EQ(0u, r.rig.dev.RequestCount());
    }
    Ycam2CamRig r(Ycam2Cap{{"activate_time", "4"}, {"audio_format", "G711"}});
    EXPECT_EQ(0, r.rig.api.SetAudio(2));
    EXPECT_EQ((std::vector<std::string>{std::string(kYcam2List) + "audio", std::string(kYcam2Update) + "&audio.codec=1"}),
              r.rig.Targets());
    // Already right: the read only, and still the wait.
    EXPECT_EQ(0, r.rig.api.SetAudio(2));
    EXPECT_EQ(3u, r.rig.dev.RequestCount());
    EXPECT_EQ((std::vector<int64_t>{4000000, 4000000}), r.rig.clock.Sleeps());
    // A failed read: no wait.
    r.rig.dev.Stop();
    EXPECT_EQ(4, r.rig.api.SetAudio(2));
    EXPECT_EQ(2u, r.rig.clock.Sleeps().size());
}

TEST(Ycam2Motion, OneWindowOn)
{
    struct Case {
        std::vector<std::pair<const char*, const char*>> cam;
        Ycam2Pairs update;  // empty: nothing written
    };
    const Case cases[] = {
        {{{"motion_2.enabled", "1"}}, {}},
        {{{"motion_0.x", "0"}}, {{"motion_0.enabled", "1"}}},
        {{}, {{"motion_0.enabled", "1"}, {"motion_0.x", "0"}}},
        {{{"motion_0.width", "640"}, {"motion_0.y", "5"}},
         {{"motion_0.enabled", "1"}, {"motion_0.width", "1920"}, {"motion_0.x", "0"}, {"motion_0.y", "0"}}},
    };
    for (const Case& c : cases) {
        Ycam2CamRig r;
        for (const auto& kv : c.cam) {
            r.cam.Set(kv.first, kv.second);
        }
        EXPECT_EQ(0, r.rig.api.SetMotion(1));
        const auto updates = r.cam.Updates();
        if (c.update.empty()) {
            EXPECT_TRUE(updates.empty());
            EXPECT_EQ((std::vector<std::string>{std::string(kYcam2List) + "motion"}), r.rig.Targets());
        } else {
            ASSERT_EQ(1u, updates.size());
            EXPECT_EQ(c.update, updates[0]);
        }
    }
    Ycam2CamRig r;
    r.cam.Set("motion_0.x", "0");
    EXPECT_EQ(0, r.rig.api.SetMotion(1));
    EXPECT_EQ(std::string(kYcam2Update) + "&motion_0.enabled=1", r.rig.Targets().back());
}

TEST(Ycam2Motion, DetectionParameters)
{
    Ycam2CamRig r;
    const std::map<int, std::string> params{{1, "40"}, {3, "30"}};
    EXPECT_EQ(0, r.rig.api.SetDetParam(1, params, 0));
    EXPECT_EQ((std::vector<std::string>{std::string(kYcam2List) + "motion_0",
                                        std::string(kYcam2Update) + "&motion_0.sensitivity=40&motion_0.threshold=70"}),
              r.rig.Targets());
    EXPECT_EQ(0, r.rig.api.SetMDParam(params));
    EXPECT_EQ(1u, r.cam.Updates().size());
    // Without both ids: refused, nothing sent.
    r.rig.dev.ClearRequests();
    EXPECT_EQ(3, r.rig.api.SetMDParam({{1, "40"}}));
    EXPECT_EQ(3, r.rig.api.SetMDParam({{3, "30"}}));
    EXPECT_EQ(0u, r.rig.dev.RequestCount());
}

TEST(Ycam2CamParam, TimeServerAndImage)
{
    struct Case {
        const char* name;
        uint32_t mask;
        std::function<void(DevParamProfile&)> fill;
        int ret;
        std::vector<std::string> groups;  // listed
        std::vector<Ycam2Pairs> updates;
    };
    const Case cases[] = {
        {"disable", CAM_PARAM_NTP_SERVER, [](DevParamProfile& p) { p.NtpServer = "disable"; }, 0, {"ntp"},
         {{{"ntp.enabled", "0"}}}},
        {"server", CAM_PARAM_NTP_SERVER, [](DevParamProfile& p) { p.NtpServer = "time.example"; }, 0, {"ntp"},
         {{{"ntp.server", "time.example"}}}},
        {"ampersand", CAM_PARAM_NTP_SERVER | CAM_PARAM_MIRROR,
         [](DevParamProfile& p) { p.NtpServer = "a&ntp.enabled=0"; }, 3, {}, {}},
        {"empty server goes on", CAM_PARAM_NTP_SERVER | CAM_PARAM_MIRROR,
         [](DevParamProfile& p) { p.Mirror = true; }, 0, {"imaging_0"}, {{{"imaging_0.sensor.mirror", "1"}}}},
        {"osd", CAM_PARAM_OSD,
         [](DevParamProfile& p) {
             p.OsdEnabled = true;
             p.OsdItems = 5;
             p.OsdPosition = 4;
         },
         0, {"imaging_0"}, {{{"imaging_0.osd.position", "3"}, {"imaging_0.osd.text.enabled", "1"}}}},
        {"osd off", CAM_PARAM_OSD, [](DevParamProfile&) {}, 0, {"imaging_0"},
         {{{"imaging_0.osd.datetime.enabled", "0"}, {"imaging_0.osd.enabled", "0"}}}},
        {"schedule", CAM_PARAM_EXPOSURE_MODE,
         [](DevParamProfile& p) {
             p.ExposureMode = 3;
             p.ScheduleStartHour = 7;
             p.ScheduleEndHour = 19;
         },
         0, {"imaging_0"},
         {{{"imaging_0.led.dayhour", "7"}, {"imaging_0.led.mode", "3"}, {"imaging_0.led.nighthour", "19"}}}},
        {"day", CAM_PARAM_EXPOSURE_MODE, [](DevParamProfile& p) { p.ExposureMode = 1; }, 0, {"imaging_0"},
         {{{"imaging_0.led.mode", "2"}}}},
        {"60 Hz and flip", CAM_PARAM_EXPOSURE_CONTROL | CAM_PARAM_FLIP,
         [](DevParamProfile& p) {
             p.ExposureControl = 2;
             p.Flip = true;
         },
         0, {"imaging_0"}, {{{"imaging_0.exposure.flickerfree", "0"}, {"imaging_0.sensor.flip", "1"}}}},
        {"outdoor refused", CAM_PARAM_EXPOSURE_CONTROL, [](DevParamProfile& p) { p.ExposureControl = 4; }, 3, {}, {}},
        {"day/night outside", CAM_PARAM_EXPOSURE_MODE, [](DevParamProfile& p) { p.ExposureMode = 9; }, 3, {}, {}},
        {"matching", CAM_PARAM_MIRROR | CAM_PARAM_FLIP, [](DevParamProfile&) {}, 0, {"imaging_0"}, {}},
        {"rotation only", CAM_PARAM_ROTATION, [](DevParamProfile&) {}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        Ycam2CamRig r;
        DevParamProfile p;
        p.ParamMask = c.mask;
        c.fill(p);
        EXPECT_EQ(c.ret, r.rig.api.SetCamParam(p)) << c.name;
        std::vector<std::string> listed;
        for (const std::string& t : r.rig.Targets()) {
            if (t.rfind(kYcam2List, 0) == 0) {
                listed.push_back(t.substr(std::string(kYcam2List).size()));
            }
        }
        EXPECT_EQ(c.groups, listed) << c.name;
        EXPECT_EQ(c.updates, r.cam.Updates()) << c.name;
        EXPECT_TRUE(r.cam.Refused().empty()) << c.name;
    }
}

TEST(Ycam2CamParam, OwnTimeServer)
{
    // The recorder's own time service: the camera is given this host's address towards it.
    Ycam2CamRig r;
    DevParamProfile p;
    p.ParamMask = CAM_PARAM_NTP_SERVER;
    p.NtpServer = "Ostwatch Suite";
    EXPECT_EQ(0, r.rig.api.SetCamParam(p));
    ASSERT_EQ(1u, r.cam.Updates().size());
    EXPECT_EQ("127.0.0.1", r.cam.Param("ntp.server"));
}
