// The generation-7 v1 Vivotek driver against the Vivotek camera model.
#include <gtest/gtest.h>

#include "deviceapi/camapi/vivotek/vivotek7v1api.h"
#include "drivertest.h"
#include "vivomodel.h"

namespace {

using Vivo7v1Rig = owtest::DriverRig<Vivotek7v1API>;

struct Vivo7v1Cam {
    explicit Vivo7v1Cam(Vivo7v1Rig& rig, const std::map<std::string, std::string>& cap = {}) : cam(rig.dev)
    {
        std::map<std::string, std::string> section{{"api", "vivotek7v1"}, {"preset", "4"}, {"pan", "step"},
                                                   {"tilt", "step"}, {"zoom", "step"}, {"home", "yes"},
                                                   {"audio_format", "G711,AAC"}};
        for (const auto& kv : cap) {
            section[kv.first] = kv.second;
        }
        rig.Cap(section);
        cam.Load(rig.Fixture("vivotek/7v1.params"));
        cam.ServePresets(owtest::VivoModel::PresetPages::Admin(), 4);
        cam.RecordPage("/cgi-bin/camctrl.cgi");
        cam.RecordPage("/cgi-bin/admin/setmd.cgi");
    }
    owtest::VivoModel cam;
};

TEST(Vivotek7v1Stream, ProfileWritesChangedKeysOnceThenNothing)
{
    struct Case {
        const char* reso;
        const char* fps;
        const char* quality;
        int ret;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"320x240", "15", "3", 0, {}},
        {"640x480", "25", "5", 0, {"video_maxframe=25&video_quant=5&video_resolution=640x480"}},
        {"320x240", "5", "3", 0, {"video_keyinterval=5&video_maxframe=5"}},
        {"320x240", "12", "3", RET_CAMAPI_INVALID_PARAM, {}},
        {"320x240", "15", "7", RET_CAMAPI_INVALID_PARAM, {}},
    };
    for (const Case& c : cases) {
        Vivo7v1Rig rig;
        Vivo7v1Cam model(rig);
        STM_PROFILE p = Vivo7v1Rig::Profile(VDO_TYPE_MPEG4, c.reso, c.fps, c.quality);
        p.StmType = STM_TYPE_RTSP;
        EXPECT_EQ(c.ret, rig.api.SetStmProfile(p)) << c.fps << " " << c.quality;
        EXPECT_EQ(c.writes, model.cam.Writes()) << c.fps;
        EXPECT_EQ(c.writes.empty() ? std::vector<int64_t>{} : std::vector<int64_t>{2000000}, rig.clock.Sleeps());
        EXPECT_EQ(c.ret == 0 ? 1u : 0u, model.cam.Reads().size()) << c.fps;
        if (c.ret == 0) {
            EXPECT_EQ(0, rig.api.SetStmProfile(p));
            EXPECT_EQ(c.writes, model.cam.Writes()) << c.fps;
            std::string path;
            int port = 0;
            EXPECT_EQ(0, rig.api.GetPathPort(path, port));
            EXPECT_EQ("/live.sdp", path);
            EXPECT_EQ(554, port);
        }
    }
}

TEST(Vivotek7v1Stream, LocationsConnectionAndAgent)
{
    Vivo7v1Rig rig;
    Vivo7v1Cam model(rig);
    std::string path = "?";
    int port = 1;
    rig.api.SetVdoStmType(VDO_TYPE_H264, STM_TYPE_RTSP);
    EXPECT_EQ(RET_CAMAPI_NO_CAPABILITY, rig.api.GetPathPort(path, port));
    EXPECT_EQ(0u, rig.dev.RequestCount());
    rig.api.SetDetVdoStmType(VDO_TYPE_MPEG4, STM_TYPE_RTSP);
    model.cam.Remove("network.rtspport");
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, rig.api.GetDetPathPort(path, port));
    EXPECT_EQ("/live.sdp", path);
    EXPECT_EQ(1, port);
    int kind = 0;
    EXPECT_EQ(0, rig.api.GetShotPathPort(path, port, kind, 3));
    EXPECT_EQ("/cgi-bin/video.jpg", path);
    EXPECT_EQ(rig.conn.port, port);
    EXPECT_EQ(1, kind);
    EXPECT_EQ("DIZAzIdodiv", rig.api.GetUsrAgent());
    EXPECT_EQ(0, rig.api.TestConn());
    std::string name;
    EXPECT_EQ(RET_CAMAPI_KEY_NOT_FOUND, rig.api.GetModel(name));
    EXPECT_EQ("IP7137", name);
    EXPECT_EQ("GET /cgi-bin/admin/getparam.cgi", rig.Targets().at(rig.Targets().size() - 2));
    EXPECT_TRUE(model.cam.Updates().empty());
}

TEST(Vivotek7v1Ptz, StepsAndRefusals)
{
    struct Case {
        int cmd;
        int ret;
        const char* query;
    };
    const Case cases[] = {{1, 0, "move=right"},  {9, 0, "move=up"},  {17, 0, "move=left"},
                          {25, 0, "move=down"},  {33, 0, "move=home"}, {34, RET_CAMAPI_NO_CAPABILITY, nullptr},
                          {35, RET_CAMAPI_NO_CAPABILITY, nullptr}, {2, RET_CAMAPI_INVALID_PARAM, nullptr}};
    for (const Case& c : cases) {
        Vivo7v1Rig rig;
        Vivo7v1Cam model(rig);
        EXPECT_EQ(c.ret, rig.api.LensPTZ(c.cmd, 1)) << c.cmd;
        EXPECT_EQ(c.query ? std::vector<std::string>{c.query} : std::vector<std::string>{},
                  model.cam.Calls("/cgi-bin/camctrl.cgi"))
            << c.cmd;
    }
}

TEST(Vivotek7v1Presets, StoreListRecallDelete)
{
    Vivo7v1Rig rig;
    Vivo7v1Cam model(rig);
    EXPECT_EQ(0, rig.api.SetPreset(2, "korv2"));
    EXPECT_EQ((std::vector<std::string>{"delpos=", "addpos=korv2"}), model.cam.Calls("/cgi-bin/admin/preset.cgi"));
    EXPECT_EQ(std::vector<int64_t>{4000000}, rig.clock.Sleeps());
    model.cam.SetPresetName(0, 0, "");
    model.cam.SetPresetName(0, 2, "korv2");
    model.cam.SetPresetName(0, 1, "b&korv1\xfe");
    model.cam.SetPresetName(0, 3, "b");
    std::map<int, std::string> listed;
    EXPECT_EQ(0, rig.api.GetPresets(listed));
    EXPECT_EQ((std::map<int, std::string>{{2, "korv2"}}), listed);
    EXPECT_EQ((std::map<int, std::string>{{2, "korv2"}, {3, "b"}}), model.cam.Presets());
    EXPECT_EQ(0, rig.api.LensPreset(2, "korv2"));
    EXPECT_EQ(std::vector<std::string>{"korv2"}, model.cam.Recalls());
    EXPECT_EQ(0, rig.api.DelPreset(2, "korv2"));
    EXPECT_EQ((std::map<int, std::string>{{3, "b"}}), model.cam.Presets());
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetPreset(1, "korv2"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetPreset(1, std::string(26, 'k') + "korv1"));
}

TEST(Vivotek7v1Settings, MotionParametersAndAudio)
{
    Vivo7v1Rig rig;
    Vivo7v1Cam model(rig);
    EXPECT_EQ(0, rig.api.SetMotion(0));
    EXPECT_EQ("1", model.cam.Param("motion.enabled"));
    EXPECT_EQ("AvltNas9", model.cam.Param("motion.winname.0"));
    EXPECT_EQ(std::vector<std::string>{"cam=1&p1=10&t1=90"}, model.cam.Calls("/cgi-bin/admin/setmd.cgi"));
    EXPECT_EQ(0, rig.api.SetMotion(0));
    EXPECT_EQ(1u, model.cam.Writes().size());
    EXPECT_EQ(0, rig.api.SetMDParam({{1, "-1"}, {2, "15"}}));
    EXPECT_EQ(0, rig.api.SetMDParam({{1, "50"}, {2, "-1"}}));
    EXPECT_EQ((std::vector<std::string>{"cam=1&p1=10&t1=90", "cam=1&p1=15&t1=50"}),
              model.cam.Calls("/cgi-bin/admin/setmd.cgi"));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetMDParam({{2, "5"}}));
    EXPECT_EQ(0, rig.api.SetAudio(5));
    EXPECT_EQ(RET_CAMAPI_INVALID_PARAM, rig.api.SetAudio(1));
    EXPECT_EQ(0, rig.api.SetAudio(4));
    EXPECT_EQ("AAC4", model.cam.Param("audio_type"));
}

TEST(Vivotek7v1Settings, CameraParameters)
{
    struct Case {
        const char* name;
        uint32_t mask;
        std::string ntp;
        int mode;
        int freq;
        int ret;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {"nothing", 0, "", 0, 0, 0, {}},
        {"disable at 0", CAM_PARAM_NTP_SERVER, "disable", 0, 0, 0, {}},
        {"server", CAM_PARAM_NTP_SERVER, "a b&c", 0, 0, 0, {"system.ntp=a%20b%26c&system.updateinterval=3600"}},
        {"schedule", CAM_PARAM_EXPOSURE_MODE, "", 3, 0, 0,
         {"ircutcontrol.daymodebegintime=6%3A00&ircutcontrol.mode=schedule"}},
        {"frequency 0", CAM_PARAM_EXPOSURE_CONTROL, "", 0, 0, RET_CAMAPI_INVALID_PARAM, {}},
        {"50 Hz and stamp", CAM_PARAM_EXPOSURE_CONTROL | CAM_PARAM_OSD | CAM_PARAM_MIRROR, "", 0, 1, 0,
         {"video.cmosfreq=50&video.imprinttimestamp=1&video.mirror=1"}},
    };
    for (const Case& c : cases) {
        Vivo7v1Rig rig;
        Vivo7v1Cam model(rig);
        DevParamProfile p;
        p.ParamMask = c.mask;
        p.NtpServer = c.ntp;
        p.ExposureMode = c.mode;
        p.ExposureControl = c.freq;
        p.ScheduleStartHour = 6;
        p.ScheduleEndHour = 18;
        p.Mirror = true;
        p.OsdEnabled = true;
        EXPECT_EQ(c.ret, rig.api.SetCamParam(p)) << c.name;
        EXPECT_EQ(c.writes, model.cam.Writes()) << c.name;
        EXPECT_TRUE(c.ret == 0 || rig.dev.RequestCount() == 0) << c.name;
    }
}

}  // namespace
